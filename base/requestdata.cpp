#include "requestdata.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "internal/copy.h"
#include "securelib.h"

RequestData::RequestData()
    : mHalVer(HAL_VERSION_1_0), m_nReq(-1), m_pToken(nullptr), m_eType(REQ_TYPE_NONE) {}

// The top byte becomes mHalVer and the low 24 bits m_nReq: 0x15000012 gives 0x15 and 0x12. The
// cast to unsigned precedes the shift so that a top byte of 0x80 or more is not sign-extended into
// a negative version.
RequestData::RequestData(int reqWord, void* token, ReqType type)
    : mHalVer(static_cast<int>(static_cast<unsigned int>(reqWord) >> 24)),
      m_nReq(reqWord & 0xffffff),
      m_pToken(token),
      m_eType(type) {}

RequestData::~RequestData() = default;

// The header-only request ignores whatever payload it is given and still reports success.
int RequestData::encode(char* /*data*/, unsigned int /*datalen*/) { return 0; }

// Yields a plain RequestData, so a subclass with fields of its own must override this or lose them
// in the copy.
RequestData* RequestData::Clone() const {
  return new RequestData(GetRequestWord(), m_pToken, m_eType);
}

// --- IntRequestData

IntRequestData::IntRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nValue(kNoValue) {}

// Refuses any size but one int with -1 and then leaves m_nValue alone, so it stays kNoValue until
// a first success.
int IntRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen != sizeof(int)) return -1;
  // memcpy because a char buffer need not be aligned for an int.
  memcpy(&m_nValue, data, sizeof(int));
  return 0;
}

RequestData* IntRequestData::Clone() const {
  IntRequestData* copy = new IntRequestData(GetRequestWord(), m_pToken, m_eType);
  copy->m_nValue = m_nValue;
  return copy;
}

// --- IntsRequestData

IntsRequestData::IntsRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_pInts(nullptr), m_nCount(0) {}

IntsRequestData::~IntsRequestData() {
  ril::ReleaseArray(m_pInts);
  m_nCount = 0;
}

int IntsRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0 || datalen % sizeof(int) != 0) return -1;
  unsigned int count = datalen / sizeof(int);
  if (count > INT_MAX) return -1;
  int* ints = ril::NewArray<int>(count);
  if (ints == nullptr) return -1;
  memcpy(ints, data, count * sizeof(int));
  ril::ReplaceArray(m_pInts, ints);
  m_nCount = static_cast<int>(count);
  return 0;
}

RequestData* IntsRequestData::Clone() const {
  IntsRequestData* copy = new (std::nothrow) IntsRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy != nullptr && m_pInts != nullptr) {
    const size_t count = m_nCount > 0 ? static_cast<size_t>(m_nCount) : 0;
    copy->m_pInts = ril::CopyArray(m_pInts, count);
    if (copy->m_pInts != nullptr) copy->m_nCount = m_nCount;
  }
  return copy;
}

// A stored kNoValue looks the same as a bad index; compare with GetIntCount() to tell them apart.
int IntsRequestData::GetInt(int index) const {
  if (index < 0 || m_pInts == nullptr || index >= m_nCount) return kNoValue;
  return m_pInts[index];
}

// --- StringRequestData

StringRequestData::StringRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_pString(nullptr) {}

// The string and string-array payloads carry PINs, PUKs and passwords of the
// SIM and facility requests: what they release is wiped first.

StringRequestData::~StringRequestData() {
  ril::WipeSecretText(m_pString);
  ril::ReleaseArray(m_pString);
}

int StringRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0 || data[0] == '\0') return 0;
  char* copy = ril::CopyText(data);
  if (copy == nullptr) return -1;
  ril::WipeSecretText(m_pString);
  ril::ReplaceArray(m_pString, copy);
  return 0;
}

RequestData* StringRequestData::Clone() const {
  StringRequestData* copy =
      new (std::nothrow) StringRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy != nullptr) copy->m_pString = ril::CopyText(m_pString);
  return copy;
}

// --- StringsRequestData

namespace {

// Releases the first `count` strings of an array (wiped) and the array.
void ReleaseStrings(char** strings, unsigned int count) {
  for (unsigned int i = 0; i < count; i++) {
    ril::WipeSecretText(strings[i]);
    delete[] strings[i];
  }
  delete[] strings;
}

}  // namespace

StringsRequestData::StringsRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_nCount(-1), m_ppStrings(nullptr) {}

StringsRequestData::~StringsRequestData() { ClearStrings(); }

void StringsRequestData::ClearStrings() {
  if (m_ppStrings != nullptr) {
    ReleaseStrings(m_ppStrings, m_nCount > 0 ? static_cast<unsigned int>(m_nCount) : 0);
    m_ppStrings = nullptr;
  }
  m_nCount = -1;
}

int StringsRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return 0;
  // The count is bounded by the caller's own buffer, so the array is too.
  unsigned int count = datalen / sizeof(char*);
  // Built aside: when a copy cannot be had, what was copied goes (wiped)
  // and the strings held stay.
  char** strings = ril::NewArray<char*>(count);
  if (strings == nullptr) return -1;
  char* const* src = reinterpret_cast<char* const*>(data);
  for (unsigned int i = 0; i < count; i++) {
    char* entry;
    memcpy(&entry, src + i, sizeof(entry));
    if (entry == nullptr) continue;
    strings[i] = ril::CopyText(entry);
    if (strings[i] == nullptr) {
      ReleaseStrings(strings, i);
      return -1;
    }
  }
  ClearStrings();
  m_ppStrings = strings;
  m_nCount = static_cast<int>(count);
  return 0;
}

RequestData* StringsRequestData::Clone() const {
  StringsRequestData* copy =
      new (std::nothrow) StringsRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  if (m_ppStrings != nullptr && m_nCount > 0) {
    // Qualified: a subclass must not reinterpret the string array.
    copy->StringsRequestData::encode(reinterpret_cast<char*>(m_ppStrings),
                                     static_cast<unsigned int>(m_nCount) * sizeof(char*));
  } else if (m_ppStrings != nullptr && m_nCount == 0) {
    // A payload shorter than one pointer: keep "present but empty" rather
    // than letting the copy fall back to the never-filled state.
    copy->m_ppStrings = ril::NewArray<char*>(0);
    if (copy->m_ppStrings != nullptr) copy->m_nCount = 0;
  }
  return copy;
}

// Null means a bad index or a null entry. The string stays owned by this object and is gone after
// the next encode() that stores a payload.
char* StringsRequestData::GetString(int index) const {
  if (index < 0 || m_ppStrings == nullptr || index >= m_nCount) return nullptr;
  return m_ppStrings[index];
}

// --- RawRequestData

RawRequestData::RawRequestData(int reqWord, void* token, ReqType type)
    : RequestData(reqWord, token, type), m_pData(nullptr), m_nLength(0) {}

RawRequestData::~RawRequestData() {
  ril::ReleaseArray(m_pData);
  m_nLength = 0;
}

int RawRequestData::encode(char* data, unsigned int datalen) {
  if (data == nullptr || datalen == 0) return 0;
  if (datalen > INT_MAX) return -1;
  unsigned char* copy = ril::CopyBytes(data, datalen);
  if (copy == nullptr) return -1;
  ril::ReplaceArray(m_pData, copy);
  m_nLength = static_cast<int>(datalen);
  return 0;
}

RequestData* RawRequestData::Clone() const {
  RawRequestData* copy = new (std::nothrow) RawRequestData(GetRequestWord(), m_pToken, m_eType);
  if (copy == nullptr) return nullptr;
  copy->RawRequestData::encode(reinterpret_cast<char*>(m_pData),
                               static_cast<unsigned int>(m_nLength));
  return copy;
}
