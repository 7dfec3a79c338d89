// The generic payloads over arbitrary caller bytes: a value or an error,
// never a read outside the buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "requestdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> buf(data, data + size);
  char* p = buf.empty() ? nullptr : buf.data();
  unsigned int len = static_cast<unsigned int>(size);
  int word = MakeRequestWord(size ? data[0] : 0, 1);

  IntRequestData i(word, nullptr, REQ_TYPE_NONE);
  i.encode(p, len);
  IntsRequestData ints(word, nullptr, REQ_TYPE_NONE);
  if (ints.encode(p, len) == 0) {
    for (int k = -1; k <= ints.GetIntCount(); ++k) (void)ints.GetInt(k);
  }
  RawRequestData raw(word, nullptr, REQ_TYPE_NONE);
  raw.encode(p, len);
  std::unique_ptr<RequestData> rawCopy(raw.Clone());

  // Strings arrive NUL-terminated; the length comes from the terminator.
  std::vector<char> text(buf);
  text.push_back('\0');
  StringRequestData s(word, nullptr, REQ_TYPE_NONE);
  s.encode(text.data(), len);
  std::unique_ptr<RequestData> sCopy(s.Clone());
  return 0;
}
