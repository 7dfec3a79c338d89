#pragma once

// The request payloads as the radio HAL service hands them to the daemon,
// written out from their field lists: names of our own, the types and order
// of the interface, so that the objects built here are what a client of
// that version sends. Sizes and offsets are checked for the 32-bit ARM
// layout (4-byte pointers, 12-byte libc++ containers); on a 64-bit host the
// same declarations take that host's natural layout, as the daemon's would.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#if defined(__arm__) && !defined(__aarch64__)
#define WIRE_ARM32 1
#else
#define WIRE_ARM32 0
#endif

#if WIRE_ARM32
#if defined(__clang__)
#define WIRE_PUSH_ \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winvalid-offsetof\"")
#define WIRE_POP_ _Pragma("clang diagnostic pop")
#else
#define WIRE_PUSH_ \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
#define WIRE_POP_ _Pragma("GCC diagnostic pop")
#endif
#define WIRE_SIZE(T, n) static_assert(sizeof(T) == (n), #T " is " #n " bytes")
#define WIRE_AT(T, f, n)                                                   \
  WIRE_PUSH_ static_assert(offsetof(T, f) == (n), #T "." #f " is at " #n); \
  WIRE_POP_
#else
#define WIRE_SIZE(T, n) static_assert(true, "")
#define WIRE_AT(T, f, n) static_assert(true, "")
#endif

namespace wire {

// ---- data profiles and setup-data-call information

struct ProfileV15 {  // the legacy profile with texts
  int profileId;
  char* apn;
  char* protocol;
  char* roamingProtocol;
  int authType;
  char* user;
  char* password;
  int type, maxConnsTime, maxConns, waitTime, enabled;
  int supportedTypesBitmask, bearerBitmask, mtu;
  char* mvnoType;
  char* mvnoMatchData;
};
WIRE_SIZE(ProfileV15, 68);
WIRE_AT(ProfileV15, authType, 16);
WIRE_AT(ProfileV15, mtu, 56);
WIRE_AT(ProfileV15, mvnoMatchData, 64);

struct ProfileV1_4 {
  int profileId;
  char* apn;
  int protocol, roamingProtocol, authType;
  char* user;
  char* password;
  int type, maxConnsTime, maxConns, waitTime;
  bool enabled;
  int supportedApnTypesBitmap, bearerBitmap, mtu;
  bool preferred, persistent;
};
WIRE_SIZE(ProfileV1_4, 64);
WIRE_AT(ProfileV1_4, enabled, 44);
WIRE_AT(ProfileV1_4, mtu, 56);
WIRE_AT(ProfileV1_4, persistent, 61);

struct ProfileV1_5 {
  int profileId;
  char* apn;
  int protocol, roamingProtocol, authType;
  char* user;
  char* password;
  int type, maxConnsTime, maxConns, waitTime;
  bool enabled;
  int supportedApnTypesBitmap, bearerBitmap, mtuV4, mtuV6;
  bool preferred, persistent;
};
WIRE_SIZE(ProfileV1_5, 68);
WIRE_AT(ProfileV1_5, bearerBitmap, 52);
WIRE_AT(ProfileV1_5, mtuV6, 60);
WIRE_AT(ProfileV1_5, persistent, 65);

struct InitialAttachV15 {
  char* apn;
  char* protocol;
  char* roamingProtocol;
  int authtype;
  char* username;
  char* password;
  int supportedTypesBitmask, bearerBitmask, modemCognitive, mtu;
  char* mvnoType;
  char* mvnoMatchData;
};
WIRE_SIZE(InitialAttachV15, 48);
WIRE_AT(InitialAttachV15, mtu, 36);

struct OptionalDnn {
  char value[101];
};
struct OptionalOsAppId {
  uint8_t value[272];
};
struct FlowLabel {
  uint8_t value[3];
};
struct MacAddress {
  uint8_t value[6];
};
struct ConnectionCapabilities {
  std::string value;
};
struct DomainDescriptors {
  virtual ~DomainDescriptors() = default;
  std::string domain;
};
struct VerifyDescriptor {
  virtual ~VerifyDescriptor() = default;
  std::string text1;
  std::string text2;
};
struct IpDescriptors {
  virtual ~IpDescriptors() = default;
  std::vector<std::string> ipv4Addresses, ipv4Masks, ipv6Addresses;
  std::vector<int> ipv6PrefixLengths, protocolIds, singleRemotePorts, remotePortRangeLows,
      remotePortRangeHighs;
};
struct TrafficDescriptorAosp {
  virtual ~TrafficDescriptorAosp() = default;
  int hasDnn = 0;
  std::vector<OptionalDnn> dnn;
  int hasOsAppId = 0;
  std::vector<OptionalOsAppId> osAppId;
};
struct TrafficDescriptor : TrafficDescriptorAosp {
  int tdTag = 0;
  int hasIpDescriptor = 0;
  IpDescriptors ipDescriptor;
  int hasIp3Tuple = 0;
  std::vector<IpDescriptors> ip3Tuples;
  int hasDomainDescriptor = 0;
  std::vector<DomainDescriptors> domainDescriptors;
  int hasConnectionCapabilities = 0;
  std::vector<ConnectionCapabilities> connectionCapabilities;
  int hasSpi = 0;
  std::vector<int> spis;
  int hasTypeOfService = 0;
  std::vector<uint8_t> typeOfServiceValues, typeOfServiceMasks;
  int hasFlowLabel = 0;
  std::vector<FlowLabel> flowLabels;
  int hasDestMacAddress = 0;
  std::vector<MacAddress> destMacAddresses;
  int hasCTagVid = 0;
  std::vector<uint16_t> cTagVids;
  int hasSTagVid = 0;
  std::vector<uint16_t> sTagVids;
  int hasCTagPcpDei = 0;
  std::vector<uint8_t> cTagPcpDeis;
  int hasSTagPcpDei = 0;
  std::vector<uint8_t> sTagPcpDeis;
  int hasEthertype = 0;
  std::vector<uint16_t> ethertypes;
  bool tdFlag = false;
};
WIRE_SIZE(TrafficDescriptorAosp, 36);
WIRE_SIZE(IpDescriptors, 100);
WIRE_SIZE(TrafficDescriptor, 352);
WIRE_AT(TrafficDescriptor, ipDescriptor, 44);
WIRE_AT(TrafficDescriptor, ip3Tuples, 148);
WIRE_AT(TrafficDescriptor, ethertypes, 336);
WIRE_AT(TrafficDescriptor, tdFlag, 348);
WIRE_SIZE(DomainDescriptors, 16);
WIRE_SIZE(VerifyDescriptor, 28);

// The classes with virtual functions (the traffic and verify descriptors)
// travel as the library's own classes: the daemon builds them with the
// library's constructors. The structures that embed them take the class as
// a parameter, so that the layout is checked here on the mirror above and
// the payloads are built with the library's class.
template <typename TD>
struct ProfileV2T : ProfileV1_5 {
  ProfileV2T() : ProfileV1_5() {
    protocol = -1;
    roamingProtocol = -1;
  }
  bool alwaysOn = false;
  int extra = 0;
  TD trafficDescriptor;
};
using ProfileV2 = ProfileV2T<TrafficDescriptor>;
WIRE_SIZE(ProfileV2, 428);
WIRE_AT(ProfileV2, alwaysOn, 68);
WIRE_AT(ProfileV2, trafficDescriptor, 76);

struct LinkAddress {
  char* address;
  int properties;
  int64_t deprecationTime, expirationTime;
};
WIRE_SIZE(LinkAddress, 24);

struct SetupV1_4 {
  int accessNetwork;
  ProfileV1_4 dataProfileInfo;
  bool roamingAllowed;
  int reason;
  char* addresses;
  char* dnses;
};
WIRE_SIZE(SetupV1_4, 84);
WIRE_AT(SetupV1_4, reason, 72);

struct SetupV1_5 {
  int accessNetwork;
  ProfileV1_5 dataProfileInfo;
  bool roamingAllowed;
  int reason;
  int addressCount;
  LinkAddress* addresses;
  char* dnses;
};
WIRE_SIZE(SetupV1_5, 92);
WIRE_AT(SetupV1_5, addressCount, 80);

template <typename TD, typename VD>
struct SetupV1_6T : SetupV1_5 {
  int pduSessionId = 0;
  int hasSliceInfo = 0;
  uint8_t sst = 0;
  int sliceDifferentiator = 0;
  uint8_t mappedHplmnSst = 0;
  int mappedHplmnSd = 0;
  int unread = 0;
  int sliceStatus = 0;
  TD trafficDescriptor;
  bool matchAllRuleAllowed = false;
  int setupOption = 0;
  VD verifyDescriptor;
};
using SetupV1_6 = SetupV1_6T<TrafficDescriptor, VerifyDescriptor>;
WIRE_SIZE(SetupV1_6, 512);
WIRE_AT(SetupV1_6, pduSessionId, 92);
WIRE_AT(SetupV1_6, sliceStatus, 120);
WIRE_AT(SetupV1_6, trafficDescriptor, 124);
WIRE_AT(SetupV1_6, matchAllRuleAllowed, 476);
WIRE_AT(SetupV1_6, verifyDescriptor, 484);

template <typename TD, typename VD>
struct SetupV2_0T : SetupV1_6T<TD, VD> {
  ProfileV2T<TD> dataProfile;
  bool alwaysOnPdu = false;
};
using SetupV2_0 = SetupV2_0T<TrafficDescriptor, VerifyDescriptor>;
WIRE_SIZE(SetupV2_0, 944);
WIRE_AT(SetupV2_0, dataProfile, 512);
WIRE_AT(SetupV2_0, alwaysOnPdu, 940);

struct Keepalive {
  int type;
  char sourceAddress[16];
  int sourcePort;
  char destinationAddress[16];
  int destinationPort, maxKeepaliveIntervalMillis, cid;
};
WIRE_SIZE(Keepalive, 52);

struct PdnIpAddress {
  int pdnId, addressType;
  char ipv4Address[16];
  char ipv6Address[16];
  uint8_t unread[48];
};
WIRE_SIZE(PdnIpAddress, 88);

struct DataThrottling {
  int action;
  int64_t completionDurationMillis;
};
WIRE_SIZE(DataThrottling, 16);

// ---- network

struct AccessSpecifier {
  int radioAccessNetwork, bandsLength;
  int bands[8];
  int channelsLength;
  int channels[32];
};
WIRE_SIZE(AccessSpecifier, 172);
WIRE_AT(AccessSpecifier, channels, 44);

struct NetworkScan {
  int type, interval, specifiersLength;
  AccessSpecifier specifiers[8];
  int maxSearchTime;
  uint8_t incrementalResults;
  int incrementalResultsPeriodicity, mccMncsLength;
  char** mccMncs;
};
WIRE_SIZE(NetworkScan, 1408);
WIRE_AT(NetworkScan, maxSearchTime, 1388);
WIRE_AT(NetworkScan, mccMncs, 1404);

struct SignalCriteriaV1_4 {
  int hysteresisMs, hysteresisDb, thresholdsLength;
  int* thresholds;
  int accessNetwork;
};
WIRE_SIZE(SignalCriteriaV1_4, 20);

struct SignalCriteriaV1_5 {
  int accessNetwork, signalMeasurement, hysteresisMs, hysteresisDb, thresholdsLength;
  int* thresholds;
  uint8_t isEnabled;
};
WIRE_SIZE(SignalCriteriaV1_5, 28);
WIRE_AT(SignalCriteriaV1_5, isEnabled, 24);

struct SignalThresholdInfo {
  int signalMeasurement, hysteresisMs, hysteresisDb;
  std::vector<int> thresholds;
  int isEnabled, ran;
};
WIRE_SIZE(SignalThresholdInfo, 32);
WIRE_AT(SignalThresholdInfo, isEnabled, 24);

struct LinkCapacityCriteria {
  int hysteresisMs, hysteresisDlKbps, hysteresisUlKbps, downlinkLength;
  int* downlink;
  int uplinkLength;
  int* uplink;
  int accessNetwork;
};
WIRE_SIZE(LinkCapacityCriteria, 32);

struct UiccSub {
  int slot, appIndex, subscriptionType, activationStatus;
};
WIRE_SIZE(UiccSub, 16);

struct RadioCapability {
  int version, session, phase, rat;
  char logicalModemUuid[64];
  int status;
};
WIRE_SIZE(RadioCapability, 84);

struct SystemSelection {
  uint8_t specifyChannels;
  int specifiersLength;
  AccessSpecifier specifiers[8];
};
WIRE_SIZE(SystemSelection, 1384);

struct EmergencyScanTrigger {
  std::vector<int> accessNetworks;
  int scanType;
};
WIRE_SIZE(EmergencyScanTrigger, 16);

// ---- messaging

struct SmsWriteArgs {
  int status;
  char* pdu;
  char* smsc;
};
WIRE_SIZE(SmsWriteArgs, 12);

struct CdmaAddress {
  int digitMode, numberMode, numberType, numberPlan;
  unsigned char numberOfDigits;
  unsigned char digits[36];
};
struct CdmaSubaddress {
  int type;
  unsigned char odd;
  unsigned char numberOfDigits;
  unsigned char digits[36];
};
struct CdmaSms {
  int teleserviceId;
  unsigned char servicePresent;
  int serviceCategory;
  CdmaAddress address;
  CdmaSubaddress subaddress;
  int bearerDataLength;
  unsigned char bearerData[255];
};
WIRE_SIZE(CdmaSms, 372);
WIRE_AT(CdmaSms, address, 12);
WIRE_AT(CdmaSms, subaddress, 68);
WIRE_AT(CdmaSms, bearerDataLength, 112);

struct CdmaSmsWrite {
  int status;
  CdmaSms message;
};
WIRE_SIZE(CdmaSmsWrite, 376);

struct GsmBroadcast {
  int fromServiceId, toServiceId, fromCodeScheme, toCodeScheme;
  unsigned char selected;
};
WIRE_SIZE(GsmBroadcast, 20);

struct CdmaBroadcast {
  int serviceCategory, language;
  unsigned char selected;
};
WIRE_SIZE(CdmaBroadcast, 12);

// ---- SIM

struct SimIo {
  int command, fileId;
  char* path;
  int p1, p2, p3;
  char* data;
  char* pin2;
  char* aid;
};
WIRE_SIZE(SimIo, 36);

struct SimApdu {
  int sessionId, cla, instruction, p1, p2, p3;
  char* data;
};
WIRE_SIZE(SimApdu, 28);

struct OpenChannel {
  char* aid;
  int p2;
};
WIRE_SIZE(OpenChannel, 8);

struct SimAuth {
  int context;
  char* data;
  char* aid;
};
WIRE_SIZE(SimAuth, 12);

struct OemSimAuth {
  uint8_t unread[4];
  uint8_t type;
  uint8_t length;
  uint8_t data[34];
};
WIRE_SIZE(OemSimAuth, 40);

struct PbEntry {
  int firstCode, dataLength, secondCode;
  unsigned char* data;
};
WIRE_SIZE(PbEntry, 16);

struct PbUpdate {
  int mode, type, recordId, length, entryCount;
  PbEntry* entries;
};
WIRE_SIZE(PbUpdate, 24);

struct Carrier {
  const char* mcc;
  const char* mnc;
  int matchType;
  const char* matchData;
};
WIRE_SIZE(Carrier, 16);

struct CarrierRestrictionsV1_4 {
  int allowedCount, excludedCount;
  Carrier* allowed;
  Carrier* excluded;
  bool prioritized;
  int multiSimPolicy;
};
WIRE_SIZE(CarrierRestrictionsV1_4, 24);

struct CarrierRestrictionsV2_1 : CarrierRestrictionsV1_4 {
  int status;
};
WIRE_SIZE(CarrierRestrictionsV2_1, 28);

struct Plmn {
  std::string mcc;
  std::string mnc;
};
struct CarrierInfoV2_2 {
  std::string mcc;
  std::string mnc;
  std::optional<std::string> spn, gid1, gid2, imsiPrefix;
  std::optional<std::vector<Plmn>> ehplmn;
  std::optional<std::string> iccid, impi;
};
struct CarrierRestrictionsV2_2 {
  int firstWord;
  int32_t secondWord;
  std::vector<CarrierInfoV2_2> allowed;
  std::vector<CarrierInfoV2_2> excluded;
  int lastWord;
};
WIRE_SIZE(CarrierRestrictionsV2_2, 36);

struct SlotMapping {
  int physicalSlotId, portId;
};

struct ImsiEncryption {
  char* mcc;
  char* mnc;
  unsigned char* key;
  int keyLength;
  char* keyIdentifier;
  long long expirationTime;
};
WIRE_SIZE(ImsiEncryption, 32);
WIRE_AT(ImsiEncryption, expirationTime, 24);

struct ImsiEncryptionV1_6 : ImsiEncryption {
  int keyType;
};
WIRE_SIZE(ImsiEncryptionV1_6, 40);

struct VsimEvent {
  int transactionId, eventId, result, dataLength;
  char* data;
};
WIRE_SIZE(VsimEvent, 20);

// ---- calls

struct UusInfo {
  int type, dcs, length;
  char* data;
};
WIRE_SIZE(UusInfo, 16);

struct Dial {
  char* address;
  int clir;
  UusInfo* uus;
};
WIRE_SIZE(Dial, 12);

struct DialExtra {
  Dial dial;
  int extra;
};
WIRE_SIZE(DialExtra, 16);

struct EmergencyDial {
  Dial dial;
  int categories;
  char** urns;
  int urnsCount, routing;
  bool flag1, flag2;
};
WIRE_SIZE(EmergencyDial, 32);

struct CallForward {
  int status, reason, serviceClass, toa;
  char* number;
  int timeSeconds;
};
WIRE_SIZE(CallForward, 24);

struct NvWrite {
  int itemId;
  char* value;
};
WIRE_SIZE(NvWrite, 8);

}  // namespace wire
