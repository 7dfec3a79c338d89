// SMS failure causes (3GPP TS 24.011, TS 23.040, TS 27.005) to radio errors.

#include <android/log.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "smsdata.h"
#include "test_util.h"

namespace {

using Mapper = SmsErrorCodeMapper;

// Tests that read captured log lines use this fixture; the table and reverse checks log nothing
// they look at and are plain tests.
class SmsErrorCodeTest : public test_util::VerboseLogTest {
 protected:
  // The full text is compared, so the wording and the signed decimal form both count: -1 must
  // print as cmsErrorCode(-1).
  static std::string NoMapping(int code) {
    return "getMappedRilErrorCode() No mapping info for cmsErrorCode(" + std::to_string(code) + ")";
  }
};

// The table by radio error, as the framework's side reads it; the library
// holds it by CMS code.
TEST(SmsErrorCodeTable, HoldsEveryPairOnce) {
  const std::map<unsigned int, std::vector<int>> byError = {
      {0, {0}},
      {4, {317}},
      {5, {318}},
      {10, {42}},
      {11, {310}},
      {40, {300}},
      {42, {47}},
      {43, {313, 315}},
      {45, {311, 312, 316}},
      {49, {1,   11,  22,  27,  38,  41,  69,  81,  96,  98,  99,  111, 127, 128, 129,
            130, 143, 144, 145, 159, 160, 161, 175, 176, 194, 195, 197, 198, 199, 208,
            209, 210, 211, 212, 213, 255, 303, 304, 305, 320, 321, 322, 332, 340, 500}},
      {51, {314}},
      {53, {21, 29, 192}},
      {54, {302}},
      {56, {95, 97}},
      {58, {330}},
      {60, {50}},
      {62, {28, 30, 193}},
      {63, {331}},
      {68, {8, 10, 196, 301}},
  };
  // Turns the rows around into code to error, the direction the library uses. emplace refuses a
  // key it already has, so a code listed under two errors fails here instead of silently keeping
  // the first.
  std::map<int, unsigned int> expected;
  for (const auto& row : byError) {
    for (int code : row.second) {
      EXPECT_TRUE(expected.emplace(code, row.first).second) << code;
    }
  }
  // The size is checked apart from the contents, so a pair dropped from both tables at once still
  // shows.
  EXPECT_EQ(74u, expected.size());
  EXPECT_EQ(expected, Mapper::sCmsRilErrorCodeTable);
}

TEST_F(SmsErrorCodeTest, Lookups) {
  struct Case {
    int code;
    unsigned int error;
    bool logged;
  };
  // Codes 1 and 500 are in the table with the network error and log nothing, while 2 gives the
  // same error by fallback. Only the log line tells a mapped code from an unmapped one.
  const Case cases[] = {
      {42, Mapper::RIL_ERROR_SMS_SEND_FAIL_RETRY, false},
      {331, Mapper::RIL_ERROR_NO_NETWORK_FOUND, false},
      {0, Mapper::RIL_ERROR_SUCCESS, false},
      {1, Mapper::RIL_ERROR_NETWORK_ERR, false},
      {301, Mapper::RIL_ERROR_ACCESS_BARRED, false},
      {500, Mapper::RIL_ERROR_NETWORK_ERR, false},
      // Not in the table: network error, and the line.
      {2, Mapper::RIL_ERROR_NETWORK_ERR, true},
      {501, Mapper::RIL_ERROR_NETWORK_ERR, true},
      {-1, Mapper::RIL_ERROR_NETWORK_ERR, true},
      {INT_MIN, Mapper::RIL_ERROR_NETWORK_ERR, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    host_platform::ClearLogLines();
    EXPECT_EQ(c.error, Mapper::getMappedRilErrorCode(c.code));
    auto lines = host_platform::LogLines();
    ASSERT_EQ(c.logged ? 1u : 0u, lines.size());
    if (c.logged) {
      EXPECT_EQ(NoMapping(c.code), lines[0].text);
      EXPECT_EQ(ANDROID_LOG_ERROR, lines[0].priority);
    }
  }
}

// A lookup of a code the table lacks inserts nothing: asked again, the
// answer is still the network error, not a stored 0 (success).
TEST_F(SmsErrorCodeTest, LookupsNeverInsert) {
  // Code 2 comes back after 3, so its second lookup would meet anything the first had stored. The
  // line must appear again too, since a stored entry would silence it.
  for (int code : {2, 3, 2, 1000, -7}) {
    host_platform::ClearLogLines();
    EXPECT_EQ(Mapper::RIL_ERROR_NETWORK_ERR, Mapper::getMappedRilErrorCode(code)) << code;
    EXPECT_TRUE(test_util::Logged(NoMapping(code))) << code;
  }
  EXPECT_EQ(74u, Mapper::sCmsRilErrorCodeTable.size());
}

TEST(SmsErrorCodeReverse, OnlySuccessMapsBack) {
  EXPECT_EQ(0, Mapper::getMappedCmsErrorCode(0));
  // 10, 49 and 68 are errors the table does use. Many codes share 49, so it has no single code to
  // go back to, and the answer is -1 as for the unused 1 and UINT_MAX.
  for (unsigned int error : {1u, 10u, 49u, 68u, UINT_MAX}) {
    EXPECT_EQ(-1, Mapper::getMappedCmsErrorCode(error)) << error;
  }
}

}  // namespace
