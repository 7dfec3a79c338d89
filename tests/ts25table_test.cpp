/*
 * Tests a table of carrier names that is built into the program, written to an SQLite file and
 * looked up by the number pair mcc and mnc. The first tests check the built-in list and the record
 * rules without a database. The fixture tests then build the file through the TS25Table and helper
 * singletons, damage or edit it between two starts, and check whether it is reused or rebuilt.
 * File contents are mostly read back with the sqlite3 command-line tool, so the helper's own reads
 * are not the only evidence. The singletons must be released before the file is altered from
 * outside, since a build happens only when they are made again.
 */
#include "ts25table.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "device_path.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using Helper = TS25TableDatabaseHelper;
using Row = TS25TableDatabaseHelper::BuiltInRow;

std::string DbPath() { return device_path("/data/vendor/rild/.ts25table.db"); }
std::string DumpPath() { return device_path("/data/vendor/rild/ts25table_dump.txt"); }

// Inside single quotes the shell treats everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: O'Neil becomes 'O'\''Neil'. Without
// this, SQL that contains string literals would be split by the shell.
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs `sql` with the sqlite3 command-line tool on the database file, an
// independent reader and writer; tab-separated output.
std::string Sql(const std::string& sql) {
  // Error text is merged into the output so that a failed check can print it. With -bail the tool
  // stops at the first SQL error and exits non-zero, which the check on the pclose status turns
  // into a test failure.
  std::string cmd =
      "sqlite3 -batch -bail -tabs " + ShellQuote(DbPath()) + " " + ShellQuote(sql) + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) {
    ADD_FAILURE() << "popen " << cmd;
    return "";
  }
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
  int status = pclose(p);
  EXPECT_EQ(0, status) << cmd << "\n" << out;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// The built-in array holds two groups back to back: the first kTS25RowCount rows, then the rest up
// to kBuiltInRowCount. SecondGroup starts exactly where this one ends.
const std::vector<Row> TS25Group() {
  return std::vector<Row>(Helper::kBuiltInRows, Helper::kBuiltInRows + Helper::kTS25RowCount);
}
const std::vector<Row> SecondGroup() {
  return std::vector<Row>(Helper::kBuiltInRows + Helper::kTS25RowCount,
                          Helper::kBuiltInRows + Helper::kBuiltInRowCount);
}

std::string RowText(int mcc, int mnc, const std::string& abrev, const std::string& ppcin) {
  return std::to_string(mcc) + "\t" + std::to_string(mnc) + "\t" + abrev + "\t" + ppcin;
}

// The built-in rows as the name table must hold them, in insertion order.
std::string ExpectedTable() {
  // Row ids are expected to start at 1 and follow the array without gaps, so array index 0 is _id
  // 1 and index 810 is _id 811. A skipped, repeated or reordered insert therefore changes the
  // text.
  std::string out;
  for (size_t i = 0; i < Helper::kBuiltInRowCount; ++i) {
    const Row& r = Helper::kBuiltInRows[i];
    out += std::to_string(i + 1) + "\t" + RowText(r.mcc, r.mnc, r.abrev, r.ppcin) + "\n";
  }
  return out;
}

const char kSelectAll[] = "SELECT _id, mcc, mnc, abrev_net_name, ppcin FROM ts25table ORDER BY _id";

// The whole line must match, not a part of it, so the checks depend on the exact wording and
// numbers of the log messages.
bool HasLine(const std::string& text) {
  for (const auto& l : host_platform::LogLines()) {
    if (l.text == text) return true;
  }
  return false;
}

TEST(TS25BuiltInList, Constraints) {
  // The exact counts are part of the contract. A change to the list has to be matched here and in
  // the other tests that expect 811 rows.
  ASSERT_EQ(804u, Helper::kTS25RowCount);
  ASSERT_EQ(811u, Helper::kBuiltInRowCount);
  const std::vector<Row> first = TS25Group();

  std::set<int> mccs;
  std::set<std::pair<int, int>> firstKeys, allKeys;
  int equalNames = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    const Row& r = first[i];
    if (i > 0) {
      const Row& p = first[i - 1];
      // Strictly ascending by mcc and then mnc, so the first group cannot hold the same pair
      // twice. The second group is outside this rule.
      EXPECT_TRUE(p.mcc < r.mcc || (p.mcc == r.mcc && p.mnc < r.mnc))
          << "order at " << r.mcc << "/" << r.mnc;
    }
    mccs.insert(r.mcc);
    firstKeys.insert({r.mcc, r.mnc});
    if (std::string(r.abrev) == r.ppcin) equalNames++;
  }
  EXPECT_EQ(202, first.front().mcc);
  EXPECT_EQ(999, first.back().mcc);
  EXPECT_EQ(203u, mccs.size());
  EXPECT_EQ(804u, firstKeys.size());
  EXPECT_EQ(390, equalNames);

  for (size_t i = 0; i < Helper::kBuiltInRowCount; ++i) {
    const Row& r = Helper::kBuiltInRows[i];
    SCOPED_TRACE(std::to_string(r.mcc) + "/" + std::to_string(r.mnc));
    allKeys.insert({r.mcc, r.mnc});
    for (const char* name : {r.abrev, r.ppcin}) {
      // Only printable ASCII is accepted, 0x20 to 0x7e. Tabs and newlines are thereby excluded,
      // which keeps the tab-separated comparisons and the one-row-per-line dump unambiguous.
      for (const char* c = name; *c; ++c) EXPECT_TRUE(*c >= 0x20 && *c < 0x7f) << name;
    }
    size_t abrev = strlen(r.abrev), ppcin = strlen(r.ppcin);
    EXPECT_TRUE(abrev >= 1 && abrev <= 8) << r.abrev;
    EXPECT_TRUE(ppcin >= 1 && ppcin <= 30) << r.ppcin;
  }
  // 804 keys from the first group plus 7 from the second, less the 2 that occur in both (310/950
  // and 311/180), makes 809.
  EXPECT_EQ(809u, allKeys.size());

  struct Named {
    int mcc, mnc;
    const char* abrev;
    const char* ppcin;
  };
  const Named named[] = {
      {202, 1, "C-OTE", "GR COSMOTE"}, {202, 5, "voda GR", "vodafone GR"},
      {202, 9, "WIND", "WIND GR"},     {202, 10, "WIND", "WIND GR"},
      {204, 8, "NL KPN", "NL KPN"},    {901, 98, "Skylo", "Skylo Technologies"},
  };
  for (const Named& n : named) {
    bool found = false;
    for (const Row& r : first) {
      if (r.mcc == n.mcc && r.mnc == n.mnc) {
        found = true;
        EXPECT_STREQ(n.abrev, r.abrev);
        EXPECT_STREQ(n.ppcin, r.ppcin);
      }
    }
    EXPECT_TRUE(found) << n.mcc << "/" << n.mnc;
  }
  EXPECT_EQ(RowText(999, 353, "12", "12"),
            RowText(first.back().mcc, first.back().mnc, first.back().abrev, first.back().ppcin));

  const Named second[] = {
      {310, 70, "AT&T", "AT&T"},
      {310, 90, "AT&T", "AT&T"},
      {310, 560, "AT&T", "AT&T"},
      {310, 680, "AT&T", "AT&T"},
      {310, 980, "AT&T", "AT&T"},
      {311, 180, "AT&T", "AT&T"},
      {310, 950, "XIT", "USA XIT Wireless"},
  };
  const std::vector<Row> rest = SecondGroup();
  // This must stop the test on a mismatch, because the loop indexes the seven expected entries by
  // the position in the actual rows.
  ASSERT_EQ(7u, rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    EXPECT_EQ(RowText(second[i].mcc, second[i].mnc, second[i].abrev, second[i].ppcin),
              RowText(rest[i].mcc, rest[i].mnc, rest[i].abrev, rest[i].ppcin));
    bool inFirst = firstKeys.count({rest[i].mcc, rest[i].mnc}) != 0;
    bool expectInFirst =
        (rest[i].mcc == 310 && rest[i].mnc == 950) || (rest[i].mcc == 311 && rest[i].mnc == 180);
    EXPECT_EQ(expectInFirst, inFirst) << rest[i].mcc << "/" << rest[i].mnc;
  }
}

// One non-empty name is enough, and both numbers must lie in 0 to 999. Zero is allowed in mcc as
// long as the pair is not 0/0, so 0/1 is valid.
TEST(TS25RecordTest, ValidityAndLongNameRule) {
  struct Case {
    int mcc, mnc;
    const char* abrev;
    const char* ppcin;
    bool valid;
  } cases[] = {
      {202, 1, "a", "b", true},   {202, 1, "", "b", true},    {202, 1, "a", "", true},
      {202, 1, "", "", false},    {0, 0, "a", "b", false},    {0, 1, "a", "b", true},
      {999, 999, "a", "b", true}, {1000, 1, "a", "b", false}, {1, 1000, "a", "b", false},
      {-1, 1, "a", "b", false},   {1, -1, "a", "b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.valid, TS25Record(c.mcc, c.mnc, c.abrev, c.ppcin).IsValid())
        << c.mcc << "/" << c.mnc << " '" << c.abrev << "' '" << c.ppcin << "'";
  }
  EXPECT_FALSE(TS25Record().IsValid());

  TS25Record a(202, 1, "x", "y");
  TS25Record b;
  b = a;
  TS25Record& self = b;
  b = self;  // self-assignment keeps the fields
  EXPECT_EQ(RowText(202, 1, "x", "y"),
            RowText(b.m_nMcc, b.m_nMnc, b.m_strAbrevNetName, b.m_strPpcin));

  // The rule looks at the whole pair in the order mcc, mnc: the same mcc with another mnc does not
  // qualify, nor do the swapped numbers.
  EXPECT_TRUE(TS25Record::isUsingLongNameOfT32Table(202, 1));
  EXPECT_FALSE(TS25Record::isUsingLongNameOfT32Table(202, 5));
  EXPECT_FALSE(TS25Record::isUsingLongNameOfT32Table(1, 202));
}

class TS25DatabaseTest : public testing::Test {
 protected:
  void SetUp() override {
    // The singletons go first, so that no instance from an earlier test outlives the file dropped
    // next. The dump is removed separately, and RemoveTree unlinks a symbolic link itself instead
    // of its target. Clearing the log comes last, because the steps before it may log and HasLine
    // should see only lines of the test proper.
    TS25Table::ReleaseInstance();
    Helper::DropDB();
    test_util::RemoveTree(DumpPath());
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
  }
  void TearDown() override {
    TS25Table::ReleaseInstance();
    Helper::DropDB();
  }

  // A first build, then the singletons released as at a daemon restart.
  static void BuildAndRelease() {
    // A fatal assertion here returns from this function only. The calling test carries on,
    // although it is marked as failed.
    ASSERT_NE(nullptr, TS25Table::MakeInstance());
    ASSERT_NE(nullptr, Helper::instance);
    TS25Table::ReleaseInstance();
  }
};

TEST_F(TS25DatabaseTest, FirstBuildWritesEveryRowThenSettings) {
  // GetInstance only reports an existing table and gives null before the first build. MakeInstance
  // creates it once and afterwards returns the same object.
  EXPECT_EQ(nullptr, TS25Table::GetInstance());
  TS25Table* table = TS25Table::MakeInstance();
  ASSERT_NE(nullptr, table);
  EXPECT_EQ(table, TS25Table::GetInstance());
  EXPECT_EQ(table, TS25Table::MakeInstance());
  Helper* helper = Helper::GetInstance();
  ASSERT_NE(nullptr, helper);
  EXPECT_EQ(19, helper->m_nVersion);
  EXPECT_TRUE(TS25Table::Init());

  EXPECT_EQ("811\n", Sql("SELECT count(*) FROM ts25table"));
  EXPECT_EQ("19\tdone\n", Sql("SELECT version, status FROM settings"));
  EXPECT_EQ(ExpectedTable(), Sql(kSelectAll));
  EXPECT_EQ(811, Helper::GetTS25TableCount());
  EXPECT_TRUE(Helper::TestTS25Table());
  EXPECT_TRUE(helper->TestDatabaseVersion());
  EXPECT_FALSE(test_util::Exists(DbPath() + "-journal"));
  EXPECT_TRUE(
      HasLine("TS25TableDatabaseHelper CreateTS25Table total 811 record(s) is(are) added."));
  EXPECT_TRUE(HasLine("TS25TableDatabaseHelper CreateSettingsTable set database version=19"));
}

// Each case starts from a complete file, damages it while no singleton exists, and expects the
// next start to drop and rebuild it. The damage covers the version, the finished mark, either
// table and the file format itself.
TEST_F(TS25DatabaseTest, StaleFilesAreRebuilt) {
  struct Case {
    const char* name;
    const char* sql;      // applied with the command-line tool
    long long truncate;   // or: cut the file to this size
    const char* garbage;  // or: replace the file with this text
  } cases[] = {
      {"version 18", "UPDATE settings SET version=18", -1, nullptr},
      {"not done", "UPDATE settings SET status='building'", -1, nullptr},
      {"null status", "UPDATE settings SET status=NULL", -1, nullptr},
      {"no settings row", "DELETE FROM settings", -1, nullptr},
      {"no settings table", "DROP TABLE settings", -1, nullptr},
      {"no name table", "DROP TABLE ts25table", -1, nullptr},
      {"truncated", nullptr, 4096, nullptr},
      {"truncated header", nullptr, 50, nullptr},
      {"empty", nullptr, 0, nullptr},
      {"garbage", nullptr, -1, "this is not a database\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildAndRelease();
    // A marker that survives only if the file is reused.
    Sql("UPDATE ts25table SET ppcin='MARKER' WHERE _id=1");
    if (c.sql) Sql(c.sql);
    // Zero is a real case, the empty file, so -1 stands for no truncation. A cut at 50 bytes falls
    // inside SQLite's 100-byte file header, while 4096 keeps the header but loses most of the
    // rows.
    if (c.truncate >= 0) {
      ASSERT_EQ(0, truncate(DbPath().c_str(), c.truncate));
    }
    if (c.garbage) test_util::WriteFile(DbPath(), c.garbage);

    // Building the file may log too, so the buffer is emptied here to make sure the drop message
    // found below comes from the restart.
    host_platform::ClearLogLines();
    ASSERT_NE(nullptr, TS25Table::MakeInstance());
    EXPECT_TRUE(HasLine("TS25TableDatabaseHelper DropDB Drop database(0)"));
    // Comparing every row also shows that the marker is gone, so the old file was really replaced
    // and not just repaired in its settings.
    EXPECT_EQ(ExpectedTable(), Sql(kSelectAll));
    EXPECT_EQ("19\tdone\n", Sql("SELECT version, status FROM settings"));
    TS25Table::ReleaseInstance();
  }
}

// Version 20 is above the expected 19 and is kept as it is, neither rebuilt nor set back. The
// marker proves that the old rows are still the ones served.
TEST_F(TS25DatabaseTest, NewerOrEmptyFileIsReused) {
  BuildAndRelease();
  Sql("UPDATE settings SET version=20");
  Sql("UPDATE ts25table SET abrev_net_name='MARKER' WHERE mcc=202 AND mnc=1");
  ASSERT_NE(nullptr, TS25Table::MakeInstance());
  EXPECT_EQ("20\tdone\n", Sql("SELECT version, status FROM settings"));
  EXPECT_EQ("MARKER", TS25Table::GetInstance()->GetRecord(202, 1).m_strAbrevNetName);
  EXPECT_EQ(811, Helper::GetTS25TableCount());

  // A finished file whose rows were removed is still reused.
  TS25Table::ReleaseInstance();
  // Reuse depends on the settings row, not on the number of names. An emptied table stays empty
  // over a restart, and lookups then return invalid records.
  Sql("DELETE FROM ts25table");
  ASSERT_NE(nullptr, TS25Table::MakeInstance());
  EXPECT_EQ(0, Helper::GetTS25TableCount());
  EXPECT_FALSE(TS25Table::GetInstance()->GetRecord(202, 1).IsValid());
}

TEST_F(TS25DatabaseTest, DropRemovesJournalCompanions) {
  BuildAndRelease();
  // SQLite finds these companions by the database's name. A stale journal left beside a newly
  // created file could be taken for its own, so dropping the database has to remove them as well.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    test_util::WriteFile(DbPath() + suffix, "left from an earlier file");
  }
  Helper::DropDB();
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    EXPECT_FALSE(test_util::Exists(DbPath() + suffix)) << suffix;
  }
}

// A disk that fills during the build: the file must not be marked done
// with part of the list, but dropped so that the next start builds again.
TEST_F(TS25DatabaseTest, BuildThatCannotStoreEveryRowIsDropped) {
  struct rlimit saved;
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
  // Exceeding the file size limit raises SIGXFSZ, which by default ends the process. With the
  // signal ignored the write fails with an error that SQLite can report. The signal must be
  // ignored before the limit is lowered and restored only after the limit is back.
  void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, to 12288 bytes. The hard limit stays, so the process may raise
  // the soft one again without privileges.
  small.rlim_cur = 3 * 4096;  // room for the schema, the settings and a few rows
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  Helper* helper = Helper::GetInstance();
  // The limit covers the whole process, so it is lifted directly after the build and before any
  // check, or later writes and the second build would hit it too.
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &saved));
  signal(SIGXFSZ, savedHandler);

  EXPECT_EQ(nullptr, helper);
  EXPECT_EQ(nullptr, Helper::instance);
  EXPECT_FALSE(test_util::Exists(DbPath()));
  EXPECT_TRUE(HasLine(
      "TS25TableDatabaseHelper GetInstance Failed to create database table : Drop database."));

  // With space available again, the same process can build from nothing: the failed attempt left
  // neither an instance nor a partial file in the way.
  EXPECT_TRUE(TS25Table::Init());
  EXPECT_EQ(ExpectedTable(), Sql(kSelectAll));
}

TEST_F(TS25DatabaseTest, Lookups) {
  ASSERT_NE(nullptr, TS25Table::MakeInstance());
  TS25Table* table = TS25Table::GetInstance();
  struct Case {
    int mcc, mnc;
    const char* abrev;  // null: not valid
    const char* ppcin;
  } cases[] = {
      {202, 1, "C-OTE", "GR COSMOTE"},
      {202, 5, "voda GR", "vodafone GR"},
      {202, 10, "WIND", "WIND GR"},
      {204, 8, "NL KPN", "NL KPN"},
      {901, 98, "Skylo", "Skylo Technologies"},
      {999, 353, "12", "12"},
      {310, 950, "AT&T", nullptr},  // the TS.25 row, not the later XIT row
      {310, 70, "AT&T", "AT&T"},    // only in the second group
      {202, 3, nullptr, nullptr},
      {1000, 1, nullptr, nullptr},
      {1, 1000, nullptr, nullptr},
      {-1, 1, nullptr, nullptr},
      {0, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mcc) + "/" + std::to_string(c.mnc));
    TS25Record r = table->GetRecord(c.mcc, c.mnc);
    EXPECT_EQ(c.abrev != nullptr, r.IsValid());
    // Contains has to agree with the validity of the record for every key, including out-of-range
    // numbers, which are simply not found.
    EXPECT_EQ(c.abrev != nullptr, Helper::instance->Contains(c.mcc, c.mnc));
    if (c.abrev == nullptr) continue;
    EXPECT_EQ(c.mcc, r.m_nMcc);
    EXPECT_EQ(c.mnc, r.m_nMnc);
    EXPECT_EQ(c.abrev, r.m_strAbrevNetName);
    if (c.ppcin) {
      EXPECT_EQ(c.ppcin, r.m_strPpcin);
    }
  }
  EXPECT_TRUE(HasLine("Find : Found record C-OTE for carrier 202/1"));
  EXPECT_TRUE(HasLine("Find : No record for carrier 202/3"));

  // Without the helper every lookup is a default record.
  Helper::ReleaseInstance();
  EXPECT_FALSE(table->GetRecord(202, 1).IsValid());
}

TEST_F(TS25DatabaseTest, InsertUpdateAndQuotes) {
  ASSERT_NE(nullptr, TS25Table::MakeInstance());
  Helper* h = Helper::instance;

  // Each call has one bad argument: an empty or null name, or a number outside the range. They
  // must fail before anything is written, which the unchanged count of 811 confirms.
  EXPECT_FALSE(h->Insert(202, 3, "", "long"));
  EXPECT_FALSE(h->Insert(202, 3, "abrev", nullptr));
  EXPECT_FALSE(h->Insert(1000, 3, "abrev", "long"));
  EXPECT_FALSE(h->Insert(202, -3, "abrev", "long"));
  EXPECT_FALSE(h->Update(202, 1, nullptr, "long"));
  EXPECT_FALSE(h->InsertOrUpdate(-1, 1, "a", "b"));
  EXPECT_EQ("811\n", Sql("SELECT count(*) FROM ts25table"));

  // Quotes and SQL in a name are data, nothing else.
  const char* tricky = "O'Neil \"Q\"";
  const char* injected = "x'); DROP TABLE ts25table; --";
  ASSERT_TRUE(h->Insert(202, 3, tricky, injected));
  TS25Record r = h->Find(202, 3);
  EXPECT_EQ(tricky, r.m_strAbrevNetName);
  EXPECT_EQ(injected, r.m_strPpcin);
  EXPECT_EQ(RowText(202, 3, tricky, injected) + "\n",
            Sql("SELECT mcc, mnc, abrev_net_name, ppcin FROM ts25table WHERE mcc=202 AND mnc=3"));

  // In place, no new row.
  ASSERT_TRUE(h->InsertOrUpdate(202, 1, "COSMO", "COSMOTE GR"));
  // The row keeps _id 1, so it was updated where it stood. Deleting and inserting it again would
  // have given it a new id at the end of the table.
  EXPECT_EQ("1\t202\t1\tCOSMO\tCOSMOTE GR\n",
            Sql("SELECT _id, mcc, mnc, abrev_net_name, ppcin FROM ts25table WHERE mcc=202 AND "
                "mnc=1"));
  ASSERT_TRUE(h->InsertOrUpdate(901, 999, "NEW", "New Network"));
  // 811 built-in rows plus the two new keys, 202/3 and 901/999. The InsertOrUpdate on 202/1 adds
  // nothing.
  EXPECT_EQ("813\n", Sql("SELECT count(*) FROM ts25table"));
  EXPECT_TRUE(h->Contains(901, 999));

  // Every row of a repeated key.
  ASSERT_TRUE(h->Update(310, 950, "A", "B"));
  EXPECT_EQ("A\tB\nA\tB\n",
            Sql("SELECT abrev_net_name, ppcin FROM ts25table WHERE mcc=310 AND mnc=950"));
}

TEST_F(TS25DatabaseTest, LookupsWhileAnotherThreadUpdates) {
  ASSERT_NE(nullptr, TS25Table::MakeInstance());
  TS25Table* table = TS25Table::GetInstance();
  const int kReaders = 4;
  const int kLookups = 30;
  // The threads only count mismatches, and the total is checked once after all of them have been
  // joined.
  std::atomic<int> bad{0};

  std::thread writer([&] {
    // The last pass has i = 29, which is odd, so the row for 901/98 must end as "Odd" in both
    // names.
    for (int i = 0; i < 30; ++i) {
      const char* name = (i % 2) ? "Odd" : "Even";
      if (!Helper::instance->InsertOrUpdate(901, 98, name, name)) bad++;
      if (!Helper::instance->Update(204, 8, name, "NL KPN")) bad++;
    }
  });
  std::vector<std::thread> readers;
  for (int t = 0; t < kReaders; ++t) {
    // The index t is captured by value because the loop changes it while the thread runs.
    // Everything else is captured by reference and stays valid, since all threads are joined
    // before the test returns.
    readers.emplace_back([&, t] {
      for (int i = 0; i < kLookups; ++i) {
        // Each reader starts 97 rows after the previous one and moves in steps of 13: reader 1 on
        // its third lookup reads row 97 + 26 = 123.
        const Row& row = Helper::kBuiltInRows[(t * 97 + i * 13) % Helper::kTS25RowCount];
        TS25Record r = table->GetRecord(row.mcc, row.mnc);
        // The writer may be changing these two keys at this moment, so only their numbers and
        // validity are checked. For every other row the names must still equal the built-in ones.
        bool changing = (row.mcc == 901 && row.mnc == 98) || (row.mcc == 204 && row.mnc == 8);
        if (!r.IsValid() || r.m_nMcc != row.mcc || r.m_nMnc != row.mnc ||
            (!changing && (r.m_strAbrevNetName != row.abrev || r.m_strPpcin != row.ppcin))) {
          bad++;
        }
        TS25Record w = table->GetRecord(901, 98);
        // "Skylo" is right until the first write lands, and one of the writer's two names
        // afterwards. Anything else, including the empty name of a failed lookup, counts as bad.
        if (w.m_strAbrevNetName != "Skylo" && w.m_strAbrevNetName != "Odd" &&
            w.m_strAbrevNetName != "Even") {
          bad++;
        }
      }
    });
  }
  writer.join();
  for (auto& r : readers) r.join();
  EXPECT_EQ(0, bad.load());
  EXPECT_EQ("Odd\tOdd\n",
            Sql("SELECT abrev_net_name, ppcin FROM ts25table WHERE mcc=901 AND mnc=98"));
  EXPECT_EQ(811, Helper::GetTS25TableCount());
}

TEST_F(TS25DatabaseTest, DumpMatchesTheDatabase) {
  ASSERT_NE(nullptr, TS25Table::MakeInstance());
  // This mask removes only write permission for group and others. A file created with 0666 would
  // show up as 0644, so finding 0640 proves that others were denied read access by the dump
  // itself. The mask belongs to the process and is put back at once.
  mode_t savedMask = umask(022);
  TS25Table::Dump();
  umask(savedMask);

  struct stat st;
  ASSERT_EQ(0, lstat(DumpPath().c_str(), &st));
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(0640u, st.st_mode & 0777);

  std::vector<std::string> dump = Lines(test_util::ReadFile(DumpPath()));
  // The query formats each row just as the dump does, with char(9,9,9) giving the three tabs, so
  // the lines can be compared directly.
  std::vector<std::string> rows =
      Lines(Sql("SELECT mcc || '/' || mnc || char(9,9,9) || abrev_net_name || '/' || ppcin "
                "FROM ts25table ORDER BY _id"));
  ASSERT_EQ(811u, rows.size());
  ASSERT_EQ(rows.size() + 5, dump.size());
  EXPECT_EQ("MCC/MNC\t\t\tAbrev. Net. Name/PPCI&N", dump[0]);
  EXPECT_EQ(std::string(79, '-'), dump[1]);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], dump[i + 2]) << i;
  EXPECT_EQ("202/1\t\t\tC-OTE/GR COSMOTE", dump[2]);
  EXPECT_EQ("", dump[813]);
  EXPECT_EQ("TS.25 update date: 11/8/2025", dump[814]);
  EXPECT_EQ("number of records: 811", dump[815]);
  EXPECT_TRUE(HasLine("TS25Table::Dump start"));
  EXPECT_TRUE(HasLine("TS25Table::Dump end"));
}

TEST_F(TS25DatabaseTest, DumpNeverFollowsALink) {
  ASSERT_NE(nullptr, TS25Table::MakeInstance());
  std::string target = device_path("/data/vendor/rild/elsewhere.txt");
  test_util::WriteFile(target, "keep me");
  // The link stands where the dump would be written. If opening it followed the link, the target's
  // text would be replaced.
  ASSERT_EQ(0, symlink(target.c_str(), DumpPath().c_str()));
  TS25Table::Dump();
  EXPECT_EQ("keep me", test_util::ReadFile(target));
  unlink(DumpPath().c_str());
  unlink(target.c_str());
}

// Another connection holds the database exclusively for the whole dump:
// the helper retries nine times (200 ms apart) and leaves only the header.
TEST_F(TS25DatabaseTest, DumpGivesUpWhileTheDatabaseStaysBusy) {
  ASSERT_NE(nullptr, TS25Table::MakeInstance());
  sqlite3* locker = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(DbPath().c_str(), &locker));
  // The lock is taken after the table is made, because building needs the database too. It belongs
  // to a separate connection, so the helper's own statements meet SQLITE_BUSY until the COMMIT.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
  TS25Table::Dump();
  sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(locker);

  // The header is written before the rows are read, so it remains when reading fails. The date and
  // the record count are missing, which tells such a dump from a complete one.
  EXPECT_EQ(
      (std::vector<std::string>{"MCC/MNC\t\t\tAbrev. Net. Name/PPCI&N", std::string(79, '-')}),
      Lines(test_util::ReadFile(DumpPath())));
  EXPECT_TRUE(HasLine("Prepare SQLITE_BUSY(5), retry(9) after x ms"));
  // The absence of a tenth retry shows that the loop is bounded and that the dump returns with an
  // error instead of waiting for the lock to go.
  EXPECT_FALSE(HasLine("Prepare SQLITE_BUSY(5), retry(10) after x ms"));
  EXPECT_TRUE(HasLine("Prepare() db prepare error : 5"));
}

}  // namespace
