// The radio network and messaging payloads.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cdmasmsdata.h"
#include "kind_def.h"
#include "networkdata.h"
#include "smsdata.h"
#include "wire.h"

namespace soak {

// Copied only by assignment, which keeps the target's header.
template <>
struct CopiesByAssignment<UiccSubscription> : std::true_type {};

// ---- radio network

namespace {

// Each value follows a formula in v, which CheckSpecifier repeats, so the two have to change
// together. With v = 1 the bands are 4 and 7 and the channels 1851, 1951 and 2051. Slots past the
// two lengths are left untouched, so the caller must pass a zeroed structure.
void FillSpecifier(wire::AccessSpecifier& s, int ran, int v) {
  s.radioAccessNetwork = ran;
  s.bandsLength = 2;
  s.bands[0] = 3 + v;
  s.bands[1] = 7;
  s.channelsLength = 3;
  for (int i = 0; i < 3; i++) s.channels[i] = 1850 + 100 * i + v;
}
// With bandsKept false only the two band values go unchecked; the band count and the channels must
// still match what FillSpecifier wrote for the same ran and v.
void CheckSpecifier(const RIL_RadioAccessSpecifier_V1_5& got, int ran, int v, bool bandsKept,
                    Checker& c) {
  c.Eq(got.radio_access_network, ran, "specifiers[].radio_access_network");
  c.Eq(got.bands_length, 2, "specifiers[].bands_length");
  if (bandsKept) {
    c.Eq(got.bands[0], 3 + v, "specifiers[].bands[0]");
    c.Eq(got.bands[1], 7, "specifiers[].bands[1]");
  }
  c.Eq(got.channels_length, 3, "specifiers[].channels_length");
  for (int i = 0; i < 3; i++) c.Eq(got.channels[i], 1850 + 100 * i + v, "specifiers[].channels");
}

}  // namespace

// Every Add pairs a payload builder with a check that works out the expected values from the same
// v. A builder varies the payload by path: kValid is the well-formed one, kShort reports too few
// bytes, and kLying carries a count, pointer or length that disagrees with the data. A field
// changed in a builder has to be changed in its check as well.
void AddNetwork() {
  // The basic request (specifiers up to 1388 bytes) and the extras after it.
  for (int hal : {0x14, 0x15, 0x16}) {
    // One case is registered for each version. The checks capture hal by value, so each keeps its
    // own version after the loop has moved on.
    Add<NetworkScanReqData>(
        At("NetworkScanReqData", {hal}), {hal},
        [](int v, Path path, Builder& b) {
          wire::NetworkScan s = {};
          s.type = v;
          s.interval = 10 + v;
          s.specifiersLength = 2;
          FillSpecifier(s.specifiers[0], 3, v);  // EUTRAN
          FillSpecifier(s.specifiers[1], 6, v);  // NGRAN: bands survive only unconverted
          s.maxSearchTime = 60 + v;
          s.incrementalResults = 1;
          s.incrementalResultsPeriodicity = 3;
          s.mccMncsLength = 2;
          s.mccMncs = b.Array<char*>(2);
          s.mccMncs[0] = b.Str(V("00101", v));  // seven characters: kept as six
          s.mccMncs[1] = b.Str("310260");
          // Only the count changes here: nine specifiers are claimed while two are filled in.
          if (path == kLying) s.specifiersLength = 9;
          // The short form ends where the extras begin, so the search time, the incremental
          // settings and the operator list are not part of it.
          b.Top(&s, path == kShort ? 1388 : sizeof(s));
        },
        [hal](const NetworkScanReqData& o, int v, bool, Checker& c) {
          c.Eq(o.type, v, "type");
          c.Eq(o.interval, 10 + v, "interval");
          c.Eq(o.specifiers_length, 2, "specifiers_length");
          CheckSpecifier(o.specifiers[0], 3, v, true, c);
          // Unlike the first specifier, this one has its band values compared at 0x15 only. At
          // 0x14 and 0x16 just its network, lengths and channels are checked.
          CheckSpecifier(o.specifiers[1], 6, v, hal == 0x15, c);
          c.Eq(o.noExtraParams, 0, "noExtraParams");
          c.Eq(o.maxSearchTime, 60 + v, "maxSearchTime");
          c.Eq(o.incrementalResults, 1, "incrementalResults");
          c.Eq(o.incrementalResultsPeriodicity, 3, "incrementalResultsPeriodicity");
          c.Eq(o.mccMncs_length, 2, "mccMncs_length");
          // The count is tested again before the list is indexed, so a null list or a wrong count
          // is reported as a failure instead of being read through.
          if (o.mccMncs == nullptr || o.mccMncs_length != 2) {
            c.Fail("mccMncs");
          } else {
            // The expected text is cut in the same way as the stored one: the builder passes seven
            // characters and only the first six are compared.
            c.Str(o.mccMncs[0], V("00101", v).substr(0, 6).c_str(), "mccMncs[0]");
            c.Str(o.mccMncs[1], "310260", "mccMncs[1]");
          }
        })
        ->Expects(kEither, kEither)
        // Clone takes the whole request; a copy is always the basic one.
        ->CopyHolds([hal](const NetworkScanReqData& o, int v, Checker& c) {
          c.Eq(o.type, v, "type of the copy");
          c.Eq(o.interval, 10 + v, "interval of the copy");
          c.Eq(o.specifiers_length, 2, "specifiers_length of the copy");
          CheckSpecifier(o.specifiers[0], 3, v, true, c);
          CheckSpecifier(o.specifiers[1], 6, v, hal == 0x15, c);
          const RIL_RadioAccessSpecifier_V1_5 none = {};
          // Two specifiers were sent, so index 2 is the first unused slot. Comparing the whole
          // structure with a zeroed one shows that the copy left nothing behind past its count.
          c.Mem(&o.specifiers[2], &none, sizeof(none), "specifiers[2] of the copy");
          // This flag is 0 in the parsed request and 1 in its copy. It goes together with the
          // zeroed extras below.
          c.Eq(o.noExtraParams, 1, "noExtraParams of the copy");
          c.Eq(o.maxSearchTime, 0, "maxSearchTime of the copy");
          c.Eq(o.incrementalResults, 0, "incrementalResults of the copy");
          c.Eq(o.incrementalResultsPeriodicity, 0, "incrementalResultsPeriodicity of the copy");
          c.Eq(o.mccMncs_length, 0, "mccMncs_length of the copy");
          // The copy has to drop the operator list altogether; a pointer left over from the source
          // would be shared by two objects.
          c.Eq(o.mccMncs == nullptr, true, "mccMncs of the copy");
        });
  }

  Add<SignalStrengthReportingCriteria>(
      At("SignalStrengthReportingCriteria", {0x14}), {0x14},
      [](int v, Path path, Builder& b) {
        wire::SignalCriteriaV1_4 s = {};
        s.hysteresisMs = 3000 + v;
        s.hysteresisDb = 2;
        // The lying form claims -1 thresholds although three are written below.
        s.thresholdsLength = path == kLying ? -1 : 3;
        s.thresholds = b.Array<int>(3);
        s.thresholds[0] = -110;
        // Only the middle threshold moves with v: v = 1 gives -110, -99, -90. The list stays in
        // ascending order as long as v is below 10.
        s.thresholds[1] = -100 + v;
        s.thresholds[2] = -90;
        s.accessNetwork = 3;
        b.Top(&s, path == kShort ? 12 : sizeof(s));
      },
      [](const SignalStrengthReportingCriteria& o, int v, bool, Checker& c) {
        c.Eq(o.hysteresisMs, 3000 + v, "hysteresisMs");
        c.Eq(o.hysteresisDb, 2, "hysteresisDb");
        c.Eq(o.thresholdsLength, 3, "thresholdsLength");
        if (o.thresholds == nullptr) {
          c.Fail("thresholds");
        } else {
          c.Eq(o.thresholds[0], -110, "thresholds[0]");
          c.Eq(o.thresholds[1], -100 + v, "thresholds[1]");
          c.Eq(o.thresholds[2], -90, "thresholds[2]");
        }
        c.Eq(o.accessNetwork, 3, "accessNetwork");
        // The builder for this version sets neither isEnabled nor signalMeasurement, so the 1 and
        // the 0 expected here have to come from the request object itself.
        c.Eq(o.isEnabled, 1, "isEnabled");
        c.Eq(o.signalMeasurement, 0, "signalMeasurement");
        c.Eq(o.isValidArguement(), true, "isValidArguement");
      })
      ->Expects(kReject, kEither);

  // The same request class is fed from a different wire structure here. This one carries
  // signalMeasurement and isEnabled itself, so the check expects the sent values where the 0x14
  // case expects fixed ones.
  Add<SignalStrengthReportingCriteria>(
      At("SignalStrengthReportingCriteria", {0x16}), {0x16},
      [](int v, Path path, Builder& b) {
        wire::SignalCriteriaV1_5 s = {};
        s.accessNetwork = 3;
        s.signalMeasurement = 2 + v;
        s.hysteresisMs = 3000;
        s.hysteresisDb = 3 + v;
        s.thresholdsLength = path == kLying ? -1 : 2;
        s.thresholds = b.Array<int>(2);
        s.thresholds[0] = -120;
        s.thresholds[1] = -100;
        s.isEnabled = 1;
        b.Top(&s, path == kShort ? 20 : sizeof(s));
      },
      [](const SignalStrengthReportingCriteria& o, int v, bool, Checker& c) {
        c.Eq(o.accessNetwork, 3, "accessNetwork");
        c.Eq(o.signalMeasurement, 2 + v, "signalMeasurement");
        c.Eq(o.hysteresisMs, 3000, "hysteresisMs");
        c.Eq(o.hysteresisDb, 3 + v, "hysteresisDb");
        c.Eq(o.thresholdsLength, 2, "thresholdsLength");
        if (o.thresholds == nullptr) {
          c.Fail("thresholds");
        } else {
          c.Eq(o.thresholds[0], -120, "thresholds[0]");
          c.Eq(o.thresholds[1], -100, "thresholds[1]");
        }
        c.Eq(o.isEnabled, 1, "isEnabled");
      })
      ->Expects(kReject, kEither);

  Add<SignalStrengthReportingCriteria_V2_0>(
      "SignalStrengthReportingCriteria_V2_0", {0x20},
      [](int v, Path path, Builder& b) {
        // The array itself is the payload, with no count field beside it. The number of elements
        // can only come from the byte length, which is why the paths below differ in size alone.
        auto* infos = b.Array<wire::SignalThresholdInfo>(2);
        for (int i = 0; i < 2; i++) {
          infos[i].signalMeasurement = 1 + i;
          infos[i].hysteresisMs = 1000 * (i + 1);
          infos[i].hysteresisDb = 2 + v;
          // The middle value depends on the index, giving -110 for the first element and -109 for
          // the second, so elements that were swapped or read twice do not pass.
          infos[i].thresholds = {-120, -110 + i, -90};
          infos[i].isEnabled = 1;
          infos[i].ran = 3 + i;
        }
        Payload* unused = nullptr;
        (void)unused;
        // Two whole elements are sent on the valid path. The lying path sends exactly one and the
        // short path one plus seven bytes, so both hold a single whole element.
        if (path == kValid) {
          b.Top(infos, 2 * sizeof(wire::SignalThresholdInfo));
        } else {
          // One whole element and part of another: only whole ones count.
          b.Top(infos, sizeof(wire::SignalThresholdInfo) + (path == kShort ? 7 : 0));
        }
      },
      [](const SignalStrengthReportingCriteria_V2_0& o, int v, bool, Checker& c) {
        auto& m = const_cast<SignalStrengthReportingCriteria_V2_0&>(o);
        c.Eq(m.GetSignalThresholdInfoNum(), 2, "GetSignalThresholdInfoNum");
        // The loop is bound by the reported number as well as by 2, so a count that is too low
        // fails the comparison above without at() being asked for elements the object does not
        // claim.
        for (int i = 0; i < 2 && i < m.GetSignalThresholdInfoNum(); i++) {
          const auto* info = o.at(i);
          if (info == nullptr) {
            c.Fail("at");
            continue;
          }
          c.Eq(info->signalMeasurement, 1 + i, "signalMeasurement");
          c.Eq(info->hysteresisMs, 1000 * (i + 1), "hysteresisMs");
          c.Eq(info->hysteresisDb, 2 + v, "hysteresisDb");
          c.Eq(info->thresholds, std::vector<int>{-120, -110 + i, -90}, "thresholds");
          c.Eq(info->isEnabled, 1, "isEnabled");
          c.Eq(info->ran, 3 + i, "ran");
        }
        c.Eq(o.isValidArguements(), true, "isValidArguements");
      })
      ->Expects(kEither, kEither);

  Add<LinkCapacityReportingCriteria>(
      "LinkCapacityReportingCriteria", {0x16},
      [](int v, Path path, Builder& b) {
        wire::LinkCapacityCriteria l = {};
        l.hysteresisMs = 3000 + v;
        l.hysteresisDlKbps = 50;
        l.hysteresisUlKbps = 20 + v;
        l.downlinkLength = 3;
        l.downlink = b.Array<int>(3);
        // With v = 1 the downlink thresholds are 1001, 2001 and 3001.
        for (int i = 0; i < 3; i++) l.downlink[i] = 1000 * (i + 1) + v;
        // Only the uplink count lies. The downlink list keeps its proper count of three, so a bad
        // second list is tried next to a good first one.
        l.uplinkLength = path == kLying ? -4 : 2;
        l.uplink = b.Array<int>(2);
        l.uplink[0] = 100;
        l.uplink[1] = 500 + v;
        l.accessNetwork = 3;
        b.Top(&l, path == kShort ? 16 : sizeof(l));
      },
      [](const LinkCapacityReportingCriteria& o, int v, bool, Checker& c) {
        c.Eq(o.hysteresisMs, 3000 + v, "hysteresisMs");
        c.Eq(o.hysteresisDlKbps, 50, "hysteresisDlKbps");
        c.Eq(o.hysteresisUlKbps, 20 + v, "hysteresisUlKbps");
        c.Eq(o.thresholdsDownlinkKbpsLength, 3, "thresholdsDownlinkKbpsLength");
        if (o.thresholdsDownlinkKbps == nullptr) {
          c.Fail("thresholdsDownlinkKbps");
        } else {
          for (int i = 0; i < 3; i++) {
            c.Eq(o.thresholdsDownlinkKbps[i], 1000 * (i + 1) + v, "thresholdsDownlinkKbps");
          }
        }
        c.Eq(o.thresholdsUplinkKbpsLength, 2, "thresholdsUplinkKbpsLength");
        if (o.thresholdsUplinkKbps == nullptr) {
          c.Fail("thresholdsUplinkKbps");
        } else {
          c.Eq(o.thresholdsUplinkKbps[0], 100, "thresholdsUplinkKbps[0]");
          c.Eq(o.thresholdsUplinkKbps[1], 500 + v, "thresholdsUplinkKbps[1]");
        }
        c.Eq(o.accessNetwork, 3, "accessNetwork");
      })
      ->Expects(kReject, kEither);

  Add<UiccSubscription>(
      "UiccSubscription", {0x16},
      [](int v, Path path, Builder& b) {
        // Four integers make up the request; the fifth is there only for the lying path.
        int sub[5] = {v, 1 + v, 1, 1, 0};
        // 16 bytes is the valid size. 12 bytes leave out activationStatus, and 20 bytes take in
        // the extra zero.
        b.Top(sub, path == kShort ? 12 : path == kLying ? 20 : 16);
      },
      [](const UiccSubscription& o, int v, bool, Checker& c) {
        c.Eq(o.slot, v, "slot");
        c.Eq(o.appIndex, 1 + v, "appIndex");
        c.Eq(o.subscriptionType, 1, "subscriptionType");
        c.Eq(o.activationStatus, 1, "activationStatus");
      })
      // Assignment takes the four fields and leaves the target's header.
      ->CopiedBy(
          [](const UiccSubscription& o) {
            // The target is given version 0x10, no token and request 0, while the source comes
            // from the 0x16 case. The differing header lets the check below tell whether
            // assignment overwrote it.
            auto* target = new UiccSubscription(MakeRequestWord(0x10, 0), nullptr, REQ_TYPE_NONE);
            *target = o;
            return target;
          },
          [](const UiccSubscription& o, int v, Checker& c) {
            c.Eq(o.GetHalVer(), 0x10, "mHalVer of the target");
            c.Eq(o.GetReqId(), 0, "m_nReq of the target");
            c.Eq(o.GetToken(), static_cast<void*>(nullptr), "token of the target");
            c.Eq(o.slot, v, "slot");
            c.Eq(o.appIndex, 1 + v, "appIndex");
            c.Eq(o.subscriptionType, 1, "subscriptionType");
            c.Eq(o.activationStatus, 1, "activationStatus");
          });

  Add<NetRCData>(
      "NetRCData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::RadioCapability r = {};
        r.version = 1;
        r.session = 100 + v;
        r.phase = 2;
        r.rat = 0x4000 | v;
        // The structure was zeroed first, so the bytes after the text stay zero. The check relies
        // on this because it compares the whole 64-byte buffer and not just the string.
        snprintf(r.logicalModemUuid, sizeof(r.logicalModemUuid), "modem%d", v);
        r.status = 1;
        b.Top(&r, path == kShort ? 80 : sizeof(r));
        // The full structure stays in place and only the reported length becomes 0. The call has
        // to follow Top, which sets the payload and its size.
        if (path == kLying) b.Length(0);
      },
      [](const NetRCData& o, int v, bool, Checker& c) {
        c.Eq(o.version, 1, "version");
        c.Eq(o.session, 100 + v, "session");
        c.Eq(o.phase, 2, "phase");
        c.Eq(o.rat, 0x4000 | v, "rat");
        char uuid[64] = {};
        snprintf(uuid, sizeof(uuid), "modem%d", v);
        c.Mem(o.logicalModemUuid, uuid, sizeof(uuid), "logicalModemUuid");
        c.Eq(o.status, 1, "status");
      });

  Add<SystemSelectionChannelsReqData>(
      "SystemSelectionChannelsReqData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::SystemSelection s = {};
        s.specifyChannels = 1;
        // Eight specifiers are claimed while two are filled in.
        s.specifiersLength = path == kLying ? 8 : 2;
        FillSpecifier(s.specifiers[0], 3, v);
        FillSpecifier(s.specifiers[1], 6, v);
        // The short form is 180 bytes long, yet specifiersLength still says two.
        b.Top(&s, path == kShort ? 8 + 172 : sizeof(s));
      },
      [](const SystemSelectionChannelsReqData& o, int v, bool, Checker& c) {
        c.Eq(o.specifyChannels, 1, "specifyChannels");
        c.Eq(o.specifiers_length, 2, "specifiers_length");
        CheckSpecifier(o.specifiers[0], 3, v, true, c);
        // The bands of the second specifier are expected to survive here, unlike in the network
        // scan at the same version 0x16.
        CheckSpecifier(o.specifiers[1], 6, v, true, c);
      })
      ->Expects(kReject, kEither);

  Add<EmergencyNetworkScanTriggerData>(
      "EmergencyNetworkScanTriggerData", {0x21},
      [](int v, Path path, Builder& b) {
        auto* t = b.Obj<wire::EmergencyScanTrigger>();
        t->accessNetworks = {1, 2, 3, 4, 5, 6, 7};  // six are kept
        t->scanType = 1 + v;
        // The valid path hands over the object itself; the other two need a size that differs from
        // the structure's and so go through a byte buffer.
        if (path == kValid) return b.TopObject(t);
        // Cut short, or with four bytes more than the structure.
        std::vector<char> bytes(sizeof(*t) + 4, 0);
        // A byte copy runs no constructor, so memory that the object refers to still belongs to t
        // and the buffer must never be destroyed as an object. The four bytes after the structure
        // stay zero.
        memcpy(bytes.data(), static_cast<void*>(t), sizeof(*t));
        b.Top(bytes.data(), path == kShort ? sizeof(*t) - 4 : bytes.size());
      },
      [](const EmergencyNetworkScanTriggerData& o, int v, bool, Checker& c) {
        // Seven networks were sent, 1 to 7, and the last one must be gone.
        c.Eq(o.accessNetworks, std::vector<int>{1, 2, 3, 4, 5, 6}, "accessNetworks");
        c.Eq(o.scanType, 1 + v, "scanType");
      });
}

// ---- messaging

namespace {

// An SMS-SUBMIT TPDU to 123456789 with "hi" (3GPP TS 23.040 9.2.2.2), as hex.
const char kTpdu[] = "0100098121436587F9000002E834";

// The SMSC field and TPDU of a GSM message, whatever made it.
void CheckGsmParts(const GsmSmsMessage& o, int v, Checker& c) {
  // Everything below reads through both pointers, so a missing part is reported once and the check
  // ends.
  if (o.m_pSmsc == nullptr || o.m_pPdu == nullptr) {
    c.Fail("SMSC and TPDU");
    return;
  }
  // The SMSC text has 16 hex digits, so 8 bytes, when v is not 0. Otherwise it is "00", a single
  // byte, and UseRilSmsc must be true.
  c.Eq(o.m_pSmsc->m_nLength, v ? 8 : 1, "SMSC length");
  c.Eq(o.m_pSmsc->UseRilSmsc(), v == 0, "UseRilSmsc");
  // The sizeof of the array counts the terminating zero, hence the - 1: 28 hex digits make 14
  // bytes. GetLength below is then 22 with the long SMSC field and 15 with the short one.
  c.Eq(o.m_pPdu->m_nLength, static_cast<int>(sizeof(kTpdu) - 1) / 2, "TPDU length");
  const unsigned char head[4] = {0x01, 0x00, 0x09, 0x81};
  c.Mem(o.m_pPdu->m_data, head, 4, "TPDU bytes");
  c.Eq(o.GetLength(), (v ? 8 : 1) + static_cast<int>(sizeof(kTpdu) - 1) / 2, "GetLength");
  // The hex form is the SMSC field followed directly by the TPDU, with upper-case digits as in the
  // input.
  std::string hex = std::string(v ? "07911326040000F0" : "00") + kTpdu;
  c.Str(const_cast<GsmSmsMessage&>(o).ToHexString(), hex.c_str(), "ToHexString");
  c.Eq(o.m_nReserved, 65535, "m_nReserved");
}

}  // namespace

void AddSms() {
  // The copy from a pointer is a request of its own (word -1, no token)
  // holding copies of the SMSC field and the TPDU.
  Add<GsmSmsMessage>(
      "GsmSmsMessage", {0x16},
      [](int v, Path path, Builder& b) {
        // Valid payloads hold the first two pointers. The short one stops after the SMSC text, and
        // the lying one also includes the null.
        char* texts[3] = {b.Str(v ? "07911326040000F0" : "00"), b.Str(kTpdu), nullptr};
        b.Top(texts, path == kShort   ? sizeof(char*)
                     : path == kLying ? 3 * sizeof(char*)
                                      : 2 * sizeof(char*));
      },
      [](const GsmSmsMessage& o, int v, bool, Checker& c) {
        CheckGsmParts(o, v, c);
        c.Eq(o.m_nReserved0, -1, "m_nReserved0");
        c.Eq(o.m_nReserved1, -1, "m_nReserved1");
      })
      ->CopiedBy(
          [](const GsmSmsMessage& o) { return new GsmSmsMessage(const_cast<GsmSmsMessage*>(&o)); },
          [](const GsmSmsMessage& o, int v, Checker& c) {
            // A request word of -1 has all 32 bits set, which reads back as 0xff in the version
            // bits and 0xffffff in the request bits.
            c.Eq(o.GetHalVer(), 0xff, "mHalVer of the copy");
            c.Eq(o.GetReqId(), 0xffffff, "m_nReq of the copy");
            c.Eq(o.GetToken(), static_cast<void*>(nullptr), "token of the copy");
            CheckGsmParts(o, v, c);
            c.Eq(o.m_nReserved0, -1, "m_nReserved0");
            c.Eq(o.m_nReserved1, -1, "m_nReserved1");
          });

  Add<SimSmsMessage>(
      "SimSmsMessage", {0x16},
      [](int v, Path path, Builder& b) {
        wire::SmsWriteArgs w = {};
        w.status = 1 + v;
        w.pdu = b.Str(kTpdu);
        // With v = 0 no SMSC text is sent at all, yet CheckGsmParts expects the same result as for
        // "00": a one-byte field and UseRilSmsc true.
        w.smsc = v ? b.Str("07911326040000F0") : nullptr;
        b.Top(&w, path == kShort ? 8 : sizeof(w));
        if (path == kLying) b.Length(0);
      },
      [](const SimSmsMessage& o, int v, bool, Checker& c) {
        c.Eq(o.m_nStatus, 1 + v, "m_nStatus");
        c.Eq(o.m_nReserved, -1, "m_nReserved");
        CheckGsmParts(o, v, c);
        // This class leaves 0 here, where a plain GsmSmsMessage has -1. That is why the reserved
        // fields are checked by each case and not in CheckGsmParts.
        c.Eq(o.m_nReserved0, 0, "m_nReserved0");
        c.Eq(o.m_nReserved1, -1, "m_nReserved1");
      });

  Add<SmsAcknowledge>(
      "SmsAcknowledge", {0x16},
      [](int v, Path path, Builder& b) {
        // v = 0 gives success 1 with cause 0, and v = 1 gives success 0 with cause 0xd3. The third
        // integer is sent only on the lying path, as 12 bytes instead of 8.
        int ack[3] = {1 - v, v ? 0xd3 : 0, 0};
        b.Top(ack, path == kShort ? 4 : path == kLying ? 12 : 8);
      },
      [](const SmsAcknowledge& o, int v, bool, Checker& c) {
        c.Eq(o.m_nSuccess, 1 - v, "m_nSuccess");
        c.Eq(o.m_nCause, v ? 0xd3 : 0, "m_nCause");
      });

  Add<SmsAcknowledgePdu>(
      "SmsAcknowledgePdu", {0x16},
      [](int v, Path path, Builder& b) {
        char* texts[3] = {b.Str(v ? "0" : "1"), b.Str("0000"), nullptr};
        b.Top(texts, path == kShort   ? sizeof(char*)
                     : path == kLying ? 3 * sizeof(char*)
                                      : 2 * sizeof(char*));
      },
      [](const SmsAcknowledgePdu& o, int v, bool, Checker& c) {
        // The flag arrives as text and is kept as its character, so the expected value is '0' or
        // '1' and not the number 0 or 1.
        c.Eq(o.m_nSuccess, v ? '0' : '1', "m_nSuccess");
        // The text "0000" is four hex digits, so the TPDU must be two bytes long.
        c.Eq(o.m_pPdu != nullptr && o.m_pPdu->m_nLength == 2, true, "acknowledgement TPDU");
      })
      // The acknowledgement TPDU, the source's and the clone's, is the
      // daemon's once taken.
      ->Releaser([](SmsAcknowledgePdu* o) {
        // The pointer is cleared after the delete so that nothing handling the object later can
        // reach or free the same TPDU again.
        delete o->m_pPdu;
        o->m_pPdu = nullptr;
      });

  // CDMA submit to three DTMF digits with a message identifier, and the
  // transport layer message it becomes (3GPP2 C.S0015-B 3.4).
  struct CdmaForm {
    // Only the fields used by the test are set, so the caller must pass a zeroed message. Being
    // static members of a local type, these helpers can be called from the lambdas below without a
    // capture.
    static void Fill(wire::CdmaSms& m, int v) {
      m.teleserviceId = 4098;
      m.address.digitMode = 0;
      m.address.numberMode = 0;
      m.address.numberOfDigits = 3;
      m.address.digits[0] = 1;
      m.address.digits[1] = 2;
      // The last digit carries v, as does the last bearer byte, so both the repacked address and
      // the copied bearer data change with it.
      m.address.digits[2] = static_cast<unsigned char>(3 + v);
      const unsigned char bearer[5] = {0x00, 0x03, 0x20, 0x00,
                                       static_cast<unsigned char>(0x10 + v)};
      m.bearerDataLength = 5;
      memcpy(m.bearerData, bearer, 5);
    }
    static std::vector<unsigned char> Transport(int v) {
      // After the first byte each parameter is an identifier, a length and its value, 20 bytes in
      // all. Teleservice 4098 is 0x1002. The address packs two mode bits, an eight-bit digit count
      // and four bits per digit: 0, 0, 00000011, 0001, 0010, 0011, then two padding bits. For v =
      // 0 that gives 00 C4 8C, and for v = 1 the last byte is 90.
      return {0x00,  // point-to-point
              0x00,
              0x02,
              0x10,
              0x02,  // teleservice 4098
              0x04,
              0x03,
              0x00,
              0xC4,
              static_cast<unsigned char>(0x80 | ((3 + v) << 2)),  // destination
              0x06,
              0x01,
              0x00,  // bearer reply option
              0x08,
              0x05,
              0x00,
              0x03,
              0x20,
              0x00,
              static_cast<unsigned char>(0x10 + v)};
    }
    static void Check(const CdmaSmsRequestData& o, int v, Checker& c) {
      std::vector<unsigned char> want = Transport(v);
      c.Eq(o.GetMessageLength(), static_cast<int>(want.size()), "GetMessageLength");
      // The length is compared again before the bytes are, so a message of another size is never
      // read past its end.
      if (o.GetMessage() == nullptr || o.GetMessageLength() != static_cast<int>(want.size())) {
        c.Fail("GetMessage");
      } else {
        c.Mem(o.GetMessage(), want.data(), want.size(), "GetMessage");
      }
    }
  };

  Add<CdmaSmsRequestData>(
      "CdmaSmsRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::CdmaSms m = {};
        CdmaForm::Fill(m, v);
        b.Top(&m, path == kShort ? sizeof(m) - 1 : sizeof(m));
        if (path == kLying) b.Length(0);
      },
      [](const CdmaSmsRequestData& o, int v, bool, Checker& c) { CdmaForm::Check(o, v, c); });

  Add<CdmaSmsWriteToRuimRequestData>(
      "CdmaSmsWriteToRuimRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        // The message is the same as in the plain submit with a status added, so CdmaForm::Check
        // can be reused on the result.
        wire::CdmaSmsWrite w = {};
        w.status = 1 + v;
        CdmaForm::Fill(w.message, v);
        b.Top(&w, path == kShort ? sizeof(w) - 1 : sizeof(w));
        if (path == kLying) b.Length(0);
      },
      [](const CdmaSmsWriteToRuimRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetStatus(), 1 + v, "GetStatus");
        CdmaForm::Check(o, v, c);
      });

  Add<CdmaSmsAckRequestData>(
      "CdmaSmsAckRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        // v = 1 sends class 2 with cause 35, while v = 0 sends two zero bytes.
        const unsigned char ack[2] = {static_cast<unsigned char>(2 * v),
                                      static_cast<unsigned char>(v ? 35 : 0)};
        b.Top(ack, path == kShort ? 1 : 2);
        if (path == kLying) b.Length(0);
      },
      [](const CdmaSmsAckRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetErrorClass(), 2 * v, "GetErrorClass");
        c.Eq(o.GetCauseCode(), v ? 35 : 0, "GetCauseCode");
      });

  // Broadcast configurations: pointers to entries; the lying payload names
  // a null entry.
  Add<BroadcastSmsConfigsRequestData>(
      "BroadcastSmsConfigsRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        // The payload is the array of pointers, so its size is that of three pointers and not of
        // three entries.
        wire::GsmBroadcast* entries[3] = {};
        for (int i = 0; i < 3; i++) {
          entries[i] = b.Obj<wire::GsmBroadcast>();
          *entries[i] = {4352 + i, 4354 + i + v, 0, 255, static_cast<unsigned char>(i & 1)};
        }
        // The null sits in the middle, so a good entry comes before it and another after it.
        if (path == kLying) entries[1] = nullptr;
        b.Top(entries, sizeof(entries));
        // All three pointers stay in place here; the short form differs only in its reported
        // length of 0.
        if (path == kShort) b.Length(0);
      },
      [](const BroadcastSmsConfigsRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetConfigsNumber(), 3, "GetConfigsNumber");
        const RIL_GSM_BroadcastSmsConfigInfo* got = o.GetConfigsInfo();
        if (got == nullptr || o.GetConfigsNumber() != 3) return c.Fail("GetConfigsInfo");
        for (int i = 0; i < 3; i++) {
          c.Eq(got[i].fromServiceId, 4352 + i, "fromServiceId");
          // For i = 2 and v = 1 the range runs from 4354 to 4357. Every entry has different
          // bounds, so a mix-up in order shows.
          c.Eq(got[i].toServiceId, 4354 + i + v, "toServiceId");
          c.Eq(got[i].fromCodeScheme, 0, "fromCodeScheme");
          c.Eq(got[i].toCodeScheme, 255, "toCodeScheme");
          c.Eq(got[i].selected, i & 1, "selected");
        }
      });

  Add<CdmaBroadcastSmsConfigsRequestData>(
      "CdmaBroadcastSmsConfigsRequestData", {0x16},
      [](int v, Path path, Builder& b) {
        wire::CdmaBroadcast* entries[2] = {};
        for (int i = 0; i < 2; i++) {
          entries[i] = b.Obj<wire::CdmaBroadcast>();
          *entries[i] = {0x1000 + i + v, 1, static_cast<unsigned char>(1 - i)};
        }
        // Here the null entry is the last one, after a single good one.
        if (path == kLying) entries[1] = nullptr;
        b.Top(entries, sizeof(entries));
        if (path == kShort) b.Length(0);
      },
      [](const CdmaBroadcastSmsConfigsRequestData& o, int v, bool, Checker& c) {
        c.Eq(o.GetConfigsNumber(), 2, "GetConfigsNumber");
        const RIL_CDMA_BroadcastSmsConfigInfo* got = o.GetConfigsInfo();
        if (got == nullptr || o.GetConfigsNumber() != 2) return c.Fail("GetConfigsInfo");
        for (int i = 0; i < 2; i++) {
          c.Eq(got[i].service_category, 0x1000 + i + v, "service_category");
          c.Eq(got[i].language, 1, "language");
          // The flags run 1 then 0, the reverse of the index, so a flag filled from the position
          // would be caught.
          c.Eq(got[i].selected, 1 - i, "selected");
        }
      });
}

}  // namespace soak
