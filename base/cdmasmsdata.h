#pragma once

// CDMA short messages (3GPP2 C.S0015, IS-637). The modem speaks SMS
// transport layer messages (C.S0015 3.4); the radio interface carries the
// same message taken apart as RIL_CDMA_SMS_Message. CCdmaSmsMessage converts
// both ways; the bit streams read and write the bit-packed address fields;
// the request payloads wrap the structure for the send, write-to-R-UIM and
// acknowledge requests.
//
// Reading a received message from outside the daemon (a decoding tool):
//
//   CCdmaSmsMessage msg(bytes, len);  // reads no byte past len (nor past 348)
//   // Null for no bytes; all zero when ConstructRilCdmaSmsMsg() failed.
//   const RIL_CDMA_SMS_Message* s = msg.GetRilCdmaSmsMsg();
//   unsigned char n = 0;
//   const unsigned char* text =
//       CCdmaSmsMessage::FindSubparameter(*s, CDMA_SMS_SUBPARAM_USER_DATA, &n);
//   // text[0..n) lies inside s->aBearerData, or text is null.

#include <vector>

#include "requestdata.h"
#include "ril_layout.h"
#include "ril_sms.h"
#include "rilbase_export.h"

// The largest transport layer message the modem takes.
constexpr int MAX_CDMA_SMS_MSG_SIZE = 348;

// SMS transport layer message types (C.S0015 Table 3.4-1).
enum CdmaSmsTransportType : unsigned char {
  CDMA_SMS_POINT_TO_POINT = 0,
  CDMA_SMS_BROADCAST = 1,
  CDMA_SMS_ACKNOWLEDGE = 2,
};

// Transport layer parameter identifiers (C.S0015 Table 3.4.3-1).
enum CdmaSmsParameterId : unsigned char {
  CDMA_SMS_PARAM_TELESERVICE_ID = 0,
  CDMA_SMS_PARAM_SERVICE_CATEGORY = 1,
  CDMA_SMS_PARAM_ORIGINATING_ADDRESS = 2,
  CDMA_SMS_PARAM_ORIGINATING_SUBADDRESS = 3,
  CDMA_SMS_PARAM_DESTINATION_ADDRESS = 4,
  CDMA_SMS_PARAM_DESTINATION_SUBADDRESS = 5,
  CDMA_SMS_PARAM_BEARER_REPLY_OPTION = 6,
  CDMA_SMS_PARAM_CAUSE_CODES = 7,
  CDMA_SMS_PARAM_BEARER_DATA = 8,
};

// Bearer data subparameter identifiers (C.S0015 Table 4.5-1), the ones this
// library or its callers look for.
enum CdmaSmsSubparameterId : unsigned char {
  CDMA_SMS_SUBPARAM_MESSAGE_ID = 0x00,
  CDMA_SMS_SUBPARAM_USER_DATA = 0x01,
  CDMA_SMS_SUBPARAM_MC_TIME_STAMP = 0x03,
  CDMA_SMS_SUBPARAM_LANGUAGE_INDICATOR = 0x0D,
};

// Teleservice message types, the upper 4 bits of the message identifier's
// first byte (C.S0015 Table 4.5.1-1).
enum CdmaSmsMessageType : unsigned char {
  CDMA_SMS_MESSAGE_TYPE_DELIVER = 1,
  CDMA_SMS_MESSAGE_TYPE_SUBMIT = 2,
};

// Reads 1 to 8 bits at a time, most significant bit first, from a buffer
// it does not own.
class RILBASE_EXPORT CBitwiseInputStream {
 public:
  // A null buffer or a length of 0 gives a stream whose every read fails.
  CBitwiseInputStream(unsigned char* buf, unsigned char len);
  virtual ~CBitwiseInputStream();

  // The next `bits` bits as an unsigned value. 0, and the position kept,
  // when bits is above 8 or fewer than bits remain.
  unsigned char Read(unsigned char bits);
  unsigned short GetBitIndex() const { return m_nBitIndex; }

  unsigned char* m_pBuf;  // not owned
  unsigned short m_nBitIndex;
  unsigned short m_nBitLimit;  // 8 x the length given
};

RIL_ASSERT_SIZE(CBitwiseInputStream, 12);
RIL_ASSERT_OFFSET(CBitwiseInputStream, m_pBuf, 4);
RIL_ASSERT_OFFSET(CBitwiseInputStream, m_nBitIndex, 8);
RIL_ASSERT_OFFSET(CBitwiseInputStream, m_nBitLimit, 10);

// Appends 1 to 8 bits at a time, most significant bit first, OR-ed into a
// buffer the caller zero-fills and owns.
class RILBASE_EXPORT CBitwiseOutputStream {
 public:
  // A null buffer or a length of 0 gives a stream whose every write fails.
  CBitwiseOutputStream(unsigned char* buf, unsigned char len);
  virtual ~CBitwiseOutputStream();

  // Appends the low `bits` bits of value. Writes nothing and returns false
  // when bits is above 8 or the bits would pass the end.
  bool Write(unsigned char bits, unsigned char value);
  unsigned short GetBitIndex() const { return m_nBitIndex; }

  unsigned char* m_pBuf;  // not owned
  unsigned short m_nBitIndex;
  unsigned short m_nBitLimit;
};

RIL_ASSERT_SIZE(CBitwiseOutputStream, 12);
RIL_ASSERT_OFFSET(CBitwiseOutputStream, m_pBuf, 4);
RIL_ASSERT_OFFSET(CBitwiseOutputStream, m_nBitIndex, 8);
RIL_ASSERT_OFFSET(CBitwiseOutputStream, m_nBitLimit, 10);

// One CDMA short message in both forms. Converted once, at construction;
// either form may be missing when construction failed.
class RILBASE_EXPORT CCdmaSmsMessage {
 public:
  // From transport layer bytes: at most 348 are kept. A null pointer or a
  // length of 0 or less gives an empty object. The structure is kept even
  // when the message cannot be converted (it then stays zero).
  CCdmaSmsMessage(unsigned char* msg, short len);
  // From the structure (copied): the transport layer bytes are built, or
  // are missing when the message would not fit in 348 bytes.
  explicit CCdmaSmsMessage(RIL_CDMA_SMS_Message* msg);
  // Deep copy of both forms; empty when the source misses either.
  CCdmaSmsMessage(const CCdmaSmsMessage& other);
  CCdmaSmsMessage& operator=(const CCdmaSmsMessage&) = delete;
  virtual ~CCdmaSmsMessage();

  // Transport layer bytes -> structure. -1, with nothing changed, for a
  // message that is not point-to-point or broadcast; otherwise 0 with what
  // could be read (a truncated or malformed parameter ends the walk).
  int ConstructRilCdmaSmsMsg();
  // Structure -> transport layer bytes. -1, with nothing changed, when there
  // is no structure or the message would not fit in 348 bytes.
  int ConstructTransportLayerMsg();

  // The value of bearer data subparameter `id` and its length in *len, the
  // length cut to the bearer data that follows; null when absent.
  unsigned char* GetSubparameterDataFromBearerData(unsigned char id, unsigned char* len);
  // The same search over any structure's bearer data: a subparameter is an
  // id byte, a length byte and the value (C.S0015 4.5); the first one with
  // the id, followed by at least one byte, is taken. The result points into
  // msg.aBearerData and [result, result + *len) stays inside its valid bytes
  // (uBearerDataLen clamped to 0-255). *len is set only when found.
  static const unsigned char* FindSubparameter(const RIL_CDMA_SMS_Message& msg, unsigned char id,
                                               unsigned char* len);

  // One subparameter of the bearer data as it lies there.
  struct Subparameter {
    unsigned char id;
    unsigned char claimed;       // the length byte
    unsigned char length;        // bytes at value: the claim cut to what follows
    const unsigned char* value;  // into msg.aBearerData
  };
  // Every subparameter whose id and length bytes are there, in the order
  // they come (a decoder shows them all, duplicates and unknown ids
  // included); the walk ends after a value cut short.
  static std::vector<Subparameter> ListSubparameters(const RIL_CDMA_SMS_Message& msg);

  unsigned char* GetTransportLayerMsg() const { return m_pTLMsg; }
  unsigned short GetTransportLayerMsgLength() const { return m_nTLMsgLen; }
  RIL_CDMA_SMS_Message* GetRilCdmaSmsMsg() const { return m_pRilCdmaSmsMsg; }

  unsigned char* m_pTLMsg;  // owned (array new)
  unsigned short m_nTLMsgLen;
  RIL_CDMA_SMS_Message* m_pRilCdmaSmsMsg;  // owned, zero-filled before use
};

RIL_ASSERT_SIZE(CCdmaSmsMessage, 16);
RIL_ASSERT_OFFSET(CCdmaSmsMessage, m_pTLMsg, 4);
RIL_ASSERT_OFFSET(CCdmaSmsMessage, m_nTLMsgLen, 8);
RIL_ASSERT_OFFSET(CCdmaSmsMessage, m_pRilCdmaSmsMsg, 12);

// Payload of the send-CDMA-SMS request: a RIL_CDMA_SMS_Message.
class RILBASE_EXPORT CdmaSmsRequestData : public RequestData {
 public:
  CdmaSmsRequestData(int reqWord, void* token, ReqType type);
  CdmaSmsRequestData& operator=(const CdmaSmsRequestData&) = delete;
  ~CdmaSmsRequestData() override;

  // -1, keeping what was held, for a payload shorter than the structure or
  // a message that gives no transport layer bytes.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  // The transport layer bytes; null and 0 when there is no message.
  unsigned char* GetMessage() const;
  int GetMessageLength() const;

  CCdmaSmsMessage* m_pCdmaSmsMsg;  // owned

 protected:
  // Deep: the copy holds its own message.
  CdmaSmsRequestData(const CdmaSmsRequestData& other);
  // Builds the message from a structure the caller has checked the size of;
  // `tag` names the request in the log.
  int SetMessage(RIL_CDMA_SMS_Message* msg, const char* tag);
};

RIL_ASSERT_SIZE(CdmaSmsRequestData, 24);
RIL_ASSERT_OFFSET(CdmaSmsRequestData, m_pCdmaSmsMsg, 20);

// Payload of the write-CDMA-SMS-to-R-UIM request: RIL_CDMA_SMS_WriteArgs.
class RILBASE_EXPORT CdmaSmsWriteToRuimRequestData : public CdmaSmsRequestData {
 public:
  CdmaSmsWriteToRuimRequestData(int reqWord, void* token, ReqType type);
  CdmaSmsWriteToRuimRequestData& operator=(const CdmaSmsWriteToRuimRequestData&) = delete;

  // A status outside 0-3 is logged and kept as 0. -1, keeping what was
  // held, as for the send request.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  int GetStatus() const { return m_nStatus; }

  int m_nStatus;  // -1 until encoded

 protected:
  CdmaSmsWriteToRuimRequestData(const CdmaSmsWriteToRuimRequestData& other);
};

RIL_ASSERT_SIZE(CdmaSmsWriteToRuimRequestData, 28);
RIL_ASSERT_OFFSET(CdmaSmsWriteToRuimRequestData, m_nStatus, 24);

// Payload of the CDMA SMS acknowledgement: two bytes, the error class and
// the cause code (C.S0015 3.4.3.6), in that order.
class RILBASE_EXPORT CdmaSmsAckRequestData : public RequestData {
 public:
  static const unsigned int kPayloadSize = 2;

  CdmaSmsAckRequestData(int reqWord, void* token, ReqType type);

  // -1, keeping what was held, for fewer than two bytes.
  int encode(char* data, unsigned int datalen) override;
  RequestData* Clone() const override;

  unsigned char GetErrorClass() const { return m_nErrorClass; }
  unsigned char GetCauseCode() const { return m_nCauseCode; }

  unsigned char m_nErrorClass;  // 0 until encoded
  unsigned char m_nCauseCode;   // 0 until encoded
};

RIL_ASSERT_SIZE(CdmaSmsAckRequestData, 24);
RIL_ASSERT_OFFSET(CdmaSmsAckRequestData, m_nErrorClass, 20);
RIL_ASSERT_OFFSET(CdmaSmsAckRequestData, m_nCauseCode, 21);
