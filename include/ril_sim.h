#pragma once

// SIM and UICC structures exchanged with the daemon: the payloads of the SIM
// file, APDU and channel requests, authentication, phonebook update, carrier
// restrictions, slot mapping, the IMSI encryption key and virtual SIM
// operations, in the 32-bit layout.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ril_layout.h"

// ---- SIM I/O, APDU and logical channels (3GPP TS 27.007 +CRSM, +CGLA, +CCHO)

// Payload of the SIM I/O request. Texts are the framework's: hex for the data.
struct RIL_SIM_IO_v6 {
  int command;  // TS 27.007 +CRSM command (READ BINARY, UPDATE RECORD, ...)
  int fileid;   // elementary file id
  char* path;   // file path as hex text, or null
  int p1;
  int p2;
  int p3;
  char* data;    // hex text, or null
  char* pin2;    // PIN2 when the file needs it, or null: a secret
  char* aidPtr;  // application id as hex text, or null
};
RIL_ASSERT_SIZE(RIL_SIM_IO_v6, 36);
RIL_ASSERT_OFFSET(RIL_SIM_IO_v6, path, 8);
RIL_ASSERT_OFFSET(RIL_SIM_IO_v6, p1, 12);
RIL_ASSERT_OFFSET(RIL_SIM_IO_v6, data, 24);
RIL_ASSERT_OFFSET(RIL_SIM_IO_v6, pin2, 28);
RIL_ASSERT_OFFSET(RIL_SIM_IO_v6, aidPtr, 32);

// Payload of the APDU requests on the basic and on a logical channel.
struct RIL_SIM_APDU {
  int sessionid;  // channel; 0 is the basic channel
  int cla;
  int instruction;
  int p1;
  int p2;
  int p3;
  char* data;  // hex text, or null
};
RIL_ASSERT_SIZE(RIL_SIM_APDU, 28);
RIL_ASSERT_OFFSET(RIL_SIM_APDU, p3, 20);
RIL_ASSERT_OFFSET(RIL_SIM_APDU, data, 24);

// Payload of the open-logical-channel requests.
struct RIL_OpenChannelParams {
  char* aidPtr;  // application id as hex text, or null
  int p2;
};
RIL_ASSERT_SIZE(RIL_OpenChannelParams, 8);
RIL_ASSERT_OFFSET(RIL_OpenChannelParams, p2, 4);

// Payload of the close-logical-channel request before HAL 2.1 ...
struct RIL_SimSessionInfo {
  int sessionId;
};
RIL_ASSERT_SIZE(RIL_SimSessionInfo, 4);

// ... and from HAL 2.1 on, with a second value that is the caller's.
struct RIL_SimSessionInfo_V2_1 {
  int sessionId;
  int value;
};
RIL_ASSERT_SIZE(RIL_SimSessionInfo_V2_1, 8);
RIL_ASSERT_OFFSET(RIL_SimSessionInfo_V2_1, value, 4);

// ---- Authentication

// Payload of the SIM authentication request.
struct RIL_SimAuthentication {
  int authContext;  // P2 of AUTHENTICATE, 3GPP TS 31.102 7.1.2
  char* authData;   // Base64 challenge
  char* aid;        // application id as hex text, or null
};
RIL_ASSERT_SIZE(RIL_SimAuthentication, 12);
RIL_ASSERT_OFFSET(RIL_SimAuthentication, authData, 4);
RIL_ASSERT_OFFSET(RIL_SimAuthentication, aid, 8);

// Length of the prepared AUTHENTICATE data of the 3G security context
// (3GPP TS 31.102 7.1.2.1): L(RAND)=16, RAND, L(AUTN)=16, AUTN.
constexpr int RIL_SIM_AUTH_DATA_LENGTH = 34;

// Payload of the OEM SIM authentication request: the prepared data itself.
struct RIL_OemSimAuthRequest {
  uint8_t reserved[4];  // not used
  uint8_t type;
  uint8_t authLength;  // must be RIL_SIM_AUTH_DATA_LENGTH
  uint8_t authData[RIL_SIM_AUTH_DATA_LENGTH];
};
RIL_ASSERT_SIZE(RIL_OemSimAuthRequest, 40);
RIL_ASSERT_OFFSET(RIL_OemSimAuthRequest, type, 4);
RIL_ASSERT_OFFSET(RIL_OemSimAuthRequest, authLength, 5);
RIL_ASSERT_OFFSET(RIL_OemSimAuthRequest, authData, 6);

// ---- Phonebook

// One field of a phonebook record: the two codes are the daemon's.
struct RIL_SimPbEntry {
  int firstCode;
  int dataLength;  // bytes at data
  int secondCode;
  unsigned char* data;
};
RIL_ASSERT_SIZE(RIL_SimPbEntry, 16);
RIL_ASSERT_OFFSET(RIL_SimPbEntry, secondCode, 8);
RIL_ASSERT_OFFSET(RIL_SimPbEntry, data, 12);

// Payload of the SIM phonebook record update.
struct RIL_SimUpdatePbEntry {
  int mode;
  int type;
  int recordId;
  int length;
  int entryCount;           // entries at `entries`
  RIL_SimPbEntry* entries;  // null when entryCount is 0
};
RIL_ASSERT_SIZE(RIL_SimUpdatePbEntry, 24);
RIL_ASSERT_OFFSET(RIL_SimUpdatePbEntry, length, 12);
RIL_ASSERT_OFFSET(RIL_SimUpdatePbEntry, entryCount, 16);
RIL_ASSERT_OFFSET(RIL_SimUpdatePbEntry, entries, 20);

// ---- Carrier restrictions

// One carrier of a carrier lock; a null text is the empty text.
struct RIL_Carrier {
  const char* mcc;
  const char* mnc;
  int match_type;  // what match_data is compared with
  const char* match_data;
};
RIL_ASSERT_SIZE(RIL_Carrier, 16);
RIL_ASSERT_OFFSET(RIL_Carrier, mnc, 4);
RIL_ASSERT_OFFSET(RIL_Carrier, match_type, 8);
RIL_ASSERT_OFFSET(RIL_Carrier, match_data, 12);

struct RIL_CarrierRestrictions_V1_4 {
  int len_allowed_carriers;
  int len_excluded_carriers;
  RIL_Carrier* allowed_carriers;
  RIL_Carrier* excluded_carriers;
  bool allowedCarriersPrioritized;
  int multiSimPolicy;
};
RIL_ASSERT_SIZE(RIL_CarrierRestrictions_V1_4, 24);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions_V1_4, len_excluded_carriers, 4);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions_V1_4, allowed_carriers, 8);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions_V1_4, excluded_carriers, 12);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions_V1_4, allowedCarriersPrioritized, 16);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions_V1_4, multiSimPolicy, 20);

namespace android {
namespace hardware {
namespace radio {
namespace impl {
namespace sim {
namespace V2_1 {

// The HAL 1.4 form followed by the restriction status.
struct RIL_CarrierRestrictions : RIL_CarrierRestrictions_V1_4 {
  int carrierRestrictionStatus;
};
RIL_ASSERT_SIZE(RIL_CarrierRestrictions, 28);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions, carrierRestrictionStatus, 24);

}  // namespace V2_1

namespace V2_2 {

struct RIL_Plmn {
  std::string mcc;
  std::string mnc;
};
RIL_ASSERT_SIZE(RIL_Plmn, 24);

// A carrier described by everything that identifies it; absent members are
// empty optionals.
struct RIL_CarrierInfo {
  std::string mcc;
  std::string mnc;
  std::optional<std::string> spn;
  std::optional<std::string> gid1;
  std::optional<std::string> gid2;
  std::optional<std::string> imsiPrefix;
  std::optional<std::vector<RIL_Plmn>> ehplmn;  // equivalent home PLMNs
  std::optional<std::string> iccid;
  std::optional<std::string> impi;
};
RIL_ASSERT_SIZE(RIL_CarrierInfo, 136);
RIL_ASSERT_OFFSET(RIL_CarrierInfo, spn, 24);
RIL_ASSERT_OFFSET(RIL_CarrierInfo, ehplmn, 88);
RIL_ASSERT_OFFSET(RIL_CarrierInfo, iccid, 104);
RIL_ASSERT_OFFSET(RIL_CarrierInfo, impi, 120);

// The words around the lists are the caller's; they are carried unchanged.
struct RIL_CarrierRestrictions {
  int firstWord;
  int32_t secondWord;
  std::vector<RIL_CarrierInfo> allowedCarrierInfoList;
  std::vector<RIL_CarrierInfo> excludedCarrierInfoList;
  int lastWord;
};
RIL_ASSERT_SIZE(RIL_CarrierRestrictions, 36);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions, secondWord, 4);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions, allowedCarrierInfoList, 8);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions, excludedCarrierInfoList, 20);
RIL_ASSERT_OFFSET(RIL_CarrierRestrictions, lastWord, 32);

}  // namespace V2_2
}  // namespace sim
}  // namespace impl
}  // namespace radio
}  // namespace hardware
}  // namespace android

// ---- Slot mapping

// One logical slot of the HAL 2.0 mapping; the payload is an int count
// directly followed by the entries. Before HAL 2.0 it is one int (the
// physical slot id) per logical slot.
struct RIL_SlotPortMapping {
  int physicalSlotId;
  int portId;
};
RIL_ASSERT_SIZE(RIL_SlotPortMapping, 8);
RIL_ASSERT_OFFSET(RIL_SlotPortMapping, portId, 4);

// ---- IMSI encryption

// The carrier's public key; nothing in it is secret.
struct RIL_CarrierInfoForImsiEncryption {
  char* mcc;
  char* mnc;
  unsigned char* carrierKey;
  int carrierKeyLength;
  char* keyIdentifier;
  long long expirationTime;  // milliseconds since the epoch
};
RIL_ASSERT_SIZE(RIL_CarrierInfoForImsiEncryption, 32);
RIL_ASSERT_OFFSET(RIL_CarrierInfoForImsiEncryption, carrierKey, 8);
RIL_ASSERT_OFFSET(RIL_CarrierInfoForImsiEncryption, carrierKeyLength, 12);
RIL_ASSERT_OFFSET(RIL_CarrierInfoForImsiEncryption, keyIdentifier, 16);
RIL_ASSERT_OFFSET(RIL_CarrierInfoForImsiEncryption, expirationTime, 24);

// From HAL 1.6 the key type follows.
struct RIL_CarrierInfoForImsiEncryption_V1_6 : RIL_CarrierInfoForImsiEncryption {
  int keyType;
};
RIL_ASSERT_SIZE(RIL_CarrierInfoForImsiEncryption_V1_6, 40);
RIL_ASSERT_OFFSET(RIL_CarrierInfoForImsiEncryption_V1_6, keyType, 32);

// ---- Virtual SIM

// Payload of the virtual SIM operation request.
struct RIL_VsimOperationEvent {
  int transactionId;
  int eventId;
  int result;
  int dataLength;
  char* data;  // text, or null
};
RIL_ASSERT_SIZE(RIL_VsimOperationEvent, 20);
RIL_ASSERT_OFFSET(RIL_VsimOperationEvent, data, 16);

// Header of the extended form, directly followed by dataLength bytes.
struct RIL_VsimOperationEventExt {
  int transactionId;
  int eventId;
  int result;
  int dataLength;
};
RIL_ASSERT_SIZE(RIL_VsimOperationEventExt, 16);
