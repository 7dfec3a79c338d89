// The emergency number list: entries with their codes, number, URNs and
// values, the list's PLMN, and the limits of each. Caller texts live in heap
// buffers of exactly their size, so a read past a terminator shows.

#include <android/log.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "eccinfo.h"
#include "test_util.h"

namespace {

// A heap copy of a text; null stays null.
struct Text {
  // The terminator is copied too and is the last byte of the buffer: "112" takes exactly four
  // bytes.
  explicit Text(const char* s) {
    if (s == nullptr) return;
    const size_t n = strlen(s) + 1;
    buf.reset(new char[n]);
    memcpy(buf.get(), s, n);
  }
  // Gives the mutable pointer that SetMcc and SetMnc take. The buffer stays owned here, so the
  // Text must outlive the call.
  char* get() const { return buf.get(); }
  std::unique_ptr<char[]> buf;
};

// Flattens an entry into one line, so that a single comparison covers its codes, number, values
// and URNs. GetUrn returns an optional; it is dereferenced unchecked because the index stays below
// GetUrnCount.
std::string Render(const EmergencyNumber& e) {
  std::ostringstream o;
  o << "mcc \"" << e.GetMcc() << "\" mnc \"" << e.GetMnc() << "\" number \"" << e.GetNumber()
    << "\"/" << e.GetNumberLen() << " src " << e.GetSource() << " cat " << e.GetCategory()
    << " cond " << e.GetConditions() << " type " << e.IsEmergencyType() << " routing "
    << e.IsEmergencyCallRouting() << " urns " << e.GetUrnCount() << ":";
  for (int i = 0; i < e.GetUrnCount(); i++) o << " " << e.GetUrn(i)->get();
  return o.str();
}

// What Render gives for a fresh or cleared entry. Source, category and conditions rest at -1,
// which keeps "not set" apart from 0, a value the tests store.
const std::string kCleared =
    "mcc \"\" mnc \"\" number \"\"/0 src -1 cat -1 cond -1 type 0 routing 0 urns 0:";

class EccInfoTest : public test_util::VerboseLogTest {
 protected:
  // Setup calls such as AddUrn log as well, so tests call ClearLogLines first when they compare
  // exact lines.
  static std::vector<std::string> Lines() { return test_util::LogTexts(); }
};

// Codes are cut at three characters and numbers at 32. The stored length follows what was really
// taken: "911" with a stated 20 gives 3, and "11223" with 2 gives "11" and 2.
TEST_F(EccInfoTest, AddStoresWithinTheLimits) {
  const std::string forty(40, '1');
  const std::string longUrn(300, 'u');
  struct Case {
    const char* name;
    const char* mcc;
    const char* mnc;
    const char* number;
    int numberLen;
    const char* urn;
    int urnLen;
    std::string want;
  } cases[] = {
      {"plain", "001", "01", "112", 3, "urn:service:sos", 15,
       "mcc \"001\" mnc \"01\" number \"112\"/3 src 2 cat 4 cond 1 type 0 routing 1 urns 1: "
       "urn:service:sos"},
      {"four-digit mcc and mnc cut at three", "0011", "0123", "112", 3, nullptr, 0,
       "mcc \"001\" mnc \"012\" number \"112\"/3 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
      {"short codes stop at their end", "1", "", "112", 3, nullptr, 0,
       "mcc \"1\" mnc \"\" number \"112\"/3 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
      {"null codes are empty", nullptr, nullptr, "112", 3, nullptr, 0,
       "mcc \"\" mnc \"\" number \"112\"/3 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
      {"number of 40 stores 32", "001", "01", forty.c_str(), 40, nullptr, 0,
       "mcc \"001\" mnc \"01\" number \"" + std::string(32, '1') +
           "\"/32 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
      {"number shorter than its length", "001", "01", "911", 20, nullptr, 0,
       "mcc \"001\" mnc \"01\" number \"911\"/3 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
      {"number length below the text", "001", "01", "11223", 2, nullptr, 0,
       "mcc \"001\" mnc \"01\" number \"11\"/2 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
      {"negative number length", "001", "01", "112", -4, nullptr, 0,
       "mcc \"001\" mnc \"01\" number \"\"/0 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
      {"empty number still counts the entry", "001", "01", "", 0, nullptr, 0,
       "mcc \"001\" mnc \"01\" number \"\"/0 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
      {"urn length gates, the whole urn is taken", "001", "01", "112", 3, longUrn.c_str(), 1000,
       "mcc \"001\" mnc \"01\" number \"112\"/3 src 2 cat 4 cond 1 type 0 routing 1 urns 1: " +
           longUrn},
      {"urn length 0 adds nothing", "001", "01", "112", 3, "urn:service:sos", 0,
       "mcc \"001\" mnc \"01\" number \"112\"/3 src 2 cat 4 cond 1 type 0 routing 1 urns 0:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text mcc(c.mcc), mnc(c.mnc), number(c.number), urn(c.urn);
    EccInfo list;
    // The trailing 4, 1, 2 are category, conditions and source; Render prints the source first.
    list.AddEmergencyNumber(mcc.get(), mnc.get(), number.get(), c.numberLen, urn.get(), c.urnLen, 4,
                            1, 2);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Render(*list.GetEmergencyNumber(0)), c.want);
    // The add must leave the next entry alone. That entry can be fetched although the count is 1,
    // because the index is bounded by the table and not by the count.
    EXPECT_EQ(Render(*list.GetEmergencyNumber(1)), kCleared);
  }
}

// Each Add replaces the codes, number and values, but URNs pile up, duplicates included, and the
// overload without a URN keeps those present. The type set beforehand ends at 0 and routing at 1.
// An entry to be reused has to be cleared first if its old URNs must go.
TEST_F(EccInfoTest, AddAppendsToWhatTheEntryHolds) {
  EmergencyNumber e;
  e.SetEmergencyType(true);
  e.Add("001", "01", "112", 3, "urn:a", 5, 1, 2, 3);
  e.Add("002", "02", "911", 3, "urn:a", 5, 4, 5, 6);
  e.Add("003", "03", "999", 3, 7, 8, 9);
  EXPECT_EQ(Render(e),
            "mcc \"003\" mnc \"03\" number \"999\"/3 src 9 cat 7 cond 8 type 0 routing 1 urns 2: "
            "urn:a urn:a");
}

TEST_F(EccInfoTest, SetNumberRefusesAnEmptyNumber) {
  EmergencyNumber e;
  e.SetNumber("110", 3);
  // The cast gives both elements one type; without it the list of nullptr and a literal would not
  // compile.
  for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
    host_platform::ClearLogLines();
    e.SetNumber(empty, 5);
    // A refusal keeps the earlier number and its length together, and the stated 5 is not stored.
    EXPECT_EQ(e.GetNumber(), "110");
    EXPECT_EQ(e.GetNumberLen(), 3);
    EXPECT_EQ(Lines(), std::vector<std::string>{"SetNumber() number is invalid."});
  }
  // SetNumber itself has no cap beyond the text.
  const std::string fifty(50, '9');
  Text number(fifty.c_str());
  // The stated 100 comes down to the 50 characters present. The heap copy ends at its terminator,
  // so reading on to 100 would leave the buffer.
  e.SetNumber(number.get(), 100);
  EXPECT_EQ(e.GetNumber(), fifty);
  EXPECT_EQ(e.GetNumberLen(), 50);
}

TEST_F(EccInfoTest, UrnLimitsAndRemoval) {
  EmergencyNumber e;
  // Fills the entry to its maximum of four; the repeated "urn:a" takes a slot of its own.
  for (const char* u : {"urn:a", "urn:b", "urn:a", "urn:c"}) e.AddUrn(u, 5);
  host_platform::ClearLogLines();
  e.AddUrn("urn:d", 5);
  EXPECT_EQ(Lines(), std::vector<std::string>{"AddUrn() fail: max URN."});
  EXPECT_EQ(e.GetUrnCount(), 4);
  EXPECT_FALSE(e.GetUrn(4).has_value());
  EXPECT_FALSE(e.GetUrn(-1).has_value());
  EXPECT_EQ(e.GetUrn(3)->get(), "urn:c");

  host_platform::ClearLogLines();
  // The entry is full here, yet no "max URN" line appears: a length of 0 or less, an empty text
  // and null are dropped silently before the maximum is considered.
  for (int len : {0, -1}) e.AddUrn("urn:e", len);
  e.AddUrn("", 5);
  e.AddUrn(nullptr, 5);
  EXPECT_TRUE(Lines().empty());

  // Removes every match, not just the first, and closes the gaps in order: a, b, a, c becomes b,
  // c. The doubled "urn:urn:a" in the log is a fixed prefix followed by the URN.
  e.RemoveUrn("urn:a");
  EXPECT_EQ(Lines(), std::vector<std::string>{"RemoveUrn urn:urn:a"});
  ASSERT_EQ(e.GetUrnCount(), 2);
  EXPECT_EQ(e.GetUrn(0)->get(), "urn:b");
  EXPECT_EQ(e.GetUrn(1)->get(), "urn:c");
  e.RemoveUrn(nullptr);
  EXPECT_EQ(e.GetUrnCount(), 2);

  host_platform::ClearLogLines();
  // The log shows the length as the caller stated it, 9, though the text has five characters.
  e.AddUrn("urn:f", 9);
  EXPECT_EQ(Lines(), std::vector<std::string>{"AddUrn() urn:urn:f, urnLen:9"});
}

TEST_F(EccInfoTest, ClearReturnsToTheInitialValues) {
  EmergencyNumber e;
  e.Add("001", "01", "112", 3, "urn:a", 5, 1, 2, 3);
  e.SetEmergencyType(true);
  e.SetNumberLen(44);
  // Overwrites the raw URN block directly, so that Clear has to zero all kUrnBlockSize bytes
  // whatever they hold. The length of 44 above likewise disagrees with the number on purpose of
  // the check.
  memset(e.GetUrns(), 0x33, EmergencyNumber::kUrnBlockSize);
  e.Clear();
  EXPECT_EQ(Render(e), kCleared);
  // Built with an explicit size, since a plain C string would end at the first zero byte and
  // compare nothing after it.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(e.GetUrns()), EmergencyNumber::kUrnBlockSize),
            std::string(EmergencyNumber::kUrnBlockSize, '\0'));
  // Capacity is compared because a string or vector that is merely emptied may keep its buffer;
  // Clear has to give the storage back.
  EXPECT_EQ(e.m_number.capacity(), std::string().capacity());
  EXPECT_EQ(e.m_urns.capacity(), 0u);
}

TEST_F(EccInfoTest, TheSeventyFirstNumberIsRefused) {
  EccInfo list;
  // Numbers 100 to 169 and categories 0 to 69 make each entry distinct, so the loop further down
  // would show if a refused add had overwritten one.
  for (int i = 0; i < EccInfo::kMaxEmergencyNumbers; i++) {
    const std::string number = std::to_string(100 + i);
    list.AddEmergencyNumber("001", "01", number.c_str(), 3, i, 0, 0);
  }
  host_platform::ClearLogLines();
  list.AddEmergencyNumber("002", "02", "999", 3, "urn:x", 5, 1, 1, 1);
  list.AddEmergencyNumber("002", "02", "999", 3, 1, 1, 1);
  EXPECT_EQ(Lines(), std::vector<std::string>(2, "AddEmergencyNumber fail: max count."));
  for (const auto& l : host_platform::LogLines()) EXPECT_EQ(l.priority, ANDROID_LOG_ERROR);
  EXPECT_EQ(list.GetCount(), 70);
  for (int i = 0; i < EccInfo::kMaxEmergencyNumbers; i++) {
    EXPECT_EQ(list.GetEmergencyNumber(i)->GetNumber(), std::to_string(100 + i));
    EXPECT_EQ(list.GetEmergencyNumber(i)->GetCategory(), i);
  }
  EXPECT_EQ(list.GetEmergencyNumber(-1), nullptr);
  EXPECT_EQ(list.GetEmergencyNumber(70), nullptr);
  EXPECT_EQ(list.GetEmergencyNumberList(), list.GetEmergencyNumber(0));
}

TEST_F(EccInfoTest, SetCountStaysWithinTheTable) {
  struct Case {
    int set;
    int want;
  } cases[] = {{0, 0}, {5, 5}, {70, 70}, {71, 70}, {1000000, 70}, {-1, 0}, {INT32_MIN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EccInfo list;
    list.SetCount(c.set);
    EXPECT_EQ(list.GetCount(), c.want);
    // The next add goes to the entry after the count, or is refused at 70.
    list.AddEmergencyNumber("001", "01", "112", 3, 0, 0, 0);
    // An out-of-range count is clamped, not refused: 71 becomes 70 and the add is then turned
    // away, while -1 becomes 0 and the add makes it 1.
    EXPECT_EQ(list.GetCount(), c.want < 70 ? c.want + 1 : 70);
  }
}

// The count is a public field the daemon may write: an add past either end
// of the table is refused like one at 70.
TEST_F(EccInfoTest, AddAtACountOutsideTheTableIsRefused) {
  for (int count : {-1, 71, INT32_MAX}) {
    SCOPED_TRACE(count);
    EccInfo list;
    // Writing the field goes round the clamp in SetCount, so the add itself must check both ends
    // before it uses the count as an index.
    list.m_nCount = count;
    host_platform::ClearLogLines();
    list.AddEmergencyNumber("001", "01", "112", 3, 0, 0, 0);
    // The refused add does not repair the count; it stays as written.
    EXPECT_EQ(list.m_nCount, count);
    EXPECT_EQ(Lines(), std::vector<std::string>{"AddEmergencyNumber fail: max count."});
    for (int i = 0; i < EccInfo::kMaxEmergencyNumbers; i++) {
      ASSERT_EQ(Render(*list.GetEmergencyNumber(i)), kCleared) << i;
    }
  }
}

// The PLMN is the MCC followed by at most three MNC characters, fewer if the length or the text is
// shorter. Without an MCC it reads as empty, but an MNC set earlier is kept: "26" and then "310"
// gives "31026".
TEST_F(EccInfoTest, PlmnFromMccAndMnc) {
  struct Step {
    bool mcc;  // else MNC
    const char* text;
    // Used for MNC steps only, as SetMcc takes no length.
    int len;
    const char* want;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"two then three digits",
       {{true, "001", 0, "001"}, {false, "01", 2, "00101"}, {false, "012", 3, "001012"}}},
      {"length above 3 takes 3", {{true, "310", 0, "310"}, {false, "2601", 4, "310260"}}},
      {"length below the text", {{true, "310", 0, "310"}, {false, "260", 1, "3102"}}},
      {"length beyond the text", {{true, "310", 0, "310"}, {false, "4", 3, "3104"}}},
      {"negative length", {{true, "310", 0, "310"}, {false, "260", -1, "310"}}},
      {"null mnc", {{true, "310", 0, "310"}, {false, nullptr, 3, "310"}}},
      {"mcc replaced, mnc kept", {{false, "26", 2, ""}, {true, "310", 0, "31026"}}},
      {"short mcc", {{true, "31", 0, "31"}}},
      {"one-digit mcc", {{true, "3", 0, "3"}}},
      {"short mcc after a full one", {{true, "310", 0, "310"}, {true, "4", 0, "4"}}},
      {"long mcc cut at 3", {{true, "3104", 0, "310"}}},
      {"null mcc", {{true, "310", 0, "310"}, {true, nullptr, 0, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EccInfo list;
    for (const Step& s : c.steps) {
      Text t(s.text);
      if (s.mcc) {
        list.SetMcc(t.get());
      } else {
        list.SetMnc(t.get(), s.len);
      }
      // Compared after every step, because the list carries its codes over to the next one. "4"
      // after "310" must read "4" and not "410", with no digit of the old code left behind.
      EXPECT_STREQ(list.GetPlmn(), s.want);
    }
  }
}

// Codes handed back from the list's own PLMN or the entry's own fields,
// whole or overlapping where they go, keep what they say.
TEST_F(EccInfoTest, CodesFromTheirOwnStorageKeepTheirValue) {
  struct Case {
    const char* name;
    bool mcc;  // else MNC
    int from;  // offset into the PLMN
    int len;
    const char* want;
  } cases[] = {
      {"mcc from itself", true, 0, 0, "310260"},  {"mcc from one on", true, 1, 0, "102260"},
      {"mnc from itself", false, 3, 3, "310260"}, {"mnc from one before", false, 2, 3, "310026"},
      {"mnc from one on", false, 4, 3, "31060"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EccInfo list;
    list.SetMcc(const_cast<char*>("310"));
    list.SetMnc(const_cast<char*>("260"), 3);
    if (c.mcc) {
      list.SetMcc(list.m_szPlmn + c.from);
    } else {
      list.SetMnc(list.m_szPlmn + c.from, c.len);
    }
    EXPECT_STREQ(c.want, list.GetPlmn());
  }

  EmergencyNumber e;
  e.Add("310", "260", "911", 3, 1, 2, 3);
  e.Add(e.GetMcc(), e.GetMnc(), "112", 3, 1, 2, 3);
  EXPECT_STREQ("310", e.GetMcc());
  EXPECT_STREQ("260", e.GetMnc());
  e.Add(e.GetMcc() + 1, e.GetMnc() + 2, "112", 3, 1, 2, 3);
  EXPECT_STREQ("10", e.GetMcc());
  EXPECT_STREQ("0", e.GetMnc());
}

TEST_F(EccInfoTest, ClearEmptiesTheList) {
  EccInfo list;
  // The cast lets a literal go to a char* parameter. It holds only while the setters do not write
  // through the pointer, since changing a literal is undefined behaviour.
  list.SetMcc(const_cast<char*>("001"));
  list.SetMnc(const_cast<char*>("012"), 3);
  list.SetEenlv(7);
  list.AddEmergencyNumber("001", "01", "112", 3, "urn:a", 5, 1, 2, 3);
  list.AddEmergencyNumber("001", "01", "911", 3, 1, 2, 3);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetEenlv(), 0);
  EXPECT_STREQ(list.GetPlmn(), "");
  for (int i = 0; i < EccInfo::kMaxEmergencyNumbers; i++) {
    EXPECT_EQ(Render(*list.GetEmergencyNumber(i)), kCleared);
  }
  // The new number must land in entry 0, which shows that adding starts over from the front of the
  // table.
  list.AddEmergencyNumber("002", "02", "999", 3, 1, 2, 3);
  EXPECT_EQ(list.GetEmergencyNumber(0)->GetNumber(), "999");
}

TEST_F(EccInfoTest, LinesAreInTheCallCategory) {
  // With only the SMS category printed, call lines are filtered out. The refused add at 70, the
  // null number and the URN added and removed all log in the tests above, so an empty log here
  // means that each line carries the call category or at least not the SMS one.
  CRilLog::m_PrintCategory = RIL_LOG_CAT_SMS;
  EccInfo list;
  list.SetCount(70);
  list.AddEmergencyNumber("001", "01", "112", 3, 0, 0, 0);
  EmergencyNumber e;
  e.SetNumber(nullptr, 0);
  e.AddUrn("urn:a", 5);
  e.RemoveUrn("urn:a");
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
