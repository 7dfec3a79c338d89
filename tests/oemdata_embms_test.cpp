// The eMBMS session payload: 313 packed little-endian bytes, the TMGI at the
// unaligned offset 5, and two lists taken only when the payload binds
// information. Payloads sit in heap blocks of their exact size.

#include <android/log.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "oemdata.h"
#include "payload_stream.h"
#include "test_util.h"

namespace {

using payload_stream::Payload;
using payload_stream::Stream;

const int kWord = MakeRequestWord(HAL_VERSION_1_6, 0x2c1);
void* const kToken = reinterpret_cast<void*>(0x77);

struct Session {
  int32_t sessionParam = -7;
  uint8_t sessionFlag = 0xa5;
  uint64_t tmgi = 0x123456789abcull;
  int32_t listACount = 3;
  int32_t listBCount = 2;
  int32_t infoBindCount = 1;
  int32_t base = 1000;  // list A slot i holds base + i, list B slot i -(base + i)
};

// 0 param, 4 flag, 5 TMGI, 13 count A, 17 64 slots, 273 count B, 277 8
// slots, 309 infoBindCount.
Stream SessionStream(const Session& s) {
  Stream out;
  out.I32(s.sessionParam).U8(s.sessionFlag).U64(s.tmgi).I32(s.listACount);
  for (int i = 0; i < 64; i++) out.I32(s.base + i);
  out.I32(s.listBCount);
  for (int i = 0; i < 8; i++) out.I32(-(s.base + i));
  out.I32(s.infoBindCount);
  return out;
}

std::vector<int> ListA(const EmbmsSessionData& d) {
  return std::vector<int>(d.listA, d.listA + std::max(0, std::min(d.listACount, 64)));
}
std::vector<int> ListB(const EmbmsSessionData& d) {
  return std::vector<int>(d.listB, d.listB + std::max(0, std::min(d.listBCount, 8)));
}
// n slot values as SessionStream writes them from `from`.
std::vector<int> Slots(int from, int n, int sign) {
  std::vector<int> v;
  for (int i = 0; i < n; i++) v.push_back(sign * (from + i));
  return v;
}

class EmbmsTest : public test_util::VerboseLogTest {};

TEST_F(EmbmsTest, FieldsAndLogLine) {
  Stream in = SessionStream(Session());
  ASSERT_EQ(313u, in.size());
  Payload p(in);
  EmbmsSessionData d(kWord, kToken, REQ_TYPE_NONE);
  ASSERT_EQ(0, d.encode(p.data(), p.len()));
  EXPECT_EQ(-7, d.sessionParam);
  EXPECT_EQ(0xa5, d.sessionFlag);
  EXPECT_EQ(0x123456789abcull, d.tmgi);
  EXPECT_EQ(1, d.infoBindCount);
  EXPECT_EQ(Slots(1000, 3, 1), ListA(d));
  EXPECT_EQ(Slots(1000, 2, -1), ListB(d));

  auto lines = host_platform::LogLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("EmbmsSessionData::encode() tmgi(123456789ABC), infobindcount(1)", lines[0].text);
  EXPECT_EQ(ANDROID_LOG_VERBOSE, lines[0].priority);
}

// The TMGI as twelve hex digits at least, whatever the width of uint64_t.
TEST_F(EmbmsTest, TmgiRendering) {
  struct Case {
    uint64_t tmgi;
    const char* text;
  } cases[] = {
      {0x42, "000000000042"},
      {0xfedcba9876543210ull, "FEDCBA9876543210"},
      {0, "000000000000"},
  };
  for (const Case& c : cases) {
    Session s;
    s.tmgi = c.tmgi;
    s.infoBindCount = 0;
    Payload p(SessionStream(s));
    EmbmsSessionData d(kWord, kToken, REQ_TYPE_NONE);
    host_platform::ClearLogLines();
    ASSERT_EQ(0, d.encode(p.data(), p.len()));
    EXPECT_EQ(c.tmgi, d.tmgi);
    EXPECT_TRUE(test_util::Logged(std::string("EmbmsSessionData::encode() tmgi(") + c.text +
                                  "), infobindcount(0)"))
        << c.text;
  }
}

TEST_F(EmbmsTest, ListCountsAreUnsignedAndCapped) {
  struct Case {
    int32_t countA, countB, infoBind;
    int wantA, wantB;
  } cases[] = {
      {3, 2, 1, 3, 2},
      {0, 0, 1, 0, 0},
      {64, 8, 1, 64, 8},
      {70, 9, 1, 64, 8},
      {-1, -1, 2, 64, 8},  // a negative count read unsigned is the cap
      {INT32_MIN, INT32_MIN, 1, 64, 8},
      {5, 3, 0, 0, 0},  // no information bound: the lists are not read
      {5, 3, -1, 0, 0},
  };
  for (const Case& c : cases) {
    Session s;
    s.listACount = c.countA;
    s.listBCount = c.countB;
    s.infoBindCount = c.infoBind;
    Payload p(SessionStream(s));
    EmbmsSessionData d(kWord, kToken, REQ_TYPE_NONE);
    ASSERT_EQ(0, d.encode(p.data(), p.len())) << c.countA << "/" << c.countB;
    EXPECT_EQ(c.wantA, d.listACount) << c.countA;
    EXPECT_EQ(c.wantB, d.listBCount) << c.countB;
    EXPECT_EQ(Slots(1000, c.wantA, 1), ListA(d)) << c.countA;
    EXPECT_EQ(Slots(1000, c.wantB, -1), ListB(d)) << c.countB;
    EXPECT_EQ(c.infoBind, d.infoBindCount);
  }
}

// A payload that binds no information keeps the lists held, while its
// other fields replace what was there.
TEST_F(EmbmsTest, ListsKeptWithoutInfoBind) {
  EmbmsSessionData d(kWord, kToken, REQ_TYPE_NONE);
  Payload first(SessionStream(Session()));
  ASSERT_EQ(0, d.encode(first.data(), first.len()));
  Session unbound;
  unbound.tmgi = 0x99;
  unbound.listACount = 10;
  unbound.infoBindCount = 0;
  unbound.base = 5;
  Payload second(SessionStream(unbound));
  ASSERT_EQ(0, d.encode(second.data(), second.len()));
  EXPECT_EQ(0x99u, d.tmgi);
  EXPECT_EQ(0, d.infoBindCount);
  EXPECT_EQ(Slots(1000, 3, 1), ListA(d));
  EXPECT_EQ(Slots(1000, 2, -1), ListB(d));
}

TEST_F(EmbmsTest, OtherLengthsRefused) {
  EmbmsSessionData d(kWord, kToken, REQ_TYPE_NONE);
  Payload held(SessionStream(Session()));
  ASSERT_EQ(0, d.encode(held.data(), held.len()));

  struct Case {
    unsigned int len;  // declared; the block holds at most 314 bytes
    const char* line;
  } cases[] = {
      {0, "EmbmsSessionData::encode() Invalid length (0)"},
      {312, "EmbmsSessionData::encode() Invalid length (312)"},
      {314, "EmbmsSessionData::encode() Invalid length (314)"},
      // Refused on the length alone, so no byte past the block is read.
      {0x80000000u, "EmbmsSessionData::encode() Invalid length (2147483648)"},
      {0xffffffffu, "EmbmsSessionData::encode() Invalid length (4294967295)"},
  };
  Session other;
  other.tmgi = 1;
  other.sessionParam = 55;
  for (const Case& c : cases) {
    Payload p(Stream(SessionStream(other)).U8(0).bytes(), std::min(c.len, 314u));
    host_platform::ClearLogLines();
    EXPECT_EQ(-1, d.encode(p.data(), c.len)) << c.len;
    auto lines = host_platform::LogLines();
    ASSERT_EQ(1u, lines.size()) << c.len;
    EXPECT_EQ(c.line, lines[0].text);
    EXPECT_EQ(ANDROID_LOG_ERROR, lines[0].priority);
    EXPECT_EQ(-7, d.sessionParam);
    EXPECT_EQ(0x123456789abcull, d.tmgi);
  }
  host_platform::ClearLogLines();
  EXPECT_EQ(-1, d.encode(nullptr, 313));
  EXPECT_TRUE(test_util::Logged("EmbmsSessionData::encode() Invalid length (313)"));
}

TEST_F(EmbmsTest, CloneCopiesEveryField) {
  EmbmsSessionData d(kWord, kToken, REQ_TYPE_NONE);
  Session s;
  s.listACount = 64;
  s.listBCount = 8;
  Payload p(SessionStream(s));
  ASSERT_EQ(0, d.encode(p.data(), p.len()));
  std::unique_ptr<RequestData> base(d.Clone());
  auto* copy = test_util::As<EmbmsSessionData>(base.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(HAL_VERSION_1_6, copy->GetHalVer());
  EXPECT_EQ(0x2c1, copy->GetReqId());
  EXPECT_EQ(kToken, copy->GetToken());
  EXPECT_EQ(-7, copy->sessionParam);
  EXPECT_EQ(0xa5, copy->sessionFlag);
  EXPECT_EQ(0x123456789abcull, copy->tmgi);
  EXPECT_EQ(1, copy->infoBindCount);
  EXPECT_EQ(Slots(1000, 64, 1), ListA(*copy));
  EXPECT_EQ(Slots(1000, 8, -1), ListB(*copy));
}

// The lines of this class pass only with its own category enabled.
TEST(EmbmsLog, Category) {
  struct Case {
    const char* mask;
    bool logged;
  } cases[] = {{"4194304", true}, {"8", false}, {"16777215", true}};
  const bool savedIsUser = Build::IS_USER;
  Build::IS_USER = false;
  for (const Case& c : cases) {
    host_platform::ClearAllProperties();
    host_platform::SetProperty("persist.vendor.radio.log.categorymask", c.mask);
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
    EmbmsSessionData d(kWord, kToken, REQ_TYPE_NONE);
    EXPECT_EQ(-1, d.encode(nullptr, 0));
    EXPECT_EQ(c.logged, test_util::Logged("EmbmsSessionData::encode() Invalid length (0)"))
        << c.mask;
  }
  host_platform::ClearAllProperties();
  Build::IS_USER = savedIsUser;
  CRilLog::m_bInitialized = false;
}

}  // namespace
