// The GSM and CDMA set-broadcast-configuration payloads: arrays of entry
// pointers of any length, some null. Each payload sits in a heap buffer of
// exactly the request length; the entries it points at are valid, as the
// daemon's are. At most fifty entries are kept, and a null anywhere refuses
// the payload.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "smsdata.h"

namespace {

template <typename Entry, typename Request>
void Run(fuzz::Input& in) {
  size_t n = in.Byte() | (static_cast<size_t>(in.Byte() & 3) << 8);  // up to 1023
  std::vector<Entry> entries;
  entries.reserve(n);
  for (size_t i = 0; i < n; i++) entries.push_back(in.Take<Entry>());
  std::vector<Entry*> pointers;
  bool anyNull = false;
  for (size_t i = 0; i < n; i++) {
    bool null = in.Left() > 0 && in.Byte() == 0;
    anyNull = anyNull || null;
    pointers.push_back(null ? nullptr : &entries[i]);
  }
  // Any length, the remainder past the last whole pointer included.
  unsigned int len = static_cast<unsigned int>(n * sizeof(Entry*)) + (in.Byte() % sizeof(Entry*));
  std::unique_ptr<char[]> payload(new char[len > 0 ? len : 1]());
  if (n > 0) memcpy(payload.get(), pointers.data(), n * sizeof(Entry*));

  Request req(1, nullptr, REQ_TYPE_NONE);
  int r = req.encode(payload.get(), len);
  if (len == 0 || anyNull) {
    if (r != -1 || req.GetConfigsInfo() != nullptr) abort();
    return;
  }
  if (r != 0 || req.GetConfigsNumber() != static_cast<int>(n < 50 ? n : 50)) abort();
  std::unique_ptr<RequestData> clone(req.Clone());
  auto* copy = static_cast<Request*>(clone.get());
  if (copy->GetConfigsNumber() != (n > 0 ? req.GetConfigsNumber() : 0)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  if (in.Byte() & 1) {
    Run<RIL_CDMA_BroadcastSmsConfigInfo, CdmaBroadcastSmsConfigsRequestData>(in);
  } else {
    Run<RIL_GSM_BroadcastSmsConfigInfo, BroadcastSmsConfigsRequestData>(in);
  }
  return 0;
}
