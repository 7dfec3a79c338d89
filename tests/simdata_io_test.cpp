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
using simdata_test::RequestWord;
using simdata_test::Text;

class SimIoTest : public test_util::VerboseLogTest {};

// ---- SimIoData

// The SIM I/O commands of the rows (3GPP TS 27.007 8.18, +CRSM).
const int kReadBinary = 0xB0;    // 176
const int kReadRecord = 0xB2;    // 178
const int kGetResponse = 0xC0;   // 192
const int kUpdateBinary = 0xD6;  // 214
const int kUpdateRecord = 0xDC;  // 220

// The elementary files they address (3GPP TS 51.011 10.3).
const int kEfImsi = 0x6F07;
const int kEfAdn = 0x6F3A;
const int kEfFdn = 0x6F3B;
const int kEfSms = 0x6F3C;
const int kEfSpn = 0x6F46;

// The three command parameters and the four texts of a SIM I/O request.
struct IoParams {
  int p1, p2, p3;
};
struct IoTexts {
  const char* path;
  const char* data;
  const char* pin2;
  const char* aid;
};

// A SIM I/O request of `command` on `file`.
RIL_SIM_IO_v6 IoRequest(int command, int file, IoParams params, IoTexts texts) {
  RIL_SIM_IO_v6 in = {};
  in.command = command;
  in.fileid = file;
  in.path = Text(texts.path);
  in.p1 = params.p1;
  in.p2 = params.p2;
  in.p3 = params.p3;
  in.data = Text(texts.data);
  in.pin2 = Text(texts.pin2);
  in.aidPtr = Text(texts.aid);
  return in;
}

TEST_F(SimIoTest, SimIoTextsAreCutToTheirFields) {
  const std::string longPath(60, '3'), longData(600, 'A'), longPin(12, '9'), longAid(40, 'C');
  struct Held {
    std::string path, data, pin2, aid;
  };
  struct Case {
    const char* name;
    IoTexts given;
    Held held;
  };
  const Case cases[] = {
      // name, {path, data, PIN2, AID} given, {path, data, PIN2, AID} held
      {"plain",
       {"3F007F20", "00B0", "1234", "A0000000871002"},
       {"3F007F20", "00B0", "1234", "A0000000871002"}},
      {"over every field",
       {longPath.c_str(), longData.c_str(), longPin.c_str(), longAid.c_str()},
       {std::string(50, '3'), std::string(512, 'A'), std::string(8, '9'), std::string(32, 'C')}},
      {"exactly every field",
       {longPath.c_str() + 10, longData.c_str() + 88, longPin.c_str() + 4, longAid.c_str() + 8},
       {std::string(50, '3'), std::string(512, 'A'), std::string(8, '9'), std::string(32, 'C')}},
      {"empty texts", {"", "", "", ""}, {"", "", "", ""}},
      {"null texts", {nullptr, nullptr, nullptr, nullptr}, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SimIoData io(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    RIL_SIM_IO_v6 in = IoRequest(kReadBinary, kEfImsi, {1, 2, 3}, c.given);
    ASSERT_EQ(0, Encode(io, in)) << c.name;
    EXPECT_EQ(kReadBinary, io.m_nCommand) << c.name;
    EXPECT_EQ(kEfImsi, io.m_nFileId) << c.name;
    EXPECT_EQ(c.held.path, io.m_szPath) << c.name;
    EXPECT_EQ(c.held.data, io.m_szData) << c.name;
    EXPECT_EQ(static_cast<int>(c.held.data.size()), io.m_nDataLength) << c.name;
    EXPECT_EQ(c.held.pin2, io.m_szPin2) << c.name;
    EXPECT_EQ(c.held.aid, io.m_szAid) << c.name;
    EXPECT_EQ(1, io.m_nP1);
    EXPECT_EQ(2, io.m_nP2);
    EXPECT_EQ(3, io.m_nP3);
    EXPECT_EQ(nullptr, io.m_pRawData);
  }
}

TEST_F(SimIoTest, SimIoLogsWhichTextsAreNull) {
  SimIoData io(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  RIL_SIM_IO_v6 in =
      IoRequest(kGetResponse, kEfAdn, {0, 0, 15}, {"3F00", nullptr, nullptr, nullptr});
  ASSERT_EQ(0, Encode(io, in));
  EXPECT_TRUE(test_util::Logged(
      "[base/simdata,encode] is called, [path==NULL] 0, [data==NULL] 1, [PIN2 == NULL] 1"));
  EXPECT_STREQ("", io.m_szPin2);
}

// A second request with null or empty texts keeps the texts of the first.
TEST_F(SimIoTest, SimIoNullTextKeepsTheField) {
  SimIoData io(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  RIL_SIM_IO_v6 first =
      IoRequest(kUpdateRecord, kEfFdn, {1, 4, 28}, {"3F007F10", "0102", "5678", "A000"});
  ASSERT_EQ(0, Encode(io, first));
  RIL_SIM_IO_v6 second = IoRequest(kReadRecord, kEfSms, {2, 4, 176}, {nullptr, "", nullptr, ""});
  ASSERT_EQ(0, Encode(io, second));
  EXPECT_EQ(kReadRecord, io.m_nCommand);
  EXPECT_STREQ("3F007F10", io.m_szPath);
  EXPECT_STREQ("0102", io.m_szData);
  EXPECT_EQ(4, io.m_nDataLength);
  EXPECT_STREQ("5678", io.m_szPin2);
  EXPECT_STREQ("A000", io.m_szAid);
  EXPECT_EQ(176, io.m_nP3);

  // A shorter PIN2 leaves nothing of the longer one behind its terminator.
  RIL_SIM_IO_v6 third =
      IoRequest(kReadRecord, kEfSms, {2, 4, 176}, {nullptr, nullptr, "9", nullptr});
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
    SimIoData io(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    RIL_SIM_IO_v6 first =
        IoRequest(kUpdateRecord, kEfFdn, {1, 4, 28}, {"3F007F10", "0102", "5678", "A000"});
    ASSERT_EQ(0, Encode(io, first));
    RIL_SIM_IO_v6 again = IoRequest(
        kUpdateRecord, kEfFdn, {1, 4, 28},
        {io.m_szPath + c.skip, io.m_szData + c.skip, io.m_szPin2 + c.skip, io.m_szAid + c.skip});
    ASSERT_EQ(0, Encode(io, again));
    EXPECT_STREQ(c.path, io.m_szPath);
    EXPECT_STREQ(c.data, io.m_szData);
    EXPECT_EQ(static_cast<int>(strlen(c.data)), io.m_nDataLength);
    EXPECT_STREQ(c.pin2, io.m_szPin2);
    EXPECT_STREQ(c.aid, io.m_szAid);
  }

  SimOpenChannelWithP2 channel(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  char aid[] = "A000000087";
  RIL_OpenChannelParams in = {aid, 0x0C};
  ASSERT_EQ(0, Encode(channel, in));
  in.aidPtr = channel.m_aid + 4;  // "000087", terminated by the zeros after it
  ASSERT_EQ(0, Encode(channel, in));
  EXPECT_EQ(6, channel.m_nAidLength);
  EXPECT_EQ(std::string("000087") + std::string(10, '\0'), std::string(channel.m_aid, 16));
}

TEST_F(SimIoTest, SimIoCopiesLeaveTheRawDataBehind) {
  SimIoData io(MakeRequestWord(HAL_VERSION_2_1, 0x1c), reinterpret_cast<void*>(0x1234),
               REQ_TYPE_NONE);
  RIL_SIM_IO_v6 in = IoRequest(kUpdateBinary, kEfSpn, {0, 0, 2}, {"3F00", "ABCD", "0000", "A0"});
  ASSERT_EQ(0, Encode(io, in));
  io.m_pRawData = new unsigned char[4]();

  SimIoData copy(io);
  EXPECT_EQ(nullptr, copy.m_pRawData);
  EXPECT_EQ(HAL_VERSION_2_1, copy.GetHalVer());
  EXPECT_EQ(0x1c, copy.GetReqId());
  EXPECT_EQ(io.GetToken(), copy.GetToken());
  EXPECT_STREQ("ABCD", copy.m_szData);
  EXPECT_STREQ("0000", copy.m_szPin2);

  SimIoData target(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
  target.m_pRawData = new unsigned char[8]();  // released by the assignment
  target = io;
  EXPECT_EQ(nullptr, target.m_pRawData);
  EXPECT_EQ(HAL_VERSION_2_1, target.GetHalVer());
  EXPECT_STREQ("A0", target.m_szAid);
  EXPECT_EQ(kUpdateBinary, target.m_nCommand);

  io.SetRawData(Text("ignored"));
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
    SimAPDU apdu(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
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
  SimAPDU apdu(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  RIL_SIM_APDU first = {2, 0x80, 0xCA, 0, 0xFE, 0, Text("0102")};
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
  SimAPDU assigned(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, Encode(assigned, second));
  assigned = copy;
  EXPECT_NE(copy.m_pData, assigned.m_pData);
  EXPECT_STREQ("0102", assigned.m_pData);
  EXPECT_EQ(9, assigned.m_nP3);
  EXPECT_EQ(HAL_VERSION_1_6, assigned.GetHalVer());
}

// ---- Logical channels

TEST_F(SimIoTest, OpenChannelTakesOnlyItsOwnSize) {
  RIL_OpenChannelParams in = {Text("A0000000041010"), 4};
  const unsigned int sizes[] = {0, 4, sizeof(in) - 1, sizeof(in) + 1};
  for (unsigned int size : sizes) {
    std::vector<char> bytes(sizeof(in) + 1);
    memcpy(bytes.data(), &in, sizeof(in));
    SimOpenChannel channel(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, channel.encode(bytes.data(), size)) << size;
    EXPECT_EQ(nullptr, channel.m_pAid);
    EXPECT_EQ(0, channel.m_nAidLength);
    EXPECT_EQ(0, channel.m_nP2);
  }
  SimOpenChannel channel(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, channel.encode(nullptr, sizeof(in)));
  ASSERT_EQ(0, Encode(channel, in));
  EXPECT_STREQ("A0000000041010", channel.m_pAid);
  EXPECT_EQ(14, channel.m_nAidLength);
  EXPECT_EQ(4, channel.m_nP2);

  SimOpenChannel copy(channel);
  EXPECT_NE(channel.m_pAid, copy.m_pAid);
  EXPECT_STREQ("A0000000041010", copy.m_pAid);

  // An empty AID: no copy and length 0; no AID at all keeps the one held.
  RIL_OpenChannelParams empty = {Text(""), 0};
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
    SimOpenChannelWithP2 channel(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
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
      // HAL version, datalen, result, session id and second value held
      {HAL_VERSION_1_6, 4, 0, 7, 0},    {HAL_VERSION_1_6, 8, -1, -1, 0},
      {HAL_VERSION_2_0, 4, 0, 7, 0},    {HAL_VERSION_2_1, 8, 0, 7, 99},
      {HAL_VERSION_2_1, 4, -1, -1, 0},  {HAL_VERSION_2_2, 8, 0, 7, 99},
      {HAL_VERSION_2_2, 12, -1, -1, 0}, {HAL_VERSION_1_6, 3, -1, -1, 0},
  };
  const int words[3] = {7, 99, 5};
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    SessionInfo session(RequestWord(c.halVer), nullptr, REQ_TYPE_NONE);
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
  SessionInfo session(RequestWord(HAL_VERSION_2_1), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, session.encode(nullptr, 8));
  EXPECT_TRUE(test_util::Logged("SessionInfo::encode: data is NULL"));
}

}  // namespace
