// The NTN data profile over arbitrary caller bytes: a length-prefixed APN, or
// an error, never a read past the buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "psdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> buf(data, data + size);
  char* p = buf.empty() ? nullptr : buf.data();
  SetDataProfileNtnRequestData r(MakeRequestWord(0x21, 1), nullptr, REQ_TYPE_NONE);
  int rc = r.encode(p, static_cast<unsigned int>(size));
  std::string apn = r.GetApn();
  // A success consumed the whole payload: the length word and the text.
  if (rc == 0 && apn.size() + 4 != size) __builtin_trap();
  std::unique_ptr<RequestData> copy(r.Clone());
  if (static_cast<SetDataProfileNtnRequestData*>(copy.get())->GetApn() != apn) __builtin_trap();
  return 0;
}
