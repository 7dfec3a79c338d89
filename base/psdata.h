#pragma once

// Packet data values: the traffic descriptor setting of a context, the data
// call record the daemon fills from modem messages, its QoS sessions and
// deprecated addresses, the address buffer helpers, and the request payloads
// of the data requests.

#include <cstdint>
#include <string>
#include <vector>

#include "requestdata.h"
#include "ril_data.h"
#include "ril_data_v2_0.h"
#include "ril_layout.h"
#include "rilbase_export.h"

// ---- Traffic descriptor setting

// The DNN and OS app id that a packet data context was given. Not
// polymorphic; its owner deletes it as a plain object.
class RILBASE_EXPORT PsTrafficDescriptor {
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
class RILBASE_EXPORT DataCall {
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
class RILBASE_EXPORT DeprecatedAddress {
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
class RILBASE_EXPORT SetupDataCallRequestData : public StringsRequestData {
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
  // The text of a PdpProtocolType: "IPV6", "IPV4V6", "NON-IP", and "IP" for
  // anything else (PPP included, unlike the data call response).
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

  // Fewest strings a legacy setup-data-call request carries.
  static const unsigned int kMinLegacyStrings = 5;

  void ReleaseAddresses();
  // The steps the structure forms share: the profile, link addresses and
  // strings (HAL 1.5 on; validated whole before anything held changes), the
  // slice and DNN fields (HAL 1.6 on), the descriptors (HAL 1.6 on).
  int EncodeCall(const RIL_DataProfileInfo_V1_5& profile, RIL_SetupDataCallInfo_V1_5* info);
  void EncodeSlice(RIL_SetupDataCallInfo_V1_6* info);
  void EncodeDescriptors(RIL_SetupDataCallInfo_V1_6* info);
};

// ---- Address buffer helpers

class RILBASE_EXPORT PdpCtxUtils {
 public:
  static PdpCtxUtils* getInstance();

  // True when the first len bytes are all zero (a null addr holds no
  // address). No address is longer than 16 bytes: a larger len is false.
  bool IsNullIpAddr(char const* addr, unsigned int len);
  bool IsBufferMatched(char const* a, char const* b, unsigned int len);
  // The 16 bytes of ipv6 begin with fe 80: the link-local addresses
  // (RFC 4291 §2.5.6) that the kernel gives an interface of its own.
  static bool IsLinkLocalIpv6(char const* ipv6);

  static const unsigned int kMaxAddrLen = 16;
};

// ---- Data profile and initial attach payloads

// The initial attach APN, held as one HAL 1.5 profile whatever form it
// arrived in.
class RILBASE_EXPORT SetInitialAttachApnRequestData : public RequestData {
 public:
  SetInitialAttachApnRequestData(int reqWord, void* token, ReqType type);
  ~SetInitialAttachApnRequestData() override;

  // HAL 1.5 and later: a RIL_DataProfileInfo_V1_5; HAL 1.4: a
  // RIL_DataProfileInfo_V1_4; older: a RIL_InitialAttachApn_v15.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;
  // datalen must be the size of the structure.
  virtual int encode(RIL_DataProfileInfo_V1_5* info, unsigned int datalen);
  virtual int encode(RIL_InitialAttachApn_v15* apn, unsigned int datalen);

  int GetProfileID() const { return profile.profileId; }
  char const* GetApn() const { return profile.apn; }
  char const* GetUsername() const { return profile.user; }
  char const* GetPassword() const { return profile.password; }
  // 1 "IPV6", 2 "IPV4V6", 4 "NON-IP", anything else "IP".
  char const* GetProtocol() const;
  char const* GetRoamingProtocol() const;
  int GetPdpProtocolType() const { return profile.protocol; }
  int GetPdpRoamingProtocolType() const { return profile.roamingProtocol; }
  int GetAuthType() const { return profile.authType; }
  int GetSupportedApnTypesBitmap() const { return profile.supportedApnTypesBitmap; }
  int GetBearerBitmap() const { return profile.bearerBitmap; }
  int GetMtu() const { return profile.mtuV4; }
  int GetMtuV6() const { return profile.mtuV6; }
  bool IsEnabled() const { return profile.enabled; }
  bool IsPrefferred() const { return profile.preferred; }
  bool IsPersist() const { return profile.persistent; }
  // The modem keeps the attach APN when the profile is persistent.
  bool GetModemCognitive() const { return profile.persistent; }

  // Owns apn, user and password; all zero and null until an encode.
  RIL_DataProfileInfo_V1_5 profile;

 private:
  // Takes over a complete profile, releasing the one held.
  void Adopt(RIL_DataProfileInfo_V1_5& from);

  SetInitialAttachApnRequestData(const SetInitialAttachApnRequestData&) = delete;
  SetInitialAttachApnRequestData& operator=(const SetInitialAttachApnRequestData&) = delete;
};

RIL_ASSERT_OFFSET(SetInitialAttachApnRequestData, profile, 20);
RIL_ASSERT_SIZE(SetInitialAttachApnRequestData, 88);

// The data profiles of the set-data-profile request, held as HAL 2.x
// profiles whatever version they arrived in.
class RILBASE_EXPORT SetDataProfileRequestData : public RequestData {
 public:
  using DataProfileV2 = android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo;

  SetDataProfileRequestData(int reqWord, void* token, ReqType type);
  ~SetDataProfileRequestData() override;

  // data is an array of datalen / sizeof(void*) profile pointers; the HAL
  // version code tells which profile version they point to.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;
  // n is the number of profiles, not a byte length.
  virtual int encode(DataProfileV2** info, unsigned int n);
  virtual int encode(RIL_DataProfileInfo_V1_5** info, unsigned int n);
  virtual int encode(RIL_DataProfileInfo_V1_4** info, unsigned int n);
  virtual int encode(RIL_DataProfileInfo_v15** info, unsigned int n);

  // Null when i is negative or not below the count.
  DataProfileV2* GetDataProfileInfo(int i) const;
  int GetSize() const { return count; }

  int reserved;             // not used by the library
  DataProfileV2* profiles;  // array new; each profile owns its texts
  int count;

 private:
  template <typename P>
  int EncodeProfiles(P** info, unsigned int n);
  // Releases every profile and the array.
  void ReleaseProfiles();

  SetDataProfileRequestData(const SetDataProfileRequestData&) = delete;
  SetDataProfileRequestData& operator=(const SetDataProfileRequestData&) = delete;
};

RIL_ASSERT_OFFSET(SetDataProfileRequestData, reserved, 20);
RIL_ASSERT_OFFSET(SetDataProfileRequestData, profiles, 24);
RIL_ASSERT_OFFSET(SetDataProfileRequestData, count, 28);

// The APN of the data profile for a non-terrestrial network, as a stream:
// a 32-bit little-endian length, then that many bytes of text.
class RILBASE_EXPORT SetDataProfileNtnRequestData : public RequestData {
 public:
  SetDataProfileNtnRequestData(int reqWord, void* token, ReqType type);

  int encode(char* data, unsigned int datalen) override;
  // Copies the APN too: a clone kept for a pending request must not lose it.
  RequestData* Clone() const override;

  std::string GetApn() const { return apn; }

  std::string apn;
};

RIL_ASSERT_OFFSET(SetDataProfileNtnRequestData, apn, 20);

// ---- Other data payloads

// The legacy two strings of the deactivate-data-call request: cid, reason.
class RILBASE_EXPORT DeactivateDataCallRequestData : public StringsRequestData {
 public:
  DeactivateDataCallRequestData(int reqWord, void* token, ReqType type);

  // Exactly two strings, or -1 with the strings held before kept.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  // -1 unless the cid text is plain decimal digits.
  int GetCid() const;
  // 0 unless the reason text is plain decimal digits. From HAL 1.2 on, the
  // framework's reason is mapped to the code of the legacy interface.
  int GetDisconnectReason() const;
};

class RILBASE_EXPORT KeepaliveRequestData : public RequestData {
 public:
  KeepaliveRequestData(int reqWord, void* token, ReqType type);

  // A RIL_KeepaliveRequest; shorter payloads are refused.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int type;
  char sourceAddress[RIL_MAX_INADDR_LEN];
  int sourcePort;
  char destinationAddress[RIL_MAX_INADDR_LEN];
  int destinationPort;
  int maxKeepaliveIntervalMillis;
  int cid;
};

RIL_ASSERT_SIZE(KeepaliveRequestData, 72);
RIL_ASSERT_OFFSET(KeepaliveRequestData, type, 20);
RIL_ASSERT_OFFSET(KeepaliveRequestData, sourceAddress, 24);
RIL_ASSERT_OFFSET(KeepaliveRequestData, sourcePort, 40);
RIL_ASSERT_OFFSET(KeepaliveRequestData, destinationAddress, 44);
RIL_ASSERT_OFFSET(KeepaliveRequestData, destinationPort, 60);
RIL_ASSERT_OFFSET(KeepaliveRequestData, maxKeepaliveIntervalMillis, 64);
RIL_ASSERT_OFFSET(KeepaliveRequestData, cid, 68);

class RILBASE_EXPORT SetPdnIpAddressRequestData : public RequestData {
 public:
  SetPdnIpAddressRequestData(int reqWord, void* token, ReqType type);

  // A RIL_PdnIpAddressInfo; shorter payloads are refused. Only the
  // addresses that addressType names are copied.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int pdnId;
  int addressType;  // RIL_PdnAddressType
  char ipv4Address[RIL_MAX_INADDR_LEN];
  char ipv6Address[RIL_MAX_INADDR_LEN];
  uint8_t reserved[48];  // mirrors the caller's structure; not read
};

RIL_ASSERT_SIZE(SetPdnIpAddressRequestData, 108);
RIL_ASSERT_OFFSET(SetPdnIpAddressRequestData, pdnId, 20);
RIL_ASSERT_OFFSET(SetPdnIpAddressRequestData, addressType, 24);
RIL_ASSERT_OFFSET(SetPdnIpAddressRequestData, ipv4Address, 28);
RIL_ASSERT_OFFSET(SetPdnIpAddressRequestData, ipv6Address, 44);
RIL_ASSERT_OFFSET(SetPdnIpAddressRequestData, reserved, 60);

class RILBASE_EXPORT DataThrottlingReqData : public RequestData {
 public:
  DataThrottlingReqData(int reqWord, void* token, ReqType type);
  DataThrottlingReqData(const DataThrottlingReqData& other);
  DataThrottlingReqData& operator=(const DataThrottlingReqData&) = delete;

  // A RIL_DataThrottlingInfo; shorter payloads are refused.
  int encode(char* data, unsigned int datalen) override;
  // Through the copy constructor, so a pending request keeps its values.
  RequestData* Clone() const override;

  int dataThrottlingAction;          // -1 until an encode
  int64_t completionDurationMillis;  // -1 until an encode
};

RIL_ASSERT_SIZE(DataThrottlingReqData, 32);
RIL_ASSERT_OFFSET(DataThrottlingReqData, dataThrottlingAction, 20);
RIL_ASSERT_OFFSET(DataThrottlingReqData, completionDurationMillis, 24);
