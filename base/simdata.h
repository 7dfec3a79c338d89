#pragma once

// SIM and UICC payloads: SIM I/O, APDUs and logical channels, authentication
// challenges, facility lock and phonebook update, carrier restrictions, slot
// mapping, the IMSI encryption key, SIM toolkit data and virtual SIM
// operations.
//
// PINs, PIN2 and facility passwords are secrets: they are never logged, and
// an object that holds one clears it (with a clear the optimiser keeps) when
// it is destroyed or its field is overwritten.

#include <vector>

#include "requestdata.h"
#include "ril_layout.h"
#include "ril_sim.h"
#include "rilbase_export.h"

// ---- SIM I/O, APDU and logical channels

// Payload of the SIM I/O request (RIL_SIM_IO_v6). Texts are cut silently to
// their fields; the data stays hex text.
class RILBASE_EXPORT SimIoData : public RequestData {
 public:
  static constexpr int kMaxPathLength = 50;
  static constexpr int kMaxDataLength = 512;
  static constexpr int kMaxPin2Length = 8;
  static constexpr int kMaxAidLength = 32;

  SimIoData(int reqWord, void* token, ReqType type);
  // Every field but the raw data, which the copy does not have.
  SimIoData(const SimIoData& other);
  SimIoData& operator=(const SimIoData& other);
  ~SimIoData() override;

  // A null or empty text leaves its field as it was.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  // Releases the raw data; the argument is not used.
  void SetRawData(char* unused);

  int m_nCommand;
  int m_nFileId;
  char m_szPath[kMaxPathLength + 1];
  int m_nP1;
  int m_nP2;
  int m_nP3;
  int m_nDataLength;  // length of m_szData
  char m_szData[kMaxDataLength + 1];
  char m_szPin2[kMaxPin2Length + 1];  // secret
  char m_szAid[kMaxAidLength + 1];
  unsigned char* m_pRawData;  // owned; null in everything this library does
};

RIL_ASSERT_SIZE(SimIoData, 656);
RIL_ASSERT_OFFSET(SimIoData, m_nCommand, 20);
RIL_ASSERT_OFFSET(SimIoData, m_szPath, 28);
RIL_ASSERT_OFFSET(SimIoData, m_nP1, 80);
RIL_ASSERT_OFFSET(SimIoData, m_nDataLength, 92);
RIL_ASSERT_OFFSET(SimIoData, m_szData, 96);
RIL_ASSERT_OFFSET(SimIoData, m_szPin2, 609);
RIL_ASSERT_OFFSET(SimIoData, m_szAid, 618);
RIL_ASSERT_OFFSET(SimIoData, m_pRawData, 652);

// Payload of the APDU requests (RIL_SIM_APDU); the data stays hex text.
class RILBASE_EXPORT SimAPDU : public RequestData {
 public:
  SimAPDU(int reqWord, void* token, ReqType type);
  SimAPDU(const SimAPDU& other);
  SimAPDU& operator=(const SimAPDU& other);
  ~SimAPDU() override;

  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  void SetP3(int p3) { m_nP3 = p3; }

  int m_nSessionId;
  int m_nCla;
  int m_nInstruction;
  int m_nP1;
  int m_nP2;
  int m_nP3;
  int m_nDataLength;  // length of m_pData's text, 0 without data
  char* m_pData;      // owned, NUL-terminated; null without data
};

RIL_ASSERT_SIZE(SimAPDU, 52);
RIL_ASSERT_OFFSET(SimAPDU, m_nSessionId, 20);
RIL_ASSERT_OFFSET(SimAPDU, m_nDataLength, 44);
RIL_ASSERT_OFFSET(SimAPDU, m_pData, 48);

// Payload of the open-logical-channel request (RIL_OpenChannelParams).
class RILBASE_EXPORT SimOpenChannel : public RequestData {
 public:
  SimOpenChannel(int reqWord, void* token, ReqType type);
  SimOpenChannel(const SimOpenChannel& other);
  SimOpenChannel& operator=(const SimOpenChannel& other);
  ~SimOpenChannel() override;

  // Only a payload of exactly the structure's size is taken.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  char* m_pAid;      // owned, NUL-terminated; null without an AID
  int m_nAidLength;  // length of m_pAid's text
  int m_nP2;
};

RIL_ASSERT_SIZE(SimOpenChannel, 32);
RIL_ASSERT_OFFSET(SimOpenChannel, m_pAid, 20);
RIL_ASSERT_OFFSET(SimOpenChannel, m_nAidLength, 24);
RIL_ASSERT_OFFSET(SimOpenChannel, m_nP2, 28);

// The same request with the AID in a fixed field of 16 characters.
class RILBASE_EXPORT SimOpenChannelWithP2 : public RequestData {
 public:
  static constexpr int kMaxAidLength = 16;

  SimOpenChannelWithP2(int reqWord, void* token, ReqType type);
  // An AID longer than the field is refused.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nP2;
  int m_nAidLength;
  char m_aid[kMaxAidLength];  // not NUL-terminated when full
};

RIL_ASSERT_SIZE(SimOpenChannelWithP2, 44);
RIL_ASSERT_OFFSET(SimOpenChannelWithP2, m_nP2, 20);
RIL_ASSERT_OFFSET(SimOpenChannelWithP2, m_nAidLength, 24);
RIL_ASSERT_OFFSET(SimOpenChannelWithP2, m_aid, 28);

// Payload of the close-logical-channel request: the session id, and from
// HAL 2.1 on a second value, stored and not interpreted.
class RILBASE_EXPORT SessionInfo : public RequestData {
 public:
  SessionInfo(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nSessionId;
  int m_nValue;
};

RIL_ASSERT_SIZE(SessionInfo, 28);
RIL_ASSERT_OFFSET(SessionInfo, m_nSessionId, 20);
RIL_ASSERT_OFFSET(SessionInfo, m_nValue, 24);

// ---- Authentication

// A Base64 challenge (RAND then AUTN, optionally after an authentication
// type byte) turned into the data of AUTHENTICATE in the 3G security
// context, 3GPP TS 31.102 7.1.2.1: 0x10, RAND, 0x10, AUTN. RAND and AUTN
// are public challenge values and are dumped at the verbose level.
class RILBASE_EXPORT IsimAuth {
 public:
  IsimAuth();
  IsimAuth(const IsimAuth& other);
  IsimAuth& operator=(const IsimAuth& other);
  virtual ~IsimAuth();

  // 1 on success, 0 on failure; a failure leaves what the object held.
  int Parse(StringRequestData* request);
  // The decoded form starts with the authentication type byte.
  int ParseWithAuthType(const char* text);
  // Releases the data; the length goes to 0 with it.
  void Erase();

  int m_nLength;           // RIL_SIM_AUTH_DATA_LENGTH, or 0 without data
  unsigned char* m_pData;  // owned, m_nLength bytes and a trailing 0
  int m_nAuthType;         // -1 until ParseWithAuthType succeeds

 private:
  int ParseText(const char* func, const char* text, bool withType);
};

RIL_ASSERT_SIZE(IsimAuth, 16);
RIL_ASSERT_OFFSET(IsimAuth, m_nLength, 4);
RIL_ASSERT_OFFSET(IsimAuth, m_pData, 8);
RIL_ASSERT_OFFSET(IsimAuth, m_nAuthType, 12);

// Payload of the SIM authentication request (RIL_SimAuthentication).
class RILBASE_EXPORT SimAuthentication : public RequestData {
 public:
  SimAuthentication(int reqWord, void* token, ReqType type);
  SimAuthentication(const SimAuthentication& other);
  SimAuthentication& operator=(const SimAuthentication& other);
  ~SimAuthentication() override;

  // Success is 1, not 0, as the daemon has always tested it.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nAuthContext;
  char* m_pAuthData;  // owned Base64 text; null when absent or empty
  char* m_pAid;       // owned; null when absent or empty
};

RIL_ASSERT_SIZE(SimAuthentication, 32);
RIL_ASSERT_OFFSET(SimAuthentication, m_nAuthContext, 20);
RIL_ASSERT_OFFSET(SimAuthentication, m_pAuthData, 24);
RIL_ASSERT_OFFSET(SimAuthentication, m_pAid, 28);

// Payload of the OEM SIM authentication request: the prepared data itself.
class RILBASE_EXPORT OemSimAuthRequest : public RequestData {
 public:
  OemSimAuthRequest(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nType;
  int m_nAuthLen;  // RIL_SIM_AUTH_DATA_LENGTH once encoded
  unsigned char m_authData[RIL_SIM_AUTH_DATA_LENGTH];
};

RIL_ASSERT_SIZE(OemSimAuthRequest, 64);
RIL_ASSERT_OFFSET(OemSimAuthRequest, m_nType, 20);
RIL_ASSERT_OFFSET(OemSimAuthRequest, m_nAuthLen, 24);
RIL_ASSERT_OFFSET(OemSimAuthRequest, m_authData, 28);

// ---- Facility lock and phonebook

// The fields of the query- and set-facility-lock requests (3GPP TS 27.007
// +CLCK) from the request's strings. The password is a secret.
class RILBASE_EXPORT FacilityLock {
 public:
  static constexpr int kMaxFacilityLength = 3;
  static constexpr int kMaxPasswordLength = 9;
  static constexpr int kMaxAidLength = 32;

  FacilityLock();
  FacilityLock(const FacilityLock&) = default;
  FacilityLock& operator=(const FacilityLock&) = default;
  ~FacilityLock();

  // True for a set request (facility, lock state, password, service class,
  // AID) or a query (facility, password, service class, AID); anything else
  // is false and leaves the fields as they were.
  bool Parse(StringsRequestData& request);

  char m_szFacility[kMaxFacilityLength + 1];
  int m_nLockState;
  char m_szPassword[kMaxPasswordLength + 1];  // secret
  int m_nServiceClass;
  char m_szAid[kMaxAidLength + 1];
};

RIL_ASSERT_SIZE(FacilityLock, 60);
RIL_ASSERT_OFFSET(FacilityLock, m_nLockState, 4);
RIL_ASSERT_OFFSET(FacilityLock, m_szPassword, 8);
RIL_ASSERT_OFFSET(FacilityLock, m_nServiceClass, 20);
RIL_ASSERT_OFFSET(FacilityLock, m_szAid, 24);

// Modes and the packed type of the phonebook update.
enum SimPbUpdateMode : int {
  SIM_PB_MODE_RECORD = 2,      // type and record id only, no fields
  SIM_PB_MODE_DELETE_ALL = 4,  // refused
};
enum SimPbUpdateType : int {
  SIM_PB_TYPE_PACKED = 9,  // the fields are packed for the modem
};

// Payload of the SIM phonebook record update (RIL_SimUpdatePbEntry). For
// the packed type each field becomes: first code (1 byte), data length (2
// bytes, little-endian), second code (1 byte), the data bytes.
class RILBASE_EXPORT SimUpdatePbEntry : public RequestData {
 public:
  static constexpr int kMaxPackedLength = 800;
  static constexpr int kPackedHeaderLength = 4;

  SimUpdatePbEntry(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nMode;
  int m_nType;
  int m_nRecordId;
  int m_nLength;  // packed bytes in m_data
  unsigned char m_data[kMaxPackedLength];
};

RIL_ASSERT_SIZE(SimUpdatePbEntry, 836);
RIL_ASSERT_OFFSET(SimUpdatePbEntry, m_nMode, 20);
RIL_ASSERT_OFFSET(SimUpdatePbEntry, m_nLength, 32);
RIL_ASSERT_OFFSET(SimUpdatePbEntry, m_data, 36);

// ---- Carrier restrictions, slot mapping and IMSI encryption

// One carrier of the HAL 1.4 and 2.1 forms as the daemon reads it.
struct CarrierInfo {
  static constexpr int kMaxMccLength = 3;
  static constexpr int kMaxMncLength = 3;
  static constexpr int kMaxMatchDataLength = 32;

  char mcc[kMaxMccLength + 1];
  char mnc[kMaxMncLength + 1];
  int matchType;
  char matchData[kMaxMatchDataLength + 1];
};

// No pointers: the same 48 bytes on every build.
static_assert(sizeof(CarrierInfo) == 48, "CarrierInfo is 48 bytes");
RIL_ASSERT_SIZE(CarrierInfo, 48);
RIL_ASSERT_OFFSET(CarrierInfo, mnc, 4);
RIL_ASSERT_OFFSET(CarrierInfo, matchType, 8);
RIL_ASSERT_OFFSET(CarrierInfo, matchData, 12);

// Payload of the set-carrier-restrictions request in its three forms, chosen
// by the payload's size and the HAL version code. The 1.4 and 2.1 forms fill
// the carrier arrays, the 2.2 form the carrier information lists.
class RILBASE_EXPORT CarrierRestrictionsData : public RequestData {
 public:
  CarrierRestrictionsData(int reqWord, void* token, ReqType type);
  CarrierRestrictionsData(const CarrierRestrictionsData& other);
  CarrierRestrictionsData& operator=(const CarrierRestrictionsData& other);
  ~CarrierRestrictionsData() override;

  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;
  // Virtual slots after those of RequestData, in this order.
  virtual int encode(RIL_CarrierRestrictions_V1_4* restrictions);
  virtual int encode(android::hardware::radio::impl::sim::V2_1::RIL_CarrierRestrictions* r);
  virtual int encode(android::hardware::radio::impl::sim::V2_2::RIL_CarrierRestrictions* r);

  // One CarrierInfo from one RIL_Carrier, texts cut to their fields; -1
  // when either is null.
  int copyCarrierInfo(CarrierInfo* dst, RIL_Carrier* src);

  int m_nAllowedCount;  // entries in m_pAllowedCarriers; 0 without the array
  int m_nExcludedCount;
  CarrierInfo* m_pAllowedCarriers;  // owned
  CarrierInfo* m_pExcludedCarriers;
  bool m_bAllowedCarriersPrioritized;
  int m_nMultiSimPolicy;
  int m_nCarrierRestrictionStatus;
  // The HAL 2.2 form, laid out as its structure.
  int m_nFirstWord;
  int m_nSecondWord;
  std::vector<android::hardware::radio::impl::sim::V2_2::RIL_CarrierInfo> m_allowedCarrierInfo;
  std::vector<android::hardware::radio::impl::sim::V2_2::RIL_CarrierInfo> m_excludedCarrierInfo;
  int m_nLastWord;
};

RIL_ASSERT_SIZE(CarrierRestrictionsData, 84);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_nAllowedCount, 20);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_pAllowedCarriers, 28);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_bAllowedCarriersPrioritized, 36);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_nMultiSimPolicy, 40);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_nCarrierRestrictionStatus, 44);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_nFirstWord, 48);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_allowedCarrierInfo, 56);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_excludedCarrierInfo, 68);
RIL_ASSERT_OFFSET(CarrierRestrictionsData, m_nLastWord, 80);

// Payload of the logical to physical slot mapping: before HAL 2.0 one
// physical slot id per logical slot, from HAL 2.0 a count and slot and port
// pairs. At most four slots are stored.
class RILBASE_EXPORT SlotPortMapping : public RequestData {
 public:
  static constexpr int kMaxSlots = 4;

  SlotPortMapping(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nLogicalSlotCount;  // before HAL 2.0
  int m_nMappingCount;      // from HAL 2.0
  int m_physicalSlotIds[kMaxSlots];
  int m_portIds[kMaxSlots];
};

RIL_ASSERT_SIZE(SlotPortMapping, 60);
RIL_ASSERT_OFFSET(SlotPortMapping, m_nLogicalSlotCount, 20);
RIL_ASSERT_OFFSET(SlotPortMapping, m_nMappingCount, 24);
RIL_ASSERT_OFFSET(SlotPortMapping, m_physicalSlotIds, 28);
RIL_ASSERT_OFFSET(SlotPortMapping, m_portIds, 44);

// Payload of the IMSI encryption key request (RIL_CarrierInfoForImsiEncryption,
// from HAL 1.6 with the key type). The key is a public key.
class RILBASE_EXPORT CarrierInfoForImsiEncryptionData : public RequestData {
 public:
  CarrierInfoForImsiEncryptionData(int reqWord, void* token, ReqType type);
  CarrierInfoForImsiEncryptionData(const CarrierInfoForImsiEncryptionData& other);
  CarrierInfoForImsiEncryptionData& operator=(const CarrierInfoForImsiEncryptionData& other);
  ~CarrierInfoForImsiEncryptionData() override;

  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  char m_szMcc[4];
  char m_szMnc[4];
  int m_nKeyLength;       // bytes at m_pKey; 0 without a key
  unsigned char* m_pKey;  // owned (calloc/free), one trailing 0 byte
  int m_nKeyIdLength;     // length of m_pKeyId's text
  char* m_pKeyId;         // owned (calloc/free), NUL-terminated
  long long m_nExpirationTime;
  int m_nKeyType;  // 0 before HAL 1.6
};

RIL_ASSERT_SIZE(CarrierInfoForImsiEncryptionData, 64);
RIL_ASSERT_OFFSET(CarrierInfoForImsiEncryptionData, m_szMcc, 20);
RIL_ASSERT_OFFSET(CarrierInfoForImsiEncryptionData, m_nKeyLength, 28);
RIL_ASSERT_OFFSET(CarrierInfoForImsiEncryptionData, m_pKey, 32);
RIL_ASSERT_OFFSET(CarrierInfoForImsiEncryptionData, m_pKeyId, 40);
RIL_ASSERT_OFFSET(CarrierInfoForImsiEncryptionData, m_nExpirationTime, 48);
RIL_ASSERT_OFFSET(CarrierInfoForImsiEncryptionData, m_nKeyType, 56);

// ---- SIM toolkit and virtual SIM

// A SIM toolkit envelope or terminal response (3GPP TS 102 223) as bytes,
// from hex text or from bytes.
class RILBASE_EXPORT StkData {
 public:
  StkData();
  StkData(const StkData& other);
  StkData& operator=(const StkData& other);
  ~StkData();

  // 1 when new data is held, 0 (keeping the old data) otherwise. Hex text:
  // an odd trailing digit is dropped, a non-hex character is the nibble F.
  int Parse(StringRequestData* request);
  int Parse(StringsRequestData* request);  // the first string
  int Parse(const unsigned char* data, int len);
  // Releases the data; the length goes to 0 with it.
  void Erase();

  int m_nLength;           // bytes at m_pData
  unsigned char* m_pData;  // owned

 private:
  int ParseHex(const char* text);
};

RIL_ASSERT_SIZE(StkData, 8);
RIL_ASSERT_OFFSET(StkData, m_pData, 4);

// A fixed-capacity list of elementary file ids; unset ids read 0.
class RILBASE_EXPORT StkEfidList {
 public:
  explicit StkEfidList(int capacity);
  StkEfidList(const StkEfidList& other);
  StkEfidList& operator=(const StkEfidList& other);
  ~StkEfidList();

  bool Insert(int index, unsigned int efid);
  unsigned int GetAt(int index) const;

  int m_nCapacity;               // 0 when a negative capacity was asked for
  unsigned int* m_pEfids;        // owned, m_nCapacity entries
  unsigned char m_reserved[20];  // not used here
};

RIL_ASSERT_SIZE(StkEfidList, 28);
RIL_ASSERT_OFFSET(StkEfidList, m_pEfids, 4);
RIL_ASSERT_OFFSET(StkEfidList, m_reserved, 8);

// Payload of the virtual SIM operation request (RIL_VsimOperationEvent).
class RILBASE_EXPORT VsimOperationData : public RequestData {
 public:
  VsimOperationData(int reqWord, void* token, ReqType type);
  VsimOperationData(const VsimOperationData& other);
  VsimOperationData& operator=(const VsimOperationData& other);
  ~VsimOperationData() override;

  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nTransactionId;
  int m_nEventId;
  int m_nResult;
  int m_nDataLength;  // the payload's length, never more than m_pData holds
  char* m_pData;      // owned, NUL-terminated

 protected:
  // Releases the held data and takes `copy` (owned, may be null) with its
  // length in its place.
  void ReplaceData(char* copy, int length);
};

RIL_ASSERT_SIZE(VsimOperationData, 40);
RIL_ASSERT_OFFSET(VsimOperationData, m_nTransactionId, 20);
RIL_ASSERT_OFFSET(VsimOperationData, m_nDataLength, 32);
RIL_ASSERT_OFFSET(VsimOperationData, m_pData, 36);

// The extended form: a 16-byte header directly followed by the data bytes.
class RILBASE_EXPORT VsimOperationDataExt : public VsimOperationData {
 public:
  VsimOperationDataExt(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;
};

RIL_ASSERT_SIZE(VsimOperationDataExt, 40);
