// The setup-data-call payload in each of its shapes.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "build.h"
#include "platform_testing.h"
#include "psdata.h"
#include "psdata_fixtures.h"
#include "radioconvutils.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using android::hardware::radio::impl::data::V2_0::RIL_SetupDataCallInfo_V2_0;

const int kReq = 27;  // setup data call
// The token is an opaque marker that the tests compare but do not dereference.
void* const kToken = reinterpret_cast<void*>(0x77);

char* Text(const char* s) { return const_cast<char*>(s); }
RIL_DataProfileInfo_V1_5 Profile(const char* apn) {
  // The password is a fixed word because the HAL 1.6 test searches the log for it.
  return psdata_fixtures::ProfileV15(apn, "secret");
}

std::unique_ptr<SetupDataCallRequestData> Request(int halVer) {
  return std::make_unique<SetupDataCallRequestData>(MakeRequestWord(halVer, kReq), kToken,
                                                    REQ_TYPE_NONE);
}

using test_util::Logged;
using test_util::LogTexts;

TEST(SetupDataCall, LegacyStrings) {
  // The array has seven entries, but the length passed decides how many count: four are refused
  // and five are enough. The "IPV4V6" in the seventh place is therefore outside the request, and
  // GetProtocol falls back to "IP".
  const char* five[] = {"16", "0", "internet", "", "", "0", "IPV4V6"};
  auto r = Request(0x14);
  EXPECT_EQ(-1, r->encode(reinterpret_cast<char*>(five), 4 * sizeof(char*)));
  EXPECT_EQ(-1, r->GetStringCount());  // refused: nothing kept
  EXPECT_EQ(nullptr, r->GetReason());
  r = Request(0x14);
  ASSERT_EQ(0, r->encode(reinterpret_cast<char*>(five), 5 * sizeof(char*)));
  EXPECT_STREQ("internet", r->GetReason());
  EXPECT_EQ(14, r->GetRadioTech());
  EXPECT_EQ(nullptr, r->GetAddresses());
  EXPECT_STREQ("IP", r->GetProtocol());  // the default profile's -1

  // The radio technology is the first string less 2: "16" gives 14 and "-1" gives -3. "0" and "1"
  // are exceptions giving 4 and 3, and null counts as "1". At the lower end "-2147483646" less 2
  // is exactly INT_MIN. One step further the subtraction would overflow, so it is clamped. At the
  // upper end the text is first held to INT_MAX, then 2 is taken off.
  struct Case {
    const char* rat;
    int expect;
  } cases[] = {{"0", 4},
               {"1", 3},
               {"16", 14},
               {nullptr, 3},
               {"2", 0},
               {"-1", -3},
               // Values beyond an int saturate, and so does the subtraction.
               {"99999999999", INT_MAX - 2},
               {"-2147483646", INT_MIN},
               {"-2147483647", INT_MIN},
               {"-99999999999", INT_MIN}};
  for (const Case& c : cases) {
    const char* strings[5] = {c.rat, "1", "x", "y", "z"};
    auto q = Request(0x10);
    ASSERT_EQ(0, q->encode(reinterpret_cast<char*>(strings), sizeof(strings)));
    EXPECT_EQ(c.expect, q->GetRadioTech()) << (c.rat ? c.rat : "null");
    EXPECT_TRUE(q->IsRoamingAllowed());
  }
  EXPECT_EQ(-1, Request(0x16)->encode(nullptr, 512));
}

// A length that belongs to a structure of another HAL version is read as
// the string array; callers pass consistent values.
TEST(SetupDataCall, LengthAndVersionChooseTheShape) {
  // The entry count is chosen so that the array has exactly the byte length of the V1_6 structure.
  // Under HAL 0x15 that length does not select the structure, and the same bytes are read as
  // strings.
  std::vector<const char*> strings(sizeof(RIL_SetupDataCallInfo_V1_6) / sizeof(char*), "s");
  strings[2] = "reason";
  auto r = Request(0x15);
  ASSERT_EQ(0,
            r->encode(reinterpret_cast<char*>(strings.data()), sizeof(RIL_SetupDataCallInfo_V1_6)));
  EXPECT_EQ(static_cast<int>(strings.size()), r->GetStringCount());
  EXPECT_STREQ("reason", r->GetReason());

  // The reverse pairing: a V1_5 length under HAL 0x16 also means strings. A V1_5 structure
  // therefore has to come with its own version, unlike the V1_4 structure below.
  std::vector<const char*> v15len(sizeof(RIL_SetupDataCallInfo_V1_5) / sizeof(char*), "t");
  r = Request(0x16);
  ASSERT_EQ(0,
            r->encode(reinterpret_cast<char*>(v15len.data()), sizeof(RIL_SetupDataCallInfo_V1_5)));
  EXPECT_EQ(static_cast<int>(v15len.size()), r->GetStringCount());

  // HAL 1.4 structures are taken by every later version.
  RIL_SetupDataCallInfo_V1_4 v14 = {};
  v14.accessNetwork = 3;
  v14.dataProfileInfo.apn = Text("ims");
  r = Request(0x16);
  ASSERT_EQ(0, r->encode(reinterpret_cast<char*>(&v14), sizeof(v14)));
  EXPECT_STREQ("ims", r->GetApn());
  // A structure also fills the string form of the request, with four entries, so the string
  // getters work for either shape.
  EXPECT_EQ(4, r->GetStringCount());
}

TEST(SetupDataCall, Hal15) {
  RIL_LinkAddress links[2] = {{Text("10.0.0.2/32"), 1, 100, 200},
                              {Text("2001:db8::2/64"), 0, 0, 0}};
  RIL_SetupDataCallInfo_V1_5 info = {};
  info.accessNetwork = 3;  // EUTRAN
  info.dataProfileInfo = Profile("internet.example");
  info.roamingAllowed = true;
  info.reason = 1;
  info.addressCount = 2;
  info.addresses = links;
  info.dnses = Text("8.8.8.8");

  auto r = Request(0x15);
  ASSERT_EQ(0, r->encode(reinterpret_cast<char*>(&info), sizeof(info)));
  // The access network is turned into technology text: 3 becomes "16", and GetRadioTech takes off
  // 2 to give 14. Flag and reason are likewise kept as text, "1" each.
  EXPECT_STREQ("16", r->GetString(0));
  EXPECT_EQ(14, r->GetRadioTech());
  EXPECT_TRUE(r->IsRoamingAllowed());
  EXPECT_STREQ("1", r->IsDataRoamingAllowed());
  EXPECT_STREQ("1", r->GetReason());
  EXPECT_STREQ("8.8.8.8", r->GetDnses());
  EXPECT_NE(info.dnses, r->GetDnses());  // owned copies
  EXPECT_STREQ("10.0.0.2/32", r->GetAddresses());
  EXPECT_NE(links[0].address, r->GetAddresses());
  ASSERT_EQ(2, r->addressCount);
  EXPECT_EQ(200, r->addresses[0].expirationTime);
  EXPECT_EQ(3, r->GetDataProfileId());
  EXPECT_STREQ("internet.example", r->GetApn());
  EXPECT_NE(info.dataProfileInfo.apn, r->GetApn());
  EXPECT_STREQ("user", r->GetUsername());
  EXPECT_STREQ("secret", r->GetPassword());
  EXPECT_EQ(2, r->GetAuthType());
  EXPECT_STREQ("IPV4V6", r->GetProtocol());
  EXPECT_STREQ("IPV6", r->GetRoamingProtocol());
  EXPECT_EQ(0x11, r->GetSupportedApnTypesBitmap());
  EXPECT_EQ(0x4000, r->GetRadioAccessFamily());
  EXPECT_TRUE(r->GetAPNSettingStatus());
  EXPECT_EQ(1400, r->GetMtuSize());
  EXPECT_EQ(1280, r->GetMtuV6Size());
  EXPECT_FALSE(r->GetAlwaysOnPdu());

  // A count the request cannot hold is refused, and the profile beside it
  // is not taken.
  info.addressCount = -1;
  auto refused = Request(0x15);
  EXPECT_EQ(-1, refused->encode(reinterpret_cast<char*>(&info), sizeof(info)));
  EXPECT_EQ(nullptr, refused->GetApn());
  EXPECT_EQ(nullptr, refused->GetPassword());
  info.addressCount = 3;
  // A count of 3 without an array must be refused, as copying the entries would read through null.
  info.addresses = nullptr;
  EXPECT_EQ(-1, Request(0x15)->encode(reinterpret_cast<char*>(&info), sizeof(info)));
  EXPECT_EQ(-1, Request(0x15)->encode(static_cast<RIL_SetupDataCallInfo_V1_5*>(nullptr)));
}

// HAL 1.4 passes one address text instead of a list. Null means no addresses at all. A text
// becomes a single entry whose properties and times are 0, because the structure has nowhere to
// carry them.
TEST(SetupDataCall, Hal14AddressText) {
  RIL_SetupDataCallInfo_V1_4 info = {};
  info.accessNetwork = 1;
  info.dataProfileInfo.apn = Text("apn14");
  info.reason = 2;
  auto r = Request(0x14);
  ASSERT_EQ(0, r->encode(reinterpret_cast<char*>(&info), sizeof(info)));
  EXPECT_EQ(0, r->addressCount);
  EXPECT_EQ(nullptr, r->GetAddresses());
  EXPECT_STREQ("2", r->GetReason());

  info.addresses = Text("10.1.1.1/24");
  r = Request(0x14);
  ASSERT_EQ(0, r->encode(reinterpret_cast<char*>(&info), sizeof(info)));
  ASSERT_EQ(1, r->addressCount);
  EXPECT_STREQ("10.1.1.1/24", r->GetAddresses());
  EXPECT_NE(info.addresses, r->GetAddresses());
  EXPECT_EQ(0, r->addresses[0].properties);
  EXPECT_EQ(0, r->addresses[0].deprecationTime);
  EXPECT_EQ(0, r->addresses[0].expirationTime);
}

class SetupDataCallLogged : public test_util::VerboseLogTest {};

TEST_F(SetupDataCallLogged, Hal16DescriptorsAndSlice) {
  RIL_SetupDataCallInfo_V1_6 info;
  // The structure has class members such as strings and vectors, so it cannot be cleared as raw
  // bytes. Assigning through the base reference zeroes the V1_5 part and leaves the rest
  // untouched.
  static_cast<RIL_SetupDataCallInfo_V1_5&>(info) = RIL_SetupDataCallInfo_V1_5{};
  info.accessNetwork = 6;  // NGRAN
  info.dataProfileInfo = Profile("nr.example");
  info.pduSessionId = 5;
  info.hasSliceInfo = 1;
  info.sst = RIL_SLICE_SERVICE_TYPE_URLLC;
  info.sliceDifferentiator = 0x123;
  info.mappedHplmnSst = RIL_SLICE_SERVICE_TYPE_EMBB;
  info.mappedHplmnSd = 7;
  info.sliceStatus = 2;
  info.matchAllRuleAllowed = true;
  info.setupOption = 9;
  info.trafficDescriptor.hasDnn = 1;
  info.trafficDescriptor.dnn.resize(1);
  info.trafficDescriptor.hasIp3Tuple = 1;  // with an empty list
  info.trafficDescriptor.hasSpi = 1;       // not taken from the request
  info.trafficDescriptor.spis = {1};
  info.trafficDescriptor.tdTag = 4;
  info.verifyDescriptor.text1 = "v1";

  auto r = Request(0x16);
  ASSERT_EQ(0, r->encode(reinterpret_cast<char*>(&info), sizeof(info)));
  EXPECT_EQ(5, r->GetPduSessionId());
  EXPECT_EQ(RIL_SLICE_SERVICE_TYPE_URLLC, r->sst);
  EXPECT_EQ(0x123, r->sliceDifferentiator);
  EXPECT_EQ(2, r->sliceStatus);
  EXPECT_TRUE(r->GetMatchedAllFlag());
  EXPECT_EQ(9, r->setupOption);
  EXPECT_EQ(1u, r->trafficDescriptor.dnn.size());
  // A flag with an empty list is not an error. Flag and empty list are both kept, and the mismatch
  // is reported in two log lines, one for the caller's data and one for the request's own.
  EXPECT_EQ(1, r->trafficDescriptor.hasIp3Tuple);
  EXPECT_TRUE(r->trafficDescriptor.ip3Tuples.empty());
  EXPECT_EQ(0, r->trafficDescriptor.hasSpi);
  EXPECT_TRUE(r->trafficDescriptor.spis.empty());
  EXPECT_EQ(4, r->trafficDescriptor.tdTag);
  EXPECT_EQ("v1", r->verifyDescriptor.text1);
  EXPECT_TRUE(Logged("ip3tuple from RIL is empty, unexpected"));
  EXPECT_TRUE(Logged("ip3tuple is empty, unexpected"));
  // The line prints numbers in decimal, so the slice differentiator 0x123 appears as 291.
  EXPECT_TRUE(Logged("builder_opt info : 2 291 7 1"));
  EXPECT_TRUE(Logged("SetupDataCallRequestData::encode m_nReq=27 mHalVer=0x16"));
  for (auto& t : LogTexts()) EXPECT_EQ(std::string::npos, t.find("secret")) << t;

  // A clone keeps the profile and the strings, nothing else.
  std::unique_ptr<RequestData> base(r->Clone());
  auto* copy = static_cast<SetupDataCallRequestData*>(base.get());
  // The source goes first, so the texts read below must be the clone's own.
  r.reset();
  EXPECT_EQ(0x16, copy->GetHalVer());
  EXPECT_EQ(kReq, copy->GetReqId());
  EXPECT_EQ(kToken, copy->GetToken());
  EXPECT_STREQ("nr.example", copy->GetApn());
  EXPECT_STREQ("secret", copy->GetPassword());
  ASSERT_EQ(4, copy->GetStringCount());
  // The technology is worked out from the copied strings, where 20 means a first text of "22". The
  // session id of 5, the addresses and the traffic descriptor are not carried, so code handed a
  // clone must not rely on them.
  EXPECT_EQ(20, copy->GetRadioTech());
  EXPECT_EQ(nullptr, copy->GetAddresses());
  EXPECT_EQ(0, copy->GetPduSessionId());
  EXPECT_TRUE(copy->trafficDescriptor.dnn.empty());
}

TEST(SetupDataCall, Hal20TakesItsOwnProfileAndFlag) {
  RIL_SetupDataCallInfo_V2_0 info;
  static_cast<RIL_SetupDataCallInfo_V1_5&>(info) = RIL_SetupDataCallInfo_V1_5{};
  // The HAL 2.0 structure has two profile slots, the inherited one and its own. Different APNs
  // show which of them was read.
  info.dataProfileInfo = Profile("the-1.5-slot");
  static_cast<RIL_DataProfileInfo_V1_5&>(info.dataProfile) = Profile("hal2.example");
  // The two flags are set apart on purpose: GetAlwaysOnPdu must answer from the request's
  // alwaysOnPdu and not from the alwaysOn of the profile.
  info.dataProfile.alwaysOn = false;
  info.alwaysOnPdu = true;
  info.pduSessionId = 3;

  auto r = Request(0x21);
  ASSERT_EQ(0, r->encode(reinterpret_cast<char*>(&info), sizeof(info)));
  EXPECT_STREQ("hal2.example", r->GetApn());
  EXPECT_TRUE(r->GetAlwaysOnPdu());
  EXPECT_FALSE(r->dataProfile.alwaysOn);
  EXPECT_EQ(3, r->GetPduSessionId());
  EXPECT_EQ(-1, Request(0x21)->encode(static_cast<RIL_SetupDataCallInfo_V2_0*>(nullptr)));
}

}  // namespace
