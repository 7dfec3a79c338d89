#include "eccinfo.h"

#include <algorithm>
#include <cstring>

#include "internal/copy.h"
#include "rillog.h"
#include "securelib.h"
#include "textutils.h"

namespace {

// Characters of a caller's text that a field takes: at most max, never past
// the terminator; null and a negative max give none.
size_t TakenLength(const char* text, int max) {
  return max <= 0 ? 0 : SECURELIB::strlen(text, static_cast<unsigned int>(max));
}

// The taken characters into dst; nothing from a null text. The text may
// be the field's own characters (the daemon handing a code back), so it is
// moved, and what follows it is cleared only after.
void CopyTaken(char* dst, const char* src, size_t n) {
  if (n > 0) memmove(dst, src, n);
}

// An MCC or MNC text cut at 3 characters, terminated; none clears it.
void CopyCode(char (&dst)[EmergencyNumber::kMaxCodeLength + 1], const char* src) {
  ril::CopyToField(dst, src != nullptr ? src : "");
}

}  // namespace

// ---- EmergencyNumber

EmergencyNumber::EmergencyNumber() { Clear(); }

void EmergencyNumber::Clear() {
  memset(m_szMcc, 0, sizeof(m_szMcc));
  memset(m_szMnc, 0, sizeof(m_szMnc));
  // Swapping with a temporary frees the storage, where clear() would usually keep the capacity.
  std::string().swap(m_number);
  std::vector<std::string>().swap(m_urns);
  memset(m_urnBlock, 0, sizeof(m_urnBlock));
  m_nNumberLen = 0;
  m_nReserved = 0;
  m_nSource = -1;
  m_nCategory = -1;
  m_nConditions = -1;
  m_bEmergencyType = false;
  m_bEmergencyCallRouting = false;
}

void EmergencyNumber::Add(const char* mcc, const char* mnc, const char* number, int numberLen,
                          const char* urn, int urnLen, int category, int conditions, int source) {
  CopyCode(m_szMcc, mcc);
  CopyCode(m_szMnc, mnc);
  // The shorter limit wins: numberLen 40 is cut to 32, while 3 stays 3. A refused number leaves
  // the stored one in place while the fields around it are still replaced.
  SetNumber(number, std::min(numberLen, kMaxNumberLength));
  m_nConditions = conditions;
  m_nSource = source;
  m_nCategory = category;
  AddUrn(urn, std::min(urnLen, kMaxUrnLength));
  m_bEmergencyType = false;
  m_bEmergencyCallRouting = true;
}

void EmergencyNumber::Add(const char* mcc, const char* mnc, const char* number, int numberLen,
                          int category, int conditions, int source) {
  // Length 0 makes AddUrn return at its first test, so the URNs already held stay as they are.
  Add(mcc, mnc, number, numberLen, nullptr, 0, category, conditions, source);
}

void EmergencyNumber::SetNumber(const char* number, int len) {
  if (TextUtils::IsEmpty(number)) {
    RIL_LOGC(RIL_LOG_CAT_CALL, RIL_LOG_ERROR, "%s() number is invalid.", "SetNumber");
    return;
  }
  const size_t n = TakenLength(number, len);
  m_number.assign(number, n);
  m_nNumberLen = static_cast<int>(n);
}

void EmergencyNumber::AddUrn(const char* urn, int len) {
  if (len < 1 || TextUtils::IsEmpty(urn)) return;
  if (m_urns.size() >= static_cast<size_t>(kMaxUrns)) {
    RIL_LOGC(RIL_LOG_CAT_CALL, RIL_LOG_ERROR, "%s() fail: max URN.", "AddUrn");
    return;
  }
  RIL_LOGC(RIL_LOG_CAT_CALL, RIL_LOG_VERBOSE, "%s() urn:%s, urnLen:%d", "AddUrn", urn, len);
  m_urns.emplace_back(urn);
}

void EmergencyNumber::RemoveUrn(const char* urn) {
  const char* text = urn != nullptr ? urn : "";
  RIL_LOGC(RIL_LOG_CAT_CALL, RIL_LOG_VERBOSE, "RemoveUrn urn:%s", text);
  // std::remove moves the kept URNs forward in their order and erase drops the rest: removing "a"
  // from {"a", "b", "a"} leaves {"b"}. A null urn is looked up as the empty text.
  m_urns.erase(std::remove(m_urns.begin(), m_urns.end(), text), m_urns.end());
}

std::optional<std::reference_wrapper<const std::string>> EmergencyNumber::GetUrn(int i) const {
  if (i < 0 || i >= GetUrnCount()) return std::nullopt;
  // Refers into m_urns without copying, so the reference must not be used after URNs are added,
  // removed or cleared.
  return std::cref(m_urns[static_cast<size_t>(i)]);
}

// ---- EccInfo

EccInfo::EccInfo() : m_nCount(0), m_nEenlv(0), m_szPlmn() {}

void EccInfo::Clear() {
  m_nCount = 0;
  // Covers the whole table and not just the counted entries, since those past the count may also
  // have been filled.
  for (EmergencyNumber& e : m_entries) e.Clear();
  m_nEenlv = 0;
  // MCC and MNC; the terminator after them is already zero.
  memset(m_szPlmn, 0, 2 * EmergencyNumber::kMaxCodeLength);
}

// Moves only the count: -5 becomes 0 and 90 becomes 70. Entries keep their contents, so one that
// is handed out again after the count was lowered still holds its URNs.
void EccInfo::SetCount(int count) { m_nCount = std::min(std::max(count, 0), kMaxEmergencyNumbers); }

void EccInfo::SetMcc(char* mcc) {
  const size_t n = TakenLength(mcc, EmergencyNumber::kMaxCodeLength);
  CopyTaken(m_szPlmn, mcc, n);
  memset(m_szPlmn + n, 0, EmergencyNumber::kMaxCodeLength - n);
}

void EccInfo::SetMnc(char* mnc, int len) {
  // A negative len passes through min and ends as 0 characters, which leaves an empty MNC.
  const size_t n = TakenLength(mnc, std::min(len, EmergencyNumber::kMaxCodeLength));
  char* at = m_szPlmn + EmergencyNumber::kMaxCodeLength;
  CopyTaken(at, mnc, n);
  // n is at most 3, so the terminator lands at index 6 or below in the 8 bytes. MCC "001" with MNC
  // "01" gives "00101" and the terminator at index 5.
  at[n] = '\0';
}

EmergencyNumber* EccInfo::GetEmergencyNumber(int i) {
  // The limit is the table and not m_nCount, so an entry can be reached before the count includes
  // it.
  if (i < 0 || i >= kMaxEmergencyNumbers) return nullptr;
  return &m_entries[i];
}

EmergencyNumber* EccInfo::NextEntry() {
  // The count is a public field: anything outside the table counts as full.
  if (m_nCount < 0 || m_nCount >= kMaxEmergencyNumbers) {
    RIL_LOGC(RIL_LOG_CAT_CALL, RIL_LOG_ERROR, "AddEmergencyNumber fail: max count.");
    return nullptr;
  }
  // Returns the slot at the old count and then raises it: at 69 the last entry is handed out and
  // the count becomes 70, so the next call is refused. The slot stays counted even if Add then
  // refuses the number.
  return &m_entries[m_nCount++];
}

void EccInfo::AddEmergencyNumber(const char* mcc, const char* mnc, const char* number,
                                 int numberLen, const char* urn, int urnLen, int category,
                                 int conditions, int source) {
  // The entry is not cleared before Add, so URNs it already holds count towards its limit of 4.
  if (EmergencyNumber* e = NextEntry()) {
    e->Add(mcc, mnc, number, numberLen, urn, urnLen, category, conditions, source);
  }
}

void EccInfo::AddEmergencyNumber(const char* mcc, const char* mnc, const char* number,
                                 int numberLen, int category, int conditions, int source) {
  if (EmergencyNumber* e = NextEntry()) {
    e->Add(mcc, mnc, number, numberLen, category, conditions, source);
  }
}
