// rilbase imsi, mcc, operator and ts25 run as a process: the library's MCC
// table, and its TS.25 names from a database under a data root of the
// test's own or from the built-in list. Nothing is written.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;

// The names under a directory, with their sizes: what a run left there.
std::string Listing(const std::string& dir) {
  std::string out;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return "(none)";
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    lstat((dir + "/" + name).c_str(), &st);
    names.push_back(name + (S_ISDIR(st.st_mode) ? "/ " + Listing(dir + "/" + name)
                                                : " " + std::to_string(st.st_size)));
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  for (const auto& n : names) out += n + "\n";
  return out;
}

// A TS.25 database as the daemon leaves it, with rows of the test's own.
void WriteDatabase(const std::string& dir) {
  mkdir(dir.c_str(), 0775);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/.ts25table.db").c_str(), &db), SQLITE_OK);
  const char* sql =
      "CREATE TABLE ts25table (_id INTEGER PRIMARY KEY, mcc INTEGER, mnc INTEGER, "
      "abrev_net_name TEXT, ppcin TEXT);"
      "INSERT INTO ts25table (mcc, mnc, abrev_net_name, ppcin) VALUES "
      "(202, 1, 'Test', 'Test Network'), (202, 1, 'Again', 'A second row');"
      "CREATE TABLE settings (version INTEGER PRIMARY KEY, status TEXT);"
      "INSERT INTO settings VALUES (19, 'done');";
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

class CliOperator : public testing::Test {
 protected:
  void SetUp() override { runner_.SetEnv("RILBASE_DATA_ROOT", data_.path()); }
  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return runner_.Run(args, input);
  }

  test_util::TempDir data_{"cli-operator"};
  cli_test::Runner runner_;
};

TEST_F(CliOperator, Imsi) {
  const struct {
    const char* imsi;
    const char* json;
  } cases[] = {
      // MCC 310 has three-digit MNCs.
      {"310410123456789",
       "{\"numeric\": \"310410\", \"mcc\": \"310\", \"mnc\": \"410\", \"mnc_length\": 3, "
       "\"country\": \"us\", \"language\": \"en\"}\n"},
      {"450051234567890",
       "{\"numeric\": \"45005\", \"mcc\": \"450\", \"mnc\": \"05\", \"mnc_length\": 2, "
       "\"country\": \"kr\", \"language\": \"ko\"}\n"},
      // In the list of three-digit MNC operators of a two-digit country.
      {"405799000000000",
       "{\"numeric\": \"405799\", \"mcc\": \"405\", \"mnc\": \"799\", \"mnc_length\": 3, "
       "\"country\": \"in\", \"language\": null}\n"},
      // An MCC without a row: two MNC digits, no country.
      {"001010123456789",
       "{\"numeric\": \"00101\", \"mcc\": \"001\", \"mnc\": \"01\", \"mnc_length\": 2, "
       "\"country\": null, \"language\": null}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.imsi);
    Result r = Run({"imsi", "--json", c.imsi});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.json);
  }
  for (const char* bad : {"31041", "3104101234567890", "31041O123456789", ""}) {
    SCOPED_TRACE(bad);
    Result r = Run({"imsi", bad});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "rilbase imsi: an IMSI is 6 to 15 digits\n");
  }
}

TEST_F(CliOperator, Mcc) {
  Result r = Run({"mcc", "--json"}, "310\n225\n202\n999\nx\n");
  EXPECT_EQ(r.status, 1);
  // The MCC is text, as imsi gives it.
  EXPECT_EQ(r.out,
            "{\"mcc\": \"310\", \"country\": \"us\", \"mnc_length\": 3, \"language\": \"en\"}\n"
            "{\"mcc\": \"225\", \"country\": \"va\", \"mnc_length\": 2, \"language\": \"it\"}\n"
            "{\"mcc\": \"202\", \"country\": \"gr\", \"mnc_length\": 2, \"language\": null}\n"
            "{\"line\": 4, \"error\": \"MCC 999 is not in the table\"}\n"
            "{\"line\": 5, \"error\": \"an MCC must be 1 to 3 digits\"}\n");
  EXPECT_EQ(Lines(r.err).size(), 2u) << r.err;
}

// The names of the library's built-in list when the daemon has built no
// database under the data root; nothing is written there.
TEST_F(CliOperator, OperatorNames) {
  Result r = Run({"operator", "--json", "202", "01"});
  ASSERT_EQ(r.status, 0) << r.err;
  // For 202/01 the long name is the one shown.
  EXPECT_EQ(r.out,
            "{\"mcc\": \"202\", \"mnc\": \"01\", \"mnc_length\": 2, \"shown\": \"GR COSMOTE\", "
            "\"records\": [{\"abbreviated\": \"C-OTE\", \"long\": \"GR COSMOTE\"}], "
            "\"source\": \"built-in\"}\n");
  EXPECT_EQ(Listing(data_.path()), "");

  Result lines = Run({"operator", "--json", "-"}, "202 05\n310/950\n999 999\n1000 1\n202 1\n");
  EXPECT_EQ(lines.status, 1);
  EXPECT_EQ(lines.out,
            "{\"mcc\": \"202\", \"mnc\": \"05\", \"mnc_length\": 2, \"shown\": \"voda GR\", "
            "\"records\": [{\"abbreviated\": \"voda GR\", \"long\": \"vodafone GR\"}], "
            "\"source\": \"built-in\"}\n"
            // A key in both groups: every record, the TS.25 one first and shown.
            "{\"mcc\": \"310\", \"mnc\": \"950\", \"mnc_length\": 3, \"shown\": \"AT&T\", "
            "\"records\": [{\"abbreviated\": \"AT&T\", \"long\": \"AT&T\"}, {\"abbreviated\": "
            "\"XIT\", \"long\": \"USA XIT Wireless\"}], \"source\": \"built-in\"}\n"
            "{\"line\": 3, \"error\": \"no TS.25 record for 999 999\"}\n"
            "{\"line\": 4, \"error\": \"an MCC is 3 digits\"}\n"
            "{\"line\": 5, \"error\": \"an MNC is 2 or 3 digits\"}\n");

  Result text = Run({"operator", "310", "950"});
  EXPECT_EQ(text.out,
            "MCC/MNC:      310 950 (MNC of 3 digits)\n"
            "Abbreviated:  \"AT&T\"\n"
            "PPCI&N:       \"AT&T\"\n"
            "Also:         \"XIT\" / \"USA XIT Wireless\"\n"
            "Shown:        \"AT&T\"\n"
            "Source:       built-in\n");
  EXPECT_EQ(Run({"operator", "202"}).status, 2);
  EXPECT_EQ(Run({"operator", "202", "1", "2"}).status, 2);
}

// The MNC is text of two or three digits (TS 23.003 2.2): 310 012 and
// 310 12 are two numerics, and the record the table keeps as 310/12 is the
// first, as MCC 310's MNCs have three digits.
TEST_F(CliOperator, TheMncIsTextWithItsDigitCount) {
  Result three = Run({"operator", "--json", "310", "012"});
  ASSERT_EQ(three.status, 0) << three.err;
  EXPECT_NE(three.out.find("\"mnc\": \"012\", \"mnc_length\": 3, \"shown\": \"Verizon\""),
            std::string::npos)
      << three.out;
  Result two = Run({"operator", "310", "12"});
  EXPECT_EQ(two.status, 1);
  EXPECT_EQ(two.err,
            "rilbase operator: no TS.25 record for 310 12: the MNCs of 310 have 3 digits (310 012 "
            "is \"Verizon\")\n");
  Result wrong = Run({"operator", "202", "001"});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.err,
            "rilbase operator: no TS.25 record for 202 001: the MNCs of 202 have 2 digits (202 01 "
            "is \"C-OTE\")\n");
}

// The daemon's database, when there is one, is read, and left as it was.
TEST_F(CliOperator, TheDaemonsDatabaseIsReadNotWritten) {
  WriteDatabase(data_.path() + "/rild");
  const std::string before = Listing(data_.path());
  Result r = Run({"operator", "--json", "202", "01"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"mcc\": \"202\", \"mnc\": \"01\", \"mnc_length\": 2, \"shown\": \"Test Network\", "
            "\"records\": [{\"abbreviated\": \"Test\", \"long\": \"Test Network\"}, "
            "{\"abbreviated\": \"Again\", \"long\": \"A second row\"}], \"source\": "
            "\"database\"}\n");
  Result dump = Run({"ts25", "dump"});
  EXPECT_EQ(dump.out, "202/01\t\"Test\"\t\"Test Network\"\n202/01\t\"Again\"\t\"A second row\"\n");
  EXPECT_EQ(Listing(data_.path()), before);
}

TEST_F(CliOperator, Ts25DumpListsEveryRow) {
  Result r = Run({"ts25", "dump", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 811u);
  EXPECT_EQ(lines.front(),
            "{\"mcc\": \"202\", \"mnc\": \"01\", \"abbreviated\": \"C-OTE\", \"long\": \"GR "
            "COSMOTE\"}");
  EXPECT_EQ(lines.back(),
            "{\"mcc\": \"310\", \"mnc\": \"950\", \"abbreviated\": \"XIT\", \"long\": \"USA XIT "
            "Wireless\"}");
  Result text = Run({"ts25", "dump"});
  EXPECT_EQ(Lines(text.out).size(), 811u);
  EXPECT_EQ(Lines(text.out).front(), "202/01\t\"C-OTE\"\t\"GR COSMOTE\"");
  EXPECT_EQ(Run({"ts25"}).status, 2);
  EXPECT_EQ(Run({"ts25", "load"}).status, 2);
  EXPECT_EQ(Listing(data_.path()), "");
}

// Nothing under the data root is followed: a database that is a link, or a
// file where its directory belongs, is not read.
TEST_F(CliOperator, ADatabaseThatIsNotARegularFileIsNotRead) {
  test_util::WriteFile(data_.path() + "/rild", "a file where the directory belongs");
  Result r = Run({"operator", "202", "01"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "rilbase operator: " + data_.path() +
                       "/rild/.ts25table.db is not a regular file in a directory; not read\n");
  unlink((data_.path() + "/rild").c_str());
  test_util::TempDir elsewhere("cli-operator-elsewhere");
  WriteDatabase(elsewhere.path());
  mkdir((data_.path() + "/rild").c_str(), 0775);
  ASSERT_EQ(symlink((elsewhere.path() + "/.ts25table.db").c_str(),
                    (data_.path() + "/rild/.ts25table.db").c_str()),
            0);
  EXPECT_EQ(Run({"ts25", "dump"}).status, 1);
}

// A data root that is not there is an error that names it, and is not made.
TEST_F(CliOperator, AMissingDataRootIsAnError) {
  const std::string missing = data_.path() + "/missing";
  runner_.SetEnv("RILBASE_DATA_ROOT", missing);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"operator", "202", "01"},
                                               std::vector<std::string>{"ts25", "dump"}}) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "rilbase " + args[0] + (args[0] == "ts25" ? " dump" : "") + ": no data root " +
                         missing +
                         " (No such file or directory): --data-root names the directory that "
                         "stands for /data/vendor\n");
  }
  // mcc and imsi read nothing there.
  EXPECT_EQ(Run({"mcc", "310"}).status, 0);
  EXPECT_EQ(Listing(data_.path()), "");
}

}  // namespace
