/*
 * Keeps response payloads as owned heap copies: one string, an array of strings, an array of ints
 * or raw bytes. GetData() and GetDataLength() belong together, giving the stored pointer and its
 * size in bytes, and the pointer stays owned by the container. Each subclass holds its payload in
 * a field of its own and leaves the base m_pData null, so the base destructor frees nothing for
 * them. Only the string class uses the base m_nLength.
 */
#include "rildata.h"

#include <cstring>
#include <string>

#include "textutils.h"

namespace {

// A zero-filled copy of at most n characters of s.
char* CopyPrefix(char const* s, size_t n) {
  // strnlen stops at n, so s needs no terminator within that range. "abcdef" with n = 3 gives
  // "abc" in four bytes, the last being the zero from the fill.
  size_t len = strnlen(s, n);
  char* copy = new char[len + 1]();
  memcpy(copy, s, len);
  return copy;
}

}  // namespace

// --- RilData

RilData::RilData() : m_pData(nullptr), m_nLength(0) {}

RilData::~RilData() {
  delete[] m_pData;
  m_pData = nullptr;
}

void* RilData::GetData() const { return m_pData; }

int RilData::GetDataLength() const { return m_nLength; }

// Code that clones through RilData* has to expect null from a class without an override.
RilData* RilData::Clone() const { return nullptr; }

// --- RilDataString

RilDataString::RilDataString() : m_pString(nullptr) {}

// m_pString must be null beforehand, because SetString() deletes the old pointer first.
RilDataString::RilDataString(char const* s) : m_pString(nullptr) { SetString(s); }

RilDataString::~RilDataString() {
  delete[] m_pString;
  m_pString = nullptr;
}

// The old string is freed before s is read, so s must not point into it. "abc" is stored with
// length 4; an empty string leaves a null pointer and length 0.
bool RilDataString::SetString(char const* s) {
  delete[] m_pString;
  m_pString = nullptr;
  m_nLength = 0;
  if (TextUtils::IsEmpty(s)) return true;
  size_t len = strlen(s);
  m_pString = CopyPrefix(s, len);
  m_nLength = static_cast<int>(len + 1);
  return true;
}

bool RilDataString::SetString(int value) { return SetString(std::to_string(value).c_str()); }

RilData* RilDataString::Clone() const { return new RilDataString(m_pString); }

// --- RilDataStrings

RilDataStrings::RilDataStrings() : m_ppStrings(nullptr), m_nCount(0) {}

// Entries start out null. A count below 1 allocates no array, and every later SetString() then
// returns false.
RilDataStrings::RilDataStrings(int count) : m_ppStrings(nullptr), m_nCount(0) {
  if (count >= 1) {
    m_ppStrings = new char*[count]();
    m_nCount = count;
  }
}

// Delegating first puts the object into the empty state that CopyFrom() relies on.
RilDataStrings::RilDataStrings(RilDataStrings const& other) : RilDataStrings() { CopyFrom(other); }

RilDataStrings& RilDataStrings::operator=(RilDataStrings const& other) {
  // Without this check, self-assignment would clear the strings it is about to copy.
  if (this != &other) {
    Clear();
    CopyFrom(other);
  }
  return *this;
}

// Takes over the array without copying and empties the source, whose destructor would otherwise
// free the same strings again.
RilDataStrings::RilDataStrings(RilDataStrings&& other) noexcept
    : m_ppStrings(other.m_ppStrings), m_nCount(other.m_nCount) {
  other.m_ppStrings = nullptr;
  other.m_nCount = 0;
}

RilDataStrings& RilDataStrings::operator=(RilDataStrings&& other) noexcept {
  if (this != &other) {
    // The own strings must go before the pointer is overwritten, or they would leak.
    Clear();
    m_ppStrings = other.m_ppStrings;
    m_nCount = other.m_nCount;
    other.m_ppStrings = nullptr;
    other.m_nCount = 0;
  }
  return *this;
}

RilDataStrings::~RilDataStrings() { Clear(); }

// Expects an empty target, since it overwrites m_ppStrings without freeing it.
void RilDataStrings::CopyFrom(RilDataStrings const& other) {
  if (other.m_ppStrings == nullptr || other.m_nCount < 1) return;
  m_ppStrings = new char*[other.m_nCount]();
  // Set before the loop because SetString() checks each index against it.
  m_nCount = other.m_nCount;
  for (int i = 0; i < m_nCount; i++) {
    const char* entry = other.m_ppStrings[i];
    if (entry != nullptr) SetString(i, entry, static_cast<int>(strlen(entry)));
  }
}

void RilDataStrings::Clear() {
  if (m_ppStrings != nullptr) {
    for (int i = 0; i < m_nCount; i++) delete[] m_ppStrings[i];
    delete[] m_ppStrings;
    m_ppStrings = nullptr;
  }
  m_nCount = 0;
}

// Two entries give 8 with 4-byte pointers, however long the strings are.
int RilDataStrings::GetDataLength() const { return m_nCount * static_cast<int>(sizeof(char*)); }

RilData* RilDataStrings::Clone() const { return new RilDataStrings(*this); }

bool RilDataStrings::SetString(int index, char const* s) {
  return SetString(index, s, s == nullptr ? 0 : static_cast<int>(strlen(s)));
}

// False means no array or a bad index; clearing an entry counts as success. The old entry is freed
// before s is read, so s must not point into it.
bool RilDataStrings::SetString(int index, char const* s, int n) {
  if (m_ppStrings == nullptr || index < 0 || index >= m_nCount) return false;
  delete[] m_ppStrings[index];
  m_ppStrings[index] = nullptr;
  // Sized by what s holds, not by n: a large n allocates nothing extra.
  if (s != nullptr && n > 0 && s[0] != '\0') {
    m_ppStrings[index] = CopyPrefix(s, static_cast<size_t>(n));
  }
  return true;
}

bool RilDataStrings::SetString(int index, int value) {
  return SetString(index, std::to_string(value).c_str());
}

char* RilDataStrings::GetString(int index) {
  if (m_ppStrings == nullptr || index < 0 || index >= m_nCount) return nullptr;
  return m_ppStrings[index];
}

const char* RilDataStrings::GetString(int index) const {
  return const_cast<RilDataStrings*>(this)->GetString(index);
}

// Containers of different counts differ even if the extra entries are null; two empty ones are
// equal.
bool RilDataStrings::operator==(RilDataStrings const& other) const {
  if (m_nCount != other.m_nCount) return false;
  for (int i = 0; i < m_nCount; i++) {
    if (!TextUtils::Equals(GetString(i), other.GetString(i))) return false;
  }
  return true;
}

// --- RilDataInts

RilDataInts::RilDataInts(int count) : m_pInts(nullptr), m_nCount(0) {
  // Values start at zero; a count below 1 leaves no array, so SetInt() refuses every index.
  if (count >= 1) {
    m_pInts = new int[count]();
    m_nCount = count;
  }
}

// An empty list still allocates a zero-length array, but with count 0 no index is accepted.
RilDataInts::RilDataInts(std::initializer_list<int> values)
    : m_pInts(new int[values.size()]), m_nCount(static_cast<int>(values.size())) {
  int i = 0;
  for (int v : values) m_pInts[i++] = v;
}

RilDataInts::~RilDataInts() {
  delete[] m_pInts;
  m_pInts = nullptr;
  m_nCount = 0;
}

int RilDataInts::GetDataLength() const { return m_nCount * static_cast<int>(sizeof(int)); }

RilData* RilDataInts::Clone() const {
  RilDataInts* copy = new RilDataInts(m_nCount);
  // Skipped for an empty source, where both arrays may be null.
  if (m_nCount > 0) memcpy(copy->m_pInts, m_pInts, static_cast<size_t>(m_nCount) * sizeof(int));
  return copy;
}

bool RilDataInts::SetInt(int index, int value) {
  if (m_pInts == nullptr || index < 0 || index >= m_nCount) return false;
  m_pInts[index] = value;
  return true;
}

// A stored value equal to kInvalidInt cannot be told from a bad index except through GetCount().
int RilDataInts::GetInt(int index) const {
  if (m_pInts == nullptr || index < 0 || index >= m_nCount) return TextUtils::kInvalidInt;
  return m_pInts[index];
}

// --- RilDataRaw

RilDataRaw::RilDataRaw() : m_pRaw(nullptr), m_nRawLength(0) {}

RilDataRaw::RilDataRaw(void const* p, int n) : m_pRaw(nullptr), m_nRawLength(0) { SetData(p, n); }

RilDataRaw::~RilDataRaw() {
  delete[] m_pRaw;
  m_pRaw = nullptr;
  m_nRawLength = 0;
}

// Frees the old bytes first, so p must not point into them. A null p or an n below 1 empties the
// container and still returns true.
bool RilDataRaw::SetData(void const* p, int n) {
  delete[] m_pRaw;
  m_pRaw = nullptr;
  m_nRawLength = 0;
  if (p != nullptr && n >= 1) {
    m_pRaw = new unsigned char[n];
    memcpy(m_pRaw, p, static_cast<size_t>(n));
    m_nRawLength = n;
  }
  return true;
}

// An empty source passes null and 0, which produces another empty container.
RilData* RilDataRaw::Clone() const { return new RilDataRaw(m_pRaw, m_nRawLength); }
