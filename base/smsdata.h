#pragma once

// GSM/UMTS short messages as the radio HAL hands them over: an SMSC address
// field (3GPP TS 24.011 8.2.5.1: length octet, type of address, BCD digits)
// and a TPDU (3GPP TS 23.040 9.2), both as hex text. These classes hold them
// as bytes and convert between text and bytes.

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
  int encode(char* data, unsigned int datalen) override;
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
