#include "smsdata.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "internal/copy.h"
#include "rillog.h"
#include "util.h"

namespace {

// Fields the daemon reads are public, so a length is clamped before it
// indexes the bytes it counts.
int ValidLength(int length, int max) { return std::min(std::max(length, 0), max); }

// The index counts pointers, not bytes, and the caller has already checked that the payload holds
// that many. Copying through memcpy avoids assuming that data is aligned for a pointer. The result
// still refers to the caller's memory and may be null.
char* ReadPointer(const char* data, unsigned int index) {
  char* p;
  memcpy(&p, data + index * sizeof(char*), sizeof(p));
  return p;
}

// A TPDU of its own with the same bytes (null stays null); false when
// memory ran out.
bool CopyPdu(const Pdu* from, Pdu** to) {
  *to = from != nullptr ? new (std::nothrow) Pdu(*from) : nullptr;
  return from == nullptr || *to != nullptr;
}

// What a GSM message holds, into a new message of the same header: the
// combined text, the TPDU, the SMSC field and the daemon's fields. False,
// with what was copied left for the copy's destructor, when memory ran out.
bool CopyGsmMessage(const GsmSmsMessage& from, GsmSmsMessage* to) {
  to->m_nReserved = from.m_nReserved;
  to->m_nReserved0 = from.m_nReserved0;
  to->m_nReserved1 = from.m_nReserved1;
  if (from.m_pHex != nullptr) {
    to->m_pHex = ril::CopyText(from.m_pHex);
    if (to->m_pHex == nullptr) return false;
  }
  if (!CopyPdu(from.m_pPdu, &to->m_pPdu)) return false;
  if (from.m_pSmsc != nullptr) {
    // The field's bytes and length as they are, as the copy constructor takes them.
    to->m_pSmsc = new (std::nothrow) SmsCenter(from.m_pSmsc);
    if (to->m_pSmsc == nullptr) return false;
    to->m_pSmsc->m_nReserved = from.m_pSmsc->m_nReserved;
  }
  return true;
}

// The copy when it could be had whole, else null.
template <typename T>
RequestData* WholeOrNone(T* copy, bool whole) {
  if (whole) return copy;
  delete copy;
  return nullptr;
}

// What tells the GSM and CDMA twins apart: the entry type and the texts.
struct GsmBroadcast {
  using Entry = RIL_GSM_BroadcastSmsConfigInfo;
  // Only names the request in the log line that reports a null entry.
  static const char* Tag() { return "BroadcastSmsConfigsRequestData"; }
  static void LogFailure() {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "Fail to create BroadcastSmsConfigs Class!!!");
  }
  static void LogLimit(int count) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING,
             "Number of BCST(%d) is larger than MAX_BCST_INFO_NUM(%d).", count, MAX_BCST_INFO_NUM);
  }
  // A compile-time constant, because EncodeConfigs uses it as an array size. It must stay within
  // 255, as the kept count is stored in an unsigned char.
  static const int kMax = MAX_BCST_INFO_NUM;
};

// The templates find these members by name, so both traits structs must offer the same set with
// the same signatures.
struct CdmaBroadcast {
  using Entry = RIL_CDMA_BroadcastSmsConfigInfo;
  static const char* Tag() { return "CdmaBroadcastSmsConfigsRequestData"; }
  static void LogFailure() {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "Fail to create CCdmaBroadcastSmsConfigs Class!!!");
  }
  static void LogLimit(int count) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING,
             "Number of BCST(%d) is larger than MAX_CDMA_BCST_INFO_NUM(%d).", count,
             MAX_CDMA_BCST_INFO_NUM);
  }
  static const int kMax = MAX_CDMA_BCST_INFO_NUM;
};

template <typename Configs>
void ReleaseConfigs(Configs* configs) {
  ril::ReleaseArray(configs->m_pConfigs);
  ril::ReleaseArray(configs->m_ppConfigs);
  configs->m_nCount = 0;
}

// Copies min(count, kMax) entries and points the pointer array into the
// copy. `configs` is empty on entry, and stays so when the arrays cannot be
// had.
template <typename Kind, typename Configs>
void FillConfigs(Configs* configs, const typename Kind::Entry* entries, int count) {
  using Entry = typename Kind::Entry;
  if (entries == nullptr) {
    Kind::LogFailure();
    return;
  }
  if (count > Kind::kMax) {
    Kind::LogLimit(count);
    count = Kind::kMax;
  }
  configs->m_pConfigs = ril::CopyArray(entries, static_cast<size_t>(count));
  configs->m_ppConfigs = ril::NewArray<Entry*>(static_cast<size_t>(count));
  if (configs->m_pConfigs == nullptr || configs->m_ppConfigs == nullptr) {
    ReleaseConfigs(configs);
    Kind::LogFailure();
    return;
  }
  for (int i = 0; i < count; i++) {
    configs->m_ppConfigs[i] = &configs->m_pConfigs[i];
  }
  configs->m_nCount = static_cast<unsigned char>(count);
}

// Goes through FillConfigs rather than copying members, so that the copy gets its own two arrays.
// The source count is within the limit if FillConfigs set it, so copying normally logs no limit
// warning.
template <typename Kind, typename Configs>
void CopyConfigs(Configs* configs, const Configs& other) {
  if (other.m_nCount == 0 || other.m_pConfigs == nullptr) {
    Kind::LogFailure();
    return;
  }
  FillConfigs<Kind>(configs, other.m_pConfigs, other.m_nCount);
}

// The payload is datalen / 4 entry pointers, as many as the caller's buffer
// holds (up to 2^30). Every pointer is checked, only the entries kept are
// copied, and into a fixed array: nothing is sized from the count.
template <typename Kind, typename Configs>
int EncodeConfigs(const char* data, unsigned int datalen, Configs** held) {
  using Entry = typename Kind::Entry;
  if (data == nullptr || datalen == 0) return -1;
  size_t n = datalen / sizeof(Entry*);
  Entry kept[Kind::kMax] = {};
  for (size_t i = 0; i < n; i++) {
    Entry* entry;
    // The payload is an array of entry pointers: the pointer's size is meant.
    memcpy(&entry, data + i * sizeof(entry), sizeof(entry));  // NOLINT(bugprone-sizeof-expression)
    if (entry == nullptr) {
      RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "[%s] %s: entry %u of %u is null", Kind::Tag(),
               "encode", static_cast<unsigned int>(i), static_cast<unsigned int>(n));
      return -1;
    }
    if (i < static_cast<size_t>(Kind::kMax)) kept[i] = *entry;
  }
  // The constructor's count is an unsigned char: any larger request still
  // shows as above the limit, and it takes no more than the kMax kept.
  int count = static_cast<int>(std::min<size_t>(n, 255));
  Configs* built = new (std::nothrow) Configs(kept, static_cast<unsigned char>(count));
  if (built == nullptr || built->m_pConfigs == nullptr) {
    delete built;
    return -1;
  }
  delete *held;
  *held = built;
  return 0;
}

// SMS failure causes to radio errors, in ascending code order.
const std::pair<int, unsigned int> kCmsRilErrorCodes[] = {
    {0, SmsErrorCodeMapper::RIL_ERROR_SUCCESS},
    {1, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {8, SmsErrorCodeMapper::RIL_ERROR_ACCESS_BARRED},
    {10, SmsErrorCodeMapper::RIL_ERROR_ACCESS_BARRED},
    {11, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {21, SmsErrorCodeMapper::RIL_ERROR_NETWORK_REJECT},
    {22, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {27, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {28, SmsErrorCodeMapper::RIL_ERROR_NO_SUBSCRIPTION},
    {29, SmsErrorCodeMapper::RIL_ERROR_NETWORK_REJECT},
    {30, SmsErrorCodeMapper::RIL_ERROR_NO_SUBSCRIPTION},
    {38, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {41, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {42, SmsErrorCodeMapper::RIL_ERROR_SMS_SEND_FAIL_RETRY},
    {47, SmsErrorCodeMapper::RIL_ERROR_NO_RESOURCES},
    {50, SmsErrorCodeMapper::RIL_ERROR_NETWORK_NOT_READY},
    {69, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {81, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {95, SmsErrorCodeMapper::RIL_ERROR_INVALID_SMS_FORMAT},
    {96, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {97, SmsErrorCodeMapper::RIL_ERROR_INVALID_SMS_FORMAT},
    {98, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {99, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {111, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {127, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {128, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {129, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {130, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {143, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {144, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {145, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {159, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {160, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {161, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {175, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {176, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {192, SmsErrorCodeMapper::RIL_ERROR_NETWORK_REJECT},
    {193, SmsErrorCodeMapper::RIL_ERROR_NO_SUBSCRIPTION},
    {194, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {195, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {196, SmsErrorCodeMapper::RIL_ERROR_ACCESS_BARRED},
    {197, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {198, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {199, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {208, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {209, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {210, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {211, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {212, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {213, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {255, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {300, SmsErrorCodeMapper::RIL_ERROR_MODEM_ERR},
    {301, SmsErrorCodeMapper::RIL_ERROR_ACCESS_BARRED},
    {302, SmsErrorCodeMapper::RIL_ERROR_OPERATION_NOT_ALLOWED},
    {303, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {304, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {305, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {310, SmsErrorCodeMapper::RIL_ERROR_SIM_ABSENT},
    {311, SmsErrorCodeMapper::RIL_ERROR_INVALID_SIM_STATE},
    {312, SmsErrorCodeMapper::RIL_ERROR_INVALID_SIM_STATE},
    {313, SmsErrorCodeMapper::RIL_ERROR_SIM_ERR},
    {314, SmsErrorCodeMapper::RIL_ERROR_SIM_BUSY},
    {315, SmsErrorCodeMapper::RIL_ERROR_SIM_ERR},
    {316, SmsErrorCodeMapper::RIL_ERROR_INVALID_SIM_STATE},
    {317, SmsErrorCodeMapper::RIL_ERROR_SIM_PIN2},
    {318, SmsErrorCodeMapper::RIL_ERROR_SIM_PUK2},
    {320, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {321, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {322, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {330, SmsErrorCodeMapper::RIL_ERROR_INVALID_SMSC_ADDRESS},
    {331, SmsErrorCodeMapper::RIL_ERROR_NO_NETWORK_FOUND},
    {332, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {340, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
    {500, SmsErrorCodeMapper::RIL_ERROR_NETWORK_ERR},
};

}  // namespace

// ---- Pdu

Pdu::Pdu() : m_data(), m_nLength(0), m_pHex(nullptr) {}

// Delegating first zeroes the bytes and the length, so a rejected input leaves a valid empty
// object. A length over 244 is refused, not cut short.
Pdu::Pdu(char* raw, int len) : Pdu() {
  if (raw != nullptr && len >= 1 && len <= kMaxLength) {
    memcpy(m_data, raw, static_cast<size_t>(len));
    m_nLength = len;
  }
}

Pdu::Pdu(char* hexText) : Pdu() {
  if (hexText != nullptr) {
    // The capacity passed is in bytes, not characters: 244 bytes correspond to 488 hex digits.
    m_nLength = ConvertToRaw(hexText, reinterpret_cast<char*>(m_data), kMaxLength);
  }
}

// The cache pointer stays null from the delegated constructor. Sharing it would make both
// destructors free the same text.
Pdu::Pdu(const Pdu& other) : Pdu() {
  memcpy(m_data, other.m_data, sizeof(m_data));
  m_nLength = other.m_nLength;
}

Pdu& Pdu::operator=(const Pdu& other) {
  if (this != &other) {
    memcpy(m_data, other.m_data, sizeof(m_data));
    m_nLength = other.m_nLength;
    ril::ReleaseArray(m_pHex);
  }
  return *this;
}

Pdu::~Pdu() { Clear(); }

void Pdu::Clear() {
  ril::ReleaseArray(m_pHex);
  memset(m_data, 0, sizeof(m_data));
  m_nLength = 0;
}

// The text must not be this object's own ToHexString result, because Clear frees that before it
// would be read. A null text leaves the object empty and returns 0.
int Pdu::SetRawData(char* hexText) {
  Clear();
  if (hexText != nullptr) {
    m_nLength = ConvertToRaw(hexText, reinterpret_cast<char*>(m_data), kMaxLength);
  }
  return m_nLength;
}

// The returned text belongs to the object and lasts until the bytes are replaced or the object is
// destroyed. Writing to m_data or m_nLength directly does not refresh a text already cached.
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

// Length 1 counts the zero length octet itself, so this field is written as one byte. The default
// constructor differs: its length is 0, and it has no hex text.
void SmsCenter::SetEmptyField() {
  memset(m_data, 0, sizeof(m_data));
  m_nLength = 1;
}

SmsCenter::SmsCenter(SmsCenter* other) : SmsCenter() {
  SetEmptyField();
  if (other != nullptr) {
    memcpy(m_data, other->m_data, sizeof(m_data));
    // Overrides the 1 set above, so a source of length 0 gives a copy of length 0. The source's
    // cached text is not taken over.
    m_nLength = other->m_nLength;
  }
}

SmsCenter::SmsCenter(char* hexText) : SmsCenter() {
  SetEmptyField();
  // Twelve bytes make 24 hex digits. A longer text, like a null one, keeps the empty field of
  // length 1 set just before.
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
  // The octet counts the bytes after itself, so n + 1 bytes are needed. With len 5 and an octet of
  // 7, n becomes 4 and five bytes are copied; with len 8 and an octet of 3, four bytes are copied
  // and the rest ignored.
  if (len <= n) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "invalid SCA length.");
    n = len - 1;
  }
  memcpy(m_data, raw, static_cast<size_t>(n) + 1);
  m_nLength = n + 1;
}

SmsCenter::~SmsCenter() { ril::ReleaseArray(m_pHex); }

// Follows the same caching rule as Pdu::ToHexString. The empty field has length 1 and so yields
// text, while length 0 yields null.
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
  ril::ReleaseArray(m_pHex);
  delete m_pPdu;
  m_pPdu = nullptr;
}

// Overwrites the owning pointers without deleting them, so a caller must release what they hold
// first. It is not virtual: the version that runs depends on the static type.
void SmsMessage::Init() {
  m_pHex = nullptr;
  m_pPdu = nullptr;
  m_nReserved = 65535;
}

// ---- GsmSmsMessage

GsmSmsMessage::GsmSmsMessage(int reqWord, void* token, ReqType type)
    : SmsMessage(reqWord, token, type), m_pSmsc(nullptr), m_nReserved0(-1), m_nReserved1(-1) {}

// Delegating first sets every member, so a null source still gives a usable message with no parts.
// The hex cache stays null and is built from the new parts when asked for.
GsmSmsMessage::GsmSmsMessage(GsmSmsMessage* other) : GsmSmsMessage(-1, nullptr, REQ_TYPE_NONE) {
  if (other == nullptr) return;
  // The field's bytes and length as they are: rebuilding it from its length
  // octet would turn SMSC length 0 into the empty field "00".
  if (other->m_pSmsc != nullptr) m_pSmsc = new SmsCenter(other->m_pSmsc);
  if (other->m_pPdu != nullptr) {
    m_pPdu = new Pdu(reinterpret_cast<char*>(other->m_pPdu->m_data), other->m_pPdu->m_nLength);
  }
  // Only this reserved value is carried over; m_nReserved0 and m_nReserved1 keep their -1.
  m_nReserved = other->m_nReserved;
}

GsmSmsMessage::~GsmSmsMessage() {
  delete m_pSmsc;
  m_pSmsc = nullptr;
}

// Hides the base version and calls it, because the base knows nothing of the SMSC pointer. The
// same rule holds: free the parts before calling.
void GsmSmsMessage::Init() {
  SmsMessage::Init();
  m_pSmsc = nullptr;
  m_nReserved0 = -1;
  m_nReserved1 = -1;
}

// The size must match exactly two pointers, which is 8 bytes with 4-byte pointers. A refused
// payload leaves the parts of an earlier encode untouched.
int GsmSmsMessage::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != 2 * sizeof(char*)) return -1;
  // What an earlier encode built is ours to release before Init forgets it.
  delete[] m_pHex;
  delete m_pPdu;
  delete m_pSmsc;
  // Nulls the pointers just freed, so the destructor cannot free them again if building a new part
  // throws.
  Init();
  // A null SMSC pointer still builds an object, holding the empty field, so after a successful
  // encode both parts exist.
  m_pSmsc = new SmsCenter(ReadPointer(data, 0));
  m_pPdu = new Pdu(ReadPointer(data, 1));
  return 0;
}

RequestData* SmsAcknowledgePdu::Clone() const {
  SmsAcknowledgePdu* copy =
      new (std::nothrow) SmsAcknowledgePdu(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  copy->m_nSuccess = m_nSuccess;
  return WholeOrNone(copy, CopyPdu(m_pPdu, &copy->m_pPdu));
}

RequestData* GsmSmsMessage::Clone() const {
  GsmSmsMessage* copy = new (std::nothrow) GsmSmsMessage(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  return WholeOrNone(copy, CopyGsmMessage(*this, copy));
}

unsigned char* GsmSmsMessage::GetRawByte() {
  // 12 bytes of SMSC field and 244 of TPDU fill it exactly.
  static unsigned char s_raw[SmsCenter::kMaxLength + Pdu::kMaxLength];
  // The buffer is shared, so a shorter message would otherwise be followed by bytes of the
  // previous one.
  memset(s_raw, 0, sizeof(s_raw));
  int offset = 0;
  if (m_pSmsc != nullptr) {
    // The TPDU follows the SMSC bytes directly, not at a fixed position. An 8-byte SMSC and a
    // 20-byte TPDU fill bytes 0 to 27; without an SMSC the TPDU starts at 0.
    offset = ValidLength(m_pSmsc->m_nLength, SmsCenter::kMaxLength);
    memcpy(s_raw, m_pSmsc->m_data, static_cast<size_t>(offset));
  }
  if (m_pPdu != nullptr) {
    int len = ValidLength(m_pPdu->m_nLength, Pdu::kMaxLength);
    memcpy(s_raw + offset, m_pPdu->m_data, static_cast<size_t>(len));
  }
  return s_raw;
}

// Gives the number of meaningful bytes in the GetRawByte buffer, as long as the stored lengths are
// within their limits; they are added here unclamped.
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
  m_pHex = ril::NewArray<char>(smscLen + tpduLen + 1);
  if (m_pHex == nullptr) return nullptr;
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
  ril::ReleaseArray(m_pHex);
  delete m_pPdu;
  m_pPdu = new Pdu(args.pdu);
  delete m_pSmsc;
  m_pSmsc = new SmsCenter(args.smsc);
  m_nStatus = args.status;
  m_nReserved0 = 0;
  return 0;
}

RequestData* SimSmsMessage::Clone() const {
  SimSmsMessage* copy = new (std::nothrow) SimSmsMessage(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  copy->m_nStatus = m_nStatus;
  copy->m_nReserved = m_nReserved;
  return WholeOrNone(copy, CopyGsmMessage(*this, copy));
}

// ---- SmsAcknowledge

SmsAcknowledge::SmsAcknowledge() : SmsAcknowledge(-1, -1) {}

SmsAcknowledge::SmsAcknowledge(int success, int cause)
    : RequestData(-1, nullptr, REQ_TYPE_NONE), m_nSuccess(success), m_nCause(cause) {}

SmsAcknowledge::SmsAcknowledge(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nSuccess(-1), m_nCause(-1) {}

int SmsAcknowledge::encode(char* data, unsigned int datalen) {
  // The payload must be exactly two ints. Any other size returns -1 and leaves both values as they
  // were.
  if (data == nullptr || datalen != 2 * sizeof(int)) return -1;
  int values[2];
  memcpy(values, data, sizeof(values));
  m_nSuccess = values[0];
  m_nCause = values[1];
  return 0;
}

RequestData* SmsAcknowledge::Clone() const {
  SmsAcknowledge* copy = new (std::nothrow) SmsAcknowledge(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  copy->m_nSuccess = m_nSuccess;
  copy->m_nCause = m_nCause;
  return copy;
}

// ---- SmsAcknowledgePdu

SmsAcknowledgePdu::SmsAcknowledgePdu(int reqWord, void* token, ReqType type)
    : SmsAcknowledge(reqWord, token, type) {
  // The base constructor has put -1 into m_nCause, which shares storage with this pointer. Without
  // the reset the pointer would look set before any encode.
  m_pPdu = nullptr;
}

int SmsAcknowledgePdu::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != 2 * sizeof(char*)) return -1;
  const char* flag = ReadPointer(data, 0);
  // Kept as the character code ('1' is 49, '0' is 48): the daemon compares it so.
  if (flag != nullptr) m_nSuccess = static_cast<unsigned char>(flag[0]);
  // Replaces the union member as a pointer, so m_nCause has no meaning as a cause in this class. A
  // null text gives an empty Pdu, not a null pointer.
  m_pPdu = new Pdu(ReadPointer(data, 1));
  return 0;
}

// ---- PduParser

PduParser::PduParser(Pdu* pdu) : m_pSmsc(nullptr), m_pTpdu(nullptr), m_nSmsClass(0) {
  // With no bytes to split, both parts stay null; the getters then return null and the class stays
  // 0.
  int length = pdu != nullptr ? ValidLength(pdu->m_nLength, Pdu::kMaxLength) : 0;
  if (length == 0) {
    RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "PDU length is 0");
    return;
  }
  char* data = reinterpret_cast<char*>(pdu->m_data);
  // A length octet above 11 gives the empty field (and its error line).
  m_pSmsc = new SmsCenter(data, pdu->m_data[0] + 1);
  int smscLength = m_pSmsc->m_nLength;
  // The split uses the length the SMSC object really took. For a 30-byte PDU starting with 7, the
  // SMSC takes 8 bytes and the TPDU gets 22. If nothing remains, the length is 0 or negative and
  // the Pdu constructor makes an empty TPDU.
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
  // Eleven digits take (11 + 1) / 2 = 6 bytes at indexes 3 to 8, so TP-PID is at 9 and TP-DCS at 4
  // + 6 = 10. Below two bytes there is no digit count to read, and the index is set to length so
  // that the next check fails.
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

// The text is owned by the part inside the parser, so it must not be used after the parser is
// destroyed.
char* PduParser::GetSmsc() { return m_pSmsc != nullptr ? m_pSmsc->ToHexString() : nullptr; }

char* PduParser::GetTpdu() { return m_pTpdu != nullptr ? m_pTpdu->ToHexString() : nullptr; }

// ---- Cell broadcast configurations

BroadcastSmsConfigs::BroadcastSmsConfigs(RIL_GSM_BroadcastSmsConfigInfo* entries,
                                         unsigned char count)
    : m_nCount(0), m_pConfigs(nullptr), m_ppConfigs(nullptr) {
  FillConfigs<GsmBroadcast>(this, entries, count);
}

BroadcastSmsConfigs::BroadcastSmsConfigs(const BroadcastSmsConfigs& other)
    : m_nCount(0), m_pConfigs(nullptr), m_ppConfigs(nullptr) {
  CopyConfigs<GsmBroadcast>(this, other);
}

// The object owns both arrays whether they came from a constructor or a copy, and an empty object
// has null ones.
BroadcastSmsConfigs::~BroadcastSmsConfigs() { ReleaseConfigs(this); }

CCdmaBroadcastSmsConfigs::CCdmaBroadcastSmsConfigs(RIL_CDMA_BroadcastSmsConfigInfo* entries,
                                                   unsigned char count)
    : m_nCount(0), m_pConfigs(nullptr), m_ppConfigs(nullptr) {
  FillConfigs<CdmaBroadcast>(this, entries, count);
}

CCdmaBroadcastSmsConfigs::CCdmaBroadcastSmsConfigs(const CCdmaBroadcastSmsConfigs& other)
    : m_nCount(0), m_pConfigs(nullptr), m_ppConfigs(nullptr) {
  CopyConfigs<CdmaBroadcast>(this, other);
}

CCdmaBroadcastSmsConfigs::~CCdmaBroadcastSmsConfigs() { ReleaseConfigs(this); }

BroadcastSmsConfigsRequestData::BroadcastSmsConfigsRequestData(int reqWord, void* token,
                                                               ReqType type)
    : RequestData(reqWord, token, type), m_pConfigs(nullptr) {}

// Makes a deep copy, so the original and the clone can be encoded again or destroyed
// independently.
BroadcastSmsConfigsRequestData::BroadcastSmsConfigsRequestData(
    const BroadcastSmsConfigsRequestData& other)
    : RequestData(other),
      m_pConfigs(other.m_pConfigs != nullptr ? new BroadcastSmsConfigs(*other.m_pConfigs)
                                             : nullptr) {}

BroadcastSmsConfigsRequestData::~BroadcastSmsConfigsRequestData() {
  delete m_pConfigs;
  m_pConfigs = nullptr;
}

int BroadcastSmsConfigsRequestData::encode(char* data, unsigned int datalen) {
  return EncodeConfigs<GsmBroadcast>(data, datalen, &m_pConfigs);
}

RequestData* BroadcastSmsConfigsRequestData::Clone() const {
  return new (std::nothrow) BroadcastSmsConfigsRequestData(*this);
}

int BroadcastSmsConfigsRequestData::GetConfigsNumber() const {
  return m_pConfigs != nullptr ? m_pConfigs->m_nCount : 0;
}

// Points into the held copy, with GetConfigsNumber giving its bound. A later successful encode or
// the destructor frees it.
RIL_GSM_BroadcastSmsConfigInfo* BroadcastSmsConfigsRequestData::GetConfigsInfo() const {
  return m_pConfigs != nullptr ? m_pConfigs->m_pConfigs : nullptr;
}

CdmaBroadcastSmsConfigsRequestData::CdmaBroadcastSmsConfigsRequestData(int reqWord, void* token,
                                                                       ReqType type)
    : RequestData(reqWord, token, type), m_pConfigs(nullptr) {}

CdmaBroadcastSmsConfigsRequestData::CdmaBroadcastSmsConfigsRequestData(
    const CdmaBroadcastSmsConfigsRequestData& other)
    : RequestData(other),
      m_pConfigs(other.m_pConfigs != nullptr ? new CCdmaBroadcastSmsConfigs(*other.m_pConfigs)
                                             : nullptr) {}

CdmaBroadcastSmsConfigsRequestData::~CdmaBroadcastSmsConfigsRequestData() {
  delete m_pConfigs;
  m_pConfigs = nullptr;
}

// The template replaces m_pConfigs through its address, and only on success.
int CdmaBroadcastSmsConfigsRequestData::encode(char* data, unsigned int datalen) {
  return EncodeConfigs<CdmaBroadcast>(data, datalen, &m_pConfigs);
}

RequestData* CdmaBroadcastSmsConfigsRequestData::Clone() const {
  return new (std::nothrow) CdmaBroadcastSmsConfigsRequestData(*this);
}

int CdmaBroadcastSmsConfigsRequestData::GetConfigsNumber() const {
  return m_pConfigs != nullptr ? m_pConfigs->m_nCount : 0;
}

// Borrowed from the held object like its GSM counterpart, so it must be fetched again after each
// successful encode.
RIL_CDMA_BroadcastSmsConfigInfo* CdmaBroadcastSmsConfigsRequestData::GetConfigsInfo() const {
  return m_pConfigs != nullptr ? m_pConfigs->m_pConfigs : nullptr;
}

// ---- SMS error code mapping

const std::map<int, unsigned int> SmsErrorCodeMapper::sCmsRilErrorCodeTable(
    std::begin(kCmsRilErrorCodes), std::end(kCmsRilErrorCodes));

// Cause 28 gives 62, and 9, which is not in the table, gives 49. Since many listed causes also
// give 49, only the log line shows that a code was unknown.
unsigned int SmsErrorCodeMapper::getMappedRilErrorCode(int cmsErrorCode) {
  auto it = sCmsRilErrorCodeTable.find(cmsErrorCode);
  if (it != sCmsRilErrorCodeTable.end()) return it->second;
  RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "%s() No mapping info for cmsErrorCode(%d)",
           "getMappedRilErrorCode", cmsErrorCode);
  return RIL_ERROR_NETWORK_ERR;
}

int SmsErrorCodeMapper::getMappedCmsErrorCode(unsigned int rilErrorCode) {
  // Several causes share one radio error, such as 8 and 10 both giving 68, so a general reverse
  // lookup would have no single answer.
  return rilErrorCode == RIL_ERROR_SUCCESS ? 0 : -1;
}
