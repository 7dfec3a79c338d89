// The fixed-size data payloads (keepalive, PDN address, throttling) over
// arbitrary caller bytes: a copy of the structure, or an error for a short
// payload, never a read past the buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "psdata.h"

namespace {

template <typename T>
void Run(char* p, unsigned int len, int word, size_t needed) {
  T r(word, nullptr, REQ_TYPE_NONE);
  int rc = r.encode(p, len);
  if ((rc == 0) != (p != nullptr && len >= needed)) __builtin_trap();
  std::unique_ptr<RequestData> copy(r.Clone());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size heap copy, so that any read past the payload is caught.
  std::vector<char> buf(data, data + size);
  char* p = buf.empty() ? nullptr : buf.data();
  unsigned int len = static_cast<unsigned int>(size);
  int word = MakeRequestWord(0x16, 1);
  Run<KeepaliveRequestData>(p, len, word, sizeof(RIL_KeepaliveRequest));
  Run<SetPdnIpAddressRequestData>(p, len, word, sizeof(RIL_PdnIpAddressInfo));
  Run<DataThrottlingReqData>(p, len, word, sizeof(RIL_DataThrottlingInfo));
  return 0;
}
