// The satellite position, datagram, provisioning and configuration payloads:
// packed little-endian streams decoded into the members the daemon reads.
// Payloads sit in heap blocks of their exact size, so a read past the
// caller's bytes fails the run under AddressSanitizer.

#include <android/log.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "payload_stream.h"
#include "rillog.h"
#include "satellitedata.h"
#include "test_util.h"

namespace {

using payload_stream::Payload;
using payload_stream::Stream;

// Every object in these tests is built from this word and token. CloneOf compares the HAL version,
// the request id and the token of source and copy, so distinctive non-zero values make a header
// field lost in cloning show up. The token is only compared, never dereferenced here.
const int kWord = MakeRequestWord(HAL_VERSION_2_1, 0x2a5);
void* const kToken = reinterpret_cast<void*>(0x1234);

class SatelliteTest : public test_util::VerboseLogTest {
 protected:
  // The one line logged since the fixture started, with its priority.
  static std::string OnlyLine(int* priority = nullptr) {
    // With no line or several, the count itself is returned, such as "(2 lines)", so the failed
    // comparison tells what happened. The priority is left untouched in that case, which is why
    // callers set theirs to 0 before the call.
    auto lines = host_platform::LogLines();
    if (lines.size() != 1) return "(" + std::to_string(lines.size()) + " lines)";
    if (priority != nullptr) *priority = lines[0].priority;
    return lines[0].text;
  }
};

template <typename T>
std::unique_ptr<T> CloneOf(const T& source) {
  std::unique_ptr<RequestData> copy(source.Clone());
  EXPECT_EQ(source.GetHalVer(), copy->GetHalVer());
  EXPECT_EQ(source.GetReqId(), copy->GetReqId());
  EXPECT_EQ(source.GetToken(), copy->GetToken());
  T* typed = test_util::As<T>(copy.get());
  if (typed != nullptr) copy.release();
  return std::unique_ptr<T>(typed);
}

// Widens unsigned bytes to the int lists that the decoded objects hold, so 0xfe becomes 254 and
// not -2.
std::vector<int> Ints(const std::vector<uint8_t>& bytes) {
  return std::vector<int>(bytes.begin(), bytes.end());
}

// ---- Position

TEST_F(SatelliteTest, PositionRecordPlacesTheFiveInts) {
  Stream in;
  // Five different values, so that a swapped pair shows; 0x11223344 also reveals the byte order,
  // and -2 that all four bytes of a negative number are carried over.
  in.I32(0x11223344).I32(-2).I32(3).I32(0x7fffffff).I32(5);
  Payload p(in);
  SatelliteUePositionInfoData d(kWord, kToken, REQ_TYPE_NONE);
  ASSERT_EQ(0, d.encode(p.data(), p.len()));

  // The 20 input bytes spread out to a 45-byte record: 12 bytes for the first three ints, a gap of
  // 8, 8 bytes for the last two ints and a tail of 17. The gaps must be zero, not leftover memory.
  const std::vector<uint8_t> want = test_util::FromHex(
      "44332211"                            // 0: first int
      "feffffff"                            // 4: second int
      "03000000"                            // 8: third int
      "0000000000000000"                    // 12-19: zero
      "ffffff7f"                            // 20: fourth int
      "05000000"                            // 24: fifth int
      "0000000000000000000000000000000000"  // 28-44: zero
  );
  ASSERT_EQ(45u, want.size());
  ASSERT_EQ(45, d.GetRawDataLength());
  EXPECT_EQ(want, std::vector<uint8_t>(d.GetRawData(), d.GetRawData() + 45));

  std::unique_ptr<SatelliteUePositionInfoData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  ASSERT_EQ(45, copy->GetRawDataLength());
  // The clone must hold a buffer of its own. Equal pointers would tie the record of one object to
  // the lifetime of the other.
  EXPECT_NE(d.GetRawData(), copy->GetRawData());
  EXPECT_EQ(want, std::vector<uint8_t>(copy->GetRawData(), copy->GetRawData() + 45));
}

// Only a length of exactly 20 is accepted. One object goes through all the refusals, and the
// record from the first good payload is compared at the end to show that none of them touched it.
TEST_F(SatelliteTest, PositionRefusesOtherLengths) {
  Stream first;
  first.I32(1).I32(2).I32(3).I32(4).I32(5);
  Payload good(first);
  SatelliteUePositionInfoData d(kWord, kToken, REQ_TYPE_NONE);
  ASSERT_EQ(0, d.encode(good.data(), good.len()));
  const std::vector<uint8_t> held(d.GetRawData(), d.GetRawData() + d.GetRawDataLength());

  struct Case {
    unsigned int len;
    const char* line;
  } cases[] = {
      {0, "Unexpected: incorrect data length (0)"},
      {16, "Unexpected: incorrect data length (16)"},
      {19, "Unexpected: incorrect data length (19)"},
      {21, "Unexpected: incorrect data length (21)"},
      {24, "Unexpected: incorrect data length (24)"},
      // Refused on the length alone; the block holds 28 bytes.
      {0x80000000u, "Unexpected: incorrect data length (2147483648)"},
      {0xffffffffu, "Unexpected: incorrect data length (4294967295)"},
  };
  for (const Case& c : cases) {
    // The stream is copied before it is extended, so the original keeps its 20 bytes. The block is
    // as long as the claimed length up to 28 bytes: for 24 it really holds 24, while for
    // 0x80000000 the decoder is told far more than exists and must refuse before reading.
    Payload p(Stream(first).Fill(8, 0x5a).bytes(), std::min(c.len, 28u));
    host_platform::ClearLogLines();
    int priority = 0;
    EXPECT_EQ(-1, d.encode(p.data(), c.len)) << c.len;
    EXPECT_EQ(c.line, OnlyLine(&priority)) << c.len;
    EXPECT_EQ(ANDROID_LOG_ERROR, priority) << c.len;
  }
  host_platform::ClearLogLines();
  // The length is a valid 20 here, so only the null check can refuse the call.
  EXPECT_EQ(-1, d.encode(nullptr, 20));
  EXPECT_EQ("Unexpected: data is null", OnlyLine());
  EXPECT_EQ(held, std::vector<uint8_t>(d.GetRawData(), d.GetRawData() + d.GetRawDataLength()));
}

// ---- Datagrams

TEST_F(SatelliteTest, DatagramBytesAndFlag) {
  // With more than four bytes, the last four are the flag word and everything before them is the
  // datagram. In "8002000000" the one leading byte gives 128 and the flag byte 2 is reported as 1,
  // since any non-zero byte counts as set. A payload of four bytes or less leaves the datagram
  // empty.
  struct Case {
    const char* hex;
    std::vector<int> datagram;
    int flag;
  } cases[] = {
      // five datagram bytes, then the flag byte and three more
      {"0a0b0c0dff01000000", {10, 11, 12, 13, 255}, 1},
      {"0a0b0c0dff00010101", {10, 11, 12, 13, 255}, 0},  // only the first counts
      {"8002000000", {128}, 1},
      {"01000000", {}, 1},  // four bytes or less: the flag is byte 0
      {"000000", {}, 0},
      {"07", {}, 1},
      {"00", {}, 0},
  };
  for (const Case& c : cases) {
    Payload p(test_util::FromHex(c.hex));
    SendDatagramsData d(kWord, kToken, REQ_TYPE_NONE);
    ASSERT_EQ(0, d.encode(p.data(), p.len())) << c.hex;
    EXPECT_EQ(c.datagram, d.datagram) << c.hex;
    EXPECT_EQ(c.flag, d.flag) << c.hex;
  }
}

TEST_F(SatelliteTest, DatagramRefusedOrReplaced) {
  Payload first(test_util::FromHex("61626301000000"));
  SendDatagramsData d(kWord, kToken, REQ_TYPE_NONE);
  ASSERT_EQ(0, d.encode(first.data(), first.len()));

  host_platform::ClearLogLines();
  int priority = 0;
  // A zero length is logged at info priority and without the number, whereas the null pointer
  // below is an error. Neither may disturb the datagram and flag decoded before.
  EXPECT_EQ(-1, d.encode(first.data(), 0));
  EXPECT_EQ("Unexpected: incorrect data length", OnlyLine(&priority));
  EXPECT_EQ(ANDROID_LOG_INFO, priority);
  host_platform::ClearLogLines();
  EXPECT_EQ(-1, d.encode(nullptr, 8));
  EXPECT_EQ("Unexpected: data is null", OnlyLine(&priority));
  EXPECT_EQ(ANDROID_LOG_ERROR, priority);
  EXPECT_EQ((std::vector<int>{'a', 'b', 'c'}), d.datagram);
  EXPECT_EQ(1, d.flag);

  std::unique_ptr<SendDatagramsData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(d.datagram, copy->datagram);
  EXPECT_EQ(1, copy->flag);

  // Five bytes: one for the datagram, four for a zero flag word. The shorter datagram must replace
  // "abc" rather than be appended to it, and the flag must fall back from 1 to 0.
  Payload second(test_util::FromHex("7a00000000"));
  ASSERT_EQ(0, d.encode(second.data(), second.len()));
  EXPECT_EQ((std::vector<int>{'z'}), d.datagram);
  EXPECT_EQ(0, d.flag);
  EXPECT_EQ((std::vector<int>{'a', 'b', 'c'}), copy->datagram);  // the copy is its own
}

// ---- Provisioning

Stream Provisioning() {
  // Nine bytes in all: four for the length, three of text and two values. The prefix test relies
  // on the values starting at offset 7.
  Stream s;
  s.I32(3).Text("abc").U8(1).U8(0xfe);  // text length, text, two values
  return s;
}

TEST_F(SatelliteTest, ProvisioningTextAndValues) {
  // The values start after the declared text length, not after the NUL. In the third case the
  // length 4 covers "ab", the NUL and "d"; the text is cut to "ab", yet the values begin at offset
  // 8 and give 9. That string needs its explicit size, because a plain literal would end at the
  // NUL.
  struct Case {
    const char* name;
    Stream in;
    std::string text;
    std::vector<int> values;
  } cases[] = {
      {"text and two values", Provisioning(), "abc", {1, 254}},
      {"text alone", Stream().I32(3).Text("abc"), "abc", {}},
      {"text cut at its NUL", Stream().I32(4).Text(std::string("ab\0d", 4)).U8(9), "ab", {9}},
      {"text of one NUL", Stream().I32(1).U8(0), "", {}},
  };
  for (const Case& c : cases) {
    Payload p(c.in);
    SetProvisionServiceData d(kWord, kToken, REQ_TYPE_NONE);
    ASSERT_EQ(0, d.encode(p.data(), p.len())) << c.name;
    EXPECT_EQ(c.text, d.text) << c.name;
    EXPECT_EQ(c.values, d.values) << c.name;
  }
}

// A length field the payload does not hold, a text length below 1 or one
// that runs past the payload: refused, and the object keeps what it held.
TEST_F(SatelliteTest, ProvisioningRefusesLengthsThePayloadDoesNotHold) {
  SetProvisionServiceData d(kWord, kToken, REQ_TYPE_NONE);
  Payload first(Provisioning());
  ASSERT_EQ(0, d.encode(first.data(), first.len()));

  // The first three cases cannot fill the four-byte length field. "One past" claims 4 characters
  // where 3 follow, so 8 bytes would be needed and 7 are there. With 0x7fffffff, adding the 4
  // bytes of the field exceeds the 32-bit signed range, so a bounds check must not let that sum
  // wrap.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"no length field", {}},
      {"one byte", {3}},
      {"three bytes", {3, 0, 0}},
      {"text length 0", Stream().I32(0).Text("abc").bytes()},
      {"negative text length", Stream().I32(-1).Text("abc").bytes()},
      {"most negative text length", Stream().I32(INT32_MIN).Text("abc").bytes()},
      {"text length one past the payload", Stream().I32(4).Text("abc").bytes()},
      {"huge text length", Stream().I32(0x7fffffff).Text("abc").bytes()},
  };
  for (const Case& c : cases) {
    Payload p(c.bytes);
    EXPECT_EQ(-1, d.encode(p.data(), p.len())) << c.name;
    EXPECT_EQ("abc", d.text) << c.name;
    EXPECT_EQ((std::vector<int>{1, 254}), d.values) << c.name;
  }
  host_platform::ClearLogLines();
  EXPECT_EQ(-1, d.encode(nullptr, 8));
  EXPECT_EQ("Unexpected: data is null", OnlyLine());
}

TEST_F(SatelliteTest, ProvisioningLogsTheShortPayload) {
  SetProvisionServiceData d(kWord, kToken, REQ_TYPE_NONE);
  // Two different refusals, a missing length field and a text length of 0, end in the same info
  // line.
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, Stream().I32(0).bytes()}) {
    Payload p(bytes);
    host_platform::ClearLogLines();
    int priority = 0;
    EXPECT_EQ(-1, d.encode(p.data(), p.len()));
    EXPECT_EQ("Unexpected: incorrect data length", OnlyLine(&priority));
    EXPECT_EQ(ANDROID_LOG_INFO, priority);
  }
}

// Every prefix: shorter than the length field and the text, refused; from
// there on the values are the bytes that the prefix holds.
TEST_F(SatelliteTest, ProvisioningEveryPrefix) {
  const Stream full = Provisioning();
  for (size_t len = 0; len <= full.size(); len++) {
    Payload p(full.bytes(), len);
    // A fresh object for each prefix, so that a refused one shows empty members and not those of
    // the prefix before.
    SetProvisionServiceData d(kWord, kToken, REQ_TYPE_NONE);
    const int rc = d.encode(p.data(), p.len());
    if (len < 7) {
      EXPECT_EQ(-1, rc) << len;
      EXPECT_EQ("", d.text) << len;
      EXPECT_TRUE(d.values.empty()) << len;
    } else {
      EXPECT_EQ(0, rc) << len;
      EXPECT_EQ("abc", d.text) << len;
      // At length 7 the range is empty, at 8 it holds {1} and at 9 {1, 254}: the values have no
      // count of their own and simply run to the end of the payload.
      EXPECT_EQ(Ints(std::vector<uint8_t>(full.bytes().begin() + 7, full.bytes().begin() + len)),
                d.values)
          << len;
    }
  }
}

TEST_F(SatelliteTest, ProvisioningCloneAndReplace) {
  SetProvisionServiceData d(kWord, kToken, REQ_TYPE_NONE);
  Payload first(Provisioning());
  ASSERT_EQ(0, d.encode(first.data(), first.len()));
  std::unique_ptr<SetProvisionServiceData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("abc", copy->text);
  EXPECT_EQ((std::vector<int>{1, 254}), copy->values);

  Payload second(Stream().I32(2).Text("xy").U8(7));
  ASSERT_EQ(0, d.encode(second.data(), second.len()));
  EXPECT_EQ("xy", d.text);
  EXPECT_EQ((std::vector<int>{7}), d.values);
  EXPECT_EQ("abc", copy->text);
}

// ---- Configuration

// firstValue, secondValue, ten slots, four slots, thirdValue, text length,
// text: the offsets 0, 4, 8, 48, 64, 68 and 72.
Stream Configuration(const std::vector<int>& first, const std::vector<int>& second,
                     const std::string& text) {
  Stream s;
  s.I32(100).I32(-200);
  // Unused slots are filled with -1, the value that ends a list, so a short vector decodes back to
  // itself. Entries past the tenth, or past the fourth in the next loop, would be dropped.
  for (size_t i = 0; i < 10; i++) s.I32(i < first.size() ? first[i] : -1);
  for (size_t i = 0; i < 4; i++) s.I32(i < second.size() ? second[i] : -1);
  s.I32(300).I32(static_cast<int>(text.size())).Text(text);
  return s;
}

TEST_F(SatelliteTest, ConfigurationFields) {
  // Only -1 ends a list: {5, 6, -1, 7} gives {5, 6}, while -2 and 0 are kept as entries. Full
  // lists have no terminator, so decoding must stop at the slot count or it would run on into the
  // next field. Fifteen characters is the longest text accepted, and unlike the provisioning text
  // this one keeps an embedded NUL.
  struct Case {
    const char* name;
    std::vector<int> firstSlots, secondSlots;
    std::string text;
    std::vector<int> firstList, secondList;
  } cases[] = {
      {"lists end at -1", {5, 6, -1, 7}, {8, -1, 9}, "sat", {5, 6}, {8}},
      {"empty lists", {-1, 1}, {-1}, "t", {}, {}},
      {"every slot",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {-2, 0, 2, 4},
       "",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       {-2, 0, 2, 4}},
      {"fifteen characters", {0}, {0}, "abcdefghijklmno", {0}, {0}},
      {"text bytes as they are", {}, {}, std::string("a\0b", 3), {}, {}},
  };
  for (const Case& c : cases) {
    Stream in = Configuration(c.firstSlots, c.secondSlots, c.text);
    // Checks the helper itself: 8 + 40 + 16 + 4 + 4 bytes come before the text.
    ASSERT_EQ(72 + c.text.size(), in.size()) << c.name;
    Payload p(in);
    SetSatelliteConfigurationData d(kWord, kToken, REQ_TYPE_NONE);
    ASSERT_EQ(0, d.encode(p.data(), p.len())) << c.name;
    EXPECT_EQ(100, d.firstValue) << c.name;
    EXPECT_EQ(-200, d.secondValue) << c.name;
    EXPECT_EQ(300, d.thirdValue) << c.name;
    EXPECT_EQ(c.firstList, d.firstList) << c.name;
    EXPECT_EQ(c.secondList, d.secondList) << c.name;
    EXPECT_EQ(c.text, d.text) << c.name;
  }
}

TEST_F(SatelliteTest, ConfigurationRefusedLengths) {
  SetSatelliteConfigurationData d(kWord, kToken, REQ_TYPE_NONE);
  Payload first(Configuration({5, 6}, {7}, "keep"));
  ASSERT_EQ(0, d.encode(first.data(), first.len()));

  // The length must equal 72 plus the text length, so a text of 3 needs 75 and both 74 and 76 are
  // refused. The 88 bytes of the first case do add up and fail only because 16 characters are too
  // many. Lengths 68 and 71 end before the text length is complete, and the two negative cases
  // overwrite that field at offset 68 in an otherwise whole head.
  struct Case {
    const char* name;
    Stream in;
    size_t len;  // bytes handed over; the block holds at most the stream
  } cases[] = {
      {"text length 16", Configuration({1}, {2}, "abcdefghijklmnop"), 88},
      {"one byte short", Configuration({1}, {2}, "abc"), 74},
      {"one byte more", Stream(Configuration({1}, {2}, "abc")).U8(0), 76},
      {"no text length", Configuration({1}, {2}, ""), 68},
      {"head cut", Configuration({1}, {2}, ""), 71},
      {"negative text length", Stream(Configuration({1}, {2}, "")).PutI32(68, -1), 72},
      {"most negative text length", Stream(Configuration({1}, {2}, "")).PutI32(68, INT32_MIN), 72},
      {"huge length", Configuration({1}, {2}, "abc"), 0xffffffffu},
  };
  for (Case& c : cases) {
    // The block never exceeds the stream, so the huge length is announced over a block of just 75
    // bytes and has to be refused without reading up to it.
    Payload p(c.in.bytes(), std::min(c.len, c.in.size()));
    host_platform::ClearLogLines();
    int priority = 0;
    EXPECT_EQ(-1, d.encode(p.data(), static_cast<unsigned int>(c.len))) << c.name;
    EXPECT_EQ("Unexpected: incorrect data length (" + std::to_string(c.len) + ")",
              OnlyLine(&priority))
        << c.name;
    EXPECT_EQ(ANDROID_LOG_ERROR, priority) << c.name;
    EXPECT_EQ(100, d.firstValue) << c.name;
    EXPECT_EQ((std::vector<int>{5, 6}), d.firstList) << c.name;
    EXPECT_EQ((std::vector<int>{7}), d.secondList) << c.name;
    EXPECT_EQ("keep", d.text) << c.name;
  }
  host_platform::ClearLogLines();
  EXPECT_EQ(-1, d.encode(nullptr, 72));
  EXPECT_EQ("Unexpected: data is null", OnlyLine());
}

// A second payload replaces the lists; with no text the text stays.
TEST_F(SatelliteTest, ConfigurationReplacedAndCloned) {
  SetSatelliteConfigurationData d(kWord, kToken, REQ_TYPE_NONE);
  Payload first(Configuration({5, 6}, {7}, "keep"));
  ASSERT_EQ(0, d.encode(first.data(), first.len()));
  std::unique_ptr<SetSatelliteConfigurationData> copy = CloneOf(d);
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(100, copy->firstValue);
  EXPECT_EQ(-200, copy->secondValue);
  EXPECT_EQ(300, copy->thirdValue);
  EXPECT_EQ((std::vector<int>{5, 6}), copy->firstList);
  EXPECT_EQ((std::vector<int>{7}), copy->secondList);
  EXPECT_EQ("keep", copy->text);

  // No second slots means four times -1, which empties the second list, whereas a text length of 0
  // leaves "keep" in place.
  Payload second(Configuration({9}, {}, ""));
  ASSERT_EQ(0, d.encode(second.data(), second.len()));
  EXPECT_EQ((std::vector<int>{9}), d.firstList);
  EXPECT_TRUE(d.secondList.empty());
  EXPECT_EQ("keep", d.text);
  EXPECT_EQ((std::vector<int>{5, 6}), copy->firstList);

  // Cloning must also work before any payload was decoded; the first value then still has its
  // initial -1.
  SetSatelliteConfigurationData fresh(kWord, kToken, REQ_TYPE_NONE);
  std::unique_ptr<SetSatelliteConfigurationData> blank = CloneOf(fresh);
  ASSERT_NE(nullptr, blank);
  EXPECT_EQ(-1, blank->firstValue);
}

// ---- Log categories

// The satellite category lies above the 24 bits of the mask property: only
// the all-categories value lets its lines through. The position record has a
// category of its own.
TEST(SatelliteLog, CategoryMask) {
  // With no mask set both lines pass, as with all 24 bits set. The value 2048 admits only the
  // position line. 33554432 has just bit 25, so nothing remains after the cut and both are silent.
  struct Case {
    const char* mask;  // "persist.vendor.radio.log.categorymask"
    bool satellite;
    bool position;
  } cases[] = {
      {nullptr, true, true},      {"16777215", true, true},  // 0xffffff
      {"2048", false, true},                                 // 0x800
      {"33554432", false, false},                            // 0x2000000, cut to 24 bits
      {"4", false, false},
  };
  // The build flag is global state, saved here and put back at the end so that later tests see the
  // value they expect.
  const bool savedIsUser = Build::IS_USER;
  Build::IS_USER = false;
  for (const Case& c : cases) {
    // Properties outlive a loop pass, so without this the mask of the previous case would still be
    // there. The new mask must be set before InitRilLog for the case to take effect.
    host_platform::ClearAllProperties();
    if (c.mask != nullptr)
      host_platform::SetProperty("persist.vendor.radio.log.categorymask", c.mask);
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
    SendDatagramsData datagrams(kWord, kToken, REQ_TYPE_NONE);
    // A null payload is the simplest way to make each class log one line in its category; the call
    // fails with -1 whether or not the line gets through.
    EXPECT_EQ(-1, datagrams.encode(nullptr, 4));
    EXPECT_EQ(c.satellite, test_util::Logged("Unexpected: data is null")) << (c.mask ? c.mask : "");
    // Both classes log the same text, so the datagram line has to go before the position line is
    // looked for.
    host_platform::ClearLogLines();
    SatelliteUePositionInfoData position(kWord, kToken, REQ_TYPE_NONE);
    EXPECT_EQ(-1, position.encode(nullptr, 20));
    EXPECT_EQ(c.position, test_util::Logged("Unexpected: data is null")) << (c.mask ? c.mask : "");
  }
  host_platform::ClearAllProperties();
  Build::IS_USER = savedIsUser;
  CRilLog::m_bInitialized = false;
}

}  // namespace
