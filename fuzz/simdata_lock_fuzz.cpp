// Facility lock string lists of any count, null entries included, and
// phonebook updates whose entries the input shapes: lengths that fit, that
// do not, negative ones, data without bytes. The packing never passes its
// 800 bytes and a refused update changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "simdata.h"
#include "simdata_fuzz_input.h"

namespace {

using fuzz::Input;
using fuzz::Texts;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Builds 0 to 7 strings, any of them null. The vector and texts stay alive through Parse, in case
// the request still points at them.
void Lock(Input& in, Texts& texts) {
  std::vector<char*> strings(in.Byte() % 8);
  for (char*& s : strings) s = simfuzz::AnyText(in, texts);
  StringsRequestData request(MakeRequestWord(0x16, 42), nullptr, REQ_TYPE_NONE);
  (void)request.encode(strings.empty() ? nullptr : reinterpret_cast<char*>(strings.data()),
                       static_cast<unsigned int>(strings.size() * sizeof(char*)));
  FacilityLock lock;
  bool ok = lock.Parse(request);
  // Only the number of strings decides: 4 or 5 are accepted even if entries are null, and 3 or 6
  // are refused.
  Check(ok == (strings.size() == 4 || strings.size() == 5));
  // The three fields must be terminated even when Parse refused the list.
  Check(memchr(lock.m_szPassword, '\0', sizeof(lock.m_szPassword)) != nullptr &&
        memchr(lock.m_szFacility, '\0', sizeof(lock.m_szFacility)) != nullptr &&
        memchr(lock.m_szAid, '\0', sizeof(lock.m_szAid)) != nullptr);
}

// Each entry points into its own buffer in buffers, which must stay untouched until encode has
// read the entries.
void Phonebook(Input& in) {
  const int count = in.Byte() % 12;
  std::vector<std::vector<unsigned char>> buffers(static_cast<size_t>(count));
  std::vector<RIL_SimPbEntry> entries(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) {
    auto& bytes = buffers[static_cast<size_t>(i)];
    // One choice in four gives up to 1020 bytes, so a single entry can exceed the whole packing
    // space; the others give 0 to 31.
    bytes.resize(in.Byte() % 4 == 0 ? static_cast<size_t>(in.Byte()) * 4 : in.Byte() % 32);
    for (unsigned char& b : bytes) b = in.Byte();
    RIL_SimPbEntry& e = entries[static_cast<size_t>(i)];
    e = {in.Int(), static_cast<int>(bytes.size()), in.Int(),
         bytes.empty() ? nullptr : bytes.data()};
    switch (in.Byte() % 16) {
      case 0:
        // The extra 1 keeps the length negative even for a zero byte, giving -1 to -256.
        e.dataLength = -static_cast<int>(in.Byte()) - 1;
        break;
      case 1:
        // The declared length stays, so an entry may claim bytes while it has no data.
        e.data = nullptr;
        break;
      default:
        break;
    }
  }
  RIL_SimUpdatePbEntry update = {in.Byte() % 6, in.Byte() % 2 ? SIM_PB_TYPE_PACKED : in.Byte(),
                                 in.Int(),      in.Int(),
                                 count,         entries.empty() ? nullptr : entries.data()};
  // Negating leaves a count of 0 as it is, so only updates with entries get a negative count.
  if (in.Byte() % 8 == 0) update.entryCount = -update.entryCount;
  // Heap-allocated, so a write past the packed bytes is caught.
  std::unique_ptr<SimUpdatePbEntry> pb(
      new SimUpdatePbEntry(MakeRequestWord(0x16, 3), nullptr, REQ_TYPE_NONE));
  int rc = simfuzz::EncodeAs(*pb, update, simfuzz::LengthAround(in, sizeof(update)));
  Check(pb->m_nLength >= 0 && pb->m_nLength <= SimUpdatePbEntry::kMaxPackedLength);
  // A refused update must leave the empty state, with no partly packed bytes counted and both
  // identifiers at -1.
  if (rc != 0) Check(pb->m_nLength == 0 && pb->m_nType == -1 && pb->m_nRecordId == -1);
  std::unique_ptr<RequestData> clone(pb->Clone());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  simfuzz::LogSome logging(data, size);
  Input in(data, size);
  Texts texts;
  // An odd first byte picks the facility lock, an even one the phonebook.
  if (in.Byte() & 1) {
    Lock(in, texts);
  } else {
    Phonebook(in);
  }
  return 0;
}
