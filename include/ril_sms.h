#pragma once

// SMS structures exchanged with the daemon.

#include <cstddef>

#include "ril_layout.h"

// Payload of the write-SMS-to-SIM request.
typedef struct {
  int status;  // SIM storage status of the message, as the caller gives it
  char* pdu;   // TPDU as hex text
  char* smsc;  // SMSC address field as hex text; null for the default SMSC
} RIL_SMS_WriteArgs;

RIL_ASSERT_SIZE(RIL_SMS_WriteArgs, 12);
RIL_ASSERT_OFFSET(RIL_SMS_WriteArgs, status, 0);
RIL_ASSERT_OFFSET(RIL_SMS_WriteArgs, pdu, 4);
RIL_ASSERT_OFFSET(RIL_SMS_WriteArgs, smsc, 8);

// ---- CDMA SMS (3GPP2 C.S0015)
//
// These hold no pointer: their layout is the same on every build, so the
// sizes and offsets are checked everywhere, not only on 32-bit ARM.

constexpr int RIL_CDMA_SMS_ADDRESS_MAX = 36;
constexpr int RIL_CDMA_SMS_SUBADDRESS_MAX = 36;
constexpr int RIL_CDMA_SMS_BEARER_DATA_MAX = 255;

// Address digit mode (C.S0015 3.4.3.3 DIGIT_MODE).
enum RIL_CDMA_SMS_DigitMode : int {
  RIL_CDMA_SMS_DIGIT_MODE_4_BIT = 0,  // DTMF digits
  RIL_CDMA_SMS_DIGIT_MODE_8_BIT = 1,  // ASCII characters
};

// Address number mode (C.S0015 3.4.3.3 NUMBER_MODE).
enum RIL_CDMA_SMS_NumberMode : int {
  RIL_CDMA_SMS_NUMBER_MODE_NOT_DATA_NETWORK = 0,  // the number plan follows
  RIL_CDMA_SMS_NUMBER_MODE_DATA_NETWORK = 1,
};

// The enumerated fields are ints of the values above; the counts say how
// many of the bytes that follow them are digits.
typedef struct {
  int digit_mode;   // RIL_CDMA_SMS_DigitMode
  int number_mode;  // RIL_CDMA_SMS_NumberMode
  int number_type;  // 3 bits; only with 8-bit digits
  int number_plan;  // 4 bits; only with 8-bit digits and number mode 0
  unsigned char number_of_digits;
  unsigned char digits[RIL_CDMA_SMS_ADDRESS_MAX];  // one digit or character per byte
} RIL_CDMA_SMS_Address;

static_assert(sizeof(RIL_CDMA_SMS_Address) == 56, "sizeof(RIL_CDMA_SMS_Address) must be 56");
static_assert(offsetof(RIL_CDMA_SMS_Address, number_mode) == 4,
              "offsetof(RIL_CDMA_SMS_Address, number_mode) must be 4");
static_assert(offsetof(RIL_CDMA_SMS_Address, number_type) == 8,
              "offsetof(RIL_CDMA_SMS_Address, number_type) must be 8");
static_assert(offsetof(RIL_CDMA_SMS_Address, number_plan) == 12,
              "offsetof(RIL_CDMA_SMS_Address, number_plan) must be 12");
static_assert(offsetof(RIL_CDMA_SMS_Address, number_of_digits) == 16,
              "offsetof(RIL_CDMA_SMS_Address, number_of_digits) must be 16");
static_assert(offsetof(RIL_CDMA_SMS_Address, digits) == 17,
              "offsetof(RIL_CDMA_SMS_Address, digits) must be 17");

typedef struct {
  int subaddressType;  // 3 bits
  unsigned char odd;   // 1 bit
  unsigned char number_of_digits;
  unsigned char digits[RIL_CDMA_SMS_SUBADDRESS_MAX];
} RIL_CDMA_SMS_Subaddress;

static_assert(sizeof(RIL_CDMA_SMS_Subaddress) == 44, "sizeof(RIL_CDMA_SMS_Subaddress) must be 44");
static_assert(offsetof(RIL_CDMA_SMS_Subaddress, odd) == 4,
              "offsetof(RIL_CDMA_SMS_Subaddress, odd) must be 4");
static_assert(offsetof(RIL_CDMA_SMS_Subaddress, number_of_digits) == 5,
              "offsetof(RIL_CDMA_SMS_Subaddress, number_of_digits) must be 5");
static_assert(offsetof(RIL_CDMA_SMS_Subaddress, digits) == 6,
              "offsetof(RIL_CDMA_SMS_Subaddress, digits) must be 6");

// A CDMA short message as the radio interface carries it: the transport
// layer parameters taken apart, the bearer data left as its subparameters.
typedef struct {
  int uTeleserviceID;               // 16 bits
  unsigned char bIsServicePresent;  // 1 when a service category was present
  int uServicecategory;             // 16 bits
  RIL_CDMA_SMS_Address sAddress;
  RIL_CDMA_SMS_Subaddress sSubAddress;
  int uBearerDataLen;  // 0-255 when valid; readers clamp it
  unsigned char aBearerData[RIL_CDMA_SMS_BEARER_DATA_MAX];
} RIL_CDMA_SMS_Message;

static_assert(sizeof(RIL_CDMA_SMS_Message) == 372, "sizeof(RIL_CDMA_SMS_Message) must be 372");
static_assert(offsetof(RIL_CDMA_SMS_Message, bIsServicePresent) == 4,
              "offsetof(RIL_CDMA_SMS_Message, bIsServicePresent) must be 4");
static_assert(offsetof(RIL_CDMA_SMS_Message, uServicecategory) == 8,
              "offsetof(RIL_CDMA_SMS_Message, uServicecategory) must be 8");
static_assert(offsetof(RIL_CDMA_SMS_Message, sAddress) == 12,
              "offsetof(RIL_CDMA_SMS_Message, sAddress) must be 12");
static_assert(offsetof(RIL_CDMA_SMS_Message, sAddress.digits) == 29,
              "offsetof(RIL_CDMA_SMS_Message, sAddress.digits) must be 29");
static_assert(offsetof(RIL_CDMA_SMS_Message, sSubAddress) == 68,
              "offsetof(RIL_CDMA_SMS_Message, sSubAddress) must be 68");
static_assert(offsetof(RIL_CDMA_SMS_Message, sSubAddress.number_of_digits) == 73,
              "offsetof(RIL_CDMA_SMS_Message, sSubAddress.number_of_digits) must be 73");
static_assert(offsetof(RIL_CDMA_SMS_Message, sSubAddress.digits) == 74,
              "offsetof(RIL_CDMA_SMS_Message, sSubAddress.digits) must be 74");
static_assert(offsetof(RIL_CDMA_SMS_Message, uBearerDataLen) == 112,
              "offsetof(RIL_CDMA_SMS_Message, uBearerDataLen) must be 112");
static_assert(offsetof(RIL_CDMA_SMS_Message, aBearerData) == 116,
              "offsetof(RIL_CDMA_SMS_Message, aBearerData) must be 116");

// Payload of the write-CDMA-SMS-to-R-UIM request.
typedef struct {
  int status;  // 0-3: received unread, received read, stored unsent, stored sent
  RIL_CDMA_SMS_Message message;
} RIL_CDMA_SMS_WriteArgs;

static_assert(sizeof(RIL_CDMA_SMS_WriteArgs) == 376, "sizeof(RIL_CDMA_SMS_WriteArgs) must be 376");
static_assert(offsetof(RIL_CDMA_SMS_WriteArgs, message) == 4,
              "offsetof(RIL_CDMA_SMS_WriteArgs, message) must be 4");

// ---- Cell broadcast configuration entries (no pointers either)

constexpr int MAX_BCST_INFO_NUM = 50;
constexpr int MAX_CDMA_BCST_INFO_NUM = 50;

// A range of cell broadcast message identifiers and of data coding schemes
// (3GPP TS 23.041 9.4.1.2).
typedef struct {
  int fromServiceId;
  int toServiceId;
  int fromCodeScheme;
  int toCodeScheme;
  unsigned char selected;
} RIL_GSM_BroadcastSmsConfigInfo;

static_assert(sizeof(RIL_GSM_BroadcastSmsConfigInfo) == 20,
              "sizeof(RIL_GSM_BroadcastSmsConfigInfo) must be 20");
static_assert(offsetof(RIL_GSM_BroadcastSmsConfigInfo, toServiceId) == 4,
              "offsetof(RIL_GSM_BroadcastSmsConfigInfo, toServiceId) must be 4");
static_assert(offsetof(RIL_GSM_BroadcastSmsConfigInfo, fromCodeScheme) == 8,
              "offsetof(RIL_GSM_BroadcastSmsConfigInfo, fromCodeScheme) must be 8");
static_assert(offsetof(RIL_GSM_BroadcastSmsConfigInfo, toCodeScheme) == 12,
              "offsetof(RIL_GSM_BroadcastSmsConfigInfo, toCodeScheme) must be 12");
static_assert(offsetof(RIL_GSM_BroadcastSmsConfigInfo, selected) == 16,
              "offsetof(RIL_GSM_BroadcastSmsConfigInfo, selected) must be 16");

// A CDMA broadcast service category (3GPP2 C.R1001 9.3) and language.
typedef struct {
  int service_category;
  int language;
  unsigned char selected;
} RIL_CDMA_BroadcastSmsConfigInfo;

static_assert(sizeof(RIL_CDMA_BroadcastSmsConfigInfo) == 12,
              "sizeof(RIL_CDMA_BroadcastSmsConfigInfo) must be 12");
static_assert(offsetof(RIL_CDMA_BroadcastSmsConfigInfo, language) == 4,
              "offsetof(RIL_CDMA_BroadcastSmsConfigInfo, language) must be 4");
static_assert(offsetof(RIL_CDMA_BroadcastSmsConfigInfo, selected) == 8,
              "offsetof(RIL_CDMA_BroadcastSmsConfigInfo, selected) must be 8");
