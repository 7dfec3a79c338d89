#pragma once

// Packet data values: the traffic descriptor setting of a context, the data
// call record the daemon fills from modem messages, its QoS sessions and
// deprecated addresses, and the address buffer helpers.

#include <cstdint>
#include <string>
#include <vector>

#include "requestdata.h"
#include "ril_data.h"
#include "ril_data_v2_0.h"
#include "ril_layout.h"

// ---- Traffic descriptor setting

// The DNN and OS app id that a packet data context was given. Not
// polymorphic; its owner deletes it as a plain object.
class PsTrafficDescriptor {
 public:
  // Type 1 sets the DNN, any other type the OS app id.
  void setTdInfo(int type, std::string value);
  void setTdInfo(std::string dnn, std::string osAppId);
  void print();
  // True only when both members are set on both sides and both differ:
  // callers test for "a different descriptor", not for equality.
  bool equal(PsTrafficDescriptor* other);

  std::string Dnn;
  std::string OsAppId;
};

RIL_ASSERT_SIZE(PsTrafficDescriptor, 24);

// ---- Data call record

// Values of DataCall::active.
enum PDP_ACTIVE_STATUS : int {
  PDP_INACTIVE = 0,
  ACTIVE_AND_LINKDOWN = 1,  // dormant
  ACTIVE_AND_LINKUP = 2,    // the interface is configured
};

// One QoS filter as the modem reports it; copied, never interpreted.
struct QosFilter_t {
  uint8_t data[1080];
};

struct QosSession_t {
  int qosSessionId = -1;  // -1: no session
  uint8_t qosParameters[52] = {};
  std::vector<QosFilter_t> qosFilters;
};

RIL_ASSERT_SIZE(QosFilter_t, 1080);
RIL_ASSERT_SIZE(QosSession_t, 68);
RIL_ASSERT_OFFSET(QosSession_t, qosParameters, 4);
RIL_ASSERT_OFFSET(QosSession_t, qosFilters, 56);

// The IPv4 and IPv6 address blocks of a record, for a holder that saves and
// restores one as a unit.
struct DataCallIpv4Block {
  uint8_t ipv4Valid;
  char ipv4Addr[4];
  char ipv4Dns1[4];
  char ipv4Dns2[4];
  char ipv4Aux[4];
  char ipv4Pcscf[8][4];
};

struct DataCallIpv6Block {
  uint8_t ipv6Valid;
  char ipv6Addr[16];
  char ipv6Dns1[16];
  char ipv6Dns2[16];
  char ipv6Aux[16];
  char ipv6Pcscf[8][16];
};

static_assert(sizeof(DataCallIpv4Block) == 49, "IPv4 block is 49 bytes");
static_assert(sizeof(DataCallIpv6Block) == 193, "IPv6 block is 193 bytes");

// The data call record. Addresses are in network byte order. Not
// polymorphic; it holds a std::vector and traffic descriptors, so copies go
// member by member.
class DataCall {
 public:
  static const int kPcscfSlots = 8;
  static const int kTrafficDescriptors = 15;

  DataCall();
  DataCall(const DataCall& other);
  DataCall& operator=(const DataCall& other);
  // Takes over the QoS list and leaves the source's empty (count 0); the
  // traffic descriptors are copied.
  DataCall& operator=(DataCall&& other) noexcept;
  ~DataCall() = default;

  DataCallIpv4Block GetIpv4Block() const;
  void SetIpv4Block(const DataCallIpv4Block& block);
  DataCallIpv6Block GetIpv6Block() const;
  void SetIpv6Block(const DataCallIpv6Block& block);

  int status;                  // fail cause
  int64_t suggestedRetryTime;  // -1: none
  int cid;
  int active;  // PDP_ACTIVE_STATUS
  int type;
  uint8_t ipv4Valid;
  char ipv4Addr[4];
  char ipv4Dns1[4];
  char ipv4Dns2[4];
  char ipv4Aux[4];
  char ipv4Pcscf[kPcscfSlots][4];
  uint8_t ipv6Valid;
  char ipv6Addr[16];
  char ipv6Dns1[16];
  char ipv6Dns2[16];
  char ipv6Aux[16];
  char ipv6Pcscf[kPcscfSlots][16];
  int pco;
  int ipcVersion;
  int pcscfExtCount;  // P-CSCF entries beyond the first three
  uint8_t ambr[8];    // APN-AMBR: a length code, then the octets of 3GPP TS 24.301 §9.9.4.2
  int mtu;
  int mtuV6;
  uint8_t reserved1[52];  // copied with the record, not interpreted
  int qosSessionCount;
  std::vector<QosSession_t> qosSessions;
  uint8_t reserved2[32];  // copied with the record, not interpreted
  RIL_TrafficDescriptor trafficDescriptors[kTrafficDescriptors];

 private:
  void CopyPlainFields(const DataCall& other);
};

RIL_ASSERT_SIZE(DataCall, 5680);
RIL_ASSERT_OFFSET(DataCall, suggestedRetryTime, 8);
RIL_ASSERT_OFFSET(DataCall, cid, 16);
RIL_ASSERT_OFFSET(DataCall, active, 20);
RIL_ASSERT_OFFSET(DataCall, type, 24);
RIL_ASSERT_OFFSET(DataCall, ipv4Valid, 28);
RIL_ASSERT_OFFSET(DataCall, ipv4Addr, 29);
RIL_ASSERT_OFFSET(DataCall, ipv4Dns1, 33);
RIL_ASSERT_OFFSET(DataCall, ipv4Dns2, 37);
RIL_ASSERT_OFFSET(DataCall, ipv4Aux, 41);
RIL_ASSERT_OFFSET(DataCall, ipv4Pcscf, 45);
RIL_ASSERT_OFFSET(DataCall, ipv6Valid, 77);
RIL_ASSERT_OFFSET(DataCall, ipv6Addr, 78);
RIL_ASSERT_OFFSET(DataCall, ipv6Dns1, 94);
RIL_ASSERT_OFFSET(DataCall, ipv6Dns2, 110);
RIL_ASSERT_OFFSET(DataCall, ipv6Aux, 126);
RIL_ASSERT_OFFSET(DataCall, ipv6Pcscf, 142);
RIL_ASSERT_OFFSET(DataCall, pco, 272);
RIL_ASSERT_OFFSET(DataCall, ipcVersion, 276);
RIL_ASSERT_OFFSET(DataCall, pcscfExtCount, 280);
RIL_ASSERT_OFFSET(DataCall, ambr, 284);
RIL_ASSERT_OFFSET(DataCall, mtu, 292);
RIL_ASSERT_OFFSET(DataCall, mtuV6, 296);
RIL_ASSERT_OFFSET(DataCall, reserved1, 300);
RIL_ASSERT_OFFSET(DataCall, qosSessionCount, 352);
RIL_ASSERT_OFFSET(DataCall, qosSessions, 356);
RIL_ASSERT_OFFSET(DataCall, reserved2, 368);
RIL_ASSERT_OFFSET(DataCall, trafficDescriptors, 400);

// An address the network has replaced, kept until it is removed.
class DeprecatedAddress {
 public:
  static constexpr int kRecorded = 1;  // recorded as deprecated
  static constexpr int kApplied = 2;   // deprecation applied to the interface
  static constexpr int kInfiniteLifetime = 0x7fffffff;

  // Copies 16 address bytes for IPv6 and 4 for IPv4; a null addr gives an
  // all-zero address.
  DeprecatedAddress(bool isIpv6, int state, int lifetime, char* addr);

  bool isIpv6;
  int state;
  int lifetime;  // seconds
  char address[16];
};

// ---- Setup data call payload

// The setup-data-call request in whichever of its five shapes the HAL hands
// over (the legacy string array, or the HAL 1.4, 1.5, 1.6 and 2.x
// structures), held in one form. The structure forms also fill the string
// array: radio technology + 2, the roaming flag, the reason and the DNS text.
class SetupDataCallRequestData : public StringsRequestData {
 public:
  SetupDataCallRequestData(int reqWord, void* token, ReqType type);
  ~SetupDataCallRequestData() override;

  // The shape is chosen by datalen together with the HAL version code.
  int encode(char* data, unsigned int datalen) override;
  virtual int encode(RIL_SetupDataCallInfo_V1_5* info);
  virtual int encode(RIL_SetupDataCallInfo_V1_6* info);
  virtual int encode(android::hardware::radio::impl::data::V2_0::RIL_SetupDataCallInfo_V2_0* info);
  int encode_aosp(RIL_SetupDataCallInfo_V1_6* info);
  void PrintOptInfo();
  // The profile and the strings; link addresses, slice information and the
  // descriptors stay behind.
  RequestData* Clone() const override;

  int GetRadioTech() const;
  char const* IsDataRoamingAllowed() const { return GetString(1); }
  bool IsRoamingAllowed() const;
  char const* GetReason() const { return GetString(2); }
  char const* GetDnses() const { return GetString(3); }
  char const* GetAddresses() const;
  int GetDataProfileId() const { return dataProfile.profileId; }
  char const* GetApn() const { return dataProfile.apn; }
  char const* GetUsername() const { return dataProfile.user; }
  char const* GetPassword() const { return dataProfile.password; }
  int GetAuthType() const { return dataProfile.authType; }
  char const* GetProtocol() const { return GetProtocolByInt(dataProfile.protocol); }
  char const* GetRoamingProtocol() const { return GetProtocolByInt(dataProfile.roamingProtocol); }
  // 1 "IPV6", 2 "IPV4V6", 3 "IP", 4 "NON-IP", anything else "IP".
  static char const* GetProtocolByInt(int protocol);
  int GetSupportedApnTypesBitmap() const { return dataProfile.supportedApnTypesBitmap; }
  int GetRadioAccessFamily() const { return dataProfile.bearerBitmap; }
  bool GetAPNSettingStatus() const { return dataProfile.enabled; }
  int GetMtuSize() const { return dataProfile.mtuV4; }
  int GetMtuV6Size() const { return dataProfile.mtuV6; }
  int GetPduSessionId() const { return pduSessionId; }
  bool GetMatchedAllFlag() const { return matchAllRuleAllowed; }
  bool GetAlwaysOnPdu() const { return alwaysOnPdu; }

  android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo dataProfile;
  RIL_LinkAddress* addresses;  // addressCount entries, each owning its text
  int addressCount;
  int reserved1;  // set to 0 at destruction, not otherwise used
  int pduSessionId;
  int hasSliceInfo;
  uint8_t sst;
  int sliceDifferentiator;
  uint8_t mappedHplmnSst;
  int mappedHplmnSd;
  int reserved2;  // not used
  int sliceStatus;
  RIL_TrafficDescriptor trafficDescriptor;
  bool matchAllRuleAllowed;
  bool alwaysOnPdu;
  int setupOption;
  RIL_VerifyDescriptor verifyDescriptor;

 private:
  SetupDataCallRequestData(const SetupDataCallRequestData&) = delete;
  SetupDataCallRequestData& operator=(const SetupDataCallRequestData&) = delete;

  void ReleaseAddresses();
  // The steps the structure forms share once the profile is copied: the
  // link addresses and strings (HAL 1.5 on), the slice and DNN fields (HAL
  // 1.6 on), the descriptors (HAL 1.6 on).
  int EncodeAddressesAndStrings(RIL_SetupDataCallInfo_V1_5* info);
  void EncodeSlice(RIL_SetupDataCallInfo_V1_6* info);
  void EncodeDescriptors(RIL_SetupDataCallInfo_V1_6* info);
};

// ---- Address buffer helpers

class PdpCtxUtils {
 public:
  static PdpCtxUtils* getInstance();

  // True when the first len bytes are all zero (a null addr holds no
  // address). No address is longer than 16 bytes: a larger len is false.
  bool IsNullIpAddr(char const* addr, unsigned int len);
  bool IsBufferMatched(char const* a, char const* b, unsigned int len);

  static const unsigned int kMaxAddrLen = 16;
};
