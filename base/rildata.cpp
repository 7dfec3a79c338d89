#include "rildata.h"

#include <cstring>
#include <string>

#include "internal/copy.h"
#include "textutils.h"

// --- RilData

RilData::RilData() : m_pData(nullptr), m_nLength(0) {}

RilData::~RilData() { ril::ReleaseArray(m_pData); }

void* RilData::GetData() const { return m_pData; }

int RilData::GetDataLength() const { return m_nLength; }

// Code that clones through RilData* has to expect null from a class without an override.
RilData* RilData::Clone() const { return nullptr; }

// --- RilDataString

RilDataString::RilDataString() : m_pString(nullptr) {}

// m_pString must be null beforehand, because SetString() deletes the old pointer first.
RilDataString::RilDataString(char const* s) : m_pString(nullptr) { SetString(s); }

RilDataString::~RilDataString() { ril::ReleaseArray(m_pString); }

bool RilDataString::SetString(char const* s) {
  // Copied before the held string goes: s may be that string.
  char* copy = TextUtils::IsEmpty(s) ? nullptr : ril::CopyText(s);
  ril::ReplaceArray(m_pString, copy);
  m_nLength = copy != nullptr ? static_cast<int>(strlen(copy) + 1) : 0;
  // Only a string that could not be copied is a failure.
  return copy != nullptr || TextUtils::IsEmpty(s);
}

bool RilDataString::SetString(int value) { return SetString(std::to_string(value).c_str()); }

RilData* RilDataString::Clone() const { return new (std::nothrow) RilDataString(m_pString); }

// --- RilDataStrings

RilDataStrings::RilDataStrings() : m_ppStrings(nullptr), m_nCount(0) {}

RilDataStrings::RilDataStrings(int count) : m_ppStrings(nullptr), m_nCount(0) {
  if (count >= 1) {
    m_ppStrings = ril::NewArray<char*>(static_cast<size_t>(count));
    if (m_ppStrings != nullptr) m_nCount = count;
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

void RilDataStrings::CopyFrom(RilDataStrings const& other) {
  if (other.m_ppStrings == nullptr || other.m_nCount < 1) return;
  m_ppStrings = ril::NewArray<char*>(static_cast<size_t>(other.m_nCount));
  if (m_ppStrings == nullptr) return;
  m_nCount = other.m_nCount;
  for (int i = 0; i < m_nCount; i++) {
    const char* entry = other.m_ppStrings[i];
    if (entry != nullptr) SetString(i, entry, static_cast<int>(strlen(entry)));
  }
}

void RilDataStrings::Clear() {
  if (m_ppStrings != nullptr) {
    for (int i = 0; i < m_nCount; i++) delete[] m_ppStrings[i];
    ril::ReleaseArray(m_ppStrings);
  }
  m_nCount = 0;
}

// Two entries give 8 with 4-byte pointers, however long the strings are.
int RilDataStrings::GetDataLength() const { return m_nCount * static_cast<int>(sizeof(char*)); }

RilData* RilDataStrings::Clone() const { return new (std::nothrow) RilDataStrings(*this); }

bool RilDataStrings::SetString(int index, char const* s) {
  return SetString(index, s, s == nullptr ? 0 : static_cast<int>(strlen(s)));
}

bool RilDataStrings::SetString(int index, char const* s, int n) {
  if (m_ppStrings == nullptr || index < 0 || index >= m_nCount) return false;
  // Sized by what s holds, not by n: a large n allocates nothing extra.
  const bool wanted = s != nullptr && n > 0 && s[0] != '\0';
  char* copy = wanted ? ril::CopyText(s, static_cast<size_t>(n)) : nullptr;
  ril::ReplaceArray(m_ppStrings[index], copy);
  // Only an entry that could not be copied is a failure.
  return copy != nullptr || !wanted;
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
  if (count >= 1) {
    m_pInts = ril::NewArray<int>(static_cast<size_t>(count));
    if (m_pInts != nullptr) m_nCount = count;
  }
}

RilDataInts::RilDataInts(std::initializer_list<int> values)
    : m_pInts(ril::CopyArray(values.begin(), values.size())), m_nCount(0) {
  if (m_pInts != nullptr) m_nCount = static_cast<int>(values.size());
}

RilDataInts::~RilDataInts() {
  ril::ReleaseArray(m_pInts);
  m_nCount = 0;
}

int RilDataInts::GetDataLength() const { return m_nCount * static_cast<int>(sizeof(int)); }

RilData* RilDataInts::Clone() const {
  RilDataInts* copy = new (std::nothrow) RilDataInts(m_nCount);
  if (copy == nullptr) return nullptr;
  // The copy's array is the count's or, without memory, none (count 0).
  if (copy->m_nCount > 0) {
    memcpy(copy->m_pInts, m_pInts, static_cast<size_t>(m_nCount) * sizeof(int));
  }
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
  ril::ReleaseArray(m_pRaw);
  m_nRawLength = 0;
}

bool RilDataRaw::SetData(void const* p, int n) {
  const bool wanted = p != nullptr && n >= 1;
  // Copied before the held bytes go: p may point into them.
  unsigned char* copy = wanted ? ril::CopyBytes(p, static_cast<size_t>(n)) : nullptr;
  ril::ReplaceArray(m_pRaw, copy);
  m_nRawLength = copy != nullptr ? n : 0;
  // Only bytes that could not be copied are a failure.
  return copy != nullptr || !wanted;
}

RilData* RilDataRaw::Clone() const { return new (std::nothrow) RilDataRaw(m_pRaw, m_nRawLength); }
