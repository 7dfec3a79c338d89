// Request payloads of the data requests: data profiles, initial attach, the
// NTN profile, deactivation, keepalive, PDN address and throttling. The host
// build runs under AddressSanitizer with leak checking, so a text left
// behind or shared with the caller's buffer fails the run.

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "build.h"
#include "psdata.h"
#include "psdata_fixtures.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using DataProfileV2 = android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo;

const int kReq = 0x71;

// The constructors take version and request id packed into one int. encode picks the structure to
// read by that version, so the word has to fit the bytes a test passes.
int Word(int halVer) { return MakeRequestWord(halVer, kReq); }

char* Chars(void* p) { return static_cast<char*>(p); }

using psdata_fixtures::Lit;

// Tests that read the log use this fixture, which lets their bodies call both helpers unqualified.
// A plain TEST in this file does not see them.
class PayloadLogTest : public test_util::VerboseLogTest {
 protected:
  static bool Logged(const std::string& text) { return test_util::Logged(text); }
  static bool AnyLineContains(const std::string& part) { return test_util::AnyLineContains(part); }
};

RIL_DataProfileInfo_V1_5 ProfileV15(const char* apn) {
  // The copied structure holds bare pointers, so the apn text must outlive every encode that reads
  // it. The password is an unusual word so that a search of the log for it cannot match by chance.
  RIL_DataProfileInfo_V1_5 p = psdata_fixtures::ProfileV15(apn, "s3cret-pw");
  p.user = Lit("alice");
  p.type = 1;
  p.mtuV4 = 1500;
  p.preferred = true;
  p.persistent = true;
  return p;
}

// Protocol differs from roaming protocol, and preferred from persistent, so a payload that swaps a
// pair is noticed. The single mtu has to serve both GetMtu and GetMtuV6.
RIL_DataProfileInfo_V1_4 ProfileV14() {
  RIL_DataProfileInfo_V1_4 p = {};
  p.profileId = 4;
  p.apn = Lit("ims");
  p.protocol = PDP_PROTOCOL_IPV6;
  p.roamingProtocol = PDP_PROTOCOL_IPV4V6;
  p.enabled = true;
  p.mtu = 1360;
  p.preferred = true;
  p.persistent = false;
  return p;
}

RIL_OptionalDNN Dnn(const char* text) {
  RIL_OptionalDNN d = {};
  // The structure starts zeroed and its last byte is never written, so the value stays terminated
  // whatever the length of text. Longer text is cut.
  strncpy(d.value, text, sizeof(d.value) - 1);
  return d;
}

// ---- Initial attach

TEST_F(PayloadLogTest, InitialAttachV15LengthMustMatch) {
  RIL_DataProfileInfo_V1_5 src = ProfileV15("internet");
  SetInitialAttachApnRequestData wrongLen(Word(0x16), nullptr, REQ_TYPE_NONE);
  const unsigned int wrong = sizeof(src) - 4;
  EXPECT_EQ(-1, wrongLen.encode(Chars(&src), wrong));
  EXPECT_TRUE(Logged("[SetInitialAttachApnRequestData] Unexpected datalen(" +
                     std::to_string(wrong) + ") for RIL_DataProfileInfo_V1_5"));
  EXPECT_EQ(nullptr, wrongLen.GetApn());

  // A fresh object is used so that nothing seen below can come from the refused attempt.
  SetInitialAttachApnRequestData r(Word(0x16), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, r.encode(Chars(&src), sizeof(src)));
  EXPECT_STREQ("internet", r.GetApn());
  EXPECT_NE(src.apn, r.GetApn());  // a copy, not the caller's text
  EXPECT_STREQ("alice", r.GetUsername());
  EXPECT_STREQ("s3cret-pw", r.GetPassword());
  EXPECT_EQ(3, r.GetProfileID());
  EXPECT_EQ(PDP_PROTOCOL_IPV4V6, r.GetPdpProtocolType());
  EXPECT_STREQ("IPV4V6", r.GetProtocol());
  EXPECT_STREQ("IPV6", r.GetRoamingProtocol());
  EXPECT_EQ(1500, r.GetMtu());
  EXPECT_EQ(1280, r.GetMtuV6());
  EXPECT_TRUE(r.IsPrefferred());
  EXPECT_FALSE(AnyLineContains("s3cret-pw"));

  SetInitialAttachApnRequestData typed(Word(0x16), nullptr, REQ_TYPE_NONE);
  // The cast selects the typed overload, as a bare nullptr would fit several of them. This
  // overload checks both pointer and length itself and does not rely on the char* entry having
  // done so.
  EXPECT_EQ(-1, typed.encode(static_cast<RIL_DataProfileInfo_V1_5*>(nullptr), sizeof(src)));
  EXPECT_EQ(-1, typed.encode(&src, wrong));
  EXPECT_EQ(0, typed.encode(&src, sizeof(src)));
  EXPECT_EQ(-1, typed.encode(static_cast<char*>(nullptr), sizeof(src)));
  EXPECT_EQ(-1, typed.encode(Chars(&src), 0));
}

// The legacy structure names its protocols as text, and encode turns them into numbers: "IPV4V6"
// gives 2 and "NON-IP" gives 0. A null user name is held as an empty string, the one mtu of 1430
// fills both MTU values, and the request reads as enabled with profile id 0.
TEST_F(PayloadLogTest, InitialAttachLegacyStructure) {
  RIL_InitialAttachApn_v15 in = {};
  in.apn = Lit("attach.example");
  in.protocol = Lit("IPV4V6");
  in.roamingProtocol = Lit("NON-IP");
  in.authtype = 1;
  in.username = nullptr;
  in.password = Lit("s3cret-pw");
  in.supportedTypesBitmask = 0x101;
  in.bearerBitmask = 0x80000;
  in.modemCognitive = 1;
  in.mtu = 1430;
  SetInitialAttachApnRequestData r(Word(0x10), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, r.encode(Chars(&in), sizeof(in)));
  EXPECT_STREQ("attach.example", r.GetApn());
  EXPECT_STREQ("", r.GetUsername());
  EXPECT_STREQ("s3cret-pw", r.GetPassword());
  EXPECT_EQ(2, r.GetPdpProtocolType());
  EXPECT_EQ(0, r.GetPdpRoamingProtocolType());
  EXPECT_EQ(1, r.GetAuthType());
  EXPECT_TRUE(r.IsEnabled());
  EXPECT_EQ(1430, r.GetMtu());
  EXPECT_EQ(1430, r.GetMtuV6());
  EXPECT_EQ(0, r.GetProfileID());
  EXPECT_EQ(0x101, r.GetSupportedApnTypesBitmap());
  EXPECT_EQ(0x80000, r.GetBearerBitmap());
  EXPECT_FALSE(r.IsPersist());
  // GetModemCognitive repeats the persist flag, so the modemCognitive of 1 in the input does not
  // show up here.
  EXPECT_EQ(r.IsPersist(), r.GetModemCognitive());

  SetInitialAttachApnRequestData bad(Word(0x10), nullptr, REQ_TYPE_NONE);
  // Through the char* entry the length decides which structure this is. Four extra bytes fit
  // neither candidate, so the message names both. The typed call below already knows its structure
  // and names that one alone.
  EXPECT_EQ(-1, bad.encode(Chars(&in), sizeof(in) + 4));
  EXPECT_TRUE(Logged("unexpected datalen(" + std::to_string(sizeof(in) + 4) +
                     ") of RIL_DataProfileInfo_V1_4 or RIL_InitialAttachApn_v15"));
  EXPECT_EQ(-1, bad.encode(&in, sizeof(in) - 1));
  EXPECT_TRUE(Logged("[SetInitialAttachApnRequestData] Unexpected datalen(" +
                     std::to_string(sizeof(in) - 1) + ") for RIL_InitialAttachApn_v15"));
  EXPECT_EQ(nullptr, bad.GetApn());
}

// The match is exact and case-sensitive: "ipv6" is not "IPV6". Unknown, empty and null texts all
// fall back to 0. "NON-IP" gives 0 here too, although a stored 4 is printed as "NON-IP" in the
// next test.
TEST(InitialAttach, LegacyProtocolTexts) {
  struct Case {
    const char* text;
    int protocol;
  } cases[] = {{"IP", 0},  {"IPV6", 1}, {"IPV4V6", 2}, {"NON-IP", 0},
               {"PPP", 0}, {"ipv6", 0}, {nullptr, 0},  {"", 0}};
  for (const Case& c : cases) {
    RIL_InitialAttachApn_v15 in = {};
    in.apn = Lit("a");
    in.protocol = Lit(c.text);
    in.roamingProtocol = Lit(c.text);
    SetInitialAttachApnRequestData r(Word(0x10), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, r.encode(Chars(&in), sizeof(in)));
    EXPECT_EQ(c.protocol, r.GetPdpProtocolType()) << (c.text ? c.text : "(null)");
    EXPECT_EQ(c.protocol, r.GetPdpRoamingProtocolType()) << (c.text ? c.text : "(null)");
  }
}

TEST(InitialAttach, ProtocolTextOfStoredValue) {
  struct Case {
    int stored;
    const char* text;
  } cases[] = {{0, "IP"},     {1, "IPV6"}, {2, "IPV4V6"}, {3, "IP"},
               {4, "NON-IP"}, {5, "IP"},   {-1, "IP"}};
  for (const Case& c : cases) {
    SetInitialAttachApnRequestData r(Word(0x16), nullptr, REQ_TYPE_NONE);
    // The fields are written directly, without encode, so that values such as 3, 5 and -1 reach
    // the getters. Each of those must still give a usable text, "IP", and not index outside a
    // table.
    r.profile.protocol = c.stored;
    r.profile.roamingProtocol = c.stored;
    EXPECT_STREQ(c.text, r.GetProtocol()) << c.stored;
    EXPECT_STREQ(c.text, r.GetRoamingProtocol()) << c.stored;
  }
}

TEST_F(PayloadLogTest, InitialAttachHal14ChecksLengthAndClones) {
  RIL_DataProfileInfo_V1_4 src = ProfileV14();
  SetInitialAttachApnRequestData shortR(Word(0x14), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, shortR.encode(Chars(&src), sizeof(src) - 1));
  EXPECT_EQ(nullptr, shortR.GetApn());

  int token = 0;
  SetInitialAttachApnRequestData r(Word(0x14), &token, static_cast<ReqType>(3));
  ASSERT_EQ(0, r.encode(Chars(&src), sizeof(src)));
  EXPECT_STREQ("ims", r.GetApn());
  EXPECT_EQ(1360, r.GetMtu());
  EXPECT_EQ(1360, r.GetMtuV6());

  std::unique_ptr<RequestData> base(r.Clone());
  auto* copy = test_util::As<SetInitialAttachApnRequestData>(base.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(0x14, copy->GetHalVer());
  EXPECT_STREQ("ims", copy->GetApn());
  EXPECT_NE(r.GetApn(), copy->GetApn());
  EXPECT_EQ(PDP_PROTOCOL_IPV6, copy->GetPdpProtocolType());
  EXPECT_EQ(PDP_PROTOCOL_IPV4V6, copy->GetPdpRoamingProtocolType());
  EXPECT_TRUE(copy->IsPrefferred());
  EXPECT_FALSE(copy->IsPersist());
  EXPECT_EQ(copy->IsPersist(), copy->GetModemCognitive());

  SetInitialAttachApnRequestData empty(Word(0x14), nullptr, REQ_TYPE_NONE);
  std::unique_ptr<RequestData> emptyCopy(empty.Clone());
  EXPECT_EQ(nullptr, static_cast<SetInitialAttachApnRequestData*>(emptyCopy.get())->GetApn());
}

// The flags arrive as caller bytes, and a byte of a bool may hold anything:
// a non-zero byte reads as true, as a test of it in C would, and the object
// holds a plain true or false.
TEST(InitialAttach, FlagBytesOfTheCallerReadAsTruth) {
  // The two structures place the flags at different offsets, so each version needs its own set.
  struct Flags {
    size_t enabled, preferred, persistent;
  };
  const Flags v14 = {offsetof(RIL_DataProfileInfo_V1_4, enabled),
                     offsetof(RIL_DataProfileInfo_V1_4, preferred),
                     offsetof(RIL_DataProfileInfo_V1_4, persistent)};
  const Flags v15 = {offsetof(RIL_DataProfileInfo_V1_5, enabled),
                     offsetof(RIL_DataProfileInfo_V1_5, preferred),
                     offsetof(RIL_DataProfileInfo_V1_5, persistent)};
  RIL_DataProfileInfo_V1_4 src14 = ProfileV14();
  RIL_DataProfileInfo_V1_5 src15 = ProfileV15("internet");
  for (int halVer : {0x14, 0x16}) {
    SCOPED_TRACE(halVer);
    // The structure is edited as bytes because assigning 2 to a bool member would store 1, and the
    // case under test could not arise.
    std::vector<char> buf;
    if (halVer == 0x14) {
      buf.assign(Chars(&src14), Chars(&src14) + sizeof(src14));
    } else {
      buf.assign(Chars(&src15), Chars(&src15) + sizeof(src15));
    }
    const Flags& at = halVer == 0x14 ? v14 : v15;
    buf[at.enabled] = 0x02;
    buf[at.preferred] = static_cast<char>(0xff);
    buf[at.persistent] = 0x00;

    SetInitialAttachApnRequestData r(Word(halVer), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, r.encode(buf.data(), static_cast<unsigned int>(buf.size())));
    const bool held[] = {r.IsEnabled(), r.IsPrefferred(), r.IsPersist()};
    // The stored bytes are compared instead of the bools, as a bool holding 0x02 could still pass
    // for true. Input 0x02 and 0xff must both be held as exactly 1, and 0x00 as 0.
    unsigned char raw[3];
    memcpy(raw, held, sizeof(raw));
    EXPECT_EQ(1, raw[0]);
    EXPECT_EQ(1, raw[1]);
    EXPECT_EQ(0, raw[2]);
  }
}

// ---- Set data profile

TEST(SetDataProfile, RejectsMalformedArrays) {
  RIL_DataProfileInfo_V1_5 p = ProfileV15("a");
  RIL_DataProfileInfo_V1_5* arr[2] = {&p, nullptr};
  // The length counts bytes of a pointer array, so it must be a non-zero multiple of the pointer
  // size: with 8-byte pointers, 6 and 10 are refused. In the last case the first entry is good,
  // yet the null second one rejects the whole array and the size stays 0.
  struct Case {
    char* data;
    unsigned int len;
  } cases[] = {
      {nullptr, sizeof(arr)},          {Chars(arr), 0},           {Chars(arr), sizeof(void*) - 2},
      {Chars(arr), sizeof(void*) + 2}, {Chars(arr), sizeof(arr)},  // second entry null
  };
  for (const Case& c : cases) {
    SetDataProfileRequestData r(Word(0x15), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, r.encode(c.data, c.len)) << c.len;
    EXPECT_EQ(0, r.GetSize()) << c.len;
    EXPECT_EQ(nullptr, r.GetDataProfileInfo(0)) << c.len;
  }
  SetDataProfileRequestData r(Word(0x15), nullptr, REQ_TYPE_NONE);
  // The typed overload takes a count of entries where the char* one takes a length in bytes.
  EXPECT_EQ(-1, r.encode(static_cast<RIL_DataProfileInfo_V1_5**>(nullptr), 1));
  EXPECT_EQ(-1, r.encode(arr, 0));
  // A count beyond what an int count can hold is refused before the array
  // is read or anything is allocated.
  EXPECT_EQ(-1, r.encode(arr, 0x80000000u));
  EXPECT_EQ(0, r.GetSize());
}

// Whatever version comes in, the request holds DataProfileV2 entries. The caller's array is bare
// pointers and says nothing of their type, so the HAL version alone decides how each is read: 0x10
// with text protocols, 0x14 as V1_4, 0x15 and 0x16 as V1_5, 0x20 and 0x22 as V2_0.
TEST(SetDataProfile, ConvertsEveryVersion) {
  RIL_DataProfileInfo_v15 legacy = {};
  legacy.apn = Lit("legacy");
  legacy.protocol = Lit("IPV6");
  legacy.mtu = 1400;
  RIL_DataProfileInfo_V1_4 v14 = ProfileV14();
  RIL_DataProfileInfo_V1_5 v15a = ProfileV15("first");
  RIL_DataProfileInfo_V1_5 v15b = ProfileV15("second");
  DataProfileV2 v2;
  v2.apn = Lit("hal2");
  v2.protocol = PDP_PROTOCOL_NON_IP;

  void* legacyArr[] = {&legacy};
  void* v14Arr[] = {&v14};
  void* v15Arr[] = {&v15a, &v15b};
  void* v2Arr[] = {&v2};
  struct Case {
    int halVer;
    void** arr;
    unsigned int n;
    const char* firstApn;
    int firstProtocol;
  } cases[] = {
      {0x10, legacyArr, 1, "legacy", PDP_PROTOCOL_IPV6},
      {0x14, v14Arr, 1, "ims", PDP_PROTOCOL_IPV6},
      {0x15, v15Arr, 2, "first", PDP_PROTOCOL_IPV4V6},
      {0x16, v15Arr, 2, "first", PDP_PROTOCOL_IPV4V6},
      {0x20, v2Arr, 1, "hal2", PDP_PROTOCOL_NON_IP},
      {0x22, v2Arr, 1, "hal2", PDP_PROTOCOL_NON_IP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.halVer);
    SetDataProfileRequestData r(Word(c.halVer), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, r.encode(Chars(c.arr), c.n * sizeof(void*)));
    ASSERT_EQ(static_cast<int>(c.n), r.GetSize());
    EXPECT_STREQ(c.firstApn, r.GetDataProfileInfo(0)->apn);
    EXPECT_EQ(c.firstProtocol, r.GetDataProfileInfo(0)->protocol);
    // Valid indexes run from 0 to the size less one. One past the end and -1 give null, so callers
    // can probe without a range check.
    EXPECT_EQ(nullptr, r.GetDataProfileInfo(static_cast<int>(c.n)));
    EXPECT_EQ(nullptr, r.GetDataProfileInfo(-1));
  }

  SetDataProfileRequestData two(Word(0x15), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, two.encode(Chars(v15Arr), 2 * sizeof(void*)));
  const DataProfileV2* second = two.GetDataProfileInfo(1);
  EXPECT_STREQ("second", second->apn);
  EXPECT_NE(v15b.apn, second->apn);
  EXPECT_STREQ("alice", second->user);
  EXPECT_EQ(1280, second->mtuV6);
  EXPECT_TRUE(second->persistent);
  // A V1_5 profile brings no traffic descriptor, so the converted one must read as having none.
  EXPECT_EQ(0, second->trafficDescriptor.hasDnn);
}

TEST(SetDataProfile, Hal2KeepsExtraAndFlaggedLists) {
  DataProfileV2 withDnn;
  withDnn.apn = Lit("enterprise");
  withDnn.alwaysOn = true;
  withDnn.extra = 42;
  withDnn.trafficDescriptor.hasDnn = 1;
  withDnn.trafficDescriptor.dnn = {Dnn("corp.example")};
  withDnn.trafficDescriptor.hasOsAppId = 1;
  withDnn.trafficDescriptor.osAppId.resize(1);
  withDnn.trafficDescriptor.osAppId[0].value[0] = 0x97;
  withDnn.trafficDescriptor.hasIpDescriptor = 1;  // not carried by a profile
  withDnn.trafficDescriptor.tdTag = 9;
  DataProfileV2 unflagged;
  unflagged.apn = Lit("plain");
  unflagged.trafficDescriptor.hasDnn = 0;
  unflagged.trafficDescriptor.dnn = {Dnn("stale.example")};
  DataProfileV2* arr[] = {&withDnn, &unflagged};

  int token = 0;
  SetDataProfileRequestData r(Word(0x20), &token, static_cast<ReqType>(2));
  ASSERT_EQ(0, r.encode(arr, 2));
  auto check = [](const SetDataProfileRequestData& d) {
    const DataProfileV2* a = d.GetDataProfileInfo(0);
    EXPECT_TRUE(a->alwaysOn);
    EXPECT_EQ(42, a->extra);
    ASSERT_EQ(1u, a->trafficDescriptor.dnn.size());
    EXPECT_STREQ("corp.example", a->trafficDescriptor.dnn[0].value);
    ASSERT_EQ(1u, a->trafficDescriptor.osAppId.size());
    EXPECT_EQ(0x97, a->trafficDescriptor.osAppId[0].value[0]);
    EXPECT_EQ(0, a->trafficDescriptor.hasIpDescriptor);
    EXPECT_EQ(0, a->trafficDescriptor.tdTag);
    const DataProfileV2* b = d.GetDataProfileInfo(1);
    EXPECT_EQ(0, b->trafficDescriptor.hasDnn);
    EXPECT_TRUE(b->trafficDescriptor.dnn.empty());
  };
  check(r);

  std::unique_ptr<RequestData> base(r.Clone());
  auto* copy = test_util::As<SetDataProfileRequestData>(base.get());
  ASSERT_NE(nullptr, copy);
  ASSERT_EQ(2, copy->GetSize());
  check(*copy);
  EXPECT_NE(r.GetDataProfileInfo(0)->apn, copy->GetDataProfileInfo(0)->apn);
}

TEST(SetDataProfile, CloneOfLegacyRequestHoldsCopies) {
  RIL_DataProfileInfo_v15 a = {};
  a.apn = Lit("one");
  a.protocol = Lit("IPV4V6");
  RIL_DataProfileInfo_v15 b = {};
  b.apn = Lit("two");
  RIL_DataProfileInfo_v15* arr[] = {&a, &b};
  auto src = std::make_unique<SetDataProfileRequestData>(Word(0x10), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, src->encode(Chars(arr), sizeof(arr)));
  std::unique_ptr<RequestData> base(src->Clone());
  src.reset();  // the copy must not share anything with its source
  auto* copy = test_util::As<SetDataProfileRequestData>(base.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(0x10, copy->GetHalVer());
  ASSERT_EQ(2, copy->GetSize());
  EXPECT_STREQ("one", copy->GetDataProfileInfo(0)->apn);
  EXPECT_EQ(PDP_PROTOCOL_IPV4V6, copy->GetDataProfileInfo(0)->protocol);
  EXPECT_STREQ("two", copy->GetDataProfileInfo(1)->apn);

  SetDataProfileRequestData empty(Word(0x10), nullptr, REQ_TYPE_NONE);
  std::unique_ptr<RequestData> emptyCopy(empty.Clone());
  EXPECT_EQ(0, static_cast<SetDataProfileRequestData*>(emptyCopy.get())->GetSize());
}

// ---- NTN data profile

std::string Stream(const std::string& text, const std::string& tail = "") {
  // The text follows a four-byte length, lowest byte first: "ntn.example" has 11 characters, so
  // the stream starts 0b 00 00 00. The tail is left out of the count and stands for stray bytes
  // after the text.
  uint32_t n = static_cast<uint32_t>(text.size());
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((n >> (8 * i)) & 0xff);
  return s + text + tail;
}

TEST_F(PayloadLogTest, NtnProfileStream) {
  // The bad streams fail at different points. Cutting 15 bytes to 14 leaves 10 of the 11
  // characters announced. Four 0xff bytes announce far more than the 3 that follow, and a reader
  // adding that length to its position could wrap. Two bytes do not even complete the length.
  // Those two are built with an explicit size or from one, since a literal would end at its first
  // zero byte.
  struct Case {
    std::string bytes;
    int result;
    const char* apn;
    const char* logged;  // null: nothing expected
  } cases[] = {
      {Stream("ntn.example"), 0, "ntn.example", nullptr},
      {Stream(""), 0, "", nullptr},
      // Refused whole: the APN read before the stray byte is not kept.
      {Stream("ntn.example", "\x01"), -1, "", "Unexpected: wrong data length"},
      {Stream("ntn.example").substr(0, 14), -1, "", "Unexpected: wrong data parsing"},
      {std::string("\xff\xff\xff\xff", 4) + "abc", -1, "", "Unexpected: wrong data parsing"},
      {std::string("\x05\x00", 2), -1, "", "Unexpected: wrong data parsing"},
  };
  for (const Case& c : cases) {
    // Several cases expect the same message, so without the clear a line left by an earlier case
    // would satisfy the check.
    host_platform::ClearLogLines();
    // The buffer is exactly as long as the stream, so a read even one byte past the end is caught
    // by AddressSanitizer.
    std::vector<char> buf(c.bytes.begin(), c.bytes.end());
    SetDataProfileNtnRequestData r(Word(0x21), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(c.result, r.encode(buf.data(), static_cast<unsigned int>(buf.size()))) << c.apn;
    EXPECT_EQ(c.apn, r.GetApn());
    if (c.logged != nullptr) {
      EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
  }
  SetDataProfileNtnRequestData r(Word(0x21), nullptr, REQ_TYPE_NONE);
  std::string ok = Stream("x");
  EXPECT_EQ(-1, r.encode(nullptr, 5));
  EXPECT_EQ(-1, r.encode(&ok[0], 0));
}

TEST(NtnProfile, EveryTruncationFails) {
  std::string full = Stream("satellite.apn");
  // The full stream has 4 + 13 = 17 bytes, so every length from 1 to 16 is tried. At 4 the
  // announced length is complete but no text follows.
  for (size_t len = 1; len < full.size(); ++len) {
    std::vector<char> buf(full.begin(), full.begin() + static_cast<long>(len));
    SetDataProfileNtnRequestData r(Word(0x21), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, r.encode(buf.data(), static_cast<unsigned int>(len))) << len;
  }
}

TEST(NtnProfile, CloneKeepsApn) {
  std::string bytes = Stream("ntn.example");
  auto src = std::make_unique<SetDataProfileNtnRequestData>(Word(0x21), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, src->encode(&bytes[0], static_cast<unsigned int>(bytes.size())));
  std::unique_ptr<RequestData> base(src->Clone());
  src.reset();
  auto* copy = test_util::As<SetDataProfileNtnRequestData>(base.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("ntn.example", copy->GetApn());
}

// ---- Deactivate data call

TEST(DeactivateDataCall, CidAndReason) {
  // From HAL 1.2 on the reason is mapped: "2" gives 1, "3" gives 6, "4" gives 2, and the other
  // texts tried give 0. Earlier versions pass the number through. "2a" must not be taken as 2. A
  // missing or empty cid reads as -1, and a missing or empty reason as 0. In the last case
  // 4294967298 is 2^32 + 2, so a conversion that dropped the high bits would give a plausible 2
  // instead of INT_MAX.
  struct Case {
    int halVer;
    const char* cid;
    const char* reason;
    int expCid;
    int expReason;
  } cases[] = {
      {0x16, "3", "2", 3, 1},
      {0x11, "3", "2", 3, 2},  // before HAL 1.2: unmapped
      {0x11, "3", "7", 3, 7},
      {0x12, "1", "2", 1, 1},
      {0x16, "1", "3", 1, 6},
      {0x16, "1", "4", 1, 2},
      {0x16, "1", "1", 1, 0},
      {0x16, "1", "5", 1, 0},
      {0x16, "1", "2a", 1, 0},
      {0x16, "-1", "2", -1, 1},
      {0x16, "", "", -1, 0},
      {0x16, nullptr, nullptr, -1, 0},
      // Long digit strings saturate instead of overflowing.
      {0x16, "99999999999999999999", "2", INT_MAX, 1},
      {0x10, "7", "4294967298", 7, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.halVer << " " << (c.cid ? c.cid : "null")
                                    << " " << (c.reason ? c.reason : "null"));
    const char* strings[] = {c.cid, c.reason};
    DeactivateDataCallRequestData r(Word(c.halVer), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, r.encode(Chars(strings), sizeof(strings)));
    EXPECT_EQ(c.expCid, r.GetCid());
    EXPECT_EQ(c.expReason, r.GetDisconnectReason());
  }
}

TEST(DeactivateDataCall, NeedsExactlyTwoStrings) {
  const char* strings[] = {"1", "2", "3"};
  // Three real strings stand behind the pointer, so for 1 and 3 the length alone is at fault. A
  // refused request keeps its starting values, cid -1 and reason 0.
  for (unsigned int n : {0u, 1u, 3u}) {
    DeactivateDataCallRequestData r(Word(0x16), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(-1, r.encode(n ? Chars(strings) : nullptr, n * sizeof(char*))) << n;
    EXPECT_EQ(-1, r.GetCid()) << n;
    EXPECT_EQ(0, r.GetDisconnectReason()) << n;
  }
}

TEST(DeactivateDataCall, CloneMapsAsSource) {
  const char* strings[] = {"5", "3"};
  auto src = std::make_unique<DeactivateDataCallRequestData>(Word(0x16), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, src->encode(Chars(strings), sizeof(strings)));
  std::unique_ptr<RequestData> base(src->Clone());
  src.reset();
  auto* copy = test_util::As<DeactivateDataCallRequestData>(base.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(5, copy->GetCid());
  EXPECT_EQ(6, copy->GetDisconnectReason());
}

// ---- Keepalive, PDN address, throttling

void Pton(int family, const char* text, char* out) {
  // inet_pton writes raw bytes in network order, 4 for IPv4 and 16 for IPv6, with no terminator.
  // The ASSERT ends this helper and not the test that called it.
  ASSERT_EQ(1, inet_pton(family, text, out)) << text;
}

TEST(Keepalive, CopiesWholeAddresses) {
  RIL_KeepaliveRequest in = {};
  in.type = 0;
  Pton(AF_INET, "10.0.0.1", in.sourceAddress);
  in.sourcePort = 4500;
  Pton(AF_INET6, "2001:db8::1", in.destinationAddress);
  in.destinationPort = 4501;
  in.maxKeepaliveIntervalMillis = 20000;
  in.cid = 2;
  auto r = std::make_unique<KeepaliveRequestData>(Word(0x16), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, r->encode(Chars(&in), sizeof(in)));
  memset(&in, 0x5a, sizeof(in));  // the caller may reuse its buffer at once

  std::unique_ptr<RequestData> base(r->Clone());
  auto* copy = test_util::As<KeepaliveRequestData>(base.get());
  ASSERT_NE(nullptr, copy);
  const KeepaliveRequestData* both[] = {r.get(), copy};
  for (const KeepaliveRequestData* k : both) {
    char text[INET6_ADDRSTRLEN];
    ASSERT_NE(nullptr, inet_ntop(AF_INET, k->sourceAddress, text, sizeof(text)));
    EXPECT_STREQ("10.0.0.1", text);
    ASSERT_NE(nullptr, inet_ntop(AF_INET6, k->destinationAddress, text, sizeof(text)));
    EXPECT_STREQ("2001:db8::1", text);
    EXPECT_EQ(4500, k->sourcePort);
    EXPECT_EQ(4501, k->destinationPort);
    EXPECT_EQ(20000, k->maxKeepaliveIntervalMillis);
    EXPECT_EQ(2, k->cid);
  }

  KeepaliveRequestData shortR(Word(0x16), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, shortR.encode(Chars(&in), sizeof(in) - 1));
  EXPECT_EQ(-1, shortR.encode(nullptr, sizeof(in)));
  EXPECT_EQ(0, shortR.cid);
  EXPECT_EQ(0, shortR.sourceAddress[0]);
}

TEST(SetPdnIpAddress, CopiesTheAddressesOfItsType) {
  struct Case {
    int addressType;
    bool v4;
    bool v6;
  } cases[] = {
      {0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}, {-1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.addressType);
    RIL_PdnIpAddressInfo in = {};
    in.pdnId = 7;
    in.addressType = c.addressType;
    Pton(AF_INET, "192.0.2.10", in.ipv4Address);
    memset(in.ipv4Address + 4, 0xee, sizeof(in.ipv4Address) - 4);  // beyond the 4 used bytes
    Pton(AF_INET6, "2001:db8:0:1::10", in.ipv6Address);
    SetPdnIpAddressRequestData r(Word(0x16), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, r.encode(Chars(&in), sizeof(in)));
    std::unique_ptr<RequestData> base(r.Clone());
    auto* copy = test_util::As<SetPdnIpAddressRequestData>(base.get());
    ASSERT_NE(nullptr, copy);
    const SetPdnIpAddressRequestData* both[] = {&r, copy};
    for (const SetPdnIpAddressRequestData* p : both) {
      EXPECT_EQ(7, p->pdnId);
      EXPECT_EQ(c.addressType, p->addressType);
      char expectV4[16] = {};
      if (c.v4) memcpy(expectV4, in.ipv4Address, 4);
      EXPECT_EQ(0, memcmp(expectV4, p->ipv4Address, sizeof(expectV4)));
      char expectV6[16] = {};
      if (c.v6) memcpy(expectV6, in.ipv6Address, 16);
      EXPECT_EQ(0, memcmp(expectV6, p->ipv6Address, sizeof(expectV6)));
    }
  }
  RIL_PdnIpAddressInfo in = {};
  in.pdnId = 7;
  SetPdnIpAddressRequestData shortR(Word(0x16), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, shortR.encode(Chars(&in), sizeof(in) - 1));
  EXPECT_EQ(-1, shortR.encode(Chars(&in), 0));
  EXPECT_EQ(0, shortR.pdnId);
}

TEST(DataThrottling, InitialEncodedAndCopied) {
  DataThrottlingReqData fresh(Word(0x16), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, fresh.dataThrottlingAction);
  EXPECT_EQ(-1, fresh.completionDurationMillis);

  RIL_DataThrottlingInfo in = {};
  in.dataThrottlingAction = 2;
  in.completionDurationMillis = 0x123456789LL;  // needs all 64 bits
  EXPECT_EQ(-1, fresh.encode(Chars(&in), sizeof(in) - 1));
  EXPECT_EQ(-1, fresh.encode(nullptr, sizeof(in)));
  EXPECT_EQ(-1, fresh.dataThrottlingAction);

  int token = 0;
  DataThrottlingReqData r(Word(0x16), &token, static_cast<ReqType>(4));
  ASSERT_EQ(0, r.encode(Chars(&in), sizeof(in)));
  DataThrottlingReqData copied(r);
  std::unique_ptr<RequestData> base(r.Clone());
  auto* cloned = test_util::As<DataThrottlingReqData>(base.get());
  ASSERT_NE(nullptr, cloned);
  const DataThrottlingReqData* both[] = {&copied, cloned};
  for (const DataThrottlingReqData* d : both) {
    EXPECT_EQ(2, d->dataThrottlingAction);
    EXPECT_EQ(0x123456789LL, d->completionDurationMillis);
    EXPECT_EQ(0x16, d->GetHalVer());
    EXPECT_EQ(kReq, d->GetReqId());
    EXPECT_EQ(&token, d->GetToken());
    EXPECT_EQ(4, d->GetRequestType());
  }
}

// Every payload's clone is of its own class and repeats the source's header.
TEST(DataPayloads, ClonesKeepClassAndHeader) {
  int token = 0;
  const int word = MakeRequestWord(0x16, kReq);
  const ReqType type = static_cast<ReqType>(5);
  std::vector<std::unique_ptr<RequestData>> sources;
  sources.emplace_back(new SetInitialAttachApnRequestData(word, &token, type));
  sources.emplace_back(new SetDataProfileRequestData(word, &token, type));
  sources.emplace_back(new SetDataProfileNtnRequestData(word, &token, type));
  sources.emplace_back(new DeactivateDataCallRequestData(word, &token, type));
  sources.emplace_back(new KeepaliveRequestData(word, &token, type));
  sources.emplace_back(new SetPdnIpAddressRequestData(word, &token, type));
  sources.emplace_back(new DataThrottlingReqData(word, &token, type));
  for (const auto& src : sources) {
    std::unique_ptr<RequestData> copy(src->Clone());
    const RequestData& s = *src;
    const RequestData& c = *copy;
    EXPECT_TRUE(test_util::SameClass(s, c));
    EXPECT_EQ(0x16, copy->GetHalVer());
    EXPECT_EQ(kReq, copy->GetReqId());
    EXPECT_EQ(&token, copy->GetToken());
    EXPECT_EQ(type, copy->GetRequestType());
  }
}

}  // namespace
