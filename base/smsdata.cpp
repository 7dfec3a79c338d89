#include "smsdata.h"

#include <algorithm>
#include <cstring>

#include "rillog.h"
#include "util.h"

namespace {

// Fields the daemon reads are public, so a length is clamped before it
// indexes the bytes it counts.
int ValidLength(int length, int max) { return std::min(std::max(length, 0), max); }

char* ReadPointer(const char* data, unsigned int index) {
  char* p;
  memcpy(&p, data + index * sizeof(char*), sizeof(p));
  return p;
}

}  // namespace

// ---- Pdu

Pdu::Pdu() : m_data(), m_nLength(0), m_pHex(nullptr) {}

Pdu::Pdu(char* raw, int len) : Pdu() {
  if (raw != nullptr && len >= 1 && len <= kMaxLength) {
    memcpy(m_data, raw, static_cast<size_t>(len));
    m_nLength = len;
  }
}

Pdu::Pdu(char* hexText) : Pdu() {
  if (hexText != nullptr) {
    m_nLength = ConvertToRaw(hexText, reinterpret_cast<char*>(m_data), kMaxLength);
  }
}

Pdu::Pdu(const Pdu& other) : Pdu() {
  memcpy(m_data, other.m_data, sizeof(m_data));
  m_nLength = other.m_nLength;
}

Pdu& Pdu::operator=(const Pdu& other) {
  if (this != &other) {
    memcpy(m_data, other.m_data, sizeof(m_data));
    m_nLength = other.m_nLength;
    delete[] m_pHex;
    m_pHex = nullptr;
  }
  return *this;
}

Pdu::~Pdu() { Clear(); }

void Pdu::Clear() {
  delete[] m_pHex;
  m_pHex = nullptr;
  memset(m_data, 0, sizeof(m_data));
  m_nLength = 0;
}

int Pdu::SetRawData(char* hexText) {
  Clear();
  if (hexText != nullptr) {
    m_nLength = ConvertToRaw(hexText, reinterpret_cast<char*>(m_data), kMaxLength);
  }
  return m_nLength;
}

char* Pdu::ToHexString() {
  if (m_pHex == nullptr) {
    int len = ValidLength(m_nLength, kMaxLength);
    if (len == 0) return nullptr;
    m_pHex = ConvertToHexString(reinterpret_cast<const char*>(m_data), len);
  }
  return m_pHex;
}

// ---- SmsCenter

SmsCenter::SmsCenter() : m_data(), m_nLength(0), m_nReserved(0), m_pHex(nullptr) {}

void SmsCenter::SetEmptyField() {
  memset(m_data, 0, sizeof(m_data));
  m_nLength = 1;
}

SmsCenter::SmsCenter(SmsCenter* other) : SmsCenter() {
  SetEmptyField();
  if (other != nullptr) {
    memcpy(m_data, other->m_data, sizeof(m_data));
    m_nLength = other->m_nLength;
  }
}

SmsCenter::SmsCenter(char* hexText) : SmsCenter() {
  SetEmptyField();
  if (hexText != nullptr && strlen(hexText) <= 2 * kMaxLength) {
    m_nLength = ConvertToRaw(hexText, reinterpret_cast<char*>(m_data), kMaxLength);
  }
}

SmsCenter::SmsCenter(char* raw, int len) : SmsCenter() {
  SetEmptyField();
  if (raw == nullptr || len < 1) return;
  if (len > kMaxLength) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "invalid SCA length.");
    return;
  }
  // The length octet is unsigned (TS 24.011 8.2.5.1); it may not claim more
  // bytes than the caller has.
  int n = static_cast<unsigned char>(raw[0]);
  if (len <= n) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "invalid SCA length.");
    n = len - 1;
  }
  memcpy(m_data, raw, static_cast<size_t>(n) + 1);
  m_nLength = n + 1;
}

SmsCenter::~SmsCenter() {
  delete[] m_pHex;
  m_pHex = nullptr;
}

char* SmsCenter::ToHexString() {
  if (m_pHex == nullptr) {
    int len = ValidLength(m_nLength, kMaxLength);
    if (len == 0) return nullptr;
    m_pHex = ConvertToHexString(reinterpret_cast<const char*>(m_data), len);
  }
  return m_pHex;
}

// ---- SmsMessage

SmsMessage::SmsMessage(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_pHex(nullptr), m_pPdu(nullptr), m_nReserved(65535) {}

SmsMessage::~SmsMessage() {
  delete[] m_pHex;
  m_pHex = nullptr;
  delete m_pPdu;
  m_pPdu = nullptr;
}

void SmsMessage::Init() {
  m_pHex = nullptr;
  m_pPdu = nullptr;
  m_nReserved = 65535;
}

// ---- GsmSmsMessage

GsmSmsMessage::GsmSmsMessage(int reqWord, void* token, ReqType type)
    : SmsMessage(reqWord, token, type), m_pSmsc(nullptr), m_nReserved0(-1), m_nReserved1(-1) {}

GsmSmsMessage::GsmSmsMessage(GsmSmsMessage* other) : GsmSmsMessage(-1, nullptr, REQ_TYPE_NONE) {
  if (other == nullptr) return;
  // The field's bytes and length as they are: rebuilding it from its length
  // octet would turn SMSC length 0 into the empty field "00".
  if (other->m_pSmsc != nullptr) m_pSmsc = new SmsCenter(other->m_pSmsc);
  if (other->m_pPdu != nullptr) {
    m_pPdu = new Pdu(reinterpret_cast<char*>(other->m_pPdu->m_data), other->m_pPdu->m_nLength);
  }
  m_nReserved = other->m_nReserved;
}

GsmSmsMessage::~GsmSmsMessage() {
  delete m_pSmsc;
  m_pSmsc = nullptr;
}

void GsmSmsMessage::Init() {
  SmsMessage::Init();
  m_pSmsc = nullptr;
  m_nReserved0 = -1;
  m_nReserved1 = -1;
}

int GsmSmsMessage::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != 2 * sizeof(char*)) return -1;
  // What an earlier encode built is ours to release before Init forgets it.
  delete[] m_pHex;
  delete m_pPdu;
  delete m_pSmsc;
  Init();
  m_pSmsc = new SmsCenter(ReadPointer(data, 0));
  m_pPdu = new Pdu(ReadPointer(data, 1));
  return 0;
}

unsigned char* GsmSmsMessage::GetRawByte() {
  // 12 bytes of SMSC field and 244 of TPDU fill it exactly.
  static unsigned char s_raw[SmsCenter::kMaxLength + Pdu::kMaxLength];
  memset(s_raw, 0, sizeof(s_raw));
  int offset = 0;
  if (m_pSmsc != nullptr) {
    offset = ValidLength(m_pSmsc->m_nLength, SmsCenter::kMaxLength);
    memcpy(s_raw, m_pSmsc->m_data, static_cast<size_t>(offset));
  }
  if (m_pPdu != nullptr) {
    int len = ValidLength(m_pPdu->m_nLength, Pdu::kMaxLength);
    memcpy(s_raw + offset, m_pPdu->m_data, static_cast<size_t>(len));
  }
  return s_raw;
}

int GsmSmsMessage::GetLength() const {
  return (m_pSmsc != nullptr ? m_pSmsc->m_nLength : 0) +
         (m_pPdu != nullptr ? m_pPdu->m_nLength : 0);
}

char* GsmSmsMessage::ToHexString() {
  if (m_pHex != nullptr) return m_pHex;
  if (m_pSmsc == nullptr || m_pPdu == nullptr) return nullptr;
  const char* smsc = m_pSmsc->ToHexString();
  const char* tpdu = m_pPdu->ToHexString();
  if (smsc == nullptr || tpdu == nullptr) return nullptr;
  size_t smscLen = strlen(smsc);
  size_t tpduLen = strlen(tpdu);
  if (smscLen > 2 * SmsCenter::kMaxLength || tpduLen > 2 * Pdu::kMaxLength) return nullptr;
  m_pHex = new char[smscLen + tpduLen + 1];
  memcpy(m_pHex, smsc, smscLen);
  memcpy(m_pHex + smscLen, tpdu, tpduLen + 1);
  return m_pHex;
}

// ---- SimSmsMessage

SimSmsMessage::SimSmsMessage(int reqWord, void* token, ReqType type)
    : GsmSmsMessage(reqWord, token, type), m_nStatus(-1), m_nReserved(-1) {}

int SimSmsMessage::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen < sizeof(RIL_SMS_WriteArgs)) return -1;
  RIL_SMS_WriteArgs args;
  memcpy(&args, data, sizeof(args));
  delete[] m_pHex;
  m_pHex = nullptr;
  delete m_pPdu;
  m_pPdu = new Pdu(args.pdu);
  delete m_pSmsc;
  m_pSmsc = new SmsCenter(args.smsc);
  m_nStatus = args.status;
  m_nReserved0 = 0;
  return 0;
}

// ---- SmsAcknowledge

SmsAcknowledge::SmsAcknowledge() : SmsAcknowledge(-1, -1) {}

SmsAcknowledge::SmsAcknowledge(int success, int cause)
    : RequestData(-1, nullptr, REQ_TYPE_NONE), m_nSuccess(success), m_nCause(cause) {}

SmsAcknowledge::SmsAcknowledge(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nSuccess(-1), m_nCause(-1) {}

int SmsAcknowledge::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != 2 * sizeof(int)) return -1;
  int values[2];
  memcpy(values, data, sizeof(values));
  m_nSuccess = values[0];
  m_nCause = values[1];
  return 0;
}

// ---- SmsAcknowledgePdu

SmsAcknowledgePdu::SmsAcknowledgePdu(int reqWord, void* token, ReqType type)
    : SmsAcknowledge(reqWord, token, type) {
  m_pPdu = nullptr;
}

int SmsAcknowledgePdu::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != 2 * sizeof(char*)) return -1;
  const char* flag = ReadPointer(data, 0);
  // Kept as the character code ('1' is 49, '0' is 48): the daemon compares it so.
  if (flag != nullptr) m_nSuccess = static_cast<unsigned char>(flag[0]);
  m_pPdu = new Pdu(ReadPointer(data, 1));
  return 0;
}

// ---- PduParser

PduParser::PduParser(Pdu* pdu) : m_pSmsc(nullptr), m_pTpdu(nullptr), m_nSmsClass(0) {
  int length = pdu != nullptr ? ValidLength(pdu->m_nLength, Pdu::kMaxLength) : 0;
  if (length == 0) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "PDU length is 0");
    return;
  }
  char* data = reinterpret_cast<char*>(pdu->m_data);
  // A length octet above 11 gives the empty field (and its error line).
  m_pSmsc = new SmsCenter(data, pdu->m_data[0] + 1);
  int smscLength = m_pSmsc->m_nLength;
  m_pTpdu = new Pdu(data + smscLength, length - smscLength);
  ParseTpdu();
}

PduParser::~PduParser() {
  delete m_pSmsc;
  m_pSmsc = nullptr;
  delete m_pTpdu;
  m_pTpdu = nullptr;
}

int PduParser::ParseTpdu() {
  m_nSmsClass = 0;
  if (m_pTpdu == nullptr) return m_nSmsClass;
  // SMS-DELIVER (TS 23.040 9.2.2.1): first octet, TP-OA (length in digits,
  // type of address, (digits+1)/2 bytes), TP-PID, then TP-DCS.
  const unsigned char* tpdu = m_pTpdu->m_data;
  int length = ValidLength(m_pTpdu->m_nLength, Pdu::kMaxLength);
  int dcsIndex = length >= 2 ? 4 + (tpdu[1] + 1) / 2 : length;
  // A TPDU too short to reach its coding scheme has no class.
  if (dcsIndex >= length || (tpdu[dcsIndex] & 0x10) == 0) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_VERBOSE, "SMS Class: No Class");
    return m_nSmsClass;
  }
  // Only bit 4 (class meaningful) is looked at, whatever the coding group.
  m_nSmsClass = tpdu[dcsIndex] & 3;
  RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_VERBOSE, "SMS Class: %d", m_nSmsClass);
  return m_nSmsClass;
}

char* PduParser::GetSmsc() { return m_pSmsc != nullptr ? m_pSmsc->ToHexString() : nullptr; }

char* PduParser::GetTpdu() { return m_pTpdu != nullptr ? m_pTpdu->ToHexString() : nullptr; }
