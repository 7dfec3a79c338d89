#include "simdata.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "bytecursor.h"
#include "internal/copy.h"
#include "rillog.h"
#include "securelib.h"
#include "textutils.h"
#include "util.h"

using android::hardware::radio::impl::sim::V2_2::RIL_CarrierInfo;
namespace V2_1 = android::hardware::radio::impl::sim::V2_1;
namespace V2_2 = android::hardware::radio::impl::sim::V2_2;

namespace {

const char kSourceName[] = "base/simdata";

using ril::WipeSecret;

using ril::ByteCursor;

// Takes the structure when the payload holds all of it; logs the shortfall.
template <typename T>
bool ReadPayload(const char* tag, const char* data, unsigned int datalen, T* out) {
  ByteCursor cursor(data, datalen);
  // Bytes beyond sizeof(T) are no error here, unlike in SimOpenChannel and OemSimAuthRequest,
  // which insist on the exact size.
  if (cursor.Read(out)) return true;
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: payload of %u bytes, %u needed", tag, "encode",
           data != nullptr ? datalen : 0u, static_cast<unsigned int>(sizeof(T)));
  return false;
}

// A bool in caller bytes may hold any byte, and loading one that is neither
// 0 nor 1 is undefined: read the byte.
bool ReadBool(const bool* flag) {
  unsigned char raw;
  memcpy(&raw, flag, sizeof(raw));
  return raw != 0;
}

using ril::CopyToField;

// A caller's text into a fixed field; an empty text, like a null one,
// leaves the field as it was.
template <size_t N>
void CopyTextField(char (&field)[N], const char* text) {
  if (!TextUtils::IsEmpty(text)) CopyToField(field, text);
}

// Whether an empty caller text is kept as an owned empty text or not at all.
enum class EmptyText { kNone, kKept };

// A caller's text as an owned copy and its length. A null text gives no
// copy and length 0, and so does an empty one unless it is kept. False,
// with an error line, only when the copy cannot be had (its length does not
// fit an int, or memory has run out); the outputs are then untouched.
[[nodiscard]] bool TakeText(int category, const char* tag, const char* text, EmptyText empty,
                            char** copy, int* length) {
  const size_t n = text != nullptr ? strlen(text) : 0;
  char* taken = nullptr;
  if (text != nullptr && (n > 0 || empty == EmptyText::kKept)) {
    if (n < static_cast<size_t>(INT_MAX)) taken = ril::CopyTerminated(text, n);
    if (taken == nullptr) {
      RIL_LOGC(category, RIL_LOG_ERROR, "[%s] %s: no room for a text of %zu characters", tag,
               "encode", n);
      return false;
    }
  }
  *copy = taken;
  *length = static_cast<int>(n);
  return true;
}

// strtol's value as an int, saturated as a 32-bit long would be.
int ParseLong(const char* text) {
  // Parsing stops at the first character that is no digit: "12abc" gives 12 and "abc" gives 0.
  // Where long has 64 bits, "3000000000" is brought down to 2147483647 by the clamp.
  long v = strtol(text, nullptr, 10);
  return static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, v)));
}

// Handing a null pointer to %s is undefined, so log arguments that may be null pass through here.
const char* Printable(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

// ---- SimIoData

SimIoData::SimIoData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      m_nCommand(0),
      m_nFileId(0),
      m_szPath(),
      m_nP1(0),
      m_nP2(0),
      m_nP3(0),
      m_nDataLength(0),
      m_szData(),
      m_szPin2(),
      m_szAid(),
      m_pRawData(nullptr) {}

// The text fields are copied whole below; clearing them first would only
// write them twice.
SimIoData::SimIoData(const SimIoData& other)
    : RequestData(other),
      m_nCommand(other.m_nCommand),
      m_nFileId(other.m_nFileId),
      m_nP1(other.m_nP1),
      m_nP2(other.m_nP2),
      m_nP3(other.m_nP3),
      m_nDataLength(other.m_nDataLength),
      m_pRawData(nullptr) {
  memcpy(m_szPath, other.m_szPath, sizeof(m_szPath));
  memcpy(m_szData, other.m_szData, sizeof(m_szData));
  memcpy(m_szPin2, other.m_szPin2, sizeof(m_szPin2));
  memcpy(m_szAid, other.m_szAid, sizeof(m_szAid));
}

SimIoData& SimIoData::operator=(const SimIoData& other) {
  // Without this check, assigning an object to itself would free its own raw buffer further down.
  if (this == &other) return *this;
  RequestData::operator=(other);
  m_nCommand = other.m_nCommand;
  m_nFileId = other.m_nFileId;
  memcpy(m_szPath, other.m_szPath, sizeof(m_szPath));
  m_nP1 = other.m_nP1;
  m_nP2 = other.m_nP2;
  m_nP3 = other.m_nP3;
  m_nDataLength = other.m_nDataLength;
  memcpy(m_szData, other.m_szData, sizeof(m_szData));
  // The whole field, so nothing of the PIN2 held before survives.
  memcpy(m_szPin2, other.m_szPin2, sizeof(m_szPin2));
  memcpy(m_szAid, other.m_szAid, sizeof(m_szAid));
  // As in the copy constructor, raw data is dropped and not carried over.
  SetRawData(nullptr);
  return *this;
}

SimIoData::~SimIoData() {
  SetRawData(nullptr);
  // The last store to the object: the one an optimiser would drop.
  WipeSecret(m_szPin2, sizeof(m_szPin2));
}

// Replaces the numbers with those of the payload, but a null or empty text keeps what an earlier
// encode() stored in its field. A text longer than its field is cut. Returns 0, or -1 with nothing
// changed when the payload is too short.
int SimIoData::encode(char* data, unsigned int datalen) {
  RIL_SIM_IO_v6 in;
  if (!ReadPayload("SimIoData", data, datalen, &in)) return -1;
  m_nCommand = in.command;
  m_nFileId = in.fileid;
  // Which texts are null, never what the PIN2 is.
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE,
           "[%s,%s] is called, [path==NULL] %d, [data==NULL] %d, [PIN2 == NULL] %d", kSourceName,
           "encode", in.path == nullptr, in.data == nullptr, in.pin2 == nullptr);
  CopyTextField(m_szPath, in.path);
  CopyTextField(m_szData, in.data);
  CopyTextField(m_szPin2, in.pin2);
  CopyTextField(m_szAid, in.aidPtr);
  m_nP1 = in.p1;
  m_nP2 = in.p2;
  m_nP3 = in.p3;
  // Measured on the stored field and not on the caller's text: a cut text counts its cut length,
  // and a payload without data counts the text still held from before.
  m_nDataLength = static_cast<int>(strnlen(m_szData, sizeof(m_szData)));
  return 0;
}

// The copy is a separate heap object, which passes to the caller.
RequestData* SimIoData::Clone() const { return new SimIoData(*this); }

void SimIoData::SetRawData(char*) { ril::ReleaseArray(m_pRawData); }

// ---- SimAPDU

SimAPDU::SimAPDU(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      m_nSessionId(-1),
      m_nCla(-1),
      m_nInstruction(-1),
      m_nP1(-1),
      m_nP2(-1),
      m_nP3(-1),
      m_nDataLength(-1),
      m_pData(nullptr) {}

SimAPDU::SimAPDU(const SimAPDU& other)
    : RequestData(other),
      m_nSessionId(other.m_nSessionId),
      m_nCla(other.m_nCla),
      m_nInstruction(other.m_nInstruction),
      m_nP1(other.m_nP1),
      m_nP2(other.m_nP2),
      m_nP3(other.m_nP3),
      m_nDataLength(other.m_nDataLength),
      m_pData(ril::CopyText(other.m_pData)) {
  // Without memory for the data the copy holds none, and says so.
  if (m_pData == nullptr && other.m_pData != nullptr) m_nDataLength = 0;
}

SimAPDU& SimAPDU::operator=(const SimAPDU& other) {
  if (this == &other) return *this;
  SimAPDU copy(other);
  RequestData::operator=(other);
  m_nSessionId = other.m_nSessionId;
  m_nCla = other.m_nCla;
  m_nInstruction = other.m_nInstruction;
  m_nP1 = other.m_nP1;
  m_nP2 = other.m_nP2;
  m_nP3 = other.m_nP3;
  m_nDataLength = copy.m_nDataLength;
  std::swap(m_pData, copy.m_pData);
  return *this;
}

SimAPDU::~SimAPDU() { ril::ReleaseArray(m_pData); }

int SimAPDU::encode(char* data, unsigned int datalen) {
  RIL_SIM_APDU in;
  if (!ReadPayload("SimAPDU", data, datalen, &in)) return -1;
  char* copy = nullptr;
  int length = 0;
  if (!TakeText(RIL_LOG_CAT_SIM, "SimAPDU", in.data, EmptyText::kNone, &copy, &length)) return -1;
  ril::ReplaceArray(m_pData, copy);
  m_nSessionId = in.sessionid;
  m_nCla = in.cla;
  m_nInstruction = in.instruction;
  m_nP1 = in.p1;
  m_nP2 = in.p2;
  m_nP3 = in.p3;
  m_nDataLength = length;
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE,
           "SimAPDU::%s() Sessionid(%d), Cla(%d), Instruction(%d), P1(%d), P2(%d), P3(%d), "
           "DataLength(%d), Alloc size(%d)",
           "encode", m_nSessionId, m_nCla, m_nInstruction, m_nP1, m_nP2, m_nP3, m_nDataLength,
           m_nDataLength + 1);
  return 0;
}

RequestData* SimAPDU::Clone() const { return new (std::nothrow) SimAPDU(*this); }

// ---- SimOpenChannel

SimOpenChannel::SimOpenChannel(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_pAid(nullptr), m_nAidLength(0), m_nP2(0) {}

SimOpenChannel::SimOpenChannel(const SimOpenChannel& other)
    : RequestData(other),
      m_pAid(ril::CopyText(other.m_pAid)),
      m_nAidLength(other.m_nAidLength),
      m_nP2(other.m_nP2) {
  // Without memory for the AID the copy holds none, and says so.
  if (m_pAid == nullptr && other.m_pAid != nullptr) m_nAidLength = 0;
}

SimOpenChannel& SimOpenChannel::operator=(const SimOpenChannel& other) {
  if (this == &other) return *this;
  SimOpenChannel copy(other);
  RequestData::operator=(other);
  std::swap(m_pAid, copy.m_pAid);
  m_nAidLength = copy.m_nAidLength;
  m_nP2 = other.m_nP2;
  return *this;
}

SimOpenChannel::~SimOpenChannel() { ril::ReleaseArray(m_pAid); }

int SimOpenChannel::encode(char* data, unsigned int datalen) {
  RIL_OpenChannelParams in;
  if (data == nullptr || datalen != sizeof(in)) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: payload of %u bytes, %u needed",
             "SimOpenChannel", "encode", data != nullptr ? datalen : 0u,
             static_cast<unsigned int>(sizeof(in)));
    return -1;
  }
  memcpy(&in, data, sizeof(in));
  if (in.aidPtr != nullptr) {
    char* copy = nullptr;
    int length = 0;
    if (!TakeText(RIL_LOG_CAT_SIM, "SimOpenChannel", in.aidPtr, EmptyText::kNone, &copy, &length)) {
      return -1;
    }
    ril::ReplaceArray(m_pAid, copy);
    m_nAidLength = length;
  }
  m_nP2 = in.p2;
  return 0;
}

RequestData* SimOpenChannel::Clone() const { return new (std::nothrow) SimOpenChannel(*this); }

// ---- SimOpenChannelWithP2

SimOpenChannelWithP2::SimOpenChannelWithP2(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nP2(-1), m_nAidLength(-1), m_aid() {}

int SimOpenChannelWithP2::encode(char* data, unsigned int datalen) {
  RIL_OpenChannelParams in;
  if (!ReadPayload("SimOpenChannelWithP2", data, datalen, &in)) return -1;
  const size_t n = in.aidPtr != nullptr ? strlen(in.aidPtr) : 0;
  if (n > static_cast<size_t>(kMaxAidLength)) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR,
             "SimOpenChannelWithP2::%s() Error: AID length is incorrect, Length(%d) is over Max "
             "Size(%d)",
             "encode", static_cast<int>(std::min<size_t>(n, INT_MAX)), kMaxAidLength);
    return -1;
  }
  m_nP2 = in.p2;
  // The AID may be the field's own: moved in before the rest is cleared.
  if (n > 0) memmove(m_aid, in.aidPtr, n);
  memset(m_aid + n, 0, sizeof(m_aid) - n);
  m_nAidLength = static_cast<int>(n);
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "SimOpenChannelWithP2::%s() P2(%d)", "encode", m_nP2);
  return 0;
}

RequestData* SimOpenChannelWithP2::Clone() const { return new SimOpenChannelWithP2(*this); }

// ---- SessionInfo

SessionInfo::SessionInfo(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nSessionId(-1), m_nValue(0) {}

// Takes the session id and, from HAL 2.1 on, a value with it. The size must be exactly that of the
// structure chosen by mHalVer; a mismatch in either branch falls through to the error at the end,
// with nothing stored.
int SessionInfo::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "SessionInfo::encode: data is NULL");
    return -1;
  }
  // The form is the version's; a payload of the other form's size is wrong.
  if (mHalVer < HAL_VERSION_2_1) {
    RIL_SimSessionInfo in;
    if (datalen == sizeof(in)) {
      memcpy(&in, data, sizeof(in));
      // The older form carries no value, so m_nValue keeps what it held.
      m_nSessionId = in.sessionId;
      return 0;
    }
  } else {
    RIL_SimSessionInfo_V2_1 in;
    if (datalen == sizeof(in)) {
      memcpy(&in, data, sizeof(in));
      m_nSessionId = in.sessionId;
      m_nValue = in.value;
      return 0;
    }
  }
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "SessionInfo::encode: length is wrong (%d)",
           static_cast<int>(datalen));
  return -1;
}

RequestData* SessionInfo::Clone() const { return new SessionInfo(*this); }

// ---- IsimAuth

namespace {
// Both are counts of bytes. A decoded challenge must therefore hold at least 16 + 16 = 32 bytes,
// or 33 when an authentication type comes before them.
const int kRandLength = 16;
const int kAutnLength = 16;
}  // namespace

// The type stays -1 until ParseWithAuthType succeeds; Parse does not set it.
IsimAuth::IsimAuth() : m_nLength(0), m_pData(nullptr), m_nAuthType(-1) {}

IsimAuth::IsimAuth(const IsimAuth& other)
    : m_nLength(0), m_pData(nullptr), m_nAuthType(other.m_nAuthType) {
  if (other.m_pData != nullptr) {
    m_pData = ril::CopyTerminated<unsigned char>(other.m_pData,
                                                 static_cast<size_t>(std::max(other.m_nLength, 0)));
    if (m_pData != nullptr) m_nLength = other.m_nLength;
  }
}

IsimAuth& IsimAuth::operator=(const IsimAuth& other) {
  if (this != &other) {
    // The duplicate is made first and then swapped in, so a failed allocation leaves this object
    // alone. The old buffer goes with the local at the end of the block.
    IsimAuth copy(other);
    std::swap(m_nLength, copy.m_nLength);
    std::swap(m_pData, copy.m_pData);
    std::swap(m_nAuthType, copy.m_nAuthType);
  }
  return *this;
}

IsimAuth::~IsimAuth() { Erase(); }

void IsimAuth::Erase() {
  ril::ReleaseArray(m_pData);
  // A length beside no data would send a reader to a null pointer.
  m_nLength = 0;
}

// A null request becomes a null text, which ParseText answers with 0.
int IsimAuth::Parse(StringRequestData* request) {
  return ParseText("Parse", request != nullptr ? request->GetString() : nullptr, false);
}

// Expects one type byte in front of RAND in the decoded data.
int IsimAuth::ParseWithAuthType(const char* text) {
  return ParseText("ParseWithAuthType", text, true);
}

int IsimAuth::ParseText(const char* func, const char* text, bool withType) {
  if (text == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "IsimAuth::%s() pString is nullptr", func);
    return 0;
  }
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "IsimAuth::%s() Input:%s", func, text);
  PrintBufferDump("Input", reinterpret_cast<const unsigned char*>(text),
                  static_cast<int>(std::min<size_t>(strlen(text), INT_MAX)));

  unsigned char* decoded = nullptr;
  const int n = Base64_Decode(&decoded, text);
  // Base64_Decode may leave a buffer even when it decodes nothing.
  std::unique_ptr<unsigned char[]> release(decoded);
  if (n == 0) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "IsimAuth::%s() pString is not base64 format", func);
    return 0;
  }
  PrintBufferDump("Base64 Decoded", decoded, n);
  const int offset = withType ? 1 : 0;
  if (n < offset + kRandLength + kAutnLength) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE,
             "IsimAuth::%s() Decoding Data has invalid length (%d)", func, n);
    return 0;
  }
  unsigned char* prepared = ril::NewArray<unsigned char>(RIL_SIM_AUTH_DATA_LENGTH + 1);
  if (prepared == nullptr) return 0;
  // 3GPP TS 31.102 7.1.2.1: length of RAND, RAND, length of AUTN, AUTN.
  prepared[0] = kRandLength;
  memcpy(prepared + 1, decoded + offset, kRandLength);
  prepared[1 + kRandLength] = kAutnLength;
  memcpy(prepared + 2 + kRandLength, decoded + offset + kRandLength, kAutnLength);
  PrintBufferDump("RAND", prepared + 1, kRandLength);
  PrintBufferDump("AUTN", prepared + 2 + kRandLength, kAutnLength);

  if (withType) m_nAuthType = decoded[0];
  ril::ReplaceArray(m_pData, prepared);
  m_nLength = RIL_SIM_AUTH_DATA_LENGTH;
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "IsimAuth::%s() Length:%d", func, m_nLength);
  return 1;
}

// ---- SimAuthentication

SimAuthentication::SimAuthentication(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nAuthContext(0), m_pAuthData(nullptr), m_pAid(nullptr) {}

SimAuthentication::SimAuthentication(const SimAuthentication& other)
    : RequestData(other),
      m_nAuthContext(other.m_nAuthContext),
      m_pAuthData(ril::CopyText(other.m_pAuthData)),
      m_pAid(ril::CopyText(other.m_pAid)) {}

SimAuthentication& SimAuthentication::operator=(const SimAuthentication& other) {
  if (this != &other) {
    // The duplicate takes over the old texts in the swaps and frees them when it goes out of
    // scope. A throw while it is being built leaves this object unchanged.
    SimAuthentication copy(other);
    RequestData::operator=(other);
    m_nAuthContext = other.m_nAuthContext;
    std::swap(m_pAuthData, copy.m_pAuthData);
    std::swap(m_pAid, copy.m_pAid);
  }
  return *this;
}

SimAuthentication::~SimAuthentication() {
  ril::ReleaseArray(m_pAuthData);
  ril::ReleaseArray(m_pAid);
}

int SimAuthentication::encode(char* data, unsigned int datalen) {
  RIL_SimAuthentication in;
  if (!ReadPayload("SimAuthentication", data, datalen, &in)) return -1;
  // Both copies are made before anything held is let go.
  char* authData = nullptr;
  char* aid = nullptr;
  int length = 0;
  if (!TakeText(RIL_LOG_CAT_SIM, "SimAuthentication", in.authData, EmptyText::kNone, &authData,
                &length)) {
    return -1;
  }
  if (!TakeText(RIL_LOG_CAT_SIM, "SimAuthentication", in.aid, EmptyText::kNone, &aid, &length)) {
    delete[] authData;
    return -1;
  }
  m_nAuthContext = in.authContext;
  ril::ReplaceArray(m_pAuthData, authData);
  ril::ReplaceArray(m_pAid, aid);
  return 1;
}

RequestData* SimAuthentication::Clone() const {
  return new (std::nothrow) SimAuthentication(*this);
}

// ---- OemSimAuthRequest

OemSimAuthRequest::OemSimAuthRequest(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nType(0), m_nAuthLen(0), m_authData() {}

// Accepts only a structure of the exact size whose authLength is the fixed
// RIL_SIM_AUTH_DATA_LENGTH. Returns 0 when stored and -1 when refused.
int OemSimAuthRequest::encode(char* data, unsigned int datalen) {
  RIL_OemSimAuthRequest in;
  if (data == nullptr || datalen != sizeof(in)) {
    RIL_LOGC(RIL_LOG_CAT_OEM_SIM_AUTH, RIL_LOG_ERROR, "%s : Parameter is invalid.", "encode");
    return -1;
  }
  memcpy(&in, data, sizeof(in));
  // Checked before anything is stored: a refused payload changes nothing.
  if (in.authLength != RIL_SIM_AUTH_DATA_LENGTH) {
    RIL_LOGC(RIL_LOG_CAT_OEM_SIM_AUTH, RIL_LOG_ERROR, "%s : m_nAuthLen is invalid.", "encode");
    return -1;
  }
  m_nType = in.type;
  // The check above makes this equal to in.authLength.
  m_nAuthLen = RIL_SIM_AUTH_DATA_LENGTH;
  memcpy(m_authData, in.authData, sizeof(m_authData));
  return 0;
}

RequestData* OemSimAuthRequest::Clone() const { return new OemSimAuthRequest(*this); }

// ---- FacilityLock

FacilityLock::FacilityLock()
    : m_szFacility(), m_nLockState(0), m_szPassword(), m_nServiceClass(0), m_szAid() {}

// The whole field is wiped, so no password stays in the memory the object occupied.
FacilityLock::~FacilityLock() { WipeSecret(m_szPassword, sizeof(m_szPassword)); }

bool FacilityLock::Parse(StringsRequestData& request) {
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_INFO, "FacilityLock::%s() [<--", "Parse");
  const int count = request.GetStringCount();
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "FacilityLock::%s() String Count:%d", "Parse", count);
  if (count < 1) return false;

  // Nothing is stored until the strings are known to form a request.
  const char* facility = request.GetString(0);
  char shownFacility[sizeof(m_szFacility)];
  memcpy(shownFacility, m_szFacility, sizeof(shownFacility));
  CopyToField(shownFacility, facility);
  if (facility != nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "FacilityLock::%s() FAC:%s", "Parse", shownFacility);
  }

  const bool isSet = count == 5;
  if (!isSet && count != 4) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "FacilityLock::%s() return FALSE [-->", "Parse");
    return false;
  }
  const int first = isSet ? 2 : 1;  // the password's index
  const char* lockState = isSet ? request.GetString(1) : nullptr;
  const char* password = request.GetString(first);
  const char* serviceClass = request.GetString(first + 1);
  const char* aid = request.GetString(first + 2);

  const int newLockState = lockState != nullptr ? ParseLong(lockState) : m_nLockState;
  // The password is never among what is shown.
  if (isSet) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE,
             "FacilityLock::%s() [SET] LockState:%d, ServiceClass:%s, AID:%s", "Parse",
             newLockState, Printable(serviceClass), Printable(aid));
  } else {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "FacilityLock::%s() [GET] ServiceClass:%s, AID:%s",
             "Parse", Printable(serviceClass), Printable(aid));
  }

  CopyToField(m_szFacility, facility);
  m_nLockState = newLockState;
  CopyToField(m_szPassword, password);
  if (serviceClass != nullptr) m_nServiceClass = ParseLong(serviceClass);
  CopyToField(m_szAid, aid);
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "FacilityLock::%s() [-->", "Parse");
  return true;
}

// ---- SimUpdatePbEntry

namespace {

constexpr int kPbRoom = SimUpdatePbEntry::kMaxPackedLength;
constexpr int kPbHeader = SimUpdatePbEntry::kPackedHeaderLength;
// Each entry takes at least its header, so no more than this many can fit.
constexpr int kMaxPbEntries = kPbRoom / kPbHeader;

// Checks every entry against the room left before a byte is packed, and
// takes a copy of each into `entries`; the packed length into `length`.
bool CheckPbEntries(const RIL_SimUpdatePbEntry& in, RIL_SimPbEntry* entries, int* length) {
  if (in.entryCount < 0 || in.entries == nullptr) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: %d entries at %s", "SimUpdatePbEntry",
             "encode", in.entryCount, in.entries == nullptr ? "null" : "an array");
    return false;
  }
  int offset = 0;
  for (int i = 0; i < in.entryCount; i++) {
    RIL_SimPbEntry e;
    memcpy(&e, in.entries + i, sizeof(e));
    if (e.dataLength < 0 || (e.dataLength > 0 && e.data == nullptr)) {
      RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: entry %d has %d bytes at %s",
               "SimUpdatePbEntry", "encode", i, e.dataLength, e.data == nullptr ? "null" : "data");
      return false;
    }
    // 796 - offset may be negative: then not even an empty entry fits.
    if (i >= kMaxPbEntries || e.dataLength > kPbRoom - kPbHeader - offset) {
      RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "SimUpdatePbEntry::%s, pb data len is too big:%d",
               "encode", e.dataLength);
      return false;
    }
    entries[i] = e;
    offset += kPbHeader + e.dataLength;
  }
  *length = offset;
  return true;
}

// Packs checked entries into `out` (first code, length little-endian,
// second code, data) and clears the rest of it.
void PackPbEntries(const RIL_SimPbEntry* entries, int count, unsigned char* out, size_t size) {
  int offset = 0;
  for (int i = 0; i < count; i++) {
    const RIL_SimPbEntry& e = entries[i];
    out[offset] = static_cast<unsigned char>(e.firstCode);
    out[offset + 1] = static_cast<unsigned char>(e.dataLength);
    out[offset + 2] = static_cast<unsigned char>(e.dataLength >> 8);
    out[offset + 3] = static_cast<unsigned char>(e.secondCode);
    if (e.dataLength > 0) {
      memcpy(out + offset + kPbHeader, e.data, static_cast<size_t>(e.dataLength));
    }
    offset += kPbHeader + e.dataLength;
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE,
             "SimUpdatePbEntry::encode, offset:%d, current index:%d", offset, i);
  }
  memset(out + offset, 0, size - static_cast<size_t>(offset));
}

}  // namespace

SimUpdatePbEntry::SimUpdatePbEntry(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      m_nMode(-1),
      m_nType(-1),
      m_nRecordId(-1),
      m_nLength(0),
      m_data() {}

int SimUpdatePbEntry::encode(char* data, unsigned int datalen) {
  RIL_SimUpdatePbEntry in;
  if (!ReadPayload("SimUpdatePbEntry", data, datalen, &in)) return -1;
  if (in.mode == SIM_PB_MODE_RECORD) {
    m_nMode = in.mode;
    m_nType = in.type;
    m_nRecordId = in.recordId;
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE,
             "SimUpdatePbEntry::%s, mode=%d, type=%d, recordId=%d", "encode", m_nMode, m_nType,
             m_nRecordId);
    return 0;
  }
  if (in.mode == SIM_PB_MODE_DELETE_ALL) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "SimUpdatePbEntry::%s, all delete is not implemented",
             "encode");
    return -1;
  }
  if (in.entryCount == 0) {
    m_nMode = in.mode;
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "SimUpdatePbEntry::%s, mode=%d, Invalid pb_cnt:%d",
             "encode", in.mode, in.entryCount);
    return 0;
  }
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE,
           "SimUpdatePbEntry::%s, mode=%d, type=%d, recordId=%d, length=%d", "encode", in.mode,
           in.type, in.recordId, in.length);
  if (in.type != SIM_PB_TYPE_PACKED) {
    m_nMode = in.mode;
    m_nType = in.type;
    m_nRecordId = in.recordId;
    return 0;
  }

  RIL_SimPbEntry entries[kMaxPbEntries];
  int length = 0;
  if (!CheckPbEntries(in, entries, &length)) return -1;
  PackPbEntries(entries, in.entryCount, m_data, sizeof(m_data));
  m_nMode = in.mode;
  m_nType = in.type;
  m_nRecordId = in.recordId;
  m_nLength = length;
  return 0;
}

RequestData* SimUpdatePbEntry::Clone() const { return new SimUpdatePbEntry(*this); }

// ---- CarrierRestrictionsData

namespace {

// An owned array of the caller's carriers. No array (a count below 1 or a
// null pointer) is count 0; false only when the array cannot be had.
bool CopyCarriers(CarrierRestrictionsData& self, int count, RIL_Carrier* carriers,
                  std::unique_ptr<CarrierInfo[]>* out, int* outCount) {
  out->reset();
  *outCount = 0;
  if (count < 1 || carriers == nullptr) return true;
  std::unique_ptr<CarrierInfo[]> array(ril::NewArray<CarrierInfo>(static_cast<size_t>(count)));
  if (!array) return false;
  for (int i = 0; i < count; i++) {
    RIL_Carrier carrier;
    memcpy(&carrier, carriers + i, sizeof(carrier));
    if (self.copyCarrierInfo(&array[i], &carrier) != 0) return false;
  }
  *out = std::move(array);
  *outCount = count;
  return true;
}

CarrierInfo* CloneCarriers(const CarrierInfo* carriers, int count) {
  if (carriers == nullptr || count < 1) return nullptr;
  return ril::CopyArray(carriers, static_cast<size_t>(count));
}

}  // namespace

CarrierRestrictionsData::CarrierRestrictionsData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      m_nAllowedCount(0),
      m_nExcludedCount(0),
      m_pAllowedCarriers(nullptr),
      m_pExcludedCarriers(nullptr),
      m_bAllowedCarriersPrioritized(false),
      m_nMultiSimPolicy(0),
      m_nCarrierRestrictionStatus(0),
      m_nFirstWord(0),
      m_nSecondWord(0),
      m_nLastWord(0) {}

// Duplicates both carrier arrays and both lists. The counts start at 0 and are set only once an
// array stands beside them, so a count without an array is not carried into the copy.
CarrierRestrictionsData::CarrierRestrictionsData(const CarrierRestrictionsData& other)
    : RequestData(other),
      m_nAllowedCount(0),
      m_nExcludedCount(0),
      m_pAllowedCarriers(nullptr),
      m_pExcludedCarriers(nullptr),
      m_bAllowedCarriersPrioritized(other.m_bAllowedCarriersPrioritized),
      m_nMultiSimPolicy(other.m_nMultiSimPolicy),
      m_nCarrierRestrictionStatus(other.m_nCarrierRestrictionStatus),
      m_nFirstWord(other.m_nFirstWord),
      m_nSecondWord(other.m_nSecondWord),
      m_allowedCarrierInfo(other.m_allowedCarrierInfo),
      m_excludedCarrierInfo(other.m_excludedCarrierInfo),
      m_nLastWord(other.m_nLastWord) {
  // Held by a unique_ptr until the second array exists: if that allocation throws, the destructor
  // of this object does not run and a raw pointer would leak.
  std::unique_ptr<CarrierInfo[]> allowed(
      CloneCarriers(other.m_pAllowedCarriers, other.m_nAllowedCount));
  m_pExcludedCarriers = CloneCarriers(other.m_pExcludedCarriers, other.m_nExcludedCount);
  m_pAllowedCarriers = allowed.release();
  m_nAllowedCount = m_pAllowedCarriers != nullptr ? other.m_nAllowedCount : 0;
  m_nExcludedCount = m_pExcludedCarriers != nullptr ? other.m_nExcludedCount : 0;
}

CarrierRestrictionsData& CarrierRestrictionsData::operator=(const CarrierRestrictionsData& other) {
  if (this != &other) {
    // What may run out of memory in the copying of arrays and lists happens here. The swaps below
    // hand the old arrays and lists to the local, which frees them at the end of the block.
    CarrierRestrictionsData copy(other);
    RequestData::operator=(other);
    std::swap(m_nAllowedCount, copy.m_nAllowedCount);
    std::swap(m_nExcludedCount, copy.m_nExcludedCount);
    std::swap(m_pAllowedCarriers, copy.m_pAllowedCarriers);
    std::swap(m_pExcludedCarriers, copy.m_pExcludedCarriers);
    m_bAllowedCarriersPrioritized = copy.m_bAllowedCarriersPrioritized;
    m_nMultiSimPolicy = copy.m_nMultiSimPolicy;
    m_nCarrierRestrictionStatus = copy.m_nCarrierRestrictionStatus;
    m_nFirstWord = copy.m_nFirstWord;
    m_nSecondWord = copy.m_nSecondWord;
    m_allowedCarrierInfo.swap(copy.m_allowedCarrierInfo);
    m_excludedCarrierInfo.swap(copy.m_excludedCarrierInfo);
    m_nLastWord = copy.m_nLastWord;
  }
  return *this;
}

CarrierRestrictionsData::~CarrierRestrictionsData() {
  ril::ReleaseArray(m_pAllowedCarriers);
  ril::ReleaseArray(m_pExcludedCarriers);
}

// Picks the structure by size and HAL version together, the newest first, and passes it to the
// overload for its type. Sizes must match exactly; one that fits no form for the version gives -1.
int CarrierRestrictionsData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: no payload", "CarrierRestrictionsData",
             "encode");
    return -1;
  }
  // A payload of this size below HAL 2.2 fails here and is refused at the end, unless its size is
  // also that of an older form.
  if (datalen == sizeof(V2_2::RIL_CarrierRestrictions) && mHalVer >= HAL_VERSION_2_2) {
    // The 2.2 form holds vectors: it is the caller's object, taken in place.
    if (reinterpret_cast<uintptr_t>(data) % alignof(V2_2::RIL_CarrierRestrictions) != 0) {
      RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: no 2.2 structure at an unaligned address",
               "CarrierRestrictionsData", "encode");
      return -1;
    }
    // The pointer's type selects the overload. The caller's object is only read and stays the
    // caller's.
    return encode(reinterpret_cast<V2_2::RIL_CarrierRestrictions*>(data));
  }
  // This form can be copied bytewise, so it needs no alignment check as the 2.2 form does.
  if (datalen == sizeof(V2_1::RIL_CarrierRestrictions) && mHalVer >= HAL_VERSION_2_1) {
    V2_1::RIL_CarrierRestrictions in;
    memcpy(&in, data, sizeof(in));
    return encode(&in);
  }
  // The 2.1 size below HAL 2.1 starts with the 1.4 form. The 2.2 size below
  // HAL 2.2 does not: its vectors are no carrier arrays.
  if (datalen == sizeof(RIL_CarrierRestrictions_V1_4) ||
      datalen == sizeof(V2_1::RIL_CarrierRestrictions)) {
    RIL_CarrierRestrictions_V1_4 in;
    memcpy(&in, data, sizeof(in));
    return encode(&in);
  }
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "CarrierRestrictionsData:Length is wrong!! (%d)",
           static_cast<int>(datalen));
  return -1;
}

int CarrierRestrictionsData::encode(RIL_CarrierRestrictions_V1_4* restrictions) {
  if (restrictions == nullptr) return -1;
  std::unique_ptr<CarrierInfo[]> allowed;
  std::unique_ptr<CarrierInfo[]> excluded;
  int allowedCount = 0;
  int excludedCount = 0;
  bool copied = CopyCarriers(*this, restrictions->len_allowed_carriers,
                             restrictions->allowed_carriers, &allowed, &allowedCount) &&
                CopyCarriers(*this, restrictions->len_excluded_carriers,
                             restrictions->excluded_carriers, &excluded, &excludedCount);
  const bool prioritized = ReadBool(&restrictions->allowedCarriersPrioritized);
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "m_bAllowedCarriersPrioritized : %d", prioritized);
  if (!copied) {
    // Nothing held is let go: the object keeps its earlier restrictions.
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR,
             "CarrierRestrictionsData:RIL_carrier Memory allocation failed");
    return -1;
  }
  ril::ReplaceArray(m_pAllowedCarriers, allowed.release());
  m_nAllowedCount = allowedCount;
  ril::ReplaceArray(m_pExcludedCarriers, excluded.release());
  m_nExcludedCount = excludedCount;
  m_bAllowedCarriersPrioritized = prioritized;
  m_nMultiSimPolicy = restrictions->multiSimPolicy;
  return 0;
}

int CarrierRestrictionsData::encode(V2_1::RIL_CarrierRestrictions* r) {
  if (r == nullptr) return -1;
  // The cast picks the 1.4 overload for the shared part; without it the call would select this
  // same method and recurse without end.
  int rc = encode(static_cast<RIL_CarrierRestrictions_V1_4*>(r));
  if (rc != 0) return rc;
  // Stored only after the shared part has been accepted, so a status is not paired with refused
  // carriers.
  m_nCarrierRestrictionStatus = r->carrierRestrictionStatus;
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_VERBOSE, "m_nCarrierRestrictionStatus : %d",
           m_nCarrierRestrictionStatus);
  return 0;
}

int CarrierRestrictionsData::encode(V2_2::RIL_CarrierRestrictions* r) {
  if (r == nullptr) return -1;
  // Copied aside first, so that the lists change only once both copies are
  // made. The object's own lists as the source are copied like any other.
  std::vector<RIL_CarrierInfo> allowed(r->allowedCarrierInfoList);
  std::vector<RIL_CarrierInfo> excluded(r->excludedCarrierInfoList);
  m_allowedCarrierInfo.swap(allowed);
  m_excludedCarrierInfo.swap(excluded);
  m_nFirstWord = r->firstWord;
  m_nSecondWord = r->secondWord;
  m_nLastWord = r->lastWord;
  return 0;
}

int CarrierRestrictionsData::copyCarrierInfo(CarrierInfo* dst, RIL_Carrier* src) {
  if (dst == nullptr || src == nullptr) return -1;
  // A null text is the empty text. The texts may be dst's own: the record
  // is built aside, then stored.
  CarrierInfo taken;
  memset(&taken, 0, sizeof(taken));
  CopyToField(taken.mcc, src->mcc);
  CopyToField(taken.mnc, src->mnc);
  taken.matchType = src->match_type;
  CopyToField(taken.matchData, src->match_data);
  memcpy(dst, &taken, sizeof(taken));
  return 0;
}

RequestData* CarrierRestrictionsData::Clone() const {
  return new (std::nothrow) CarrierRestrictionsData(*this);
}

// ---- SlotPortMapping

SlotPortMapping::SlotPortMapping(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      m_nLogicalSlotCount(0),
      m_nMappingCount(0),
      m_physicalSlotIds(),
      m_portIds() {}

// Reads one of two layouts: below HAL 2.0 a bare row of slot ids, from 2.0 on a count followed by
// pairs of slot and port. Both are collected in local arrays first, so -1 leaves the mapping as it
// was.
int SlotPortMapping::encode(char* data, unsigned int datalen) {
  ByteCursor cursor(data, datalen);
  int slots[kMaxSlots] = {};
  if (mHalVer < HAL_VERSION_2_0) {
    // One physical slot id per logical slot, as many as the payload holds.
    const int count = static_cast<int>(std::min<size_t>(cursor.Left() / sizeof(int), kMaxSlots));
    // The count comes from the payload's size: with a 4-byte int, 8 bytes hold two ids. Bytes that
    // do not make up a whole int are ignored, and less than one int is an error.
    if (count == 0) {
      RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: payload of %u bytes", "SlotPortMapping",
               "encode", data != nullptr ? datalen : 0u);
      return -1;
    }
    for (int i = 0; i < count; i++) {
      if (!cursor.Read(&slots[i])) return -1;
    }
    // Only the logical slot count belongs to this form; the mapping count and the port ids keep
    // what they held.
    m_nLogicalSlotCount = count;
    memcpy(m_physicalSlotIds, slots, sizeof(m_physicalSlotIds));
    return 0;
  }

  int count = 0;
  // count starts at 0, so the log line has a defined value when even this first word is missing. A
  // count of 0 is valid and stores an empty mapping.
  if (!cursor.Read(&count) || count < 0) {
    RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: payload of %u bytes, count %d",
             "SlotPortMapping", "encode", data != nullptr ? datalen : 0u, count);
    return -1;
  }
  // Entries beyond kMaxSlots are dropped and not refused, and they need not be present in the
  // payload either.
  const int stored = std::min(count, static_cast<int>(kMaxSlots));
  int ports[kMaxSlots] = {};
  for (int i = 0; i < stored; i++) {
    RIL_SlotPortMapping entry;
    // A count that promises more than the bytes hold ends here, with the entries read so far only
    // in the locals.
    if (!cursor.Read(&entry)) {
      RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: %d of %d entries in %u bytes",
               "SlotPortMapping", "encode", i, count, datalen);
      return -1;
    }
    slots[i] = entry.physicalSlotId;
    ports[i] = entry.portId;
  }
  m_nMappingCount = stored;
  // The whole arrays are written, so the places behind the last entry become 0 and no earlier slot
  // or port lingers.
  memcpy(m_physicalSlotIds, slots, sizeof(m_physicalSlotIds));
  memcpy(m_portIds, ports, sizeof(m_portIds));
  return 0;
}

RequestData* SlotPortMapping::Clone() const { return new SlotPortMapping(*this); }

// ---- CarrierInfoForImsiEncryptionData

namespace {

// Memory from calloc must go back through free; the default deleter of unique_ptr would use
// delete, which is undefined for it.
struct FreeDeleter {
  void operator()(void* p) const { free(p); }
};

// Whether a copy holds every key that its source holds.
bool CopiedWhole(const CarrierInfoForImsiEncryptionData& copy,
                 const CarrierInfoForImsiEncryptionData& source) {
  return (source.m_pKey == nullptr || copy.m_pKey != nullptr) &&
         (source.m_pKeyId == nullptr || copy.m_pKeyId != nullptr);
}

}  // namespace

CarrierInfoForImsiEncryptionData::CarrierInfoForImsiEncryptionData(int reqWord, void* token,
                                                                   ReqType type)
    : RequestData(reqWord, token, type),
      m_szMcc(),
      m_szMnc(),
      m_nKeyLength(0),
      m_pKey(nullptr),
      m_nKeyIdLength(0),
      m_pKeyId(nullptr),
      m_nExpirationTime(0),
      m_nKeyType(0) {}

CarrierInfoForImsiEncryptionData::CarrierInfoForImsiEncryptionData(
    const CarrierInfoForImsiEncryptionData& other)
    : CarrierInfoForImsiEncryptionData(other.GetRequestWord(), other.m_pToken, other.m_eType) {
  // A key that cannot be copied stays null with length 0: Clone and the
  // assignment see the copy short and give it up.
  RequestData::operator=(other);
  memcpy(m_szMcc, other.m_szMcc, sizeof(m_szMcc));
  memcpy(m_szMnc, other.m_szMnc, sizeof(m_szMnc));
  if (other.m_pKey != nullptr) {
    m_pKey =
        ril::CallocTerminated<unsigned char>(other.m_pKey, static_cast<size_t>(other.m_nKeyLength));
    if (m_pKey != nullptr) m_nKeyLength = other.m_nKeyLength;
  }
  if (other.m_pKeyId != nullptr) {
    m_pKeyId = ril::CallocTerminated(other.m_pKeyId, static_cast<size_t>(other.m_nKeyIdLength));
    if (m_pKeyId != nullptr) m_nKeyIdLength = other.m_nKeyIdLength;
  }
  m_nExpirationTime = other.m_nExpirationTime;
  m_nKeyType = other.m_nKeyType;
}

CarrierInfoForImsiEncryptionData& CarrierInfoForImsiEncryptionData::operator=(
    const CarrierInfoForImsiEncryptionData& other) {
  if (this != &other) {
    CarrierInfoForImsiEncryptionData copy(other);
    if (!CopiedWhole(copy, other)) {
      RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: key not copied",
               "CarrierInfoForImsiEncryptionData", "operator=");
      return *this;
    }
    RequestData::operator=(other);
    memcpy(m_szMcc, copy.m_szMcc, sizeof(m_szMcc));
    memcpy(m_szMnc, copy.m_szMnc, sizeof(m_szMnc));
    std::swap(m_nKeyLength, copy.m_nKeyLength);
    std::swap(m_pKey, copy.m_pKey);
    std::swap(m_nKeyIdLength, copy.m_nKeyIdLength);
    std::swap(m_pKeyId, copy.m_pKeyId);
    m_nExpirationTime = copy.m_nExpirationTime;
    m_nKeyType = copy.m_nKeyType;
  }
  return *this;
}

CarrierInfoForImsiEncryptionData::~CarrierInfoForImsiEncryptionData() {
  // free and not delete, because encode() and the copy constructor take these buffers from calloc.
  free(m_pKey);
  m_pKey = nullptr;
  free(m_pKeyId);
  m_pKeyId = nullptr;
}

int CarrierInfoForImsiEncryptionData::encode(char* data, unsigned int datalen) {
  RIL_CarrierInfoForImsiEncryption in;
  int keyType = 0;
  if (mHalVer >= HAL_VERSION_1_6) {
    RIL_CarrierInfoForImsiEncryption_V1_6 full;
    if (!ReadPayload("CarrierInfoForImsiEncryptionData", data, datalen, &full)) return -1;
    in = full;
    keyType = full.keyType;
  } else if (!ReadPayload("CarrierInfoForImsiEncryptionData", data, datalen, &in)) {
    return -1;
  }

  // Both copies are in hand before anything held is let go: a failed one
  // leaves the object as it was, never a length beside a null pointer.
  std::unique_ptr<unsigned char, FreeDeleter> key;
  if (in.carrierKeyLength >= 1 && in.carrierKey != nullptr) {
    key.reset(ril::CallocTerminated<unsigned char>(in.carrierKey,
                                                   static_cast<size_t>(in.carrierKeyLength)));
    if (!key) {
      RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: no room for a key of %d bytes",
               "CarrierInfoForImsiEncryptionData", "encode", in.carrierKeyLength);
      return -1;
    }
  }
  std::unique_ptr<char, FreeDeleter> keyId;
  size_t keyIdLength = 0;
  if (in.keyIdentifier != nullptr) {
    keyIdLength = strlen(in.keyIdentifier);
    if (keyIdLength < static_cast<size_t>(INT_MAX)) {
      keyId.reset(ril::CallocTerminated(in.keyIdentifier, keyIdLength));
    }
    if (!keyId) {
      RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "[%s] %s: no room for a key identifier",
               "CarrierInfoForImsiEncryptionData", "encode");
      return -1;
    }
  }

  CopyToField(m_szMcc, in.mcc);
  CopyToField(m_szMnc, in.mnc);
  if (key) {
    free(m_pKey);
    m_pKey = key.release();
    m_nKeyLength = in.carrierKeyLength;
  }
  if (keyId) {
    free(m_pKeyId);
    m_pKeyId = keyId.release();
    m_nKeyIdLength = static_cast<int>(keyIdLength);
  }
  m_nExpirationTime = in.expirationTime;
  m_nKeyType = keyType;
  return 0;
}

RequestData* CarrierInfoForImsiEncryptionData::Clone() const {
  auto* copy = new (std::nothrow) CarrierInfoForImsiEncryptionData(*this);
  if (copy != nullptr && !CopiedWhole(*copy, *this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

// ---- StkData

StkData::StkData() : m_nLength(0), m_pData(nullptr) {}

StkData::StkData(const StkData& other) : m_nLength(0), m_pData(nullptr) {
  if (other.m_pData != nullptr) {
    const size_t n = static_cast<size_t>(std::max(other.m_nLength, 0));
    m_pData = ril::CopyBytes(other.m_pData, n);
    if (m_pData != nullptr) m_nLength = static_cast<int>(n);
  }
}

StkData& StkData::operator=(const StkData& other) {
  if (this != &other) {
    // Copied first and swapped after, so a throw leaves the old bytes in place; the local then
    // frees them.
    StkData copy(other);
    std::swap(m_nLength, copy.m_nLength);
    std::swap(m_pData, copy.m_pData);
  }
  return *this;
}

StkData::~StkData() { Erase(); }

void StkData::Erase() {
  ril::ReleaseArray(m_pData);
  // A length beside no data would send a reader to a null pointer.
  m_nLength = 0;
}

// Takes the request's text as hex digits. Returns 1 when bytes were stored, and 0 with the earlier
// data kept for a null request, an empty text or a failed allocation.
int StkData::Parse(StringRequestData* request) {
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_INFO, "StkData::%s()", "Parse");
  const char* text = request != nullptr ? request->GetString() : nullptr;
  if (TextUtils::IsEmpty(text)) return 0;
  if (ParseHex(text) == 0) return 0;
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_INFO, "StkData::%s(), HexValue Length:%d", "Parse", m_nLength);
  return 1;
}

// Reads the first string and ignores the others.
int StkData::Parse(StringsRequestData* request) {
  if (request == nullptr || request->GetStringCount() < 1) return 0;
  const char* text = request->GetString(0);
  if (TextUtils::IsEmpty(text)) return 0;
  return ParseHex(text);
}

int StkData::Parse(const unsigned char* data, int len) {
  if (data == nullptr || len < 1) return 0;
  unsigned char* copy = ril::CopyBytes(data, static_cast<size_t>(len));
  if (copy == nullptr) return 0;
  ril::ReplaceArray(m_pData, copy);
  m_nLength = len;
  return 1;
}

int StkData::ParseHex(const char* text) {
  // Two digits a byte: the buffer's size drops an odd trailing digit.
  const size_t n = strlen(text) / 2;
  if (n > static_cast<size_t>(INT_MAX)) return 0;
  unsigned char* bytes = ril::NewArray<unsigned char>(n > 0 ? n : 1);
  if (bytes == nullptr) return 0;
  const int length = n > 0 ? HexString2Value(bytes, static_cast<int>(n), text) : 0;
  ril::ReplaceArray(m_pData, bytes);
  m_nLength = length;
  return 1;
}

// ---- StkEfidList

StkEfidList::StkEfidList(int capacity) : m_nCapacity(0), m_pEfids(nullptr), m_reserved() {
  if (capacity > 0) {
    // Value-initialised: an id never set reads 0.
    m_pEfids = ril::NewArray<unsigned int>(static_cast<size_t>(capacity));
    if (m_pEfids != nullptr) m_nCapacity = capacity;
  }
}

StkEfidList::StkEfidList(const StkEfidList& other)
    : m_nCapacity(0), m_pEfids(nullptr), m_reserved() {
  memcpy(m_reserved, other.m_reserved, sizeof(m_reserved));
  if (other.m_pEfids != nullptr && other.m_nCapacity > 0) {
    m_pEfids = ril::CopyArray(other.m_pEfids, static_cast<size_t>(other.m_nCapacity));
    if (m_pEfids != nullptr) m_nCapacity = other.m_nCapacity;
  }
}

StkEfidList& StkEfidList::operator=(const StkEfidList& other) {
  if (this != &other) {
    // The allocation happens in this local, before the swaps change anything here.
    StkEfidList copy(other);
    std::swap(m_nCapacity, copy.m_nCapacity);
    std::swap(m_pEfids, copy.m_pEfids);
    memcpy(m_reserved, copy.m_reserved, sizeof(m_reserved));
  }
  return *this;
}

StkEfidList::~StkEfidList() { ril::ReleaseArray(m_pEfids); }

// Overwrites the id at index and shifts nothing. An index outside 0 to m_nCapacity - 1 returns
// false; with a capacity of 4, index 3 is the last one accepted.
bool StkEfidList::Insert(int index, unsigned int efid) {
  if (m_pEfids == nullptr || index < 0 || index >= m_nCapacity) return false;
  m_pEfids[index] = efid;
  return true;
}

// An index out of range gives 0, the same as a place not yet set, so the result alone does not
// tell the two apart.
unsigned int StkEfidList::GetAt(int index) const {
  if (m_pEfids == nullptr || index < 0 || index >= m_nCapacity) return 0;
  return m_pEfids[index];
}

// ---- VsimOperationData

VsimOperationData::VsimOperationData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type),
      m_nTransactionId(0),
      m_nEventId(0),
      m_nResult(0),
      m_nDataLength(0),
      m_pData(nullptr) {}

VsimOperationData::VsimOperationData(const VsimOperationData& other)
    : RequestData(other),
      m_nTransactionId(other.m_nTransactionId),
      m_nEventId(other.m_nEventId),
      m_nResult(other.m_nResult),
      m_nDataLength(0),
      m_pData(nullptr) {
  // The text form may count less than its text, the extended form's bytes
  // may hold NULs; both end in a NUL past what they count.
  if (other.m_pData != nullptr) {
    const size_t n =
        std::max(static_cast<size_t>(std::max(other.m_nDataLength, 0)), strlen(other.m_pData));
    m_pData = ril::CopyTerminated(other.m_pData, n);
    if (m_pData != nullptr) m_nDataLength = other.m_nDataLength;
  }
}

VsimOperationData& VsimOperationData::operator=(const VsimOperationData& other) {
  if (this != &other) {
    // The local ends up with the old data after the swaps and frees it; the base part is assigned
    // once the duplicate exists.
    VsimOperationData copy(other);
    RequestData::operator=(other);
    m_nTransactionId = copy.m_nTransactionId;
    m_nEventId = copy.m_nEventId;
    m_nResult = copy.m_nResult;
    std::swap(m_nDataLength, copy.m_nDataLength);
    std::swap(m_pData, copy.m_pData);
  }
  return *this;
}

VsimOperationData::~VsimOperationData() { ReplaceData(nullptr, 0); }

void VsimOperationData::ReplaceData(char* copy, int length) {
  ril::ReplaceArray(m_pData, copy);
  m_nDataLength = length;
}

int VsimOperationData::encode(char* data, unsigned int datalen) {
  RIL_VsimOperationEvent in;
  if (!ReadPayload("VsimOperationData", data, datalen, &in)) return -1;
  char* copy = nullptr;
  int held = 0;
  if (!TakeText(RIL_LOG_CAT_VSIM, "VsimOperationData", in.data, EmptyText::kKept, &copy, &held)) {
    return -1;
  }
  m_nTransactionId = in.transactionId;
  m_nEventId = in.eventId;
  m_nResult = in.result;
  // The payload's length, but never more than the text it came with.
  ReplaceData(copy, std::min(std::max(in.dataLength, 0), held));
  RIL_LOGC(RIL_LOG_CAT_VSIM, RIL_LOG_VERBOSE,
           "VsimOperationData::%s() tid(%d), eventid(%d), result(%d), datalen(%d)", "encode",
           in.transactionId, in.eventId, in.result, in.dataLength);
  return 0;
}

RequestData* VsimOperationData::Clone() const {
  return new (std::nothrow) VsimOperationData(*this);
}

VsimOperationDataExt::VsimOperationDataExt(int reqWord, void* token, ReqType type)
    : VsimOperationData(reqWord, token, type) {}

int VsimOperationDataExt::encode(char* data, unsigned int datalen) {
  ByteCursor cursor(data, datalen);
  RIL_VsimOperationEventExt header;
  if (!cursor.Read(&header)) {
    RIL_LOGC(RIL_LOG_CAT_VSIM, RIL_LOG_ERROR, "[%s] %s: payload of %u bytes, %u needed",
             "VsimOperationDataExt", "encode", data != nullptr ? datalen : 0u,
             static_cast<unsigned int>(sizeof(header)));
    return -1;
  }
  // The bytes are kept only when the header counts exactly what follows it.
  char* copy = nullptr;
  int length = 0;
  const char* bytes = nullptr;
  if (header.dataLength >= 1 && static_cast<size_t>(header.dataLength) == cursor.Left() &&
      cursor.Bytes(cursor.Left(), &bytes)) {
    copy = ril::CopyTerminated(bytes, static_cast<size_t>(header.dataLength));
    if (copy == nullptr) {
      RIL_LOGC(RIL_LOG_CAT_VSIM, RIL_LOG_ERROR, "[%s] %s: no room for %d bytes of data",
               "VsimOperationDataExt", "encode", header.dataLength);
      return -1;
    }
    length = header.dataLength;
  }
  m_nTransactionId = header.transactionId;
  m_nEventId = header.eventId;
  m_nResult = header.result;
  ReplaceData(copy, length);
  RIL_LOGC(RIL_LOG_CAT_VSIM, RIL_LOG_VERBOSE,
           "VsimOperationDataExt::%s() tid(%d), eventid(%d), result(%d), datalen(%d)", "encode",
           header.transactionId, header.eventId, header.result, header.dataLength);
  return 0;
}

RequestData* VsimOperationDataExt::Clone() const {
  return new (std::nothrow) VsimOperationDataExt(*this);
}
