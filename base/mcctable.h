#pragma once

// Built-in knowledge of mobile country codes (ITU-T E.212): the ISO 3166
// country, the smallest MNC length and the default language of each MCC, the
// home operator numeric of an IMSI (3GPP TS 23.003 §2.2), and the operator
// special-case lists of the EONS, SPN, NITZ and ESM rules.
//
// One table per process, MccTable::instance, built completely while the
// library loads. Lookups only read it and may run on any thread; AddEntry
// and SetEsmFlagZeroOperator must not run beside any other member.

#include <list>
#include <map>
#include <string>
#include <utility>

#include "rilbase_export.h"

class RILBASE_EXPORT MccEntry {
 public:
  MccEntry(int mcc, const char* iso, int smallestDigitsMnc);
  MccEntry(int mcc, const char* iso, int smallestDigitsMnc, const char* language);

  int m_nMcc;
  const char* m_pIso;  // lower-case ISO 3166 alpha-2, constant text
  int m_nSmallestDigitsMnc;
  const char* m_pLanguage;  // two-letter language code or null, constant text
};

class RILBASE_EXPORT MccTable {
 public:
  MccTable();
  ~MccTable();
  MccTable(const MccTable&) = delete;
  MccTable& operator=(const MccTable&) = delete;

  static MccTable* GetInstance();

  // Takes ownership; an entry for an MCC already present replaces (and
  // deletes) the stored one. Null is ignored.
  void AddEntry(MccEntry* entry);

  static MccEntry* GetEntryForMcc(int mcc);
  static const char* GetCountryCodeForMcc(int mcc);
  static const char* GetDefaultLanguageForMcc(int mcc);
  // 2 for an MCC without a row.
  static int GetSmallestDigitsMccForMcc(int mcc);
  // From the first three characters; 2 for a shorter text.
  static int GetSmallestDigitsMccForMcc(const std::string& numeric);
  // 3 when the IMSI starts with one of the known three-digit-MNC operator
  // numerics, otherwise -1 (also for null or a length outside 6..15). The
  // MCC rows are not consulted.
  static int GetSmallestDigitsMccForImsi(const char* imsi);
  static int GetSmallestDigitsMccForImsi(const std::string& imsi);
  // Copies the home operator numeric (MCC and MNC, 5 or 6 characters) of
  // `imsi` into `dst`, terminated when `dstSize` leaves room for it; 1 on
  // success, 0 when the IMSI is unusable or `dstSize` is too small (nothing
  // written).
  static int FetchCarrierForImsi(const char* imsi, char* dst, int dstSize);

  // Digits only, five or six of them.
  static bool isValidPlmn(const char* numeric);
  static int isUnknowNetwork(const char* numeric);  // 1 or -1
  static int isMvnoNetwork(const char* numeric);    // 1 or -1

  // Operator special-case rules.
  static bool IsCarrierUsePnnOplForEons(const char* numeric);
  static bool IsSimNumericUsePnnOplForEons(const std::string& simNumeric,
                                           const std::string& secondKey);
  static bool IsCarrierUseRegNetPnnOplForEons(const char* numeric);
  static bool IsSimNumericUseRegNetPnnOplForEons(const std::string& simNumeric,
                                                 const std::string& secondKey);
  static bool isCarrierNotToUpdateEonsDb(int mcc, int mnc);
  static bool IsEsmFlagZeroOperator(const char* numeric);
  // Appends to the ESM-zero-flag list (which only grows).
  static void SetEsmFlagZeroOperator(const char* numeric);
  static bool isUsingSpnForOperatorNameInRegHome(const char* numeric);
  static bool isUsingSpnForAvailablePlmnSrch(const char* numeric);
  static bool isNeedCheckPlmnMatcingForSpnUsing(const char* numeric);
  static bool isNitzHasPriority(const char* first, const char* second);

  static MccTable instance;
  static const char* const TAG;

  std::map<int, MccEntry*> m_mccMap;
  std::list<std::string> m_esmZeroFlagOperators;
  std::list<std::string> m_notUsePnnOplOperators;
  // (SIM numeric, second key); a second key of "*" matches any value.
  std::list<std::pair<std::string, std::string>> m_notUsePnnOplSimNumerics;
  std::list<std::string> m_notUseRegNetPnnOplOperators;
  std::list<std::pair<std::string, std::string>> m_notUseRegNetPnnOplSimNumerics;

 private:
  void InitMccTable();
  void InitEsmZeroFlagNetworkList();
  void InitNotUsePnnOplOperator();
  void InitNotUsePnnOplSimNumeric();
  void InitNotUseRegNetPnnOplOperator();
  void InitNotUseRegNetPnnOplSimNumeric();
};
