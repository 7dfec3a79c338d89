#pragma once

// The emergency number list the daemon assembles from the modem's and the
// SIM's emergency call codes before reporting it to the framework: up to 70
// numbers, each with its MCC and MNC, category, source and condition values
// and up to 4 emergency service URNs (3GPP TS 24.008 10.5.3.13; service
// URNs of RFC 5031), with the PLMN the list belongs to and its version value.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ril_layout.h"
#include "rilbase_export.h"

class RILBASE_EXPORT EmergencyNumber {
 public:
  static constexpr int kMaxUrns = 4;
  static constexpr int kMaxNumberLength = 32;  // taken by Add
  static constexpr int kMaxUrnLength = 255;    // taken by Add
  static constexpr int kMaxCodeLength = 3;     // MCC and MNC
  static constexpr int kUrnBlockSize = 16;

  EmergencyNumber();

  // Every field back to its initial value; the number's and the URNs'
  // storage released.
  void Clear();

  // Appends to what the entry holds (URNs stay). MCC and MNC are cut at 3
  // characters, the number at min(numberLen, 32); a null text is empty. The
  // emergency call routing flag becomes true, the emergency type flag false.
  void Add(const char* mcc, const char* mnc, const char* number, int numberLen, const char* urn,
           int urnLen, int category, int conditions, int source);
  void Add(const char* mcc, const char* mnc, const char* number, int numberLen, int category,
           int conditions, int source);

  // An empty or null number is refused and changes nothing. Otherwise the
  // number is the first len characters of the text (no more than it has),
  // and the number length what was stored.
  void SetNumber(const char* number, int len);
  // len only gates the call (below 1 adds nothing); the whole text is added.
  // At most 4 URNs; duplicates are kept.
  void AddUrn(const char* urn, int len);
  // Removes every URN equal to the text.
  void RemoveUrn(const char* urn);

  const char* GetMcc() const { return m_szMcc; }
  const char* GetMnc() const { return m_szMnc; }
  std::string GetNumber() const { return m_number; }
  void SetNumberLen(int len) { m_nNumberLen = len; }
  int GetNumberLen() const { return m_nNumberLen; }
  void SetSource(int source) { m_nSource = source; }
  int GetSource() const { return m_nSource; }
  void SetCategory(int category) { m_nCategory = category; }
  int GetCategory() const { return m_nCategory; }
  int GetConditions() const { return m_nConditions; }
  void SetEmergencyType(bool on) { m_bEmergencyType = on; }
  bool IsEmergencyType() const { return m_bEmergencyType; }
  void SetEmergencyCallRouting(bool on) { m_bEmergencyCallRouting = on; }
  bool IsEmergencyCallRouting() const { return m_bEmergencyCallRouting; }

  int GetUrnCount() const { return static_cast<int>(m_urns.size()); }
  // Empty for i outside 0..count-1.
  std::optional<std::reference_wrapper<const std::string>> GetUrn(int i) const;
  // The daemon's block: cleared here, never filled.
  unsigned char* GetUrns() { return m_urnBlock; }

  char m_szMcc[kMaxCodeLength + 1];
  char m_szMnc[kMaxCodeLength + 1];
  std::string m_number;
  std::vector<std::string> m_urns;
  alignas(4) unsigned char m_urnBlock[kUrnBlockSize];
  int m_nNumberLen;
  int m_nReserved;  // 0; not used here
  int m_nSource;
  int m_nCategory;
  int m_nConditions;
  bool m_bEmergencyType;
  bool m_bEmergencyCallRouting;
};

// The daemon walks the table by pointer and reads every field: the whole
// 72-byte record is pinned (libc++ std::string and std::vector are 12 bytes
// each on 32-bit ARM).
RIL_ASSERT_OFFSET(EmergencyNumber, m_szMcc, 0);
RIL_ASSERT_OFFSET(EmergencyNumber, m_szMnc, 4);
RIL_ASSERT_OFFSET(EmergencyNumber, m_number, 8);
RIL_ASSERT_OFFSET(EmergencyNumber, m_urns, 20);
RIL_ASSERT_OFFSET(EmergencyNumber, m_urnBlock, 32);
RIL_ASSERT_OFFSET(EmergencyNumber, m_nNumberLen, 48);
RIL_ASSERT_OFFSET(EmergencyNumber, m_nReserved, 52);
RIL_ASSERT_OFFSET(EmergencyNumber, m_nSource, 56);
RIL_ASSERT_OFFSET(EmergencyNumber, m_nCategory, 60);
RIL_ASSERT_OFFSET(EmergencyNumber, m_nConditions, 64);
RIL_ASSERT_OFFSET(EmergencyNumber, m_bEmergencyType, 68);
RIL_ASSERT_OFFSET(EmergencyNumber, m_bEmergencyCallRouting, 69);
RIL_ASSERT_SIZE(EmergencyNumber, 72);

class RILBASE_EXPORT EccInfo {
 public:
  static constexpr int kMaxEmergencyNumbers = 70;
  static constexpr int kPlmnSize = 8;

  EccInfo();

  // Count and Eenlv 0, every entry cleared, the PLMN empty.
  void Clear();

  // Clamped to 0..70: the count is what readers walk.
  void SetCount(int count);
  int GetCount() const { return m_nCount; }
  void SetEenlv(int eenlv) { m_nEenlv = eenlv; }
  int GetEenlv() const { return m_nEenlv; }

  // The MCC's 3 characters at the start of the PLMN, no terminator; a
  // shorter text (or null) leaves zeros in the rest.
  void SetMcc(char* mcc);
  // Up to min(len, 3) characters of the MNC (no more than the text has)
  // after the MCC, and the terminator after them.
  void SetMnc(char* mnc, int len);
  const char* GetPlmn() const { return m_szPlmn; }

  EmergencyNumber* GetEmergencyNumberList() { return m_entries; }
  // Null outside 0..69.
  EmergencyNumber* GetEmergencyNumber(int i);

  // Runs EmergencyNumber::Add on the next entry; refused (and logged) when
  // 70 are held.
  void AddEmergencyNumber(const char* mcc, const char* mnc, const char* number, int numberLen,
                          const char* urn, int urnLen, int category, int conditions, int source);
  void AddEmergencyNumber(const char* mcc, const char* mnc, const char* number, int numberLen,
                          int category, int conditions, int source);

  int m_nCount;
  int m_nEenlv;
  char m_szPlmn[kPlmnSize];  // MCC (3) then MNC (up to 3), terminated
  EmergencyNumber m_entries[kMaxEmergencyNumbers];

 private:
  EmergencyNumber* NextEntry();
};

RIL_ASSERT_OFFSET(EccInfo, m_nCount, 0);
RIL_ASSERT_OFFSET(EccInfo, m_nEenlv, 4);
RIL_ASSERT_OFFSET(EccInfo, m_szPlmn, 8);
RIL_ASSERT_OFFSET(EccInfo, m_entries, 16);
RIL_ASSERT_SIZE(EccInfo, 5056);
