/*
 * Checks the answers of MccTable against fixed expectations: the built rows, the split of an IMSI
 * into its operator part, PLMN checks and the per-operator exception lists. Most tests walk a
 * local array of cases and name the current input in the failure text, so a new case is usually
 * one more row. The lookups go through static functions backed by one process-wide table, and some
 * tests also read its containers directly. The AddEntry test builds a table of its own, because
 * replaced rows would change what the other tests see. The ESM flag test does add an operator to
 * the shared table, and it stays there for the rest of the process.
 */
#include "mcctable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "rillog.h"
#include "test_util.h"

namespace {

// Lets null pointers be compared and printed: building a std::string from null is undefined, so
// null becomes a text of its own and equals neither "" nor a real code.
std::string Str(const char* s) { return s ? s : "(null)"; }

// Goes through every row, so a changed or added country has to be reflected in the totals here.
// The size is asserted before the first and last keys are read, which an empty map would not have.
TEST(MccTableRows, ShapeOfTheBuiltTable) {
  const auto& map = MccTable::GetInstance()->m_mccMap;
  ASSERT_EQ(234u, map.size());
  EXPECT_EQ(202, map.begin()->first);
  EXPECT_EQ(750, map.rbegin()->first);

  // The full set of codes with three-digit MNCs. It is compared as a whole after the loop, so a
  // row that wrongly has 3 fails just as one that lacks it.
  const std::set<int> threeDigits = {302, 310, 311, 312, 313, 314, 315, 316, 334,
                                     338, 342, 344, 346, 348, 365, 708, 722, 732};
  std::set<int> seenThree;
  int withLanguage = 0;
  for (const auto& row : map) {
    const MccEntry* e = row.second;
    // The assertions on pointers end the test before the lines below would dereference a null.
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(row.first, e->m_nMcc);
    ASSERT_NE(nullptr, e->m_pIso);
    EXPECT_EQ(2u, strlen(e->m_pIso)) << row.first;
    EXPECT_TRUE(e->m_nSmallestDigitsMnc == 2 || e->m_nSmallestDigitsMnc == 3);
    if (e->m_nSmallestDigitsMnc == 3) seenThree.insert(row.first);
    if (e->m_pLanguage) withLanguage++;
  }
  EXPECT_EQ(threeDigits, seenThree);
  EXPECT_EQ(30, withLanguage);
}

// An unknown code, including a negative one, gives null for country, language and entry, but still
// 2 for the MNC digits. The value 2 is therefore no proof that a row exists.
TEST(MccTableRows, Lookups) {
  struct Case {
    int mcc;
    const char* iso;
    const char* language;
    int digits;
  } cases[] = {
      {310, "us", "en", 3},     {202, "gr", nullptr, 2},    {225, "va", "it", 2},
      {230, "cz", "cs", 2},     {316, "us", "en", 3},       {450, "kr", "ko", 2},
      {365, "ai", nullptr, 3},  {655, "za", "en", 2},       {750, "fk", nullptr, 2},
      {1, nullptr, nullptr, 2}, {999, nullptr, nullptr, 2}, {-310, nullptr, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mcc);
    EXPECT_EQ(Str(c.iso), Str(MccTable::GetCountryCodeForMcc(c.mcc)));
    // A null language does not mean an unknown code: 202 has a row with "gr" and no language.
    EXPECT_EQ(Str(c.language), Str(MccTable::GetDefaultLanguageForMcc(c.mcc)));
    EXPECT_EQ(c.digits, MccTable::GetSmallestDigitsMccForMcc(c.mcc));
    // The entry is null exactly for the cases that have no country.
    EXPECT_EQ(c.iso == nullptr, MccTable::GetEntryForMcc(c.mcc) == nullptr);
  }

  struct TextCase {
    const char* numeric;
    int digits;
  } texts[] = {
      {"", 2}, {"31", 2}, {"310", 3}, {"310410", 3}, {"45005", 2}, {"3a0", 2}, {"31a", 2},
  };
  // Only the leading three characters decide, and they have to be digits: "310410" is looked up as
  // 310 and gives 3, "45005" as 450 and gives 2. Text that is too short or has a letter among
  // them, such as "31" or "31a", gets the default of 2.
  for (const TextCase& t : texts) {
    EXPECT_EQ(t.digits, MccTable::GetSmallestDigitsMccForMcc(std::string(t.numeric))) << t.numeric;
  }
}

// The digit lookup answers 3 for listed operator ranges and -1 otherwise; after -1 the carrier
// length follows the MCC row. So 405886 is listed and gives six digits, 405887 is not and falls
// back to the two-digit MNC of 405, "40588", while 310410 also gets -1 but keeps six digits
// because row 310 says 3. Accepted lengths run from 6 to 15 characters.
TEST(MccTableImsi, DigitsAndHomeOperator) {
  struct Case {
    const char* imsi;
    int dstSize;
    int digits;           // GetSmallestDigitsMccForImsi
    const char* carrier;  // null: FetchCarrierForImsi gives 0
  } cases[] = {
      {"405025123456789", 16, 3, "405025"},
      {"405799000000001", 16, 3, "405799"},
      {"405886000000001", 16, 3, "405886"},
      {"405887000000001", 16, -1, "40588"},  // just past a range
      {"502148000000001", 16, 3, "502148"},
      {"310410123456789", 16, -1, "310410"},  // MCC 310 has three-digit MNCs
      {"450051234567890", 16, -1, "45005"},
      {"001010123456789", 16, -1, "00101"},  // no row: 3 + 2
      {"405025", 16, 3, "405025"},           // shortest
      {"310410", 6, -1, "310410"},           // exactly fits
      {"310410123456789", 5, -1, nullptr},   // too small a buffer
      {"310410123456789", -1, -1, nullptr},
      {"45005", 16, -1, nullptr},             // too short
      {"4050251234567890", 16, -1, nullptr},  // 16 characters
      {"", 16, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.imsi);
    EXPECT_EQ(c.digits, MccTable::GetSmallestDigitsMccForImsi(c.imsi));
    // The std::string overload has to agree with the pointer one for each input.
    EXPECT_EQ(c.digits, MccTable::GetSmallestDigitsMccForImsi(std::string(c.imsi)));

    // A reused buffer holding an older text, with canaries past the size
    // the caller gives: the carrier is terminated when there is room, and
    // nothing else is written.
    char buf[24];
    // A negative size counts as 0 here; converted directly to size_t it would become huge and the
    // fills below would run past the buffer.
    size_t limit = c.dstSize > 0 ? static_cast<size_t>(c.dstSize) : 0;
    memset(buf, 'Z', limit);
    // The largest size used is 16, which leaves at least 8 guard bytes in the 24.
    memset(buf + limit, '#', sizeof(buf) - limit);
    int rc = MccTable::FetchCarrierForImsi(c.imsi, buf, c.dstSize);
    size_t end = 0;
    if (c.carrier == nullptr) {
      EXPECT_EQ(0, rc);
    } else {
      EXPECT_EQ(1, rc);
      end = strlen(c.carrier);
      // Compares by length, since the text may have no terminator: "310410" with a size of 6 fills
      // the space completely.
      EXPECT_EQ(std::string(c.carrier), std::string(buf, end));
      // For "45005" with a size of 16, the terminator is at index 5 and end moves to 6, so indexes
      // 6 to 15 must still be 'Z' and 16 to 23 '#'.
      if (end < limit) {
        EXPECT_EQ('\0', buf[end]);
        end++;
      }
    }
    // For a rejected input end is still 0, so this demands that the whole buffer was left alone,
    // without even a terminator at the front.
    for (size_t i = end; i < limit; ++i) EXPECT_EQ('Z', buf[i]) << i;
    for (size_t i = limit; i < sizeof(buf); ++i) ASSERT_EQ('#', buf[i]) << i;
  }
  // The cast picks the pointer overload; a bare nullptr could also convert to std::string.
  EXPECT_EQ(-1, MccTable::GetSmallestDigitsMccForImsi(static_cast<const char*>(nullptr)));
  char dst[8] = {};
  EXPECT_EQ(0, MccTable::FetchCarrierForImsi(nullptr, dst, sizeof(dst)));
  EXPECT_EQ(0, MccTable::FetchCarrierForImsi("310410123456789", nullptr, 8));
}

// A valid numeric is five or six digits. The other two functions answer 1 or -1, not a bool, so a
// caller has to compare the result: -1 would count as true in a condition. Matching is on the
// whole text, as 72499 is unknown while 724990 is not.
TEST(MccTableNumerics, ValidUnknownMvno) {
  struct Case {
    const char* numeric;
    bool valid;
    int unknown;
    int mvno;
  } cases[] = {
      {"72499", true, 1, -1},   {"724990", true, -1, -1}, {"732154", true, -1, 1},
      {"73215", true, -1, -1},  {"72417", true, -1, 1},   {"724170", true, -1, -1},
      {"74003", true, -1, 1},   {"7249", false, -1, -1},  {"7249900", false, -1, -1},
      {"7249a", false, -1, -1}, {"", false, -1, -1},      {nullptr, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.numeric));
    EXPECT_EQ(c.valid, MccTable::isValidPlmn(c.numeric));
    EXPECT_EQ(c.unknown, MccTable::isUnknowNetwork(c.numeric));
    EXPECT_EQ(c.mvno, MccTable::isMvnoNetwork(c.numeric));
  }
}

// Run under the sanitizers: a replaced entry that is not deleted leaks, and
// one deleted while still stored is used after free.
TEST(MccTableAddEntry, ReplacesAndOwns) {
  MccTable table;
  ASSERT_EQ(234u, table.m_mccMap.size());
  // The table takes over the new object and has to delete the row it replaces. The count stays at
  // 234, because the key 202 was already there.
  table.AddEntry(new MccEntry(202, "xx", 3, "el"));
  EXPECT_STREQ("xx", table.m_mccMap.at(202)->m_pIso);

  MccEntry* added = new MccEntry(999, "zz", 2);
  table.AddEntry(added);
  // Replacing an entry with itself must not delete it, or the two reads below would use freed
  // memory.
  table.AddEntry(added);  // the same pointer again stays stored
  EXPECT_EQ(added, table.m_mccMap.at(999));
  EXPECT_STREQ("zz", table.m_mccMap.at(999)->m_pIso);

  // Null is ignored. The final 235 is the 234 built rows plus 999.
  table.AddEntry(nullptr);
  EXPECT_EQ(235u, table.m_mccMap.size());
  // The process-wide table is untouched.
  EXPECT_STREQ("gr", MccTable::GetCountryCodeForMcc(202));
}

// These lists hold exceptions: an operator uses the PNN/OPL names unless it is listed, so empty
// and null give true. The whole numeric has to match, which is why "722310" is refused and "72231"
// is not.
TEST(OperatorLists, PnnOplRules) {
  struct Case {
    const char* numeric;
    bool use;  // both operator lists hold the same entry
  } operators[] = {
      {"722310", false}, {"72231", true}, {"722311", true}, {"", true}, {nullptr, true}};
  for (const Case& c : operators) {
    EXPECT_EQ(c.use, MccTable::IsCarrierUsePnnOplForEons(c.numeric)) << Str(c.numeric);
    EXPECT_EQ(c.use, MccTable::IsCarrierUseRegNetPnnOplForEons(c.numeric)) << Str(c.numeric);
  }

  // Here the answer may also depend on the key, and the two lists differ. For 313340 the plain
  // rule is off with keys 6332 and 7530 only, and the RegNet rule stays on; 334020 is off in both,
  // with or without a key.
  struct SimCase {
    const char* sim;
    const char* key;
    bool use;
    bool useRegNet;
  } sims[] = {
      {"313340", "6332", false, true},
      {"313340", "7530", false, true},
      {"313340", "6333", true, true},
      {"313340", "", true, true},
      {"334020", "1234", false, false},
      {"334020", "", false, false},
      {"33402", "1234", true, true},
      {"", "6332", true, true},
      {"", "", true, true},
  };
  for (const SimCase& c : sims) {
    SCOPED_TRACE(std::string(c.sim) + "/" + c.key);
    EXPECT_EQ(c.use, MccTable::IsSimNumericUsePnnOplForEons(c.sim, c.key));
    EXPECT_EQ(c.useRegNet, MccTable::IsSimNumericUseRegNetPnnOplForEons(c.sim, c.key));
  }

  // Both numbers have to match an entry, as the two false cases show, but 0x7FFFFFFF in either
  // position is enough for true whatever the other one is.
  EXPECT_TRUE(MccTable::isCarrierNotToUpdateEonsDb(302, 490));
  EXPECT_TRUE(MccTable::isCarrierNotToUpdateEonsDb(0x7FFFFFFF, 1));
  EXPECT_TRUE(MccTable::isCarrierNotToUpdateEonsDb(302, 0x7FFFFFFF));
  EXPECT_FALSE(MccTable::isCarrierNotToUpdateEonsDb(302, 220));
  EXPECT_FALSE(MccTable::isCarrierNotToUpdateEonsDb(310, 490));
}

// The three questions are independent, so one numeric can differ in each column: 26003 is false
// for the home rule and true for the search. In the last column 72400 and 724000 pass while 7240
// and 7240a do not, so a malformed numeric is refused even when it starts with the same digits.
TEST(OperatorLists, SpnAndNitzRules) {
  struct Case {
    const char* numeric;
    bool regHome;
    bool plmnSearch;
    bool checkMatching;
  } cases[] = {
      {"72234", true, false, false},  {"722340", false, false, false},
      {"722310", true, true, false},  {"26002", true, true, false},
      {"26003", false, true, false},  {"23820", false, true, false},
      {"72403", true, false, true},   {"72400", false, false, true},
      {"724000", false, false, true}, {"7240", false, false, false},
      {"7240a", false, false, false}, {nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.numeric));
    EXPECT_EQ(c.regHome, MccTable::isUsingSpnForOperatorNameInRegHome(c.numeric));
    EXPECT_EQ(c.plmnSearch, MccTable::isUsingSpnForAvailablePlmnSrch(c.numeric));
    EXPECT_EQ(c.checkMatching, MccTable::isNeedCheckPlmnMatcingForSpnUsing(c.numeric));
  }

  // Equal arguments are needed but not sufficient: the 72410 pair is equal and still false, the
  // four-digit pair is too short, and two nulls do not count as a match.
  struct NitzCase {
    const char* first;
    const char* second;
    bool priority;
  } nitz[] = {
      {"71610", "71610", true},  {"716100", "716100", true}, {"71610", "71617", false},
      {"72410", "72410", false}, {"7161", "7161", false},    {nullptr, "71610", false},
      {nullptr, nullptr, false},
  };
  for (const NitzCase& c : nitz) {
    EXPECT_EQ(c.priority, MccTable::isNitzHasPriority(c.first, c.second))
        << Str(c.first) << " " << Str(c.second);
  }
}

class EsmFlagTest : public testing::Test {
 protected:
  // Properties and captured log lines are shared by the whole process. The properties go first, so
  // that InitRilLog cannot pick up a leftover one, and the lines last, so that nothing logged
  // during initialisation shifts the indexes used below.
  void SetUp() override {
    host_platform::ClearAllProperties();
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
  }
  void TearDown() override { host_platform::ClearAllProperties(); }

  // Keeps the order of logging, which the test relies on when it picks lines by index.
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& l : host_platform::LogLines()) out.push_back(l.text);
    return out;
  }
};

// The steps build on each other, as the log lines pile up and the last part changes the shared
// list. The first four calls leave just two lines, since empty and null operators are answered
// without logging.
TEST_F(EsmFlagTest, ListPropertyAndAppend) {
  EXPECT_TRUE(MccTable::IsEsmFlagZeroOperator("46000"));
  EXPECT_FALSE(MccTable::IsEsmFlagZeroOperator("460001"));
  EXPECT_FALSE(MccTable::IsEsmFlagZeroOperator(""));
  EXPECT_FALSE(MccTable::IsEsmFlagZeroOperator(nullptr));
  EXPECT_EQ((std::vector<std::string>{
                "[MccTable] IsEsmFlagZeroOperator carrier=46000 ESM zero flag true",
                "[MccTable] IsEsmFlagZeroOperator carrier=460001 ESM zero flag false"}),
            Texts());

  {
    // The property overrides the list: 46000 is on it, yet "0" turns it off.
    test_util::ScopedProperty off("persist.vendor.ril.test.esmzeroflag", "0");
    EXPECT_FALSE(MccTable::IsEsmFlagZeroOperator("46000"));
  }
  {
    test_util::ScopedProperty on("persist.vendor.ril.test.esmzeroflag", "1x");
    EXPECT_TRUE(MccTable::IsEsmFlagZeroOperator("anything"));
    EXPECT_FALSE(MccTable::IsEsmFlagZeroOperator(""));
  }
  {
    // A value other than 0 or 1 is no override, so the list decides again.
    test_util::ScopedProperty other("persist.vendor.ril.test.esmzeroflag", "2");
    EXPECT_TRUE(MccTable::IsEsmFlagZeroOperator("46007"));
  }
  EXPECT_EQ("[MccTable] IsEsmFlagZeroOperator test ESM zero flag false", Texts().at(2));
  EXPECT_EQ("[MccTable] IsEsmFlagZeroOperator test ESM zero flag true", Texts().at(3));

  // The lines belong to their category.
  CRilLog::m_PrintCategory = RIL_LOG_CAT_SIM;
  // Clears the earlier lines, so that the empty result below speaks for the next call alone: the
  // answer is still true, only its log line is held back by the category.
  host_platform::ClearLogLines();
  EXPECT_TRUE(MccTable::IsEsmFlagZeroOperator("46002"));
  EXPECT_TRUE(Texts().empty());

  EXPECT_FALSE(MccTable::IsEsmFlagZeroOperator("46001"));
  MccTable::SetEsmFlagZeroOperator("46001");
  MccTable::SetEsmFlagZeroOperator("");
  MccTable::SetEsmFlagZeroOperator(nullptr);
  EXPECT_TRUE(MccTable::IsEsmFlagZeroOperator("46001"));
  // Empty and null add nothing, so the three calls grow the list by one entry, to 4.
  EXPECT_EQ(4u, MccTable::GetInstance()->m_esmZeroFlagOperators.size());
}

}  // namespace
