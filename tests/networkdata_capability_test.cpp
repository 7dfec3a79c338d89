// UICC subscription selection and radio capability payloads: their lengths,
// their log lines, and copies that hold every field.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "networkdata.h"
#include "networkdata_fixtures.h"
#include "test_util.h"

namespace {

using namespace networkdata_fixtures;

// The tests that read back log lines run on the verbose log fixture. The plain TEST cases below
// look only at stored values.
class PayloadLog : public test_util::VerboseLogTest {};

// ---- UICC subscription

std::string Render(const UiccSubscription& u) {
  std::ostringstream out;
  out << u.slot << "/" << u.appIndex << "/" << u.subscriptionType << "/" << u.activationStatus;
  return out.str();
}

TEST_F(PayloadLog, UiccSubscriptionTakesExactlyItsStructure) {
  // Read in field order, these values give the expected text 1/2/0/1.
  RIL_SelectUiccSub in = {1, 2, 0, 1};
  struct Case {
    // When set, a null pointer is passed together with the full length, so the refusal can only
    // come from the pointer.
    bool null;
    size_t len;
    int rc;
  } cases[] = {
      {false, sizeof(in), 0}, {false, sizeof(in) + 4, -1}, {false, sizeof(in) - 1, -1},
      {false, 0, -1},         {true, sizeof(in), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.len);
    // A line logged by an earlier row would otherwise satisfy the Logged() check of this one.
    host_platform::ClearLogLines();
    std::vector<char> payload = Prefix(in, sizeof(in));
    // The block gets the length that encode() is told: sizeof(in) + 4 appends four zero bytes, and
    // a shorter length drops the tail.
    payload.resize(c.len);
    UiccSubscription u(Word(0x16), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(c.rc, u.encode(c.null ? nullptr : Bytes(payload), static_cast<unsigned int>(c.len)));
    if (c.rc == 0) {
      EXPECT_EQ("1/2/0/1", Render(u));
      EXPECT_TRUE(
          test_util::Logged("UiccSubscription::encode() Slot(1), AppIndex(2), SubscriptionType(0), "
                            "ActivationStatus(1)"));
    } else {
      // A refused payload leaves the -1 that a new object holds in each member.
      EXPECT_EQ("-1/-1/-1/-1", Render(u));
      EXPECT_TRUE(test_util::Logged("encode : Parameter is invalid."));
    }
  }
}

TEST(UiccSubscription, AssignmentCopiesTheMembersAndCloneTheHeaderToo) {
  RIL_SelectUiccSub in = {1, 3, 1, 0};
  int token = 0;
  UiccSubscription a(Word(0x16), &token, REQ_TYPE_NONE);
  ASSERT_EQ(0, a.encode(Bytes(&in), sizeof(in)));

  // HAL version, request number and token all differ from those of a, so an assignment that also
  // took the header would show.
  UiccSubscription b(MakeRequestWord(0x14, 7), nullptr, REQ_TYPE_NONE);
  b = a;
  EXPECT_EQ("1/3/1/0", Render(b));
  EXPECT_EQ(0x14, b.mHalVer);  // the header is its own
  EXPECT_EQ(7, b.m_nReq);
  EXPECT_EQ(nullptr, b.m_pToken);
  // Going through a reference keeps compilers from warning about a plain b = b.
  UiccSubscription& self = b;
  b = self;
  EXPECT_EQ("1/3/1/0", Render(b));

  std::unique_ptr<RequestData> clone(a.Clone());
  // The type is asserted first because the static_cast below is undefined on an object of another
  // class.
  ASSERT_TRUE(test_util::IsA<UiccSubscription>(*clone));
  const auto& c = static_cast<const UiccSubscription&>(*clone);
  EXPECT_EQ("1/3/1/0", Render(c));
  EXPECT_EQ(0x16, c.mHalVer);
  EXPECT_EQ(kReq, c.m_nReq);
  EXPECT_EQ(&token, c.m_pToken);
}

// ---- Radio capability

std::string Render(const NetRCData& r) {
  std::ostringstream out;
  // The header is part of the text, so comparing two renderings also compares HAL version, request
  // number and token. strnlen bounds the read if the UUID has no terminator.
  out << "hal=" << r.mHalVer << " req=" << r.m_nReq << " token=" << r.m_pToken << " " << r.version
      << "/" << r.session << "/" << r.phase << "/" << r.rat << " uuid="
      << std::string(r.logicalModemUuid, strnlen(r.logicalModemUuid, sizeof(r.logicalModemUuid)))
      << " status=" << r.status;
  return out.str();
}

RIL_RadioCapability Capability(const char* uuid) {
  RIL_RadioCapability c = Zeroed<RIL_RadioCapability>();
  c.version = 1;
  c.session = 7;
  c.phase = 2;
  // The log prints this in decimal: 0x1BFFFE is 1835006.
  c.rat = 0x1BFFFE;
  cell_fixtures::SetText(c.logicalModemUuid, uuid);
  c.status = 1;
  return c;
}

TEST_F(PayloadLog, RadioCapabilityIsReadWholeOrNotAtAll) {
  RIL_RadioCapability in = Capability("modem0");
  NetRCData held(Word(0x16), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, held.encode(Bytes(&in), sizeof(in)));
  EXPECT_EQ(1, held.version);
  EXPECT_EQ(7, held.session);
  EXPECT_EQ(2, held.phase);
  EXPECT_EQ(0x1BFFFE, held.rat);
  EXPECT_STREQ("modem0", held.logicalModemUuid);
  EXPECT_EQ(1, held.status);
  EXPECT_TRUE(test_util::Logged("NetRCData::encode() RAT(1835006)"));

  // The helper tries null, zero bytes and every length from 1 to sizeof(in) - 1.
  ExpectShortPayloadsRefused<NetRCData>(0x16, Prefix(in, sizeof(in)),
                                        [](const NetRCData& r) { return Render(r); });
}

TEST(NetRCData, UuidEndsInsideItsArray) {
  RIL_RadioCapability in = Capability("");
  // With every byte set to 'u', encode() has to give up the last one for the terminator, leaving
  // RIL_MAX_UUID_LENGTH - 1 characters.
  memset(in.logicalModemUuid, 'u', sizeof(in.logicalModemUuid));  // no terminator
  NetRCData r(Word(0x16), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, r.encode(Bytes(&in), sizeof(in)));
  EXPECT_EQ(std::string(RIL_MAX_UUID_LENGTH - 1, 'u'), std::string(r.logicalModemUuid));
  EXPECT_EQ(1, r.status);
}

TEST(NetRCData, CloneAndCopyHoldEveryField) {
  RIL_RadioCapability in = Capability("modem1");
  int token = 0;
  NetRCData r(Word(0x21), &token, REQ_TYPE_NONE);
  ASSERT_EQ(0, r.encode(Bytes(&in), sizeof(in)));
  std::unique_ptr<RequestData> clone(r.Clone());
  ASSERT_TRUE(test_util::IsA<NetRCData>(*clone));
  EXPECT_EQ(Render(r), Render(static_cast<const NetRCData&>(*clone)));
  // The copy constructor is expected to take the header along, as Clone() does.
  NetRCData copy(r);
  EXPECT_EQ(Render(r), Render(copy));
}

}  // namespace
