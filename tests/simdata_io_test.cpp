// SIM I/O, APDU and logical channel payloads.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "simdata.h"
#include "simdata_fixtures.h"
#include "test_util.h"

namespace {

using simdata_test::Encode;
using simdata_test::Lit;
using simdata_test::Word;

class SimIoTest : public test_util::VerboseLogTest {};

// ---- SimIoData

TEST_F(SimIoTest, SimIoTextsAreCutToTheirFields) {
  const std::string longPath(60, '3'), longData(600, 'A'), longPin(12, '9'), longAid(40, 'C');
  struct Case {
    const char* name;
    const char* path;
    const char* data;
    const char* pin2;
    const char* aid;
    std::string wantPath, wantData, wantPin2, wantAid;
  };
  const Case cases[] = {
      {"plain", "3F007F20", "00B0", "1234", "A0000000871002", "3F007F20", "00B0", "1234",
       "A0000000871002"},
      {"over every field", longPath.c_str(), longData.c_str(), longPin.c_str(), longAid.c_str(),
       std::string(50, '3'), std::string(512, 'A'), std::string(8, '9'), std::string(32, 'C')},
      {"exactly every field", longPath.c_str() + 10, longData.c_str() + 88, longPin.c_str() + 4,
       longAid.c_str() + 8, std::string(50, '3'), std::string(512, 'A'), std::string(8, '9'),
       std::string(32, 'C')},
      {"empty texts", "", "", "", "", "", "", "", ""},
      {"null texts", nullptr, nullptr, nullptr, nullptr, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SimIoData io(Word(0x16), nullptr, REQ_TYPE_NONE);
    RIL_SIM_IO_v6 in = {0xB0, 0x6F07, Lit(c.path), 1, 2, 3, Lit(c.data), Lit(c.pin2), Lit(c.aid)};
    ASSERT_EQ(0, Encode(io, in)) << c.name;
    EXPECT_EQ(0xB0, io.m_nCommand) << c.name;
    EXPECT_EQ(0x6F07, io.m_nFileId) << c.name;
    EXPECT_EQ(c.wantPath, io.m_szPath) << c.name;
    EXPECT_EQ(c.wantData, io.m_szData) << c.name;
    EXPECT_EQ(static_cast<int>(c.wantData.size()), io.m_nDataLength) << c.name;
    EXPECT_EQ(c.wantPin2, io.m_szPin2) << c.name;
    EXPECT_EQ(c.wantAid, io.m_szAid) << c.name;
    EXPECT_EQ(1, io.m_nP1);
    EXPECT_EQ(2, io.m_nP2);
    EXPECT_EQ(3, io.m_nP3);
    EXPECT_EQ(nullptr, io.m_pRawData);
  }
}

TEST_F(SimIoTest, SimIoLogsWhichTextsAreNull) {
  SimIoData io(Word(0x16), nullptr, REQ_TYPE_NONE);
  RIL_SIM_IO_v6 in = {0xC0, 0x6F3A, Lit("3F00"), 0, 0, 15, nullptr, nullptr, nullptr};
  ASSERT_EQ(0, Encode(io, in));
  EXPECT_TRUE(test_util::Logged(
      "[base/simdata,encode] is called, [path==NULL] 0, [data==NULL] 1, [PIN2 == NULL] 1"));
  EXPECT_STREQ("", io.m_szPin2);
}

// A second request with null or empty texts keeps the texts of the first.
TEST_F(SimIoTest, SimIoNullTextKeepsTheField) {
  SimIoData io(Word(0x16), nullptr, REQ_TYPE_NONE);
  RIL_SIM_IO_v6 first = {0xDC, 0x6F3B,      Lit("3F007F10"), 1,          4,
                         28,   Lit("0102"), Lit("5678"),     Lit("A000")};
  ASSERT_EQ(0, Encode(io, first));
  RIL_SIM_IO_v6 second = {0xB2, 0x6F3C, nullptr, 2, 4, 176, Lit(""), nullptr, Lit("")};
  ASSERT_EQ(0, Encode(io, second));
  EXPECT_EQ(0xB2, io.m_nCommand);
  EXPECT_STREQ("3F007F10", io.m_szPath);
  EXPECT_STREQ("0102", io.m_szData);
  EXPECT_EQ(4, io.m_nDataLength);
  EXPECT_STREQ("5678", io.m_szPin2);
  EXPECT_STREQ("A000", io.m_szAid);
  EXPECT_EQ(176, io.m_nP3);

  // A shorter PIN2 leaves nothing of the longer one behind its terminator.
  RIL_SIM_IO_v6 third = {0xB2, 0x6F3C, nullptr, 2, 4, 176, nullptr, Lit("9"), nullptr};
  ASSERT_EQ(0, Encode(io, third));
  const char want[sizeof(io.m_szPin2)] = {'9'};
  EXPECT_EQ(0, memcmp(want, io.m_szPin2, sizeof(want)));
}

// Texts the daemon hands back from the object's own fields, whole or from
// a character inside, keep what they say.
TEST_F(SimIoTest, SimIoTextsFromItsOwnFieldsKeepTheirValue) {
  struct Case {
    int skip;  // characters of each held text skipped
    const char *path, *data, *pin2, *aid;
  };
  const Case cases[] = {
      {0, "3F007F10", "0102", "5678", "A000"},
      {2, "007F10", "02", "78", "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skip);
    SimIoData io(Word(0x16), nullptr, REQ_TYPE_NONE);
    RIL_SIM_IO_v6 first = {0xDC, 0x6F3B,      Lit("3F007F10"), 1,          4,
                           28,   Lit("0102"), Lit("5678"),     Lit("A000")};
    ASSERT_EQ(0, Encode(io, first));
    RIL_SIM_IO_v6 again = {0xDC,
                           0x6F3B,
                           io.m_szPath + c.skip,
                           1,
                           4,
                           28,
                           io.m_szData + c.skip,
                           io.m_szPin2 + c.skip,
                           io.m_szAid + c.skip};
    ASSERT_EQ(0, Encode(io, again));
    EXPECT_STREQ(c.path, io.m_szPath);
    EXPECT_STREQ(c.data, io.m_szData);
    EXPECT_EQ(static_cast<int>(strlen(c.data)), io.m_nDataLength);
    EXPECT_STREQ(c.pin2, io.m_szPin2);
    EXPECT_STREQ(c.aid, io.m_szAid);
  }

  SimOpenChannelWithP2 channel(Word(0x16), nullptr, REQ_TYPE_NONE);
  char aid[] = "A000000087";
  RIL_OpenChannelParams in = {aid, 0x0C};
  ASSERT_EQ(0, Encode(channel, in));
  in.aidPtr = channel.m_aid + 4;  // "000087", terminated by the zeros after it
  ASSERT_EQ(0, Encode(channel, in));
  EXPECT_EQ(6, channel.m_nAidLength);
  EXPECT_EQ(std::string("000087") + std::string(10, '\0'), std::string(channel.m_aid, 16));
}

TEST_F(SimIoTest, SimIoCopiesLeaveTheRawDataBehind) {
  SimIoData io(MakeRequestWord(0x21, 0x1c), reinterpret_cast<void*>(0x1234), REQ_TYPE_NONE);
  RIL_SIM_IO_v6 in = {0xD6, 0x6F46, Lit("3F00"), 0, 0, 2, Lit("ABCD"), Lit("0000"), Lit("A0")};
  ASSERT_EQ(0, Encode(io, in));
  io.m_pRawData = new unsigned char[4]();

  SimIoData copy(io);
  EXPECT_EQ(nullptr, copy.m_pRawData);
  EXPECT_EQ(0x21, copy.GetHalVer());
  EXPECT_EQ(0x1c, copy.GetReqId());
  EXPECT_EQ(io.GetToken(), copy.GetToken());
  EXPECT_STREQ("ABCD", copy.m_szData);
  EXPECT_STREQ("0000", copy.m_szPin2);

  SimIoData target(Word(0x14), nullptr, REQ_TYPE_NONE);
  target.m_pRawData = new unsigned char[8]();  // released by the assignment
  target = io;
  EXPECT_EQ(nullptr, target.m_pRawData);
  EXPECT_EQ(0x21, target.GetHalVer());
  EXPECT_STREQ("A0", target.m_szAid);
  EXPECT_EQ(0xD6, target.m_nCommand);

  io.SetRawData(Lit("ignored"));
  EXPECT_EQ(nullptr, io.m_pRawData);
}

// ---- SimAPDU

TEST_F(SimIoTest, ApduCopiesItsDataText) {
  struct Case {
    const char* data;
    int length;
    const char* line;
  };
  const Case cases[] = {
      {"00A40004023F00", 14,
       "SimAPDU::encode() Sessionid(1), Cla(0), Instruction(164), P1(0), P2(4), P3(2), "
       "DataLength(14), Alloc size(15)"},
      {"", 0,
       "SimAPDU::encode() Sessionid(1), Cla(0), Instruction(164), P1(0), P2(4), P3(2), "
       "DataLength(0), Alloc size(1)"},
      {nullptr, 0,
       "SimAPDU::encode() Sessionid(1), Cla(0), Instruction(164), P1(0), P2(4), P3(2), "
       "DataLength(0), Alloc size(1)"},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    SimAPDU apdu(Word(0x16), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, apdu.m_nDataLength);
    std::string text = c.data != nullptr ? c.data : "";
    RIL_SIM_APDU in = {1, 0, 0xA4, 0, 4, 2, c.data != nullptr ? &text[0] : nullptr};
    ASSERT_EQ(0, Encode(apdu, in));
    text.assign(text.size(), 'x');  // the caller's buffer is the caller's
    EXPECT_EQ(c.length, apdu.m_nDataLength);
    if (c.length > 0) {
      EXPECT_STREQ(c.data, apdu.m_pData);
    } else {
      EXPECT_EQ(nullptr, apdu.m_pData);
    }
    EXPECT_TRUE(test_util::Logged(c.line)) << c.line;
  }
}

TEST_F(SimIoTest, ApduReplacesEarlierDataAndCopiesDeeply) {
  SimAPDU apdu(Word(0x16), nullptr, REQ_TYPE_NONE);
  RIL_SIM_APDU first = {2, 0x80, 0xCA, 0, 0xFE, 0, Lit("0102")};
  ASSERT_EQ(0, Encode(apdu, first));
  RIL_SIM_APDU second = {3, 0x81, 0xCB, 1, 2, 3, nullptr};
  ASSERT_EQ(0, Encode(apdu, second));  // ASan sees a leak of the first text
  EXPECT_EQ(nullptr, apdu.m_pData);
  EXPECT_EQ(0, apdu.m_nDataLength);
  ASSERT_EQ(0, Encode(apdu, first));
  apdu.SetP3(9);
  EXPECT_EQ(9, apdu.m_nP3);

  SimAPDU copy(apdu);
  ASSERT_NE(nullptr, copy.m_pData);
  EXPECT_NE(apdu.m_pData, copy.m_pData);
  EXPECT_STREQ("0102", copy.m_pData);
  SimAPDU assigned(Word(0x14), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, Encode(assigned, second));
  assigned = copy;
  EXPECT_NE(copy.m_pData, assigned.m_pData);
  EXPECT_STREQ("0102", assigned.m_pData);
  EXPECT_EQ(9, assigned.m_nP3);
  EXPECT_EQ(0x16, assigned.GetHalVer());
}

// ---- Logical channels

TEST_F(SimIoTest, OpenChannelTakesOnlyItsOwnSize) {
  RIL_OpenChannelParams in = {Lit("A0000000041010"), 4};
  const unsigned int sizes[] = {0, 4, sizeof(in) - 1, sizeof(in) + 1};
  for (unsigned int size : sizes) {
    std::vector<char> bytes(sizeof(in) + 1);
    memcpy(bytes.data(), &in, sizeof(in));
    SimOpenChannel channel(Word(0x16), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, channel.encode(bytes.data(), size)) << size;
    EXPECT_EQ(nullptr, channel.m_pAid);
    EXPECT_EQ(0, channel.m_nAidLength);
    EXPECT_EQ(0, channel.m_nP2);
  }
  SimOpenChannel channel(Word(0x16), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, channel.encode(nullptr, sizeof(in)));
  ASSERT_EQ(0, Encode(channel, in));
  EXPECT_STREQ("A0000000041010", channel.m_pAid);
  EXPECT_EQ(14, channel.m_nAidLength);
  EXPECT_EQ(4, channel.m_nP2);

  SimOpenChannel copy(channel);
  EXPECT_NE(channel.m_pAid, copy.m_pAid);
  EXPECT_STREQ("A0000000041010", copy.m_pAid);

  // An empty AID: no copy and length 0; no AID at all keeps the one held.
  RIL_OpenChannelParams empty = {Lit(""), 0};
  ASSERT_EQ(0, Encode(copy, empty));
  EXPECT_EQ(nullptr, copy.m_pAid);
  EXPECT_EQ(0, copy.m_nAidLength);
  RIL_OpenChannelParams none = {nullptr, 12};
  ASSERT_EQ(0, Encode(channel, none));
  EXPECT_STREQ("A0000000041010", channel.m_pAid);
  EXPECT_EQ(12, channel.m_nP2);
}

TEST_F(SimIoTest, OpenChannelWithP2HoldsSixteenCharacters) {
  struct Case {
    std::string aid;
    bool hasAid;
    int rc;
    int length;
  };
  const Case cases[] = {
      {"A000000087", true, 0, 10},
      {std::string(16, 'B'), true, 0, 16},
      {std::string(17, 'B'), true, -1, -1},
      {std::string(40, 'B'), true, -1, -1},
      {"", true, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    SimOpenChannelWithP2 channel(Word(0x16), nullptr, REQ_TYPE_NONE);
    std::string aid = c.aid;
    RIL_OpenChannelParams in = {c.hasAid ? &aid[0] : nullptr, 0x0C};
    EXPECT_EQ(c.rc, Encode(channel, in)) << c.aid;
    EXPECT_EQ(c.length, channel.m_nAidLength) << c.aid;
    EXPECT_EQ(c.rc == 0 ? 0x0C : -1, channel.m_nP2) << c.aid;
    if (c.rc == 0) {
      EXPECT_EQ(c.aid, std::string(channel.m_aid, static_cast<size_t>(c.length)));
      EXPECT_TRUE(test_util::Logged("SimOpenChannelWithP2::encode() P2(12)"));
    } else {
      EXPECT_EQ(std::string(16, '\0'), std::string(channel.m_aid, 16));
      EXPECT_TRUE(
          test_util::Logged("SimOpenChannelWithP2::encode() Error: AID length is "
                            "incorrect, Length(" +
                            std::to_string(c.aid.size()) + ") is over Max Size(16)"));
    }
  }
}

TEST_F(SimIoTest, SessionInfoLengthFollowsTheVersion) {
  struct Case {
    int halVer;
    unsigned int datalen;
    int rc;
    int sessionId;
    int value;
  };
  const Case cases[] = {
      {0x16, 4, 0, 7, 0},   {0x16, 8, -1, -1, 0}, {0x20, 4, 0, 7, 0},    {0x21, 8, 0, 7, 99},
      {0x21, 4, -1, -1, 0}, {0x22, 8, 0, 7, 99},  {0x22, 12, -1, -1, 0}, {0x16, 3, -1, -1, 0},
  };
  const int words[3] = {7, 99, 5};
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    SessionInfo session(Word(c.halVer), nullptr, REQ_TYPE_NONE);
    std::vector<char> bytes(c.datalen);
    memcpy(bytes.data(), words, std::min<size_t>(c.datalen, sizeof(words)));
    EXPECT_EQ(c.rc, session.encode(bytes.data(), c.datalen)) << c.halVer << "/" << c.datalen;
    EXPECT_EQ(c.sessionId, session.m_nSessionId);
    EXPECT_EQ(c.value, session.m_nValue);
    if (c.rc != 0) {
      EXPECT_TRUE(test_util::Logged("SessionInfo::encode: length is wrong (" +
                                    std::to_string(c.datalen) + ")"));
    }
  }
  SessionInfo session(Word(0x21), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, session.encode(nullptr, 8));
  EXPECT_TRUE(test_util::Logged("SessionInfo::encode: data is NULL"));
}

}  // namespace
