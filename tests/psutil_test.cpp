/*
 * Runs the PsUtil printing functions on hand-filled records and compares the captured log with
 * expected text, so a change in wording, spacing or line order shows up as a failure. The log
 * keeps growing during a test, which is why it is cleared before a further call whose output is
 * read. A null record prints nothing, whereas the raw buffer dump still logs its address line for
 * a null pointer.
 */
#include "psutil.h"

#include <android/log.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "build.h"
#include "rillog.h"
#include "test_util.h"

namespace {

class PsUtilTest : public test_util::VerboseLogTest {
 protected:
  static std::vector<std::string> Texts() { return test_util::LogTexts(); }
};

// A failed ASSERT leaves only this helper, not the calling test, but it still marks the test as
// failed. The output needs room for 4 bytes here and 16 in the IPv6 variant.
void Pton4(const char* text, char* out) { ASSERT_EQ(1, inet_pton(AF_INET, text, out)); }
void Pton6(const char* text, char* out) { ASSERT_EQ(1, inet_pton(AF_INET6, text, out)); }

// The count is passed by reference and must drop to 0 together with the list.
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

// The number of P-CSCF lines per family is 3 plus the extra count, held between 0 and 8: -2 gives
// 1, 5 gives 8 and -3 gives 0. INT_MAX is included because adding 3 to it in an int would
// overflow.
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
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    long pcscf = std::count_if(lines.begin(), lines.end(),
                               [](const std::string& s) { return s.rfind("P-CSCF", 0) == 0; });
    EXPECT_EQ(2 * c.pcscfLinesPerFamily, pcscf) << c.extCount;
    // Twelve lines are fixed: seven in the IPv4 block, which also holds the IPC version and extra
    // count, and five in the IPv6 block.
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

// ---- Data call printouts

const char kSep[] = "===================================================";

// Formats the pointer with the same %p conversion, so the expected text follows the platform's
// notation, for null as well.
std::string AddressLine(const void* p) {
  char line[64];
  snprintf(line, sizeof(line), "=-=- Dump Buf @ %p", p);
  return line;
}

TEST_F(PsUtilTest, DumpBufChunks) {
  std::vector<char> buf(33);
  // Bytes step by 0x11 and wrap after 0xff: index 16 is 0x110, stored as 0x10. Values from 0x88 up
  // are negative where char is signed, so a dump without an unsigned conversion would print extra
  // digits.
  for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<char>(i * 0x11);
  // The label says 16bytes even for a short last chunk, and the end index is exclusive: length 20
  // gives 0~16 and then 16~20.
  struct Case {
    unsigned int len;
    std::vector<std::string> chunks;
  } cases[] = {
      {0, {}},
      {1, {"Dump 16bytes(idx=0~1): 00"}},
      {16, {"Dump 16bytes(idx=0~16): 00112233445566778899aabbccddeeff"}},
      {20,
       {"Dump 16bytes(idx=0~16): 00112233445566778899aabbccddeeff",
        "Dump 16bytes(idx=16~20): 10213243"}},
      {33,
       {"Dump 16bytes(idx=0~16): 00112233445566778899aabbccddeeff",
        "Dump 16bytes(idx=16~32): 102132435465768798a9bacbdcedfe0f",
        "Dump 16bytes(idx=32~33): 20"}},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    PsUtil::DumpBuf(buf.data(), c.len);
    std::vector<std::string> expected = {AddressLine(buf.data())};
    expected.insert(expected.end(), c.chunks.begin(), c.chunks.end());
    EXPECT_EQ(expected, Texts()) << c.len;
  }
  host_platform::ClearLogLines();
  PsUtil::DumpBuf(nullptr, 8);
  EXPECT_EQ(std::vector<std::string>{AddressLine(nullptr)}, Texts());
}

// The last argument selects the layout: 22 adds the MTU_v6 line before the retry time, 21 leaves
// it out.
TEST_F(PsUtilTest, PrintDataCallInfoByHalVersion) {
  DataCall dc;
  dc.cid = 3;
  dc.status = 0x37;
  dc.active = ACTIVE_AND_LINKUP;
  dc.mtu = 1500;
  dc.pco = 4;
  dc.mtuV6 = 1280;
  // The value is 4294967296 + 5, so printing it through a 32-bit type would show 5.
  dc.suggestedRetryTime = 0x100000005LL;  // beyond 32 bits
  const std::vector<std::string> head = {
      kSep, "  setup done", "  CID=3", "  Status=0x37", "  Active=ACTIVE(2)", "  MTU=1500, PCO=4"};
  const std::string retry = "  suggestedRetryTime=4294967301";

  PsUtil::PrintDataCallInfo(&dc, "caller", "setup done", 21);
  std::vector<std::string> expected = head;
  expected.insert(expected.end(), {retry, kSep});
  EXPECT_EQ(expected, Texts());

  host_platform::ClearLogLines();
  PsUtil::PrintDataCallInfo(&dc, "caller", "setup done", 22);
  expected = head;
  expected.insert(expected.end(), {"  MTU_v6=1280", retry, kSep});
  EXPECT_EQ(expected, Texts());

  host_platform::ClearLogLines();
  dc.active = PDP_INACTIVE;
  dc.suggestedRetryTime = -1;
  // A null title prints as an empty text after the indent, and a null caller is accepted too.
  PsUtil::PrintDataCallInfo(&dc, nullptr, nullptr, 22);
  std::vector<std::string> lines = Texts();
  ASSERT_EQ(9u, lines.size());
  EXPECT_EQ("  ", lines[1]);
  EXPECT_EQ("  Active=INACTIVE(0)", lines[4]);
  EXPECT_EQ("  suggestedRetryTime=-1", lines[7]);

  host_platform::ClearLogLines();
  PsUtil::PrintDataCallInfo(nullptr, "caller", "t", 22);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PsUtilTest, PrintRilDataInfoOfBothForms) {
  RIL_SetupDataCallResult_V1_6 r;
  r.cause = 0x10;
  r.suggestedRetryTime = -2;
  r.cid = 1;
  r.active = 1;
  r.mtuV4 = 1400;
  r.mtuV6 = 1300;
  PsUtil::PrintRilDataInfo(&r, "v1.6");
  EXPECT_EQ(
      (std::vector<std::string>{kSep, "  v1.6", "  CID=1", "  Cause=0x10", "  Active=ACTIVE(1)",
                                "  MTUV4=1400, MTUV6=1300", "  suggestedRetryTime=-2", kSep}),
      Texts());

  host_platform::ClearLogLines();
  RIL_Data_Call_Response_v11 legacy = {};
  legacy.status = 0xff;
  legacy.suggestedRetryTime = 30;
  legacy.cid = 2;
  legacy.active = 0;
  legacy.mtu = 1410;
  PsUtil::PrintRilDataInfo(&legacy, "legacy");
  EXPECT_EQ((std::vector<std::string>{kSep, "  legacy", "  CID=2", "  Status=0xFF",
                                      "  Active=INACTIVE(0)", "  MTU=1410",
                                      "  suggestedRetryTime=30", kSep}),
            Texts());

  host_platform::ClearLogLines();
  // The casts pick the overload; a bare nullptr would fit both and not compile.
  PsUtil::PrintRilDataInfo(static_cast<RIL_SetupDataCallResult_V1_6 const*>(nullptr), "t");
  PsUtil::PrintRilDataInfo(static_cast<RIL_Data_Call_Response_v11 const*>(nullptr), "t");
  EXPECT_TRUE(Texts().empty());
}

// APN-AMBR octets, 3GPP TS 24.301 §9.9.4.2, after the length code.
TEST_F(PsUtilTest, DecodeAmbr) {
  // Code 4 uses the base octets: 127 gives 64 + 63 * 8 = 568, 254 gives 576 + 126 * 64 = 8640, and
  // 255 gives 0. Code 6 lets a non-zero extended octet replace the base: 74 gives 8600 + 74 * 100
  // = 16000. Code 8 adds extended-2 in steps of 256000, so 1 with 2 gives 8700 + 512000 = 520700.
  // Code 5 yields zero both ways.
  struct Case {
    std::vector<uint8_t> ambr;  // length code, D, U, DE, UE, DE2, UE2
    int down;
    int up;
  } cases[] = {
      {{4, 63, 64}, 63, 64},
      {{4, 127, 1}, 568, 1},
      {{4, 128, 0}, 576, 0},
      {{4, 254, 255}, 8640, 0},
      {{4, 255, 200, 1, 1, 1, 1}, 0, 5184},  // extended octets ignored under 4
      {{6, 9, 9, 1, 0}, 8700, 9},
      {{6, 0, 0, 74, 75}, 16000, 17000},
      {{6, 0, 0, 186, 250}, 128000, 256000},
      {{6, 0, 0, 255, 251}, 256000, 256000},
      {{6, 9, 9, 1, 1, 2, 2}, 8700, 8700},  // extended-2 ignored under 6
      {{8, 0, 0, 0, 0, 2, 0}, 512000, 0},
      {{8, 0, 0, 1, 0, 2, 255}, 520700, 0},
      {{8, 63, 0, 0, 0, 254, 1}, 63 + 254 * 256000, 256000},
      {{5, 63, 63, 1, 1}, 0, 0},
      {{0}, 0, 0},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    DataCall dc;
    dc.cid = 5;
    // Short rows fill only the leading octets; the rest rely on a new DataCall being zeroed.
    std::copy(c.ambr.begin(), c.ambr.end(), dc.ambr);
    PsUtil::decodeAMBR(&dc);
    EXPECT_EQ(std::vector<std::string>{"CID:5, Downlink " + std::to_string(c.down) +
                                       " kbps, Uplink " + std::to_string(c.up) + " kbps"},
              Texts())
        << static_cast<int>(c.ambr[0]) << " "
        << static_cast<int>(c.ambr.size() > 1 ? c.ambr[1] : 0);
  }
  host_platform::ClearLogLines();
  PsUtil::decodeAMBR(nullptr);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PsUtilTest, PrintoutsSilentBelowThreshold) {
  // The level is static state shared by all logging, so it is raised before the calls. The buffer
  // and record are valid, which leaves the threshold as the reason for the silence.
  CRilLog::m_logLevel = RIL_LOG_INFO;
  std::vector<char> buf(40, 'x');
  DataCall dc;
  PsUtil::DumpBuf(buf.data(), static_cast<unsigned int>(buf.size()));
  PsUtil::PrintDataCallInfo(&dc, "c", "t", 22);
  PsUtil::decodeAMBR(&dc);
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
