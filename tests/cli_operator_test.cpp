// rilbase imsi, mcc, operator and ts25 run as a process: the library's MCC
// table and its TS.25 database, built under a data root of the test's own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;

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
  EXPECT_EQ(r.out,
            "{\"mcc\": 310, \"country\": \"us\", \"mnc_length\": 3, \"language\": \"en\"}\n"
            "{\"mcc\": 225, \"country\": \"va\", \"mnc_length\": 2, \"language\": \"it\"}\n"
            "{\"mcc\": 202, \"country\": \"gr\", \"mnc_length\": 2, \"language\": null}\n"
            "{\"line\": 4, \"error\": \"MCC 999 is not in the table\"}\n"
            "{\"line\": 5, \"error\": \"an MCC must be 1 to 3 digits\"}\n");
  EXPECT_EQ(Lines(r.err).size(), 2u) << r.err;
}

// The database is built under the data root on first use and read again
// by later runs.
TEST_F(CliOperator, OperatorNames) {
  Result r = Run({"operator", "--json", "202", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  // For 202/01 the long name is the one shown.
  EXPECT_EQ(r.out,
            "{\"mcc\": 202, \"mnc\": 1, \"abbreviated\": \"C-OTE\", \"long\": \"GR COSMOTE\", "
            "\"shown\": \"GR COSMOTE\"}\n");
  EXPECT_TRUE(test_util::Exists(data_.path() + "/rild/.ts25table.db"));

  Result lines = Run({"operator", "--json", "-"}, "202 5\n310/950\n999 999\n1000 1\n");
  EXPECT_EQ(lines.status, 1);
  EXPECT_EQ(lines.out,
            "{\"mcc\": 202, \"mnc\": 5, \"abbreviated\": \"voda GR\", \"long\": \"vodafone GR\", "
            "\"shown\": \"voda GR\"}\n"
            // A key in both groups finds the TS.25 row, which comes first.
            "{\"mcc\": 310, \"mnc\": 950, \"abbreviated\": \"AT&T\", \"long\": \"AT&T\", "
            "\"shown\": \"AT&T\"}\n"
            "{\"line\": 3, \"error\": \"no TS.25 record for 999/999\"}\n"
            "{\"line\": 4, \"error\": \"an MCC must be 1 to 3 digits\"}\n");

  Result text = Run({"operator", "204", "8"});
  EXPECT_EQ(text.out,
            "MCC/MNC:      204/8\n"
            "Abbreviated:  \"NL KPN\"\n"
            "PPCI&N:       \"NL KPN\"\n"
            "Shown:        \"NL KPN\"\n");
  EXPECT_EQ(Run({"operator", "202"}).status, 2);
  EXPECT_EQ(Run({"operator", "202", "1", "2"}).status, 2);
}

TEST_F(CliOperator, Ts25DumpListsEveryRow) {
  Result r = Run({"ts25", "dump", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 811u);
  EXPECT_EQ(lines.front(),
            "{\"mcc\": 202, \"mnc\": 1, \"abbreviated\": \"C-OTE\", \"long\": \"GR COSMOTE\"}");
  EXPECT_EQ(lines.back(),
            "{\"mcc\": 310, \"mnc\": 950, \"abbreviated\": \"XIT\", \"long\": \"USA XIT "
            "Wireless\"}");
  Result text = Run({"ts25", "dump"});
  EXPECT_EQ(Lines(text.out).size(), 811u);
  EXPECT_EQ(Lines(text.out).front(), "202/1\t\"C-OTE\"\t\"GR COSMOTE\"");
  EXPECT_EQ(Run({"ts25"}).status, 2);
  EXPECT_EQ(Run({"ts25", "load"}).status, 2);
}

// A data root where the database cannot be created: the run says so.
TEST_F(CliOperator, DatabaseThatCannotBeBuilt) {
  test_util::WriteFile(data_.path() + "/rild", "a file where the directory belongs");
  Result r = Run({"operator", "202", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "rilbase operator: the TS.25 database cannot be opened or built\n");
}

}  // namespace
