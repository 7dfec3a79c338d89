// Carrier restrictions in the three forms under any version and length, with
// carrier arrays and information lists the input shapes; the slot mapping
// and the IMSI encryption key as the caller's bytes and structures. Held
// counts always match held arrays.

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
using simfuzz::AnyText;
namespace V2_1 = android::hardware::radio::impl::sim::V2_1;
namespace V2_2 = android::hardware::radio::impl::sim::V2_2;

// A trap rather than assert, so that the checks also stop the run in builds that define NDEBUG.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A held array is null exactly when its count is 0, which also rules out a positive count over a
// null array. The text limits are checked on the allowed carriers only. It runs on the payload and
// on its clone, whether or not encode accepted the input.
void CheckHeld(const CarrierRestrictionsData& d) {
  Check((d.m_pAllowedCarriers == nullptr) == (d.m_nAllowedCount == 0));
  Check((d.m_pExcludedCarriers == nullptr) == (d.m_nExcludedCount == 0));
  for (int i = 0; i < d.m_nAllowedCount; i++) {
    Check(strlen(d.m_pAllowedCarriers[i].mcc) <= 3 && strlen(d.m_pAllowedCarriers[i].mnc) <= 3 &&
          strlen(d.m_pAllowedCarriers[i].matchData) <= 32);
  }
}

// Returns 0 to 4 carriers whose texts stay owned by t, so t must outlive the vector.
std::vector<RIL_Carrier> Carriers(Input& in, Texts& t) {
  std::vector<RIL_Carrier> out(in.Byte() % 5);
  for (RIL_Carrier& c : out) c = {AnyText(in, t), AnyText(in, t), in.Int(), AnyText(in, t)};
  return out;
}

std::vector<V2_2::RIL_CarrierInfo> Infos(Input& in) {
  std::vector<V2_2::RIL_CarrierInfo> out(in.Byte() % 3);
  for (auto& c : out) {
    c.mcc = in.Text();
    c.mnc = in.Text();
    if (in.Byte() & 1) c.spn = in.Text();
    if (in.Byte() & 1) c.gid1 = in.Text();
    // A list that is present may still be empty: the count is 0 to 2, and its entries are copies
    // of one pair of texts.
    if (in.Byte() & 1)
      c.ehplmn = std::vector<V2_2::RIL_Plmn>(in.Byte() % 3, {in.Text(), in.Text()});
    if (in.Byte() & 1) c.iccid = in.Text();
  }
  return out;
}

void Restrictions(Input& in, Texts& t) {
  const int halVer = in.Byte();
  std::vector<RIL_Carrier> allowed = Carriers(in, t);
  std::vector<RIL_Carrier> excluded = Carriers(in, t);
  V2_1::RIL_CarrierRestrictions r21;
  r21.len_allowed_carriers = static_cast<int>(allowed.size());
  r21.len_excluded_carriers = static_cast<int>(excluded.size());
  // The count set above is kept when the pointer is dropped, so a positive count can arrive with a
  // null array. The extra byte is drawn only if there are carriers.
  r21.allowed_carriers = allowed.empty() || in.Byte() % 8 == 0 ? nullptr : allowed.data();
  r21.excluded_carriers = excluded.empty() || in.Byte() % 8 == 0 ? nullptr : excluded.data();
  if (in.Byte() % 8 == 0) r21.len_allowed_carriers = -r21.len_allowed_carriers;
  const unsigned char flag = in.Byte();
  // Copying the byte leaves values such as 2 or 255 in the flag's storage, where assigning to a
  // bool would turn them into 1.
  memcpy(&r21.allowedCarriersPrioritized, &flag, 1);
  r21.multiSimPolicy = in.Int();
  r21.carrierRestrictionStatus = in.Int();

  CarrierRestrictionsData d(MakeRequestWord(halVer, 7), nullptr, REQ_TYPE_NONE);
  const int form = in.Byte() % 4;
  if (form == 3) {
    // The 2.2 form is an object of the caller's, handed over in place.
    V2_2::RIL_CarrierRestrictions r22;
    r22.firstWord = in.Int();
    r22.secondWord = in.Int();
    r22.allowedCarrierInfoList = Infos(in);
    r22.excludedCarrierInfoList = Infos(in);
    r22.lastWord = in.Int();
    // EncodeAs would copy the raw bytes of an object that holds strings and lists, so this form is
    // passed directly. r22 ends with this block, and the checks after it depend on what d has kept
    // for itself.
    int rc = d.encode(reinterpret_cast<char*>(&r22), sizeof(r22));
    // The result must follow the version alone: 0x21 is refused and 0x22 accepted, whatever the
    // lists hold.
    Check((rc == 0) == (halVer >= 0x22));
  } else {
    // Form 0 hands over as many bytes as the 1.4 structure has, form 1 the whole of r21, and form
    // 2 any length from 0 to 47. The byte for form 2 is drawn for all three.
    const size_t sizes[3] = {sizeof(RIL_CarrierRestrictions_V1_4), sizeof(r21),
                             static_cast<size_t>(in.Byte() % 48)};
    (void)simfuzz::EncodeAs(d, r21, static_cast<unsigned int>(sizes[form]));
  }
  CheckHeld(d);
  std::unique_ptr<RequestData> clone(d.Clone());
  CheckHeld(*static_cast<CarrierRestrictionsData*>(clone.get()));
}

// The first byte is the version code and the rest is the payload, copied into a vector of exactly
// that size.
void Slots(const uint8_t* data, size_t size) {
  if (size == 0) return;
  std::vector<char> bytes(data + 1, data + size);
  SlotPortMapping m(MakeRequestWord(data[0], 8), nullptr, REQ_TYPE_NONE);
  (void)m.encode(bytes.empty() ? nullptr : bytes.data(), static_cast<unsigned int>(bytes.size()));
  // The result of encode is ignored on purpose: both counts must be within bounds after a refusal
  // too.
  Check(m.m_nLogicalSlotCount >= 0 && m.m_nLogicalSlotCount <= SlotPortMapping::kMaxSlots);
  Check(m.m_nMappingCount >= 0 && m.m_nMappingCount <= SlotPortMapping::kMaxSlots);
}

void ImsiKey(Input& in, Texts& t) {
  // One choice in four gives a long key in steps of 8, up to 2040 bytes (a byte of 32 gives 256);
  // the others give 0 to 15 bytes.
  std::vector<unsigned char> key(in.Byte() % 4 == 0 ? in.Byte() * 8 : in.Byte() % 16);
  for (unsigned char& b : key) b = in.Byte();
  RIL_CarrierInfoForImsiEncryption_V1_6 info;
  info.mcc = AnyText(in, t);
  info.mnc = AnyText(in, t);
  // Pointer and length are spoiled independently, so encode can meet a null key with a positive
  // length, or a real key with a negative one.
  info.carrierKey = key.empty() || in.Byte() % 8 == 0 ? nullptr : key.data();
  info.carrierKeyLength =
      in.Byte() % 8 == 0 ? -static_cast<int>(in.Byte()) : static_cast<int>(key.size());
  info.keyIdentifier = AnyText(in, t);
  info.expirationTime = in.Int64();
  info.keyType = in.Int();
  CarrierInfoForImsiEncryptionData d(MakeRequestWord(in.Byte(), 9), nullptr, REQ_TYPE_NONE);
  (void)simfuzz::EncodeAs(d, info, simfuzz::LengthAround(in, sizeof(info)));
  Check((d.m_pKey == nullptr) == (d.m_nKeyLength == 0));
  // Without a key identifier the length must be 0; otherwise it must equal the text's own length,
  // so the two cannot drift apart.
  Check((d.m_pKeyId == nullptr) ? d.m_nKeyIdLength == 0
                                : d.m_nKeyIdLength == static_cast<int>(strlen(d.m_pKeyId)));
  std::unique_ptr<RequestData> clone(d.Clone());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Declared before the early return, so its destructor clears the kept log lines on every path
  // out.
  simfuzz::LogSome logging(data, size);
  if (size == 0) return 0;
  Input in(data + 1, size - 1);
  Texts texts;
  switch (data[0] % 3) {
    case 0:
      Restrictions(in, texts);
      break;
    case 1:
      Slots(data + 1, size - 1);
      break;
    default:
      ImsiKey(in, texts);
      break;
  }
  return 0;
}
