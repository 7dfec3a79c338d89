// GSM 7-bit, UCS2, USSD and SIM name decoders over arbitrary modem and SIM
// bytes. Input: [selector/DCS] [output size] [max chars] payload... Every
// output buffer is exactly its stated size, so a write past it is caught.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 4096) return 0;
  const unsigned char selector = data[0];  // the DCS, every value reachable
  const unsigned char dstLen = data[1];
  const int maxChars = static_cast<int>(data[2]) - 16;
  std::vector<unsigned char> payload(data + 3, data + size);
  const unsigned char* src = payload.data();
  const int len = static_cast<int>(payload.size());

  std::unique_ptr<unsigned char[]> dst(new unsigned char[dstLen]);
  unsigned int n = DecodingUssd(selector, src, len, dst.get(), dstLen);
  if (n > dstLen) abort();

  memset(dst.get(), 0, dstLen);
  if (DecodingNetworkNameFromSIM(selector & 3, src, len, maxChars, dst.get(), dstLen) > dstLen) {
    abort();
  }
  if (DecodingPbNameFromSIM(selector & 3, src, len, dst.get(), dstLen) > dstLen) abort();

  std::vector<unsigned char> ascii(payload);
  (void)convertAsciiToGsm7bitBasicCharSet(ascii.data(), len, dst.get(), dstLen);

  // Unpacking needs one byte past its septets; packing them again gives
  // back every whole byte they came from.
  const int count = len * 8 / 7;
  std::unique_ptr<unsigned char[]> septets(new unsigned char[count + 1]());
  if (unpacking_gsm7bit(src, len, septets.get()) != count) abort();
  std::unique_ptr<unsigned char[]> packed(new unsigned char[(7 * count + 7) / 8]);
  (void)packing_gsm7bit(septets.get(), count, packed.get());
  if (count > 0 && memcmp(packed.get(), src, static_cast<size_t>(7 * count / 8)) != 0) abort();
  return 0;
}
