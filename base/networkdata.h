#pragma once

// Request payloads of the network requests: network scans, signal strength
// and link capacity reporting criteria, UICC subscription, radio
// capability, system selection channels and the emergency network scan
// trigger; and the physical channel configuration value the daemon fills.
//
// Every encode returns 0 or -1 and checks the payload whole before it
// changes anything: a refused payload leaves the object as it was. The
// daemon reads the public members directly, in the order declared. Every
// class that owns an array copies it deeply, and Clone copies every field.

#include <cstdint>
#include <vector>

#include "requestdata.h"
#include "ril_layout.h"
#include "ril_network.h"
#include "ril_network_v2_1.h"
#include "rilbase_export.h"

// ---- Network scan

class RILBASE_EXPORT NetworkScanReqData : public RequestData {
 public:
  // Longest operator numeric list taken, as the framework's scan request
  // allows; a longer one is refused (a null list is taken as none).
  static const int kMaxMccMncs = 20;
  // An operator numeric: three MCC digits and up to three MNC digits.
  static const int kMccMncLength = 6;

  NetworkScanReqData(int reqWord, void* token, ReqType type);
  // A basic scan request: the header, type, interval and specifiers; no
  // search time, incremental settings or operator numerics. Clone copies
  // the whole request.
  NetworkScanReqData(const NetworkScanReqData& other);
  NetworkScanReqData& operator=(const NetworkScanReqData&) = delete;
  ~NetworkScanReqData() override;

  // HAL 1.5: a RIL_NetworkScanRequest_V1_5. Any other version: a
  // RIL_NetworkScanRequest, whose fields from maxSearchTime on are read only
  // from a payload of the whole structure.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;
  // Specifiers copied as they are (NGRAN bands included), counts held to
  // their arrays.
  virtual int encode(RIL_NetworkScanRequest_V1_5* request);

  uint8_t noExtraParams;  // 1 until a search time or incremental setting is given
  int type;
  int interval;
  int specifiers_length;
  RIL_RadioAccessSpecifier_V1_5 specifiers[RIL_MAX_RADIO_ACCESS_SPECIFIERS];
  int maxSearchTime;
  uint8_t incrementalResults;
  int incrementalResultsPeriodicity;
  int mccMncs_length;
  // calloc'd array of calloc'd texts of up to six characters, each
  // terminated; a null entry of the caller's is an empty text here.
  char** mccMncs;

 private:
  // Takes the extras, operator numerics included; false, with nothing
  // taken that the destructor would not release, when the list is refused
  // or cannot be had.
  bool TakeExtras(int searchTime, uint8_t incremental, int periodicity, int count,
                  char* const* list);
  void Swap(NetworkScanReqData& other);
};

RIL_ASSERT_OFFSET(NetworkScanReqData, noExtraParams, 20);
RIL_ASSERT_OFFSET(NetworkScanReqData, type, 24);
RIL_ASSERT_OFFSET(NetworkScanReqData, interval, 28);
RIL_ASSERT_OFFSET(NetworkScanReqData, specifiers_length, 32);
RIL_ASSERT_OFFSET(NetworkScanReqData, specifiers, 36);
RIL_ASSERT_OFFSET(NetworkScanReqData, maxSearchTime, 1412);
RIL_ASSERT_OFFSET(NetworkScanReqData, incrementalResults, 1416);
RIL_ASSERT_OFFSET(NetworkScanReqData, incrementalResultsPeriodicity, 1420);
RIL_ASSERT_OFFSET(NetworkScanReqData, mccMncs_length, 1424);
RIL_ASSERT_OFFSET(NetworkScanReqData, mccMncs, 1428);
RIL_ASSERT_SIZE(NetworkScanReqData, 1432);

// ---- Reporting criteria

// Longest threshold list a reporting criteria payload may point at; a
// longer one is refused.
constexpr int RIL_MAX_REPORTING_THRESHOLDS = 32;

class RILBASE_EXPORT SignalStrengthReportingCriteria : public RequestData {
 public:
  SignalStrengthReportingCriteria(int reqWord, void* token, ReqType type);
  SignalStrengthReportingCriteria(const SignalStrengthReportingCriteria& other);
  SignalStrengthReportingCriteria& operator=(const SignalStrengthReportingCriteria&) = delete;
  ~SignalStrengthReportingCriteria() override;

  // HAL 1.4 and below: a RIL_SignalStrengthReportingCriteria (isEnabled
  // becomes 1); later: a RIL_SignalStrengthReportingCriteria_V1_5.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  // Fewer than two thresholds are valid; otherwise hysteresisDb is not
  // negative and each threshold is at least hysteresisDb above the one
  // before it.
  bool isValidArguement() const;

  int hysteresisMs;
  int hysteresisDb;
  int thresholdsLength;
  int* thresholds;  // array new, thresholdsLength entries; null when 0
  int accessNetwork;
  int signalMeasurement;
  uint8_t isEnabled;
};

RIL_ASSERT_OFFSET(SignalStrengthReportingCriteria, hysteresisMs, 20);
RIL_ASSERT_OFFSET(SignalStrengthReportingCriteria, hysteresisDb, 24);
RIL_ASSERT_OFFSET(SignalStrengthReportingCriteria, thresholdsLength, 28);
RIL_ASSERT_OFFSET(SignalStrengthReportingCriteria, thresholds, 32);
RIL_ASSERT_OFFSET(SignalStrengthReportingCriteria, accessNetwork, 36);
RIL_ASSERT_OFFSET(SignalStrengthReportingCriteria, signalMeasurement, 40);
RIL_ASSERT_OFFSET(SignalStrengthReportingCriteria, isEnabled, 44);
RIL_ASSERT_SIZE(SignalStrengthReportingCriteria, 48);

class RILBASE_EXPORT SignalStrengthReportingCriteria_V2_0 : public RequestData {
 public:
  using RIL_SignalThresholdInfo =
      android::hardware::radio::impl::network::V2_0::RIL_SignalThresholdInfo;

  SignalStrengthReportingCriteria_V2_0(int reqWord, void* token, ReqType type);
  SignalStrengthReportingCriteria_V2_0(const SignalStrengthReportingCriteria_V2_0& other);
  SignalStrengthReportingCriteria_V2_0& operator=(const SignalStrengthReportingCriteria_V2_0&) =
      delete;
  ~SignalStrengthReportingCriteria_V2_0() override;

  // An array of datalen / sizeof(RIL_SignalThresholdInfo) elements (any
  // remainder ignored), appended; less than one element stores nothing and
  // is not an error.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  // True when every element passes the rule of isValidArguement.
  bool isValidArguements() const;
  int GetSignalThresholdInfoNum();
  // Null for an index outside the list.
  const RIL_SignalThresholdInfo* at(int index) const;

  std::vector<RIL_SignalThresholdInfo> signalThresholdInfos;
};

RIL_ASSERT_OFFSET(SignalStrengthReportingCriteria_V2_0, signalThresholdInfos, 20);
RIL_ASSERT_SIZE(SignalStrengthReportingCriteria_V2_0, 32);

class RILBASE_EXPORT LinkCapacityReportingCriteria : public RequestData {
 public:
  LinkCapacityReportingCriteria(int reqWord, void* token, ReqType type);
  LinkCapacityReportingCriteria(const LinkCapacityReportingCriteria& other);
  LinkCapacityReportingCriteria& operator=(const LinkCapacityReportingCriteria&) = delete;
  ~LinkCapacityReportingCriteria() override;

  // A RIL_LinkCapacityReportingCriteria.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int hysteresisMs;
  int hysteresisDlKbps;
  int hysteresisUlKbps;
  int thresholdsDownlinkKbpsLength;
  int* thresholdsDownlinkKbps;  // array new; null when the length is 0
  int thresholdsUplinkKbpsLength;
  int* thresholdsUplinkKbps;  // array new; null when the length is 0
  int accessNetwork;
};

RIL_ASSERT_OFFSET(LinkCapacityReportingCriteria, hysteresisMs, 20);
RIL_ASSERT_OFFSET(LinkCapacityReportingCriteria, hysteresisDlKbps, 24);
RIL_ASSERT_OFFSET(LinkCapacityReportingCriteria, hysteresisUlKbps, 28);
RIL_ASSERT_OFFSET(LinkCapacityReportingCriteria, thresholdsDownlinkKbpsLength, 32);
RIL_ASSERT_OFFSET(LinkCapacityReportingCriteria, thresholdsDownlinkKbps, 36);
RIL_ASSERT_OFFSET(LinkCapacityReportingCriteria, thresholdsUplinkKbpsLength, 40);
RIL_ASSERT_OFFSET(LinkCapacityReportingCriteria, thresholdsUplinkKbps, 44);
RIL_ASSERT_OFFSET(LinkCapacityReportingCriteria, accessNetwork, 48);
RIL_ASSERT_SIZE(LinkCapacityReportingCriteria, 52);

// ---- UICC subscription and radio capability

class RILBASE_EXPORT UiccSubscription : public RequestData {
 public:
  UiccSubscription(int reqWord, void* token, ReqType type);
  // The four members; the header stays.
  UiccSubscription& operator=(const UiccSubscription& other);

  // Exactly a RIL_SelectUiccSub.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int slot;
  int appIndex;
  int subscriptionType;
  int activationStatus;
};

RIL_ASSERT_OFFSET(UiccSubscription, slot, 20);
RIL_ASSERT_OFFSET(UiccSubscription, appIndex, 24);
RIL_ASSERT_OFFSET(UiccSubscription, subscriptionType, 28);
RIL_ASSERT_OFFSET(UiccSubscription, activationStatus, 32);
RIL_ASSERT_SIZE(UiccSubscription, 36);

class RILBASE_EXPORT NetRCData : public RequestData {
 public:
  NetRCData(int reqWord, void* token, ReqType type);
  NetRCData(const NetRCData& other);

  // A RIL_RadioCapability; the modem UUID is kept terminated.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int version;
  int session;
  int phase;
  int rat;
  char logicalModemUuid[RIL_MAX_UUID_LENGTH];
  int status;
};

RIL_ASSERT_OFFSET(NetRCData, version, 20);
RIL_ASSERT_OFFSET(NetRCData, session, 24);
RIL_ASSERT_OFFSET(NetRCData, phase, 28);
RIL_ASSERT_OFFSET(NetRCData, rat, 32);
RIL_ASSERT_OFFSET(NetRCData, logicalModemUuid, 36);
RIL_ASSERT_OFFSET(NetRCData, status, 100);
RIL_ASSERT_SIZE(NetRCData, 104);

// ---- System selection channels and emergency scans

class RILBASE_EXPORT SystemSelectionChannelsReqData : public RequestData {
 public:
  SystemSelectionChannelsReqData(int reqWord, void* token, ReqType type);
  // The first specifiers_length specifiers; the rest zero.
  SystemSelectionChannelsReqData(const SystemSelectionChannelsReqData& other);
  SystemSelectionChannelsReqData& operator=(const SystemSelectionChannelsReqData&) = delete;

  // HAL 1.5 and later: a RIL_SystemSelectionChannels_V1_5; older versions
  // are refused.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  uint8_t specifyChannels;
  int specifiers_length;
  RIL_RadioAccessSpecifier_V1_5 specifiers[RIL_MAX_RADIO_ACCESS_SPECIFIERS];
};

RIL_ASSERT_OFFSET(SystemSelectionChannelsReqData, specifyChannels, 20);
RIL_ASSERT_OFFSET(SystemSelectionChannelsReqData, specifiers_length, 24);
RIL_ASSERT_OFFSET(SystemSelectionChannelsReqData, specifiers, 28);
RIL_ASSERT_SIZE(SystemSelectionChannelsReqData, 1404);

class RILBASE_EXPORT EmergencyNetworkScanTriggerData : public RequestData {
 public:
  using RIL_EmergencyNetworkScanTrigger =
      android::hardware::radio::impl::network::V2_1::RIL_EmergencyNetworkScanTrigger;
  // Access networks taken from the caller's list; more are ignored.
  static const int kMaxAccessNetworks = 6;

  EmergencyNetworkScanTriggerData(int reqWord, void* token, ReqType type);
  EmergencyNetworkScanTriggerData(const EmergencyNetworkScanTriggerData& other);
  EmergencyNetworkScanTriggerData& operator=(const EmergencyNetworkScanTriggerData&) = delete;
  ~EmergencyNetworkScanTriggerData() override;

  // Exactly a RIL_EmergencyNetworkScanTrigger.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int scanType;
  std::vector<int> accessNetworks;
};

RIL_ASSERT_OFFSET(EmergencyNetworkScanTriggerData, scanType, 20);
RIL_ASSERT_OFFSET(EmergencyNetworkScanTriggerData, accessNetworks, 24);
RIL_ASSERT_SIZE(EmergencyNetworkScanTriggerData, 36);

// ---- Physical channel configuration

// A value the daemon fills from modem reports and reads back; it owns its
// context id array.
class RILBASE_EXPORT PhysicalChannelConfigsData {
 public:
  // rfInfoType values.
  enum RfInfoType : int {
    RF_INFO_FREQUENCY_RANGE = 1,
    RF_INFO_CHANNEL_NUMBER = 2,
  };

  PhysicalChannelConfigsData();
  PhysicalChannelConfigsData(const PhysicalChannelConfigsData& other);
  PhysicalChannelConfigsData& operator=(const PhysicalChannelConfigsData& other);
  virtual ~PhysicalChannelConfigsData();

  void setCurrentStatusRat(int status, int rat);
  // The frequency range is kept only for NR (rat 20), which records a
  // frequency range; other cells record a channel number. So the radio
  // technology must be set first.
  void setDownLinkInfo(int channelNumber, int bandwidth, int frequencyRange, int physicalCellId);
  void setUplinkInfo(int a, int b, int c);
  // A copy of the first count ids; ids may be the array held. A count
  // below 1 or a null array holds none. When the copy cannot be had, what
  // was held stays.
  void setContextIds(int count, int* ids);

  int status;
  int cellBandwidthDownlink;
  int rat;
  int rfInfoType;
  int frequencyRange;
  int downlinkChannelNumber;
  int contextIdsLength;
  int* contextIds;  // array new; null when the length is 0
  int physicalCellId;
  int uplinkInfo[3];
};

RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, status, 4);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, cellBandwidthDownlink, 8);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, rat, 12);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, rfInfoType, 16);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, frequencyRange, 20);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, downlinkChannelNumber, 24);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, contextIdsLength, 28);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, contextIds, 32);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, physicalCellId, 36);
RIL_ASSERT_OFFSET(PhysicalChannelConfigsData, uplinkInfo, 40);
RIL_ASSERT_SIZE(PhysicalChannelConfigsData, 52);
