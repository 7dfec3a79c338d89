// The eMBMS session, NV item and OEM payloads over arbitrary caller bytes: a
// value or an error, never a read outside the payload. The first byte picks
// the decoder and the rest is the payload, in a block of exactly its size
// (the NV write request, which carries a pointer, gets its value text from
// the input). Objects hold an earlier payload first, so that a refused one
// must leave them as they were; a clone must equal its source.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "oemdata.h"

namespace {

// The request word given to each object here. CloneOf checks that the id and version derived from
// it survive a copy.
const int kWord = MakeRequestWord(HAL_VERSION_2_0, 0x3b);

// Traps instead of using assert, so the checks still stop the run in builds that define NDEBUG.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Clones through the base class and returns the copy under its real type. The cast yields null if
// Clone built some other class, and that traps before the copy is used.
template <typename T>
std::unique_ptr<T> CloneOf(const T& source) {
  std::unique_ptr<RequestData> base(source.Clone());
  T* copy = dynamic_cast<T*>(base.get());
  Check(copy != nullptr && copy->GetReqId() == source.GetReqId() &&
        copy->GetHalVer() == source.GetHalVer() && copy->GetToken() == source.GetToken());
  // base and copy point to one object; without the release it would be deleted twice.
  base.release();
  return std::unique_ptr<T>(copy);
}

// Zero bytes match whatever the pointers are, which also keeps null away from memcmp. With n above
// zero, a null on either side counts as a difference.
bool SameBytes(const void* a, const void* b, size_t n) {
  if (n == 0) return true;
  return a != nullptr && b != nullptr && memcmp(a, b, n) == 0;
}

// `held` is taken by value because encode wants a writable buffer. It must be a payload the
// decoder accepts, or the first check traps.
template <typename T, typename Same, typename Accepted>
void Run(std::vector<uint8_t> held, char* p, unsigned int len, Same same, Accepted accepted) {
  T d(kWord, nullptr, REQ_TYPE_NONE);
  Check(d.encode(reinterpret_cast<char*>(held.data()), static_cast<unsigned int>(held.size())) ==
        0);
  // Snapshot of the held state, taken before the input is decoded, to compare with if the input is
  // refused.
  std::unique_ptr<T> before = CloneOf(d);
  const int rc = d.encode(p, len);
  Check(rc == 0 || rc == -1);
  if (rc != 0) {
    Check(same(d, *before));
  } else {
    accepted(d);
  }
  // Runs after both outcomes, so cloning is checked on a refused object as well as on a freshly
  // filled one.
  Check(same(d, *CloneOf(d)));
}

void Embms(char* p, unsigned int len) {
  std::vector<uint8_t> held(sizeof(RIL_EmbmsSessionInfo), 0);
  // The nonzero count makes a refused payload that reset this field show up in the comparison.
  held[309] = 1;  // infoBindCount 1
  Run<EmbmsSessionData>(
      held, p, len,
      [](const EmbmsSessionData& a, const EmbmsSessionData& b) {
        // Both lists are compared over their full arrays, so slots beyond the counts must match
        // too.
        return a.sessionParam == b.sessionParam && a.sessionFlag == b.sessionFlag &&
               a.tmgi == b.tmgi && a.listACount == b.listACount &&
               memcmp(a.listA, b.listA, sizeof(a.listA)) == 0 && a.listBCount == b.listBCount &&
               memcmp(a.listB, b.listB, sizeof(a.listB)) == 0 && a.infoBindCount == b.infoBindCount;
      },
      [len](const EmbmsSessionData& d) {
        Check(len == sizeof(RIL_EmbmsSessionInfo));
        Check(d.listACount >= 0 && d.listACount <= RIL_EMBMS_LIST_A_SLOTS);
        Check(d.listBCount >= 0 && d.listBCount <= RIL_EMBMS_LIST_B_SLOTS);
      });
}

void NvItems(const uint8_t* in, size_t size, char* p, unsigned int len) {
  NvReadItemRequestData r(kWord, nullptr, REQ_TYPE_NONE);
  // Success must coincide with the exact size: with a 4-byte int, 4 bytes are accepted while 3 and
  // 5 are refused.
  Check((r.encode(p, len) == 0) == (len == sizeof(int)));
  Check(CloneOf(r)->GetNvItemID() == r.GetNvItemID());

  // The value text: the input after its first five bytes, terminated, or
  // null when byte 4 is odd.
  RIL_NvWriteItem item = {};
  // With fewer than four bytes the item id stays 0.
  if (size >= 4) memcpy(&item.itemId, in, sizeof(item.itemId));
  std::string text;
  if (size > 5) text.assign(reinterpret_cast<const char*>(in) + 5, size - 5);
  // An empty text still gives a valid pointer, to its terminator, so an empty value and a null one
  // are separate cases. text must stay alive while encode reads through the pointer.
  item.value = size > 4 && (in[4] & 1) ? nullptr : &text[0];
  NvWriteItemRequestData w(kWord, nullptr, REQ_TYPE_NONE);
  Check(w.encode(reinterpret_cast<char*>(&item), sizeof(item)) == 0);
  Check(w.GetValueLength() <= NvWriteItemRequestData::kMaxValueLength);
  // The value ends at its first NUL: the bytes 'a', 0, 'b' give length 1. A null value must also
  // come back as readable text, since strlen runs on it.
  Check(w.GetValueLength() == static_cast<int>(strlen(w.GetValue())));
  std::unique_ptr<NvWriteItemRequestData> copy = CloneOf(w);
  Check(copy->GetNvItemID() == w.GetNvItemID() && strcmp(copy->GetValue(), w.GetValue()) == 0);
  // Raw bytes of the structure's size would be taken as a pointer.
  if (len != sizeof(RIL_NvWriteItem)) Check(w.encode(p, len) == -1);
}

void OemMessage(char* p, unsigned int len) {
  Run<OemRequestData>(
      {0, 5, 0, 2, 0xaa, 0xbb}, p, len,
      [](const OemRequestData& a, const OemRequestData& b) {
        // Null state is compared separately because SameBytes ignores the pointers when the length
        // is zero.
        return a.messageId == b.messageId && a.dataLength == b.dataLength &&
               (a.data == nullptr) == (b.data == nullptr) &&
               SameBytes(a.data, b.data, a.dataLength);
      },
      [len](const OemRequestData& d) {
        // len >= 4 is tested first; with len 3, the unsigned len - 4 would wrap to a huge bound.
        Check(len >= 4 && d.dataLength <= len - 4);
        Check((d.data == nullptr) == (d.dataLength == 0));
      });
}

void OemHook(char* p, unsigned int len) {
  Run<OemHookRawRequestData>(
      {0x21, 0, 0, 0, 1, 0, 0, 0, 0xee}, p, len,
      [](const OemHookRawRequestData& a, const OemHookRawRequestData& b) {
        // The request id and version are part of the state here, since a refused payload must not
        // change them either.
        return a.GetReqId() == b.GetReqId() && a.GetHalVer() == b.GetHalVer() &&
               a.GetRawDataLength() == b.GetRawDataLength() &&
               SameBytes(a.GetRawData(), b.GetRawData(),
                         static_cast<size_t>(a.GetRawDataLength())) &&
               a.payloadSize == b.payloadSize &&
               SameBytes(a.payloadCopy, b.payloadCopy, a.payloadSize);
      },
      [len, p](const OemHookRawRequestData& d) {
        Check(d.GetReqId() >= 0 && d.GetReqId() <= 0xffffff);
        Check(d.GetHalVer() == HAL_VERSION_2_0);
        Check(d.payloadSize == len && SameBytes(d.payloadCopy, p, len));
        Check(len >= 8 || d.GetRawDataLength() == 0);
        // The 8 is added on the left so that a short len cannot wrap. With len 12, up to 4 raw
        // bytes pass.
        Check(static_cast<unsigned int>(d.GetRawDataLength()) + 8 <= len ||
              d.GetRawDataLength() == 0);
      });
}

void OemString(char* p, unsigned int len) {
  OemStringRequestData s(kWord, nullptr, REQ_TYPE_NONE);
  const int rc = s.encode(p, len);
  // A terminator must lie inside the payload: "ab" without one is refused, while 'a', 'b', 0, 'c'
  // is accepted and its text is shorter than len.
  Check((rc == 0) == (len > 0 && memchr(p, '\0', len) != nullptr));
  if (s.GetString() != nullptr) Check(strlen(s.GetString()) < len);
  std::unique_ptr<OemStringRequestData> copy = CloneOf(s);
  Check((copy->GetString() == nullptr) == (s.GetString() == nullptr));
  if (s.GetString() != nullptr) Check(strcmp(copy->GetString(), s.GetString()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t n = size - 1;
  // At least one byte is allocated, so p stays a valid pointer for an empty payload while len is
  // 0.
  std::unique_ptr<char[]> block(new char[n > 0 ? n : 1]);
  if (n > 0) memcpy(block.get(), data + 1, n);
  char* p = block.get();
  const unsigned int len = static_cast<unsigned int>(n);
  // A first byte of 7 gives 2 and runs OemMessage. Changing the divisor or the case order gives
  // saved inputs a different decoder.
  switch (data[0] % 5) {
    case 0:
      Embms(p, len);
      break;
    case 1:
      NvItems(data + 1, n, p, len);
      break;
    case 2:
      OemMessage(p, len);
      break;
    case 3:
      OemHook(p, len);
      break;
    default:
      OemString(p, len);
      break;
  }
  return 0;
}
