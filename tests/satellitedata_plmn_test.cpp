// The PLMN list payload: groups of two lists, each an int32 count of entries
// and each entry an int32 length and its text. Every count and length comes
// from the caller, so these cases aim at the walk itself: lengths of 0 or
// below, lengths and counts the payload does not hold, and every truncation.

#include <android/log.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "payload_stream.h"
#include "satellitedata.h"
#include "test_util.h"

namespace {

using payload_stream::Payload;
using payload_stream::Stream;
using Texts = std::vector<std::string>;

const int kWord = MakeRequestWord(HAL_VERSION_2_2, 0x2b0);

// One list: its count, then each entry as length and text.
Stream& List(Stream& s, const Texts& entries) {
  s.I32(static_cast<int>(entries.size()));
  for (const std::string& e : entries) s.I32(static_cast<int>(e.size())).Text(e);
  return s;
}

Stream Group(const Texts& first, const Texts& second) {
  Stream s;
  List(s, first);
  List(s, second);
  return s;
}

Stream Concat(const Stream& a, const Stream& b) {
  Stream s(a);
  for (uint8_t v : b.bytes()) s.U8(v);
  return s;
}

class PlmnTest : public test_util::VerboseLogTest {};

TEST_F(PlmnTest, GroupsGoToTheirLists) {
  struct Case {
    const char* name;
    Stream in;
    Texts first, second;
  } cases[] = {
      {"one entry, empty second list", Group({"00101"}, {}), {"00101"}, {}},
      {"two groups in order",
       Concat(Group({"00101", "310260"}, {"45006"}), Group({}, {"23415"})),
       {"00101", "310260"},
       {"45006", "23415"}},
      {"entry of length 0", Group({""}, {"x"}), {""}, {"x"}},
      {"entry of negative length", Stream().I32(1).I32(-5).I32(1).I32(2).Text("ab"), {""}, {"ab"}},
      {"entry of the most negative length",
       Stream().I32(2).I32(INT_MIN).I32(1).Text("c").I32(0),
       {"", "c"},
       {}},
      {"negative counts", Stream().I32(-1).I32(INT_MIN), {}, {}},
      {"three trailing bytes ignored", Stream(Group({"a"}, {"b"})).U8(1).U8(0).U8(0), {"a"}, {"b"}},
      {"text bytes as they are",
       Group({std::string("0\0"
                          "1",
                          3)},
             {}),
       {std::string("0\0"
                    "1",
                    3)},
       {}},
  };
  for (const Case& c : cases) {
    Payload p(c.in);
    SetSatelliteSetPlmnList d(kWord, nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, d.encode(p.data(), p.len())) << c.name;
    EXPECT_EQ(c.first, d.firstPlmnList) << c.name;
    EXPECT_EQ(c.second, d.secondPlmnList) << c.name;
  }
}

TEST_F(PlmnTest, ShortPayloadStoresNothing) {
  for (unsigned int len = 0; len < 4; len++) {
    Payload p(std::vector<uint8_t>{1, 0, 0}, len);
    SetSatelliteSetPlmnList d(kWord, nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(0, d.encode(p.data(), p.len())) << len;
    EXPECT_TRUE(d.firstPlmnList.empty());
    EXPECT_TRUE(d.secondPlmnList.empty());
  }
  SetSatelliteSetPlmnList d(kWord, nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, d.encode(nullptr, 8));
  EXPECT_TRUE(test_util::Logged("Unexpected: data is null"));
}

// Refused streams: a text, length or count that the payload does not hold.
// Nothing of a refused stream is kept, and the lists held before stay.
TEST_F(PlmnTest, RefusedStreamsChangeNothing) {
  struct Case {
    const char* name;
    Stream in;
  } cases[] = {
      {"declared length 10, 5 bytes left", Stream().I32(1).I32(10).Text("00101")},
      {"length one past the end", Stream().I32(1).I32(6).Text("00101").I32(0)},
      {"huge length", Stream().I32(1).I32(INT_MAX).Text("00101").I32(0)},
      {"length field missing", Stream().I32(2).I32(1).Text("a")},
      {"length field cut", Stream().I32(1).U8(1).U8(0)},
      {"second count missing", Stream().I32(1).I32(5).Text("00101")},
      {"second count cut", Stream().I32(0).U8(0).U8(0)},
      {"huge count of empty entries", Stream().I32(INT_MAX).I32(0).I32(0).I32(0)},
      {"error in the second group", Concat(Group({"a"}, {"b"}), Stream().I32(1).I32(9).Text("c"))},
      // A negative length must not take the walk back to the start (where
      // this stream would repeat forever) nor before it.
      {"negative length, then a missing count", Stream().I32(1).I32(-8)},
      {"negative length before the buffer", Stream().I32(1).I32(-100).I32(0).I32(1)},
  };
  for (const Case& c : cases) {
    SetSatelliteSetPlmnList d(kWord, nullptr, REQ_TYPE_NONE);
    Payload held(Group({"99999"}, {"88888"}));
    ASSERT_EQ(0, d.encode(held.data(), held.len()));
    Payload p(c.in);
    host_platform::ClearLogLines();
    EXPECT_EQ(-1, d.encode(p.data(), p.len())) << c.name;
    EXPECT_EQ(std::vector<std::string>{"Error: Invalid byte stream"}, test_util::LogTexts())
        << c.name;
    EXPECT_EQ(Texts{"99999"}, d.firstPlmnList) << c.name;
    EXPECT_EQ(Texts{"88888"}, d.secondPlmnList) << c.name;
  }
}

// Every prefix of two groups: one that ends on a group boundary (give or
// take fewer than four bytes) holds the groups before it; any other fails.
TEST_F(PlmnTest, EveryPrefix) {
  const Stream g1 = Group({"00101", ""}, {"310260"});
  const Stream g2 = Group({"45006"}, {"23415", "21401"});
  const Stream full = Concat(g1, g2);
  for (size_t len = 0; len <= full.size(); len++) {
    Payload p(full.bytes(), len);
    SetSatelliteSetPlmnList d(kWord, nullptr, REQ_TYPE_NONE);
    const int rc = d.encode(p.data(), p.len());
    Texts first, second;
    bool ok = true;
    if (len >= full.size()) {
      first = {"00101", "", "45006"};
      second = {"310260", "23415", "21401"};
    } else if (len >= g1.size()) {
      ok = len - g1.size() < 4;
      if (ok) first = {"00101", ""}, second = {"310260"};
    } else {
      ok = len < 4;
    }
    EXPECT_EQ(ok ? 0 : -1, rc) << len;
    EXPECT_EQ(first, d.firstPlmnList) << len;
    EXPECT_EQ(second, d.secondPlmnList) << len;
  }
}

TEST_F(PlmnTest, CloneAndReplace) {
  SetSatelliteSetPlmnList d(MakeRequestWord(HAL_VERSION_2_2, 0x2b0), reinterpret_cast<void*>(0x99),
                            REQ_TYPE_NONE);
  Payload first(Group({"00101"}, {"00102", "00103"}));
  ASSERT_EQ(0, d.encode(first.data(), first.len()));

  std::unique_ptr<RequestData> base(d.Clone());
  auto* copy = test_util::As<SetSatelliteSetPlmnList>(base.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(HAL_VERSION_2_2, copy->GetHalVer());
  EXPECT_EQ(0x2b0, copy->GetReqId());
  EXPECT_EQ(reinterpret_cast<void*>(0x99), copy->GetToken());
  EXPECT_EQ(Texts{"00101"}, copy->firstPlmnList);
  EXPECT_EQ((Texts{"00102", "00103"}), copy->secondPlmnList);

  Payload second(Group({}, {"7"}));
  ASSERT_EQ(0, d.encode(second.data(), second.len()));
  EXPECT_TRUE(d.firstPlmnList.empty());
  EXPECT_EQ(Texts{"7"}, d.secondPlmnList);
  EXPECT_EQ(Texts{"00101"}, copy->firstPlmnList);
}

}  // namespace
