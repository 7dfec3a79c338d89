#pragma once

// GSM/UMTS short messages as the radio HAL hands them over: an SMSC address
// field (3GPP TS 24.011 8.2.5.1: length octet, type of address, BCD digits)
// and a TPDU (3GPP TS 23.040 9.2), both as hex text. These classes hold them
// as bytes and convert between text and bytes. Beside them: the cell
// broadcast configurations of both radio families, and the mapping of SMS
// failure causes to radio errors.

#include <map>

#include "requestdata.h"
#include "ril_layout.h"
#include "ril_sms.h"
#include "rilbase_export.h"

// A TPDU of up to 244 bytes.
class RILBASE_EXPORT Pdu {
 public:
  static const int kMaxLength = 244;

  Pdu();
  // Copies len bytes when raw is not null and 1 <= len <= 244; else empty.
  Pdu(char* raw, int len);
  // Hex text of at most 488 characters, even and not empty; else empty.
  explicit Pdu(char* hexText);
  // Both copy the bytes, never the cached text.
  Pdu(const Pdu& other);
  Pdu& operator=(const Pdu& other);
  virtual ~Pdu();

  // Replaces the bytes by those of the hex text; returns the new length.
  int SetRawData(char* hexText);
  // Upper-case hex text of the valid bytes, cached; null when empty.
  char* ToHexString();

  unsigned char m_data[kMaxLength];  // unused bytes are 0
  int m_nLength;                     // 0-244
  char* m_pHex;                      // owned cache, null until asked for

 private:
  void Clear();
};

RIL_ASSERT_SIZE(Pdu, 256);
RIL_ASSERT_OFFSET(Pdu, m_data, 4);
RIL_ASSERT_OFFSET(Pdu, m_nLength, 248);
RIL_ASSERT_OFFSET(Pdu, m_pHex, 252);

// An SMSC address field of up to 12 bytes, length octet included. Length 1
// with m_data[0] = 0 is the empty field: the message names no SMSC.
class RILBASE_EXPORT SmsCenter {
 public:
  static const int kMaxLength = 12;

  SmsCenter();
  // The empty field, or a copy of other's bytes and length.
  explicit SmsCenter(SmsCenter* other);
  // The empty field; replaced by the bytes of a text of at most 24 hex
  // characters (length 0 when that text is empty or odd).
  explicit SmsCenter(char* hexText);
  // A field from len bytes the caller has: at most 12, and no more than the
  // length octet claims. Anything else gives the empty field.
  SmsCenter(char* raw, int len);
  virtual ~SmsCenter();

  SmsCenter(const SmsCenter&) = delete;
  SmsCenter& operator=(const SmsCenter&) = delete;

  char* ToHexString();
  // True when the message carries no SMSC of its own (length below 2).
  bool UseRilSmsc() const { return m_nLength < 2; }

  unsigned char m_data[kMaxLength];
  int m_nLength;    // valid bytes, length octet included
  int m_nReserved;  // 0; for the daemon
  char* m_pHex;     // owned cache

 private:
  void SetEmptyField();
};

RIL_ASSERT_SIZE(SmsCenter, 28);
RIL_ASSERT_OFFSET(SmsCenter, m_data, 4);
RIL_ASSERT_OFFSET(SmsCenter, m_nLength, 16);
RIL_ASSERT_OFFSET(SmsCenter, m_nReserved, 20);
RIL_ASSERT_OFFSET(SmsCenter, m_pHex, 24);

// Common base of the message payloads.
class RILBASE_EXPORT SmsMessage : public RequestData {
 public:
  SmsMessage(int reqWord, void* token, ReqType type);
  ~SmsMessage() override;

  SmsMessage(const SmsMessage&) = delete;
  SmsMessage& operator=(const SmsMessage&) = delete;

  // Back to the initial values; releases nothing.
  void Init();

  char* m_pHex;     // owned cache: SMSC field then TPDU as hex text
  Pdu* m_pPdu;      // owned
  int m_nReserved;  // 65535; for the daemon
};

RIL_ASSERT_SIZE(SmsMessage, 32);
RIL_ASSERT_OFFSET(SmsMessage, m_pHex, 20);
RIL_ASSERT_OFFSET(SmsMessage, m_pPdu, 24);
RIL_ASSERT_OFFSET(SmsMessage, m_nReserved, 28);

// Payload of the send-SMS request: {SMSC hex text or null, TPDU hex text}.
class RILBASE_EXPORT GsmSmsMessage : public SmsMessage {
 public:
  GsmSmsMessage(int reqWord, void* token, ReqType type);
  // A request object (word -1, no token) with new copies of other's SMSC and
  // TPDU, each when present.
  explicit GsmSmsMessage(GsmSmsMessage* other);
  ~GsmSmsMessage() override;

  GsmSmsMessage(const GsmSmsMessage&) = delete;
  GsmSmsMessage& operator=(const GsmSmsMessage&) = delete;

  void Init();
  int encode(char* data, unsigned int datalen) override;
  // A request of the same header holding copies of its own of the SMSC
  // field, the TPDU, the cached text and the daemon's fields; null when
  // memory runs out.
  RequestData* Clone() const override;

  // SMSC field then TPDU in one static 256-byte buffer shared by every
  // object and thread: valid until the next call, callers serialise.
  unsigned char* GetRawByte();
  int GetLength() const;
  // SMSC hex text directly followed by TPDU hex text, cached; null when
  // either part is missing or empty.
  char* ToHexString();

  SmsCenter* m_pSmsc;  // owned
  int m_nReserved0;    // -1; for the daemon
  int m_nReserved1;    // -1; for the daemon
};

RIL_ASSERT_SIZE(GsmSmsMessage, 44);
RIL_ASSERT_OFFSET(GsmSmsMessage, m_pSmsc, 32);
RIL_ASSERT_OFFSET(GsmSmsMessage, m_nReserved0, 36);
RIL_ASSERT_OFFSET(GsmSmsMessage, m_nReserved1, 40);

// Payload of the write-SMS-to-SIM request: RIL_SMS_WriteArgs.
class RILBASE_EXPORT SimSmsMessage : public GsmSmsMessage {
 public:
  SimSmsMessage(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  // As the GSM message's, with the status and the daemon's field.
  RequestData* Clone() const override;

  int m_nStatus;    // -1 until encoded
  int m_nReserved;  // -1; for the daemon
};

RIL_ASSERT_SIZE(SimSmsMessage, 52);
RIL_ASSERT_OFFSET(SimSmsMessage, m_nStatus, 44);
RIL_ASSERT_OFFSET(SimSmsMessage, m_nReserved, 48);

// Payload of the SMS acknowledgement: int[2] {success flag, failure cause}.
class RILBASE_EXPORT SmsAcknowledge : public RequestData {
 public:
  SmsAcknowledge();
  SmsAcknowledge(int success, int cause);
  SmsAcknowledge(int reqWord, void* token, ReqType type);
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int m_nSuccess;
  // The acknowledgement with a PDU keeps its Pdu* in the cause's place.
  union {
    int m_nCause;
    Pdu* m_pPdu;
  };
};

RIL_ASSERT_SIZE(SmsAcknowledge, 28);
RIL_ASSERT_OFFSET(SmsAcknowledge, m_nSuccess, 20);
RIL_ASSERT_OFFSET(SmsAcknowledge, m_nCause, 24);

// Payload of the acknowledgement with a PDU: {success flag text ("1" or
// "0"), acknowledgement TPDU hex text}. The success flag is stored as the
// character code of the flag text (49 or 48). The Pdu it builds belongs to
// whoever takes it from the object; the object never releases it.
class RILBASE_EXPORT SmsAcknowledgePdu : public SmsAcknowledge {
 public:
  SmsAcknowledgePdu(int reqWord, void* token, ReqType type);
  // Two objects naming one Pdu would each hand it to a taker.
  SmsAcknowledgePdu(const SmsAcknowledgePdu&) = delete;
  SmsAcknowledgePdu& operator=(const SmsAcknowledgePdu&) = delete;

  int encode(char* data, unsigned int datalen) override;
  // The flag and a Pdu of the clone's own, which belongs to whoever takes
  // it from the clone as the source's does; null when memory runs out.
  RequestData* Clone() const override;
};

RIL_ASSERT_SIZE(SmsAcknowledgePdu, 28);
RIL_ASSERT_OFFSET(SmsAcknowledgePdu, m_pPdu, 24);

// Splits a received PDU (SMSC field, then an SMS-DELIVER TPDU) and reads the
// message class from its data coding scheme.
class RILBASE_EXPORT PduParser {
 public:
  explicit PduParser(Pdu* pdu);
  ~PduParser();

  PduParser(const PduParser&) = delete;
  PduParser& operator=(const PduParser&) = delete;

  // Reads the class again from the held TPDU; returns it.
  int ParseTpdu();
  // Hex texts of the parts, cached in them; null when missing or empty.
  char* GetSmsc();
  char* GetTpdu();
  int GetSmsClass() const { return m_nSmsClass; }

  SmsCenter* m_pSmsc;  // owned
  Pdu* m_pTpdu;        // owned
  int m_nSmsClass;     // 0-3
};

RIL_ASSERT_SIZE(PduParser, 12);
RIL_ASSERT_OFFSET(PduParser, m_pSmsc, 0);
RIL_ASSERT_OFFSET(PduParser, m_pTpdu, 4);
RIL_ASSERT_OFFSET(PduParser, m_nSmsClass, 8);

// ---- Cell broadcast configurations
//
// The set-broadcast-configuration requests carry an array of pointers to
// entries. These keep an owned, contiguous copy of at most 50 entries, and
// beside it the pointer form the radio interface uses for such lists.

class RILBASE_EXPORT BroadcastSmsConfigs {
 public:
  // Copies the first min(count, 50) entries; a count above 50 is logged.
  // Null entries give an empty object (count 0, no arrays).
  BroadcastSmsConfigs(RIL_GSM_BroadcastSmsConfigInfo* entries, unsigned char count);
  // Deep: the copy's pointers point into its own entries. Empty, with the
  // failure logged, when the source holds no entries.
  BroadcastSmsConfigs(const BroadcastSmsConfigs& other);
  BroadcastSmsConfigs& operator=(const BroadcastSmsConfigs&) = delete;
  virtual ~BroadcastSmsConfigs();

  unsigned char m_nCount;                        // 0-50
  RIL_GSM_BroadcastSmsConfigInfo* m_pConfigs;    // owned (array new)
  RIL_GSM_BroadcastSmsConfigInfo** m_ppConfigs;  // owned; [i] is &m_pConfigs[i]
};

RIL_ASSERT_SIZE(BroadcastSmsConfigs, 16);
RIL_ASSERT_OFFSET(BroadcastSmsConfigs, m_nCount, 4);
RIL_ASSERT_OFFSET(BroadcastSmsConfigs, m_pConfigs, 8);
RIL_ASSERT_OFFSET(BroadcastSmsConfigs, m_ppConfigs, 12);

// The CDMA twin of BroadcastSmsConfigs.
class RILBASE_EXPORT CCdmaBroadcastSmsConfigs {
 public:
  CCdmaBroadcastSmsConfigs(RIL_CDMA_BroadcastSmsConfigInfo* entries, unsigned char count);
  CCdmaBroadcastSmsConfigs(const CCdmaBroadcastSmsConfigs& other);
  CCdmaBroadcastSmsConfigs& operator=(const CCdmaBroadcastSmsConfigs&) = delete;
  virtual ~CCdmaBroadcastSmsConfigs();

  unsigned char m_nCount;
  RIL_CDMA_BroadcastSmsConfigInfo* m_pConfigs;
  RIL_CDMA_BroadcastSmsConfigInfo** m_ppConfigs;
};

RIL_ASSERT_SIZE(CCdmaBroadcastSmsConfigs, 16);
RIL_ASSERT_OFFSET(CCdmaBroadcastSmsConfigs, m_nCount, 4);
RIL_ASSERT_OFFSET(CCdmaBroadcastSmsConfigs, m_pConfigs, 8);
RIL_ASSERT_OFFSET(CCdmaBroadcastSmsConfigs, m_ppConfigs, 12);

// Payload of the GSM set-broadcast-configuration request: datalen / 4
// pointers to RIL_GSM_BroadcastSmsConfigInfo.
class RILBASE_EXPORT BroadcastSmsConfigsRequestData : public RequestData {
 public:
  BroadcastSmsConfigsRequestData(int reqWord, void* token, ReqType type);
  BroadcastSmsConfigsRequestData& operator=(const BroadcastSmsConfigsRequestData&) = delete;
  ~BroadcastSmsConfigsRequestData() override;

  // -1, keeping what was held, for no payload or a null entry pointer
  // anywhere in it. The first 50 entries are kept.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  // 0 and null until an encode succeeds.
  int GetConfigsNumber() const;
  RIL_GSM_BroadcastSmsConfigInfo* GetConfigsInfo() const;

  BroadcastSmsConfigs* m_pConfigs;  // owned

 protected:
  BroadcastSmsConfigsRequestData(const BroadcastSmsConfigsRequestData& other);
};

RIL_ASSERT_SIZE(BroadcastSmsConfigsRequestData, 24);
RIL_ASSERT_OFFSET(BroadcastSmsConfigsRequestData, m_pConfigs, 20);

// Payload of the CDMA set-broadcast-configuration request: datalen / 4
// pointers to RIL_CDMA_BroadcastSmsConfigInfo.
class RILBASE_EXPORT CdmaBroadcastSmsConfigsRequestData : public RequestData {
 public:
  CdmaBroadcastSmsConfigsRequestData(int reqWord, void* token, ReqType type);
  CdmaBroadcastSmsConfigsRequestData& operator=(const CdmaBroadcastSmsConfigsRequestData&) = delete;
  ~CdmaBroadcastSmsConfigsRequestData() override;

  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int GetConfigsNumber() const;
  RIL_CDMA_BroadcastSmsConfigInfo* GetConfigsInfo() const;

  CCdmaBroadcastSmsConfigs* m_pConfigs;  // owned

 protected:
  CdmaBroadcastSmsConfigsRequestData(const CdmaBroadcastSmsConfigsRequestData& other);
};

RIL_ASSERT_SIZE(CdmaBroadcastSmsConfigsRequestData, 24);
RIL_ASSERT_OFFSET(CdmaBroadcastSmsConfigsRequestData, m_pConfigs, 20);

// ---- SMS error code mapping

// CMS error codes of a failed SMS operation -- RP causes of 3GPP TS 24.011
// 8.2.5.4 (1-127), TP failure causes of TS 23.040 9.2.3.22 (128-255) and
// +CMS ERROR values of TS 27.005 3.2.5 (300-500) -- to the radio error
// numbers the framework expects. Static only; the table is built while the
// library loads and only read afterwards, so lookups need no lock.
class RILBASE_EXPORT SmsErrorCodeMapper {
 public:
  // The radio error numbers the table maps to.
  enum RilError : unsigned int {
    RIL_ERROR_SUCCESS = 0,
    RIL_ERROR_SIM_PIN2 = 4,
    RIL_ERROR_SIM_PUK2 = 5,
    RIL_ERROR_SMS_SEND_FAIL_RETRY = 10,
    RIL_ERROR_SIM_ABSENT = 11,
    RIL_ERROR_MODEM_ERR = 40,
    RIL_ERROR_NO_RESOURCES = 42,
    RIL_ERROR_SIM_ERR = 43,
    RIL_ERROR_INVALID_SIM_STATE = 45,
    RIL_ERROR_NETWORK_ERR = 49,
    RIL_ERROR_SIM_BUSY = 51,
    RIL_ERROR_NETWORK_REJECT = 53,
    RIL_ERROR_OPERATION_NOT_ALLOWED = 54,
    RIL_ERROR_INVALID_SMS_FORMAT = 56,
    RIL_ERROR_INVALID_SMSC_ADDRESS = 58,
    RIL_ERROR_NETWORK_NOT_READY = 60,
    RIL_ERROR_NO_SUBSCRIPTION = 62,
    RIL_ERROR_NO_NETWORK_FOUND = 63,
    RIL_ERROR_ACCESS_BARRED = 68,
  };

  SmsErrorCodeMapper() = delete;

  // The radio error for the code; 49 (network error), logged, for a code
  // the table does not hold.
  static unsigned int getMappedRilErrorCode(int cmsErrorCode);
  // Not tabulated this way: 0 for 0, -1 for anything else.
  static int getMappedCmsErrorCode(unsigned int rilErrorCode);

  // Const: a lookup can never insert.
  static const std::map<int, unsigned int> sCmsRilErrorCodeTable;
};
