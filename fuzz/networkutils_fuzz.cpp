// Modem-filled radio structures and operator numerics: whatever the bytes,
// comparing, printing and converting them stays inside the structures.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>

#include "celldata.h"
#include "networkutils.h"
#include "radioconvutils.h"

namespace {

namespace V2_1 = android::hardware::radio::impl::network::V2_1;

// Clears the full storage of T, padding and union members included, so T must be plain data.
// Conversion destinations start from it, which leaves a field that a conversion skips at zero
// instead of an indeterminate value for the next step to read.
template <typename T>
T Zero() {
  T t;
  memset(&t, 0, sizeof(t));
  return t;
}

// Fills `out` from the input (zero past its end); pointers from the bytes
// are meaningless, so every identity's PLMN array is dropped.
class Source {
 public:
  Source(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Copies the next sizeof(T) bytes and moves on. With 3 bytes left and an 8-byte T, 3 bytes come
  // from the input and 5 stay zero, and later calls return zeros. memcpy is used because the input
  // position may not be aligned for T.
  template <typename T>
  T Take() {
    T t;
    memset(&t, 0, sizeof(t));
    // pos_ grows by at most what is left, so it cannot pass size_ and this unsigned subtraction
    // cannot wrap.
    size_t n = size_ - pos_ < sizeof(t) ? size_ - pos_ : sizeof(t);
    if (n) memcpy(&t, data_ + pos_, n);
    pos_ += n;
    return t;
  }

 private:
  // Borrowed, not owned: the input buffer must outlive the Source.
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The union's members share storage, so the pointer is cleared through the member that `type`
// selects; writing through another could change unrelated bytes. Callers pass the type stored
// beside that same union.
template <typename Union>
void DropPlmnArrays(int type, Union& u) {
  switch (type) {
    case RIL_CELL_INFO_TYPE_GSM:
      u.gsm.cellIdentityGsm.additionalPlmns = nullptr;
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      u.lte.cellIdentityLte.additionalPlmns = nullptr;
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      u.wcdma.cellIdentityWcdma.additionalPlmns = nullptr;
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      u.tdscdma.cellIdentityTdscdma.additionalPlmns = nullptr;
      break;
    case RIL_CELL_INFO_TYPE_NR:
      u.nr.cellIdentityNr.additionalPlmns = nullptr;
      break;
    default:
      break;
  }
}

// Same rule for a registration result's identity, which carries its own type tag and holds the
// identities directly, with no cell info layer around them.
void DropPlmnArrays(RIL_CellIdentity_V1_5& id) {
  switch (id.cellInfoType) {
    case RIL_CELL_INFO_TYPE_GSM:
      id.cellIdentityGsm.additionalPlmns = nullptr;
      break;
    case RIL_CELL_INFO_TYPE_LTE:
      id.cellIdentityLte.additionalPlmns = nullptr;
      break;
    case RIL_CELL_INFO_TYPE_WCDMA:
      id.cellIdentityWcdma.additionalPlmns = nullptr;
      break;
    case RIL_CELL_INFO_TYPE_TD_SCDMA:
      id.cellIdentityTdscdma.additionalPlmns = nullptr;
      break;
    case RIL_CELL_INFO_TYPE_NR:
      id.cellIdentityNr.additionalPlmns = nullptr;
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Operator numerics and alpha tags as NUL-terminated text.
  std::string text(reinterpret_cast<const char*>(data), size);
  (void)NetworkUtils::fetchMcc(text.c_str());
  (void)NetworkUtils::fetchMnc(text.c_str());
  (void)NetworkUtils::fetchMncNoEncoding(text.c_str());
  (void)NetworkUtils::isValidOperatorNumeric(text);
  (void)NetworkUtils::isLteEnhancedAvailable(text);
  (void)NetworkUtils::removeLteEnhancedAvailableFromAlphaTag(text);

  Source src(data, size);
  // The order of the Take calls decides which input bytes reach which structure, so a new or moved
  // call shifts all that follow. Short inputs leave the later structures zero.
  V2_1::RIL_CellInfo in21 = src.Take<V2_1::RIL_CellInfo>();
  DropPlmnArrays(in21.cellInfoType, in21.CellInfo);
  RIL_CellInfo_V1_6 v16 = src.Take<RIL_CellInfo_V1_6>();
  DropPlmnArrays(v16.cellInfoType, v16.CellInfo);
  (void)NetworkUtils::toString(v16);
  (void)NetworkUtils::isSamePlmn(v16, text);
  (void)(v16 == v16);

  // Writes over the v16 taken from the input, so the chain below carries in21's cell down through
  // the older layouts, each result feeding the next step.
  RadioConvUtils::convertCellInfo(v16, in21);  // same type: the union member is whole
  (void)NetworkUtils::toString(v16);
  RIL_CellInfo_V1_5 v15 = Zero<RIL_CellInfo_V1_5>();
  RadioConvUtils::convertCellInfo(v15, v16);
  (void)(v15 == v15);
  RIL_CellInfo_V1_4 v14 = Zero<RIL_CellInfo_V1_4>();
  RadioConvUtils::convertCellInfo(v14, v15);
  RIL_CellInfo_V1_2 v12 = Zero<RIL_CellInfo_V1_2>();
  RadioConvUtils::convertCellInfo(v12, v14);
  RIL_CellInfo_v12 legacy = Zero<RIL_CellInfo_v12>();
  RadioConvUtils::convertCellInfo(legacy, v12);
  // A second overload with the same destination: it starts from what the V1_2 conversion left in
  // legacy, not from zeros.
  RadioConvUtils::convertCellInfo(legacy, v14);
  std::list<RIL_CellInfo_V1_4> list(1, v14);
  std::list<RIL_CellInfo_v12> legacyList;
  RadioConvUtils::convertCellInfoList(legacyList, list);
  std::list<RIL_CellInfo_V1_2> v12List;
  RadioConvUtils::convertCellInfoList(v12List, list);

  V2_1::RIL_SignalStrength sig21 = src.Take<V2_1::RIL_SignalStrength>();
  RIL_SignalStrength_V1_6 sig16 = Zero<RIL_SignalStrength_V1_6>();
  RadioConvUtils::convertSignalStrengthResult(sig16, sig21);
  (void)(sig16 == sig16);
  RIL_SignalStrength_V1_4 sig14 = Zero<RIL_SignalStrength_V1_4>();
  RadioConvUtils::convertSignalStrengthResult(sig14, sig16);
  RIL_SignalStrength_V1_2 sig12 = Zero<RIL_SignalStrength_V1_2>();
  RadioConvUtils::convertSignalStrengthResult(sig12, sig14);
  RIL_SignalStrength_v10 sig10 = Zero<RIL_SignalStrength_v10>();
  RadioConvUtils::convertSignalStrengthResult(sig10, sig12);

  V2_1::RIL_RegStateResult_V2_1 reg21 = src.Take<V2_1::RIL_RegStateResult_V2_1>();
  // Must come before the comparison and both registration conversions, which are all handed this
  // identity.
  DropPlmnArrays(reg21.cellIdentity);
  (void)(reg21.cellIdentity == reg21.cellIdentity);
  RIL_RegStateResult reg = Zero<RIL_RegStateResult>();
  RadioConvUtils::convertDataRegistrationStateResult(reg, reg21);
  RIL_DataRegistrationStateResponse_V1_4 data14 = Zero<RIL_DataRegistrationStateResponse_V1_4>();
  RadioConvUtils::convertDataRegistrationStateResult(data14, reg);
  RIL_DataRegistrationStateResponse_V1_2 data12 = Zero<RIL_DataRegistrationStateResponse_V1_2>();
  RadioConvUtils::convertDataRegistrationStateResult(data12, data14);
  RIL_DataRegistrationStateResponse data10 = Zero<RIL_DataRegistrationStateResponse>();
  RadioConvUtils::convertDataRegistrationStateResult(data10, data12);
  // reg is reused for the voice result. The data responses were derived from it above, so this
  // call has to stay after them and before voice12 is filled.
  RadioConvUtils::convertVoiceRegistrationStateResult(reg, reg21);
  RIL_VoiceRegistrationStateResponse_V1_2 voice12 = Zero<RIL_VoiceRegistrationStateResponse_V1_2>();
  RadioConvUtils::convertVoiceRegistrationStateResult(voice12, reg);

  RIL_RadioAccessSpecifier ras = src.Take<RIL_RadioAccessSpecifier>();
  RIL_RadioAccessSpecifier_V1_5 ras15 = Zero<RIL_RadioAccessSpecifier_V1_5>();
  RadioConvUtils::convertRadioAccessSpecifiers(ras15, ras);

  // Context ids: a real array of the length the bytes give, held small.
  RIL_PhysicalChannelConfig_V1_6 pcc = src.Take<RIL_PhysicalChannelConfig_V1_6>();
  int ids[16] = {0};
  // Keeps the length within the 16 ids: 40 becomes 6, and 17 becomes 0, which gets a null pointer
  // on the next line.
  pcc.contextIdsLength %= 17;
  pcc.contextIds = pcc.contextIdsLength > 0 ? ids : nullptr;
  RIL_PhysicalChannelConfig_V1_4 pcc14 = Zero<RIL_PhysicalChannelConfig_V1_4>();
  RadioConvUtils::convertPhysicalChannelConfig(pcc14, pcc);
  RIL_PhysicalChannelConfig_V1_4 dup = Zero<RIL_PhysicalChannelConfig_V1_4>();
  RadioConvUtils::dupPhysicalChannelConfig(dup, pcc14);
  // dup and pcc14 are released once each, after the last use of both. pcc is not released, because
  // its ids live on the stack.
  RadioConvUtils::freePhysicalChannelConfig(dup);
  RadioConvUtils::freePhysicalChannelConfig(pcc14);
  return 0;
}
