// Conversions of the packet data structures. The host build runs these under
// AddressSanitizer with leak checking: a text left behind by a copy or a
// free, or a copy that still points into its source, fails the run.

#include <android/log.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "radioconvutils.h"
#include "test_util.h"

namespace {

using DataProfileV2 = android::hardware::radio::impl::data::V2_0::RIL_DataProfileInfo;

// A heap text as the caller would own it (array new).
char* Text(const char* s) {
  char* t = new char[strlen(s) + 1];
  strcpy(t, s);
  return t;
}

std::string Str(const char* s) { return s ? s : "(null)"; }

// The texts in this profile are literals or the caller's pointers, so it may serve as a source but
// must not go to FreeDataProfileInfo. protocol and roaming may be null. user is null on purpose,
// which sends a copy through the handling of a missing text unless a test sets it.
RIL_DataProfileInfo_v15 LegacyProfile(const char* protocol, const char* roaming) {
  RIL_DataProfileInfo_v15 p = {};
  p.profileId = 2;
  p.apn = const_cast<char*>("internet");
  p.protocol = const_cast<char*>(protocol);
  p.roamingProtocol = const_cast<char*>(roaming);
  p.authType = 3;
  p.user = nullptr;
  p.password = const_cast<char*>("pw");
  p.type = 1;
  p.maxConnsTime = 300;
  p.maxConns = 20;
  p.waitTime = 5;
  // A nonzero value other than 1 tells the two kinds of copy apart: a bool field must read true,
  // while the copy to another RIL_DataProfileInfo_v15 must still hold 5.
  p.enabled = 5;
  p.supportedTypesBitmask = 0x11;
  p.bearerBitmask = 0x4000;
  p.mtu = 1400;
  p.mvnoType = const_cast<char*>("spn");
  p.mvnoMatchData = const_cast<char*>("Acme");
  return p;
}

// Stores the three pointers as given, so the caller decides about ownership: texts from Text may
// later be released with FreeDataProfileInfo, literals may not. Neighbouring numbers differ, such
// as 10, 11 and 12 or 1500 and 1280, so that two swapped fields show up.
RIL_DataProfileInfo_V1_5 ProfileV15(char* apn, char* user, char* password) {
  RIL_DataProfileInfo_V1_5 p = {};
  p.profileId = 1;
  p.apn = apn;
  p.protocol = PDP_PROTOCOL_IPV4V6;
  p.roamingProtocol = PDP_PROTOCOL_IPV6;
  p.authType = 1;
  p.user = user;
  p.password = password;
  p.type = 2;
  p.maxConnsTime = 10;
  p.maxConns = 11;
  p.waitTime = 12;
  p.enabled = true;
  p.supportedApnTypesBitmap = 0x41;
  p.bearerBitmap = 0x80000;
  p.mtuV4 = 1500;
  p.mtuV6 = 1280;
  p.preferred = true;
  p.persistent = false;
  return p;
}

// The expected values repeat those set in ProfileV15, so the two have to change together. The
// texts are left to the caller, as they vary by test.
template <typename P>
void ExpectScalarsOfV15(const P& d) {
  EXPECT_EQ(1, d.profileId);
  EXPECT_EQ(PDP_PROTOCOL_IPV4V6, d.protocol);
  EXPECT_EQ(PDP_PROTOCOL_IPV6, d.roamingProtocol);
  EXPECT_EQ(1, d.authType);
  EXPECT_EQ(2, d.type);
  EXPECT_EQ(10, d.maxConnsTime);
  EXPECT_EQ(11, d.maxConns);
  EXPECT_EQ(12, d.waitTime);
  EXPECT_TRUE(d.enabled);
  EXPECT_EQ(0x41, d.supportedApnTypesBitmap);
  EXPECT_EQ(0x80000, d.bearerBitmap);
  EXPECT_EQ(1500, d.mtuV4);
  EXPECT_EQ(1280, d.mtuV6);
  EXPECT_TRUE(d.preferred);
  EXPECT_FALSE(d.persistent);
}

TEST(DataProfileCopy, FromLegacyV15) {
  RIL_DataProfileInfo_v15 src = LegacyProfile("IPV4V6", nullptr);
  // v15 starts from {} because a copy releases the texts its destination holds, so those pointers
  // have to be null or owned beforehand.
  RIL_DataProfileInfo_V1_5 v15 = {};
  DataProfileV2 v2;
  // These three have no counterpart in the legacy source. They get values that differ from their
  // defaults before the copy, so that a conversion resetting them would be noticed below.
  v2.alwaysOn = true;
  v2.extra = 77;
  v2.trafficDescriptor.hasDnn = 1;
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v15, src));
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v2, src));

  // DataProfileV2 binds to this reference through its V1_5 base. The ASSERT inside leaves the
  // lambda and not the test, so the frees at the end still run after a failure here.
  auto check = [](const RIL_DataProfileInfo_V1_5& d) {
    EXPECT_EQ(2, d.profileId);
    EXPECT_STREQ("internet", d.apn);
    ASSERT_NE(nullptr, d.user);  // a null source text becomes an owned empty one
    EXPECT_STREQ("", d.user);
    EXPECT_STREQ("pw", d.password);
    EXPECT_EQ(PDP_PROTOCOL_IPV4V6, d.protocol);
    EXPECT_EQ(PDP_PROTOCOL_IP, d.roamingProtocol);
    EXPECT_EQ(3, d.authType);
    EXPECT_EQ(1, d.type);
    EXPECT_EQ(300, d.maxConnsTime);
    EXPECT_EQ(20, d.maxConns);
    EXPECT_EQ(5, d.waitTime);
    EXPECT_TRUE(d.enabled);
    EXPECT_EQ(0x11, d.supportedApnTypesBitmap);
    EXPECT_EQ(0x4000, d.bearerBitmap);
    EXPECT_EQ(1400, d.mtuV4);
    EXPECT_EQ(1400, d.mtuV6);
    // LegacyProfile gives no value for these two, so the results are the conversion's own
    // defaults: not preferred, but persistent.
    EXPECT_FALSE(d.preferred);
    EXPECT_TRUE(d.persistent);
  };
  check(v15);
  check(v2);
  EXPECT_TRUE(v2.alwaysOn);
  EXPECT_EQ(77, v2.extra);
  EXPECT_EQ(1, v2.trafficDescriptor.hasDnn);
  RadioConvUtils::FreeDataProfileInfo(v15);
  RadioConvUtils::FreeDataProfileInfo(v2);
}

// The match is exact and case sensitive: "ipv6" is not taken for "IPV6" and gives 0, the same as a
// null, empty or unknown text. "PPP" also ends as 0, although setProtocolType turns 3 into "PPP",
// so the two mappings are not inverses.
TEST(DataProfileCopy, LegacyProtocolTexts) {
  struct Case {
    const char* text;
    int protocol;
  } cases[] = {{"IP", 0},  {"IPV6", 1}, {"IPV4V6", 2}, {"NON-IP", 4},
               {"PPP", 0}, {"ipv6", 0}, {nullptr, 0},  {"", 0}};
  for (const Case& c : cases) {
    RIL_DataProfileInfo_v15 src = LegacyProfile(c.text, c.text);
    RIL_DataProfileInfo_V1_5 dst = {};
    ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(dst, src));
    EXPECT_EQ(c.protocol, dst.protocol) << Str(c.text);
    EXPECT_EQ(c.protocol, dst.roamingProtocol) << Str(c.text);
    RadioConvUtils::FreeDataProfileInfo(dst);
  }
}

TEST(DataProfileCopy, FromV14KeepsFlagsAndSplitsMtu) {
  RIL_DataProfileInfo_V1_4 src = {};
  src.profileId = 4;
  src.apn = const_cast<char*>("ims");
  src.protocol = PDP_PROTOCOL_IPV6;
  src.roamingProtocol = PDP_PROTOCOL_NON_IP;
  src.enabled = true;
  src.supportedApnTypesBitmap = 0x40;
  src.bearerBitmap = 0x2;
  src.mtu = 1360;
  // The two flags are the opposite of what a legacy source yields, so the checks fail if the V1_4
  // values are replaced by the legacy defaults.
  src.preferred = true;
  src.persistent = false;
  RIL_DataProfileInfo_V1_5 v15 = {};
  DataProfileV2 v2;
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v15, src));
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v2, src));
  // Both pointers need the same type for the braced list to be deduced, hence the cast of the 2.0
  // profile to its V1_5 base.
  for (const RIL_DataProfileInfo_V1_5* d : {&v15, static_cast<RIL_DataProfileInfo_V1_5*>(&v2)}) {
    EXPECT_EQ(4, d->profileId);
    EXPECT_STREQ("ims", d->apn);
    EXPECT_STREQ("", d->user);
    EXPECT_STREQ("", d->password);
    EXPECT_EQ(PDP_PROTOCOL_IPV6, d->protocol);
    EXPECT_EQ(PDP_PROTOCOL_NON_IP, d->roamingProtocol);
    EXPECT_EQ(1360, d->mtuV4);
    EXPECT_EQ(1360, d->mtuV6);
    EXPECT_TRUE(d->preferred);
    EXPECT_FALSE(d->persistent);
    EXPECT_EQ(0x40, d->supportedApnTypesBitmap);
  }
  RadioConvUtils::FreeDataProfileInfo(v15);
  RadioConvUtils::FreeDataProfileInfo(v2);
}

// Passes one profile along a chain, V1_5 to 2.0 to 2.0 to V1_5, and checks the numbers after each
// link. The source texts come from Text because src is released through FreeDataProfileInfo as
// well.
TEST(DataProfileCopy, BetweenV15AndHal2) {
  RIL_DataProfileInfo_V1_5 src = ProfileV15(Text("apn1"), Text("bob"), Text("pw"));
  DataProfileV2 v2;
  v2.alwaysOn = true;
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v2, src));
  ExpectScalarsOfV15(v2);
  EXPECT_TRUE(v2.alwaysOn);  // a V1_5 source has none to give

  DataProfileV2 v2copy;
  // Set after the first copy and to values other than the defaults, so a plain struct assignment
  // in the 2.0 to 2.0 copy would carry 5 and 6 over and fail the checks.
  v2.extra = 5;
  v2.trafficDescriptor.tdTag = 6;
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v2copy, v2));
  ExpectScalarsOfV15(v2copy);
  EXPECT_TRUE(v2copy.alwaysOn);
  EXPECT_EQ(0, v2copy.extra);  // extra and the descriptor stay the destination's
  EXPECT_EQ(0, v2copy.trafficDescriptor.tdTag);

  RIL_DataProfileInfo_V1_5 back = {};
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(back, v2copy));
  ExpectScalarsOfV15(back);

  // Every copy owns its texts: releasing the source and the middle copies
  // leaves the last one readable.
  RadioConvUtils::FreeDataProfileInfo(src);
  RadioConvUtils::FreeDataProfileInfo(v2);
  RadioConvUtils::FreeDataProfileInfo(v2copy);
  EXPECT_STREQ("apn1", back.apn);
  EXPECT_STREQ("bob", back.user);
  EXPECT_STREQ("pw", back.password);
  RadioConvUtils::FreeDataProfileInfo(back);
}

// The constructor sets the protocols to unknown, unlike a zeroed V1_5 profile, where 0 stands for
// IP. The null texts matter to the copies: the first copy into a fresh profile finds nothing to
// release.
TEST(DataProfileCopy, DefaultHal2Profile) {
  DataProfileV2 p;
  EXPECT_EQ(PDP_PROTOCOL_UNKNOWN, p.protocol);
  EXPECT_EQ(PDP_PROTOCOL_UNKNOWN, p.roamingProtocol);
  EXPECT_EQ(nullptr, p.apn);
  EXPECT_EQ(nullptr, p.user);
  EXPECT_EQ(nullptr, p.password);
  EXPECT_EQ(0, p.mtuV6);
  EXPECT_FALSE(p.persistent);
  EXPECT_FALSE(p.alwaysOn);
  EXPECT_EQ(0, p.extra);
  EXPECT_EQ(0, p.trafficDescriptor.hasDnn);
}

// On a self copy the source and destination texts are the same memory. They must not be read after
// the old ones are released, or the sanitizer stops the run.
TEST(DataProfileCopy, OverwritingReleasesOldTextsAndSelfCopyIsSafe) {
  RIL_DataProfileInfo_V1_5 a = ProfileV15(Text("first"), Text("u1"), Text("p1"));
  RIL_DataProfileInfo_V1_5 b = ProfileV15(Text("second"), nullptr, Text("p2"));
  // The old texts of a go (the leak check would see them otherwise).
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(a, b));
  EXPECT_STREQ("second", a.apn);
  EXPECT_STREQ("", a.user);
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(a, a));
  EXPECT_STREQ("second", a.apn);
  EXPECT_STREQ("p2", a.password);
  RadioConvUtils::FreeDataProfileInfo(a);
  RadioConvUtils::FreeDataProfileInfo(b);

  DataProfileV2 v2;
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v2, LegacyProfile("IP", "IP")));
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v2, LegacyProfile("IPV6", "IP")));
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(v2, v2));
  EXPECT_STREQ("internet", v2.apn);
  EXPECT_EQ(PDP_PROTOCOL_IPV6, v2.protocol);
  RadioConvUtils::FreeDataProfileInfo(v2);
}

// Copies between two legacy profiles keep the protocols as texts, so seven texts are duplicated
// here instead of the three of a V1_5 profile, and FreeDataProfileInfo has an overload that
// releases them.
TEST(DataProfileCopy, LegacyV15CopiesHaveAFree) {
  RIL_DataProfileInfo_v15 src = LegacyProfile("IPV6", "IP");
  src.user = const_cast<char*>("carol");
  RIL_DataProfileInfo_v15 dst = {};
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(dst, src));
  EXPECT_NE(src.apn, dst.apn);
  EXPECT_STREQ("internet", dst.apn);
  EXPECT_STREQ("carol", dst.user);
  EXPECT_STREQ("pw", dst.password);
  EXPECT_STREQ("IPV6", dst.protocol);
  EXPECT_STREQ("IP", dst.roamingProtocol);
  EXPECT_STREQ("spn", dst.mvnoType);
  EXPECT_STREQ("Acme", dst.mvnoMatchData);
  EXPECT_EQ(5, dst.enabled);
  EXPECT_EQ(0x11, dst.supportedTypesBitmask);
  EXPECT_EQ(0x4000, dst.bearerBitmask);
  EXPECT_EQ(1400, dst.mtu);
  EXPECT_EQ(300, dst.maxConnsTime);

  // Copying again, and onto itself, keeps exactly one set of texts.
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(dst, src));
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(dst, dst));
  EXPECT_STREQ("Acme", dst.mvnoMatchData);

  // From the legacy profile: the texts it lacks become null, releasing the
  // ones the destination held.
  RIL_DataProfileInfo legacy = {};
  legacy.profileId = 8;
  legacy.apn = const_cast<char*>("old");
  legacy.protocol = const_cast<char*>("IP");
  legacy.authType = 2;
  legacy.enabled = 1;
  legacy.waitTime = 9;
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(dst, legacy));
  EXPECT_EQ(8, dst.profileId);
  EXPECT_STREQ("old", dst.apn);
  // A null text and an absent one end differently. user exists in the legacy profile and is null
  // there, so it becomes an owned empty text and not a null pointer.
  EXPECT_STREQ("", dst.user);
  EXPECT_STREQ("IP", dst.protocol);
  EXPECT_EQ(nullptr, dst.roamingProtocol);
  EXPECT_EQ(nullptr, dst.mvnoType);
  EXPECT_EQ(nullptr, dst.mvnoMatchData);
  // dst held 0x11, 0x4000 and 1400 from the earlier copy. They have to be cleared, or old values
  // would pass as part of the new profile.
  EXPECT_EQ(0, dst.supportedTypesBitmask);
  EXPECT_EQ(0, dst.bearerBitmask);
  EXPECT_EQ(0, dst.mtu);
  EXPECT_EQ(9, dst.waitTime);
  EXPECT_EQ(1, dst.enabled);

  RadioConvUtils::FreeDataProfileInfo(dst);
  // Clearing the pointers is what lets the following call find nothing to release.
  EXPECT_EQ(nullptr, dst.apn);
  EXPECT_EQ(nullptr, dst.protocol);
  RadioConvUtils::FreeDataProfileInfo(dst);  // a second free is harmless
}

TEST(DataProfileCopy, LogsNoCredentialsOrAddresses) {
  host_platform::ClearLogLines();
  RIL_DataProfileInfo_V1_5 src = ProfileV15(
      const_cast<char*>("corp.apn"), const_cast<char*>("dave"), const_cast<char*>("hunter2"));
  RIL_DataProfileInfo_V1_5 dst = {};
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(dst, src));
  src.user = nullptr;
  ASSERT_TRUE(RadioConvUtils::CopyDataProfileInfo(dst, src));
  auto lines = host_platform::LogLines();
  // One line per copy. This is an ASSERT because lines[0] and lines[1] are read further down.
  ASSERT_EQ(2u, lines.size());
  for (const auto& l : lines) {
    EXPECT_EQ(LOG_ID_RADIO, l.bufId);
    EXPECT_EQ(ANDROID_LOG_DEBUG, l.priority);
    EXPECT_EQ("RadioConvUtils", l.tag);
    EXPECT_NE(std::string::npos, l.text.find("corp.apn"));
    EXPECT_EQ(std::string::npos, l.text.find("dave")) << l.text;
    EXPECT_EQ(std::string::npos, l.text.find("hunter2")) << l.text;
    EXPECT_EQ(std::string::npos, l.text.find("0x")) << l.text;
  }
  EXPECT_NE(lines[0].text, lines[1].text);  // set, then not set
  RadioConvUtils::FreeDataProfileInfo(dst);
}

TEST(LinkAddress, CopyAndFree) {
  // 1LL << 40 does not fit in 32 bits, so an expiry time cut to an int would be seen. The address
  // is a heap text so that src can be released before dst is read.
  RIL_LinkAddress src = {Text("10.0.0.2/32"), 3, -1, 1LL << 40};
  RIL_LinkAddress dst = {};
  ASSERT_TRUE(RadioConvUtils::CopyLinkAddress(dst, src));
  RadioConvUtils::FreeLinkAddress(src);
  EXPECT_EQ(nullptr, src.address);
  EXPECT_STREQ("10.0.0.2/32", dst.address);
  EXPECT_EQ(3, dst.properties);
  EXPECT_EQ(-1, dst.deprecationTime);
  EXPECT_EQ(1LL << 40, dst.expirationTime);
  RadioConvUtils::FreeLinkAddress(dst);

  RIL_LinkAddress none = {nullptr, 1, 2, 3};
  ASSERT_TRUE(RadioConvUtils::CopyLinkAddress(dst, none));
  EXPECT_STREQ("", dst.address);
  RadioConvUtils::FreeLinkAddress(dst);
  RadioConvUtils::FreeLinkAddress(dst);
}

// Ownership is mixed here: the data profile is duplicated and must be freed, while the addresses
// and dnses texts are borrowed from src, which has to outlive dst.
TEST(SetupDataCallInfo, FromV14) {
  RIL_SetupDataCallInfo_V1_4 src = {};
  src.accessNetwork = 3;
  src.dataProfileInfo.apn = const_cast<char*>("ims");
  src.dataProfileInfo.mtu = 1400;
  src.dataProfileInfo.preferred = true;
  src.roamingAllowed = true;
  src.reason = 2;
  src.addresses = const_cast<char*>("10.0.0.5");
  src.dnses = const_cast<char*>("8.8.8.8");

  RIL_LinkAddress entry = {};
  RIL_SetupDataCallInfo_V1_5 dst = {};
  // The caller supplies the array. The conversion fills its first entry and sets the count to 1.
  // Since entry.address is borrowed, it must not go to FreeLinkAddress.
  dst.addresses = &entry;
  RadioConvUtils::convertSetupDataCallInfo(dst, src);
  EXPECT_EQ(3, dst.accessNetwork);
  EXPECT_TRUE(dst.roamingAllowed);
  EXPECT_EQ(2, dst.reason);
  EXPECT_EQ(src.dnses, dst.dnses);  // borrowed
  EXPECT_EQ(1, dst.addressCount);
  EXPECT_EQ(src.addresses, entry.address);
  EXPECT_STREQ("ims", dst.dataProfileInfo.apn);
  EXPECT_NE(src.dataProfileInfo.apn, dst.dataProfileInfo.apn);
  EXPECT_EQ(1400, dst.dataProfileInfo.mtuV6);
  EXPECT_TRUE(dst.dataProfileInfo.preferred);
  RadioConvUtils::FreeDataProfileInfo(dst.dataProfileInfo);

  RIL_SetupDataCallInfo_V1_5 noArray = {};
  // 7 is a marker. Without an array the count and pointer are left alone, yet the profile is still
  // duplicated, which is why it is freed below.
  noArray.addressCount = 7;
  RadioConvUtils::convertSetupDataCallInfo(noArray, src);
  EXPECT_EQ(7, noArray.addressCount);
  EXPECT_EQ(nullptr, noArray.addresses);
  RadioConvUtils::FreeDataProfileInfo(noArray.dataProfileInfo);
}

// Ints are cast to the enum so that values outside it can be passed; -1 and 9 fall back to "IP".
TEST(DataCallResult, ProtocolTexts) {
  struct Case {
    int type;
    const char* text;
  } cases[] = {{0, "IP"},     {1, "IPV6"}, {2, "IPV4V6"}, {3, "PPP"},
               {4, "NON-IP"}, {-1, "IP"},  {9, "IP"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(c.text, RadioConvUtils::setProtocolType(static_cast<PdpProtocolType>(c.type)))
        << c.type;
  }
}

RIL_SetupDataCallResult_V1_6 Result(int cid) {
  RIL_SetupDataCallResult_V1_6 r;
  r.cause = 0x21;
  // The value is 4294967301, which needs more than 32 bits; cut to an int it leaves 5.
  r.suggestedRetryTime = (1LL << 32) + 5;
  r.cid = cid;
  r.active = 2;
  r.type = PDP_PROTOCOL_IPV4V6;
  r.ifname = const_cast<char*>("rmnet0");
  r.addresses = {{const_cast<char*>("10.0.0.2"), 0, 0, 0},
                 {const_cast<char*>("2001:db8::2"), 0, 0, 0}};
  r.dnses = {"8.8.8.8"};
  r.gateways = {};
  r.pcscf = {"10.0.0.9", "2001:db8::9"};
  r.mtuV4 = 1500;
  r.mtuV6 = 1280;
  return r;
}

TEST(DataCallResult, FlattenedIntoLegacyResponse) {
  RIL_SetupDataCallResult_V1_6 src = Result(1);
  RIL_Data_Call_Response_v11 rsp = {};
  RadioConvUtils::convertSetupDataCallInfo(&rsp, &src);
  EXPECT_EQ(0x21, rsp.status);
  EXPECT_EQ(5, rsp.suggestedRetryTime);  // the low 32 bits
  EXPECT_EQ(1, rsp.cid);
  EXPECT_EQ(2, rsp.active);
  EXPECT_STREQ("IPV4V6", rsp.type);
  EXPECT_EQ(src.ifname, rsp.ifname);
  EXPECT_EQ(1500, rsp.mtu);
  // A space follows each item, the last one included, so the text ends in a space.
  EXPECT_STREQ("10.0.0.2 2001:db8::2 ", rsp.addresses);
  EXPECT_STREQ("8.8.8.8 ", rsp.dnses);
  ASSERT_NE(nullptr, rsp.gateways);
  EXPECT_STREQ("", rsp.gateways);
  EXPECT_STREQ("10.0.0.9 2001:db8::9 ", rsp.pcscf);

  RadioConvUtils::freeIPAddrInfo(rsp);
  EXPECT_EQ(nullptr, rsp.addresses);
  EXPECT_EQ(nullptr, rsp.dnses);
  EXPECT_EQ(nullptr, rsp.gateways);
  EXPECT_EQ(nullptr, rsp.pcscf);
  RadioConvUtils::freeIPAddrInfo(rsp);  // a second free is harmless
  EXPECT_EQ(src.ifname, rsp.ifname);    // not owned, not touched

  RIL_SetupDataCallResult_V1_6 empty;
  // One address without a text adds nothing but its separator, which is where the single space
  // comes from.
  empty.addresses = {{nullptr, 0, 0, 0}};
  RadioConvUtils::convertSetupDataCallInfo(&rsp, &empty);
  EXPECT_STREQ(" ", rsp.addresses);
  EXPECT_STREQ("", rsp.dnses);
  EXPECT_STREQ("IP", rsp.type);
  RadioConvUtils::freeIPAddrInfo(rsp);
}

TEST(DataCallResult, ArraysAndBadInput) {
  std::vector<RIL_SetupDataCallResult_V1_6> results = {Result(4), Result(5)};
  results[1].pcscf.clear();
  RIL_Data_Call_Response_v11 rsp[3];
  // These bytes also land in the text pointers of rsp. The conversion must overwrite them without
  // freeing, hence a caller has to release an earlier result before reusing the struct.
  memset(rsp, 0x5a, sizeof(rsp));
  RIL_Data_Call_Response_v11 canary;
  memset(&canary, 0x5a, sizeof(canary));

  RadioConvUtils::convertDataCallInfo(rsp, results.data(), 0);
  RadioConvUtils::convertDataCallInfo(rsp, results.data(), -3);
  EXPECT_EQ(0, memcmp(&canary, &rsp[0], sizeof(canary)));

  RadioConvUtils::convertDataCallInfo(rsp, results.data(), 2);
  EXPECT_EQ(4, rsp[0].cid);
  EXPECT_EQ(5, rsp[1].cid);
  EXPECT_STREQ("", rsp[1].pcscf);
  EXPECT_STREQ("10.0.0.2 2001:db8::2 ", rsp[1].addresses);
  EXPECT_EQ(0, memcmp(&canary, &rsp[2], sizeof(canary)));  // nothing past count
  RadioConvUtils::freeIPAddrInfo(rsp[0]);
  RadioConvUtils::freeIPAddrInfo(rsp[1]);

  host_platform::ClearLogLines();
  RadioConvUtils::convertSetupDataCallInfo(nullptr, &results[0]);
  RadioConvUtils::convertSetupDataCallInfo(&rsp[2], nullptr);
  // A count of 2 with no destination gives one log line and not two: the array is refused as a
  // whole.
  RadioConvUtils::convertDataCallInfo(nullptr, results.data(), 2);
  EXPECT_EQ(0, memcmp(&canary, &rsp[2], sizeof(canary)));
  auto lines = host_platform::LogLines();
  ASSERT_EQ(3u, lines.size());
  for (const auto& l : lines) {
    EXPECT_EQ("invalid input", l.text);
    EXPECT_EQ("RadioConvUtils", l.tag);
  }
}

}  // namespace
