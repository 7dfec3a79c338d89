// Every network request payload decoder. The first input byte picks the
// class (its value modulo the number of classes) and the HAL version code
// (the rest of it). The daemon passes structures by pointer, so the harness
// builds them from the input with every pointer valid: a list holds as many
// entries as its count says while the count is within the class's limit,
// and a single entry beyond it, so a count that is not refused is read past
// its list. Payloads go in heap blocks of exactly the length handed over.
// After encode, the stored counts must be within their arrays; then the
// object is cloned, copied and released.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "networkdata.h"

namespace {

using fuzz::Input;
using fuzz::Texts;
using ThresholdInfo = SignalStrengthReportingCriteria_V2_0::RIL_SignalThresholdInfo;
using EmergencyTrigger = EmergencyNetworkScanTriggerData::RIL_EmergencyNetworkScanTrigger;

const int kHalVersions[] = {0x10, 0x14, 0x15, 0x16, 0x20, 0x21, 0x22};
const int kClasses = 9;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool InRange(int count, int max) { return count >= 0 && count <= max; }

// The length handed over: mostly the structure's, else shorter or longer.
size_t PickLength(Input& in, size_t whole) {
  switch (in.Byte() % 4) {
    case 0:
      return in.Byte() % whole;
    case 1:
      return whole + in.Byte() % 8;
    default:
      return whole;
  }
}

// The first n bytes of t (zero-padded past it) in a block of exactly n.
template <typename T>
std::vector<char> Payload(const T& t, size_t n) {
  std::vector<char> out(n, 0);
  if (n > 0) memcpy(out.data(), &t, n < sizeof(t) ? n : sizeof(t));
  return out;
}

char* Data(std::vector<char>& v) { return v.empty() ? nullptr : v.data(); }

// An int list for a count: the count's entries within the limit, one beyond.
int* IntList(Input& in, int count, int limit, std::vector<std::unique_ptr<int[]>>& keep) {
  if (in.Byte() % 8 == 0) return nullptr;
  size_t n = InRange(count, limit) ? static_cast<size_t>(count) : 1;
  keep.emplace_back(new int[n > 0 ? n : 1]);
  for (size_t i = 0; i < n; ++i) keep.back()[i] = in.Int();
  return keep.back().get();
}

template <typename Spec>
void CheckSpecifiers(const Spec* specs, int count) {
  Check(InRange(count, RIL_MAX_RADIO_ACCESS_SPECIFIERS));
  for (int i = 0; i < RIL_MAX_RADIO_ACCESS_SPECIFIERS; ++i) {
    Check(InRange(specs[i].bands_length, RIL_MAX_BANDS));
    Check(InRange(specs[i].channels_length, RIL_MAX_CHANNELS));
  }
}

void CheckScan(const NetworkScanReqData& r) {
  CheckSpecifiers(r.specifiers, r.specifiers_length);
  Check(InRange(r.mccMncs_length, NetworkScanReqData::kMaxMccMncs));
  Check((r.mccMncs == nullptr) == (r.mccMncs_length == 0));
  for (int i = 0; i < r.mccMncs_length; ++i) {
    Check(r.mccMncs[i] != nullptr);
    Check(strlen(r.mccMncs[i]) <= static_cast<size_t>(NetworkScanReqData::kMccMncLength));
  }
}

template <typename R>
void Scan(Input& in, int word, Texts& texts) {
  R req = in.Take<R>();
  // Operator numerics: null entries and texts of any length up to 23.
  std::vector<char*> list;
  size_t n = InRange(req.mccMncs_length, NetworkScanReqData::kMaxMccMncs)
                 ? static_cast<size_t>(req.mccMncs_length)
                 : 1;
  for (size_t i = 0; i < n; ++i) list.push_back(texts.Maybe(in));
  req.mccMncs = (in.Byte() % 8 == 0) ? nullptr : list.data();
  std::vector<char> payload = Payload(req, PickLength(in, sizeof(req)));

  NetworkScanReqData r(word, nullptr, REQ_TYPE_NONE);
  int rc = r.encode(Data(payload), static_cast<unsigned int>(payload.size()));
  Check(rc == 0 || rc == -1);
  CheckScan(r);
  if (in.Byte() & 1) {
    RIL_NetworkScanRequest_V1_5 typed = in.Take<RIL_NetworkScanRequest_V1_5>();
    typed.mccMncs = req.mccMncs;
    typed.mccMncs_length = req.mccMncs_length;
    r.encode(&typed);
    CheckScan(r);
  }
  std::unique_ptr<RequestData> clone(r.Clone());
  CheckScan(static_cast<const NetworkScanReqData&>(*clone));
  // A copy is a basic scan request.
  NetworkScanReqData copy(r);
  CheckScan(copy);
  Check(copy.mccMncs == nullptr && copy.maxSearchTime == 0 && copy.noExtraParams == 1);
}

template <typename R>
void SignalCriteria(Input& in, int word, std::vector<std::unique_ptr<int[]>>& keep) {
  R c = in.Take<R>();
  c.thresholds = IntList(in, c.thresholdsLength, RIL_MAX_REPORTING_THRESHOLDS, keep);
  std::vector<char> payload = Payload(c, PickLength(in, sizeof(c)));
  SignalStrengthReportingCriteria r(word, nullptr, REQ_TYPE_NONE);
  int rc = r.encode(Data(payload), static_cast<unsigned int>(payload.size()));
  Check(rc == 0 || rc == -1);
  Check(InRange(r.thresholdsLength, RIL_MAX_REPORTING_THRESHOLDS));
  Check((r.thresholds == nullptr) == (r.thresholdsLength == 0));
  r.isValidArguement();
  std::unique_ptr<RequestData> clone(r.Clone());
}

void SignalCriteriaV2(Input& in, int word) {
  // Whole elements, and a length that may cut into one more.
  std::vector<ThresholdInfo> infos(in.Byte() % 4);
  for (ThresholdInfo& i : infos) {
    i.signalMeasurement = in.Int();
    i.hysteresisMs = in.Int();
    i.hysteresisDb = in.Int();
    i.thresholds.resize(in.Byte() % 8);
    for (int& t : i.thresholds) t = in.Int();
    i.isEnabled = in.Int();
    i.ran = in.Int();
  }
  size_t len = infos.size() * sizeof(ThresholdInfo) + in.Byte() % sizeof(ThresholdInfo);
  SignalStrengthReportingCriteria_V2_0 r(word, nullptr, REQ_TYPE_NONE);
  int rc = r.encode(infos.empty() ? nullptr : reinterpret_cast<char*>(infos.data()),
                    static_cast<unsigned int>(len));
  Check(rc == 0 || rc == -1);
  Check(r.GetSignalThresholdInfoNum() == static_cast<int>(rc == 0 ? infos.size() : 0));
  Check(r.at(r.GetSignalThresholdInfoNum()) == nullptr && r.at(-1) == nullptr);
  r.isValidArguements();
  std::unique_ptr<RequestData> clone(r.Clone());
}

void LinkCriteria(Input& in, int word, std::vector<std::unique_ptr<int[]>>& keep) {
  RIL_LinkCapacityReportingCriteria c = in.Take<RIL_LinkCapacityReportingCriteria>();
  c.thresholdsDownlinkKbps =
      IntList(in, c.thresholdsDownlinkKbpsLength, RIL_MAX_REPORTING_THRESHOLDS, keep);
  c.thresholdsUplinkKbps =
      IntList(in, c.thresholdsUplinkKbpsLength, RIL_MAX_REPORTING_THRESHOLDS, keep);
  std::vector<char> payload = Payload(c, PickLength(in, sizeof(c)));
  LinkCapacityReportingCriteria r(word, nullptr, REQ_TYPE_NONE);
  int rc = r.encode(Data(payload), static_cast<unsigned int>(payload.size()));
  if (payload.size() < sizeof(c)) Check(rc == -1);
  Check(InRange(r.thresholdsDownlinkKbpsLength, RIL_MAX_REPORTING_THRESHOLDS));
  Check(InRange(r.thresholdsUplinkKbpsLength, RIL_MAX_REPORTING_THRESHOLDS));
  std::unique_ptr<RequestData> clone(r.Clone());
}

void CheckHeld(const UiccSubscription&) {}
void CheckHeld(const NetRCData& r) {
  Check(memchr(r.logicalModemUuid, 0, sizeof(r.logicalModemUuid)) != nullptr);
}
void CheckHeld(const SystemSelectionChannelsReqData& r) {
  CheckSpecifiers(r.specifiers, r.specifiers_length);
}

// Structures without pointers: the rest of the input is the payload.
template <typename R>
void Plain(Input& in, int word, size_t needed, bool exact) {
  std::vector<char> payload(in.Left());
  for (char& b : payload) b = static_cast<char>(in.Byte());
  R r(word, nullptr, REQ_TYPE_NONE);
  int rc = r.encode(Data(payload), static_cast<unsigned int>(payload.size()));
  if (exact ? payload.size() != needed : payload.size() < needed) Check(rc == -1);
  CheckHeld(r);
  std::unique_ptr<RequestData> clone(r.Clone());
  const R* held = dynamic_cast<const R*>(clone.get());
  Check(held != nullptr);
  CheckHeld(*held);
}

void Emergency(Input& in, int word) {
  auto trigger = std::make_unique<EmergencyTrigger>();
  trigger->accessNetwork.resize(in.Byte() % 10);
  for (int& a : trigger->accessNetwork) a = in.Int();
  trigger->scanType = in.Int();
  size_t len = PickLength(in, sizeof(EmergencyTrigger));
  EmergencyNetworkScanTriggerData r(word, nullptr, REQ_TYPE_NONE);
  int rc = r.encode(reinterpret_cast<char*>(trigger.get()), static_cast<unsigned int>(len));
  Check(rc == (len == sizeof(EmergencyTrigger) ? 0 : -1));
  Check(r.accessNetworks.size() <=
        static_cast<size_t>(EmergencyNetworkScanTriggerData::kMaxAccessNetworks));
  std::unique_ptr<RequestData> clone(r.Clone());
}

void ChannelConfigs(Input& in) {
  PhysicalChannelConfigsData p;
  p.setCurrentStatusRat(in.Int(), in.Byte() % 2 ? 20 : in.Int());
  p.setDownLinkInfo(in.Int(), in.Int(), in.Int(), in.Int());
  p.setUplinkInfo(in.Int(), in.Int(), in.Int());
  std::vector<int> ids(in.Byte() % 16);
  for (int& id : ids) id = in.Int();
  p.setContextIds(static_cast<int>(ids.size()), ids.empty() ? nullptr : ids.data());
  if (in.Byte() & 1) p.setContextIds(p.contextIdsLength, p.contextIds);
  if (in.Byte() & 1) p.setContextIds(static_cast<int>(in.Byte() % 4), nullptr);
  Check(p.contextIdsLength >= 0 && (p.contextIds == nullptr) == (p.contextIdsLength == 0));
  PhysicalChannelConfigsData copy(p);
  PhysicalChannelConfigsData assigned;
  assigned = copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int pick = in.Byte();
  const int halVer = kHalVersions[(pick / kClasses) % (sizeof(kHalVersions) / sizeof(int))];
  const int word = MakeRequestWord(halVer, 0x77);
  Texts texts;
  std::vector<std::unique_ptr<int[]>> keep;
  switch (pick % kClasses) {
    case 0:
      // The HAL 1.5 form under 1.5, the older form under any other code.
      if (halVer == HAL_VERSION_1_5) {
        Scan<RIL_NetworkScanRequest_V1_5>(in, word, texts);
      } else {
        Scan<RIL_NetworkScanRequest>(in, word, texts);
      }
      break;
    case 1:
      if (halVer <= HAL_VERSION_1_4) {
        SignalCriteria<RIL_SignalStrengthReportingCriteria>(in, word, keep);
      } else {
        SignalCriteria<RIL_SignalStrengthReportingCriteria_V1_5>(in, word, keep);
      }
      break;
    case 2:
      SignalCriteriaV2(in, word);
      break;
    case 3:
      LinkCriteria(in, word, keep);
      break;
    case 4:
      Plain<UiccSubscription>(in, word, sizeof(RIL_SelectUiccSub), true);
      break;
    case 5:
      Plain<NetRCData>(in, word, sizeof(RIL_RadioCapability), false);
      break;
    case 6:
      Plain<SystemSelectionChannelsReqData>(in, word, sizeof(RIL_SystemSelectionChannels_V1_5),
                                            false);
      break;
    case 7:
      Emergency(in, word);
      break;
    default:
      ChannelConfigs(in);
      break;
  }
  return 0;
}
