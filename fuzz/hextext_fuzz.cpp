// Hex, Base64 and BCD readers over arbitrary text and bytes. Every output
// buffer is exactly the size the function is allowed to use.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const unsigned char* bytes = data;
  const int len = static_cast<int>(size);
  // The input as a NUL-terminated text (cut at its first NUL).
  std::string text(reinterpret_cast<const char*>(data), size);
  char* hex = &text[0];
  const size_t n = strlen(hex);
  const int outSize = size > 0 ? data[0] % 64 : 0;

  unsigned char* decoded = nullptr;
  int decodedLen = Base64_Decode(&decoded, hex);
  if (decoded == nullptr && decodedLen != 0) abort();
  delete[] decoded;

  // Whatever is encoded decodes back to the same bytes.
  char* encoded = Base64_Encode(bytes, len);
  if (Base64_Decode(&decoded, encoded) != len) abort();
  if (size > 0 && memcmp(decoded, bytes, size) != 0) abort();
  delete[] decoded;
  delete[] encoded;

  // The unchecked form writes (n+1)/2 bytes for a text of n characters.
  std::unique_ptr<char[]> rawAll(new char[(n + 1) / 2]);
  int rawLen = -1;
  if (ConvertToRaw(hex, rawAll.get(), &rawLen) != static_cast<int>(n / 2)) abort();

  std::unique_ptr<char[]> rawChecked(new char[outSize]);
  (void)ConvertToRaw(hex, rawChecked.get(), outSize);

  std::unique_ptr<unsigned char[]> nibbles(new unsigned char[outSize]);
  if (HexString2Value(nibbles.get(), outSize, hex) > outSize) abort();

  (void)bcdToString(bytes, len);
  (void)bchToString(bytes, len);

  std::unique_ptr<char[]> out(new char[2 * size + 1]);
  (void)ConvertToHexString(bytes, static_cast<unsigned int>(size), out.get(),
                           static_cast<unsigned int>(2 * size + 1));
  (void)Value2HexString(out.get(), bytes, len);
  delete[] ConvertToHexString(reinterpret_cast<const char*>(bytes),
                              static_cast<unsigned int>(size));
  return 0;
}
