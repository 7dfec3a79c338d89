#include "psutil.h"

#include <android/log.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "build.h"
#include "rillog.h"
#include "test_util.h"

namespace {

class PsUtilTest : public testing::Test {
 protected:
  void SetUp() override {
    host_platform::ClearAllProperties();
    savedIsUser_ = Build::IS_USER;
    Build::IS_USER = false;
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
  }
  void TearDown() override {
    Build::IS_USER = savedIsUser_;
    CRilLog::m_bInitialized = false;
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& l : host_platform::LogLines()) out.push_back(l.text);
    return out;
  }
  bool savedIsUser_ = false;
};

void Pton4(const char* text, char* out) { ASSERT_EQ(1, inet_pton(AF_INET, text, out)); }
void Pton6(const char* text, char* out) { ASSERT_EQ(1, inet_pton(AF_INET6, text, out)); }

TEST(PsUtil, InitQoSessionEmptiesList) {
  std::vector<QosSession_t> sessions(3);
  sessions[0].qosFilters.resize(2);
  int count = 3;
  PsUtil::InitQoSession(sessions, count);
  EXPECT_EQ(0, count);
  EXPECT_TRUE(sessions.empty());
}

TEST_F(PsUtilTest, PrintAddressInfoOfBothFamilies) {
  DataCall dc;
  dc.ipv4Valid = 1;
  Pton4("10.0.0.2", dc.ipv4Addr);
  Pton4("8.8.8.8", dc.ipv4Dns1);
  Pton4("8.8.4.4", dc.ipv4Dns2);
  Pton4("10.0.0.100", dc.ipv4Pcscf[0]);
  dc.ipv6Valid = 1;
  Pton6("2001:db8::2", dc.ipv6Addr);
  Pton6("2001:db8::53", dc.ipv6Dns1);
  Pton6("2001:db8::1:5", dc.ipv6Pcscf[2]);
  dc.ipcVersion = 4;
  dc.pcscfExtCount = 0;
  PsUtil::PrintAddressInfo(&dc);
  EXPECT_EQ((std::vector<std::string>{
                "***** IPv4 *****",
                "IP      : 10.0.0.2",
                "DNS1    : 8.8.8.8",
                "DNS2    : 8.8.4.4",
                "DataCall IPC Version is 4",
                "PCSCF_EXT count is 0",
                "P-CSCF1  : 10.0.0.100",
                "P-CSCF2  : 0.0.0.0",
                "P-CSCF3  : 0.0.0.0",
                "****************",
                "***** IPv6 *****",
                "IP      : 2001:db8::2",
                "DNS1    : 2001:db8::53",
                "DNS2    : ::",
                "P-CSCF1  : ::",
                "P-CSCF2  : ::",
                "P-CSCF3  : 2001:db8::1:5",
                "****************",
            }),
            Texts());
  for (const auto& l : host_platform::LogLines()) EXPECT_EQ(ANDROID_LOG_VERBOSE, l.priority);
}

TEST_F(PsUtilTest, PrintAddressInfoPcscfCount) {
  struct Case {
    int extCount;
    int pcscfLinesPerFamily;
  } cases[] = {
      {0, 3}, {-2, 1}, {-1, 2}, {5, 8}, {10, 8}, {INT_MAX, 8}, {-3, 0}, {INT_MIN, 0},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    DataCall dc;  // neither family valid: every address text is empty
    dc.pcscfExtCount = c.extCount;
    PsUtil::PrintAddressInfo(&dc);
    std::vector<std::string> lines = Texts();
    long pcscf = std::count_if(lines.begin(), lines.end(),
                               [](const std::string& s) { return s.rfind("P-CSCF", 0) == 0; });
    EXPECT_EQ(2 * c.pcscfLinesPerFamily, pcscf) << c.extCount;
    EXPECT_EQ(static_cast<size_t>(12 + 2 * c.pcscfLinesPerFamily), lines.size()) << c.extCount;
    EXPECT_EQ("IP      : ", lines[1]);
    EXPECT_EQ("****************", lines.back());
    if (c.pcscfLinesPerFamily > 0) {
      EXPECT_EQ("P-CSCF1  : ", lines[6]) << c.extCount;
    }
  }
  host_platform::ClearLogLines();
  PsUtil::PrintAddressInfo(nullptr);
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
