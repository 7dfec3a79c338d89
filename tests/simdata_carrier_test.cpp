// Carrier restrictions, slot mapping and the IMSI encryption key.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "simdata.h"
#include "simdata_fixtures.h"
#include "test_util.h"

namespace {

using simdata_test::Encode;
using simdata_test::HeapPayload;
using simdata_test::RequestWord;
using simdata_test::Text;

namespace V2_1 = android::hardware::radio::impl::sim::V2_1;
namespace V2_2 = android::hardware::radio::impl::sim::V2_2;

class SimCarrierTest : public test_util::VerboseLogTest {};

// Joins the fields with slashes so that one comparison covers a whole record; empty codes give
// "//2/GID1". The char arrays are read up to their terminating 0, so a text cut to its limit must
// still be terminated.
std::string Carrier(const CarrierInfo& c) {
  return std::string(c.mcc) + "/" + c.mnc + "/" + std::to_string(c.matchType) + "/" + c.matchData;
}

// A null list gives an empty result whatever the count, so a comparison fails cleanly instead of
// reading through the pointer.
std::vector<std::string> Carriers(const CarrierInfo* list, int count) {
  std::vector<std::string> out;
  for (int i = 0; list != nullptr && i < count; i++) out.push_back(Carrier(list[i]));
  return out;
}

// The second carrier exceeds each limit: 4 characters against 3 for both codes, and 40 against 32
// for the match data.
RIL_Carrier kAllowed[] = {
    {"310", "260", 0, nullptr},
    {"3101", "4100", 1, "0123456789012345678901234567890123456789"},  // 40 characters
};
RIL_Carrier kExcluded[] = {{nullptr, nullptr, 2, "GID1"}};

// The counts 2 and 1 are the lengths of kAllowed and kExcluded and have to change with them,
// because encode reads as many records as the counts say.
RIL_CarrierRestrictions_V1_4 Restrictions() { return {2, 1, kAllowed, kExcluded, true, 1}; }

// Fills some of the optional fields and leaves others, such as gid1, unset, so a copy can be
// checked for both present and absent values.
V2_2::RIL_CarrierInfo Info(const std::string& mcc, const std::string& mnc) {
  V2_2::RIL_CarrierInfo info;
  info.mcc = mcc;
  info.mnc = mnc;
  info.spn = "Carrier";
  info.ehplmn = std::vector<V2_2::RIL_Plmn>{{"310", "410"}, {"311", "480"}};
  info.impi = "user@ims.example.org";
  return info;
}

// ---- Carrier restrictions

TEST_F(SimCarrierTest, OneFourCarriersAreCopiedAndCut) {
  CarrierRestrictionsData data(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
  RIL_CarrierRestrictions_V1_4 in = Restrictions();
  ASSERT_EQ(0, Encode(data, in));
  // Texts cut to 3, 3 and 32 characters; null texts are empty.
  EXPECT_EQ((std::vector<std::string>{"310/260/0/", "310/410/1/01234567890123456789012345678901"}),
            Carriers(data.m_pAllowedCarriers, data.m_nAllowedCount));
  EXPECT_EQ(std::vector<std::string>{"//2/GID1"},
            Carriers(data.m_pExcludedCarriers, data.m_nExcludedCount));
  EXPECT_TRUE(data.m_bAllowedCarriersPrioritized);
  EXPECT_EQ(1, data.m_nMultiSimPolicy);
  // The 1.4 form carries no status, so the field keeps its initial 0.
  EXPECT_EQ(0, data.m_nCarrierRestrictionStatus);
  EXPECT_TRUE(test_util::Logged("m_bAllowedCarriersPrioritized : 1"));

  CarrierInfo info;
  // A null target and a null source are each refused with -1.
  EXPECT_EQ(-1, data.copyCarrierInfo(nullptr, &kAllowed[0]));
  EXPECT_EQ(-1, data.copyCarrierInfo(&info, nullptr));
}

// The flag is a byte of the caller's: any byte other than 0 is true.
// A carrier whose texts are those of the record it fills, whole or from a
// character inside, keeps them.
TEST_F(SimCarrierTest, CarrierFromItsOwnTextsKeepsThem) {
  struct Case {
    int skip;
    const char* want;
  };
  // The skip moves the start of each text: with 1, "310" becomes "10", "260" becomes "60" and
  // "GID1FF" becomes "ID1FF". The match type is passed as 1 each time.
  const Case cases[] = {{0, "310/260/1/GID1FF"}, {1, "10/60/1/ID1FF"}, {2, "0/0/1/D1FF"}};
  CarrierRestrictionsData data(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skip);
    CarrierInfo info;
    RIL_Carrier first = {"310", "260", 1, "GID1FF"};
    ASSERT_EQ(0, data.copyCarrierInfo(&info, &first));
    // The source pointers lead into the record being filled. A copy that cleared the record first
    // would find empty texts, and with a skip of 1 or 2 source and target overlap, so the bytes
    // must be moved or copied aside.
    RIL_Carrier again = {info.mcc + c.skip, info.mnc + c.skip, 1, info.matchData + c.skip};
    ASSERT_EQ(0, data.copyCarrierInfo(&info, &again));
    EXPECT_EQ(c.want, Carrier(info));
  }
}

TEST_F(SimCarrierTest, OneFourFlagIsReadAsAByte) {
  RIL_CarrierRestrictions_V1_4 in = Restrictions();
  const unsigned char flag = 0x5A;
  // An assignment would turn 0x5A into true, stored as 1. Copying the raw byte is what puts
  // another value there, as a caller written in C could; loading such a byte as a bool is
  // undefined in C++.
  memcpy(&in.allowedCarriersPrioritized, &flag, 1);
  CarrierRestrictionsData data(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, Encode(data, in));
  EXPECT_TRUE(data.m_bAllowedCarriersPrioritized);
}

// A count says nothing without its array: no array is count 0.
TEST_F(SimCarrierTest, OneFourCountWithoutArrayIsZero) {
  struct Case {
    int allowed;
    RIL_Carrier* allowedList;
    int excluded;
    RIL_Carrier* excludedList;
    int wantAllowed, wantExcluded;
  };
  const Case cases[] = {
      {2, nullptr, 1, kExcluded, 0, 1},
      {2, kAllowed, 1, nullptr, 2, 0},
      {-4, kAllowed, 0, kExcluded, 0, 0},
      {0, nullptr, 0, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    CarrierRestrictionsData data(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
    // The structure lists both counts before both arrays, while a table row keeps each count next
    // to its array.
    RIL_CarrierRestrictions_V1_4 in = {c.allowed,      c.excluded, c.allowedList,
                                       c.excludedList, false,      0};
    EXPECT_EQ(0, Encode(data, in));
    EXPECT_EQ(c.wantAllowed, data.m_nAllowedCount);
    // Count and pointer have to agree: the pointer is null exactly when the count is 0, so no
    // empty array is kept.
    EXPECT_EQ(c.wantAllowed == 0, data.m_pAllowedCarriers == nullptr);
    EXPECT_EQ(c.wantExcluded, data.m_nExcludedCount);
    EXPECT_EQ(c.wantExcluded == 0, data.m_pExcludedCarriers == nullptr);
  }
}

// An array that cannot be had is a failure that changes nothing. Only a
// 32-bit size_t lets a count's array size overflow.
TEST_F(SimCarrierTest, OneFourArrayThatCannotBeHadChangesNothing) {
  // If the largest int count still fits, no overflow can be produced, which is the case with a
  // 64-bit size_t; the test is then skipped.
  if (SIZE_MAX / sizeof(CarrierInfo) >= static_cast<size_t>(INT32_MAX)) {
    GTEST_SKIP() << "no int count overflows an array size here";
  }
  CarrierRestrictionsData data(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
  RIL_CarrierRestrictions_V1_4 good = Restrictions();
  ASSERT_EQ(0, Encode(data, good));
  // The smallest count whose array size no longer fits. With a record of 48 bytes, for example, a
  // 32-bit limit gives 89478485 + 1, and 89478486 * 48 would wrap round to 32. The skip above
  // keeps the quotient below INT32_MAX, so adding 1 does not overflow the int.
  const int tooMany = static_cast<int>(SIZE_MAX / sizeof(CarrierInfo)) + 1;
  // In the second round the allowed array can be had and the excluded one cannot. Storing the
  // first before the second is known to succeed would leave the object half changed.
  for (int side = 0; side < 2; side++) {
    RIL_CarrierRestrictions_V1_4 in = {
        side == 0 ? tooMany : 1, side == 1 ? tooMany : 1, kAllowed, kExcluded, false, 5};
    // The flag and the policy in this input (false and 5) also differ from the held ones, so the
    // checks below cover the plain fields as well as the arrays.
    EXPECT_EQ(-1, Encode(data, in));
    EXPECT_EQ(2, data.m_nAllowedCount);
    EXPECT_EQ(1, data.m_nExcludedCount);
    ASSERT_NE(nullptr, data.m_pAllowedCarriers);
    EXPECT_EQ("310/260/0/", Carrier(data.m_pAllowedCarriers[0]));
    EXPECT_TRUE(data.m_bAllowedCarriersPrioritized);
    EXPECT_EQ(1, data.m_nMultiSimPolicy);
  }
  EXPECT_TRUE(test_util::Logged("CarrierRestrictionsData:RIL_carrier Memory allocation failed"));
}

// The form is chosen by the size together with the version. The 2.2 size
// below HAL 2.2 is refused: its vectors are no carrier arrays.
TEST_F(SimCarrierTest, FormFollowsSizeAndVersion) {
  // The expected form of a row; the checks after encode derive each field's value from it.
  enum Form { kRefused, kOneFour, kTwoOne, kTwoTwo };
  struct Case {
    int halVer;
    unsigned int datalen;
    Form form;
  };
  const unsigned int s14 = sizeof(RIL_CarrierRestrictions_V1_4);
  const unsigned int s21 = sizeof(V2_1::RIL_CarrierRestrictions);
  const unsigned int s22 = sizeof(V2_2::RIL_CarrierRestrictions);
  // The 2.1 size at HAL 1.6 is read as the 1.4 form, so its carriers are taken and its status is
  // not. Sizes between or beyond the known forms are refused even at HAL 2.2.
  const Case cases[] = {
      {0x14, s14, kOneFour},     {0x22, s14, kOneFour},     {0x21, s21, kTwoOne},
      {0x22, s21, kTwoOne},      {0x16, s21, kOneFour},     {0x22, s22, kTwoTwo},
      {0x21, s22, kRefused},     {0x16, s22, kRefused},     {0x22, s22 - 4, kRefused},
      {0x22, s14 - 1, kRefused}, {0x22, s22 + 4, kRefused},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    // The 2.2 size holds a real 2.2 object (whose first word would read as
    // a count of 1), any other size the bytes of a 2.1 structure.
    struct alignas(V2_2::RIL_CarrierRestrictions) Buffer {
      // The 8 spare bytes keep the longest datalen of the table, s22 + 4, inside the buffer.
      unsigned char bytes[sizeof(V2_2::RIL_CarrierRestrictions) + 8];
    };
    auto* buffer = new Buffer();
    V2_2::RIL_CarrierRestrictions* r22 = nullptr;
    if (c.datalen == s22) {
      // Built in place because encode treats this memory as a live object and copies its vectors;
      // plain bytes would not be valid vectors.
      r22 = new (buffer->bytes) V2_2::RIL_CarrierRestrictions();
      r22->firstWord = 1;
      r22->secondWord = 0;
      r22->allowedCarrierInfoList = {Info("001", "01")};
      r22->lastWord = 9;
    } else {
      V2_1::RIL_CarrierRestrictions r21;
      // Assigns the 1.4 part through the base class, leaving the status that the 2.1 structure
      // adds to be set on its own.
      static_cast<RIL_CarrierRestrictions_V1_4&>(r21) = Restrictions();
      r21.carrierRestrictionStatus = 3;
      memcpy(buffer->bytes, &r21, sizeof(r21));
    }

    CarrierRestrictionsData data(RequestWord(c.halVer), nullptr, REQ_TYPE_NONE);
    int rc = data.encode(reinterpret_cast<char*>(buffer->bytes), c.datalen);
    // Deleting the buffer releases its storage but does not run the destructor of an object built
    // inside it, so the vectors are destroyed by hand first. Both happen before the checks, which
    // therefore read what the data object copied.
    if (r22 != nullptr) r22->~RIL_CarrierRestrictions();
    delete buffer;

    const std::string label = std::to_string(c.halVer) + "/" + std::to_string(c.datalen);
    EXPECT_EQ(c.form == kRefused ? -1 : 0, rc) << label;
    // Both array forms bring the two carriers of kAllowed. The 2.2 form fills the vectors and
    // leaves the count at 0.
    EXPECT_EQ(c.form == kOneFour || c.form == kTwoOne ? 2 : 0, data.m_nAllowedCount) << label;
    EXPECT_EQ(c.form == kTwoOne ? 3 : 0, data.m_nCarrierRestrictionStatus) << label;
    EXPECT_EQ(c.form == kTwoTwo ? 1u : 0u, data.m_allowedCarrierInfo.size()) << label;
    EXPECT_EQ(c.form == kTwoTwo ? 9 : 0, data.m_nLastWord) << label;
    if (c.form == kRefused) {
      EXPECT_TRUE(test_util::Logged("CarrierRestrictionsData:Length is wrong!! (" +
                                    std::to_string(c.datalen) + ")"))
          << label;
    }
    if (c.form == kTwoOne) {
      EXPECT_TRUE(test_util::Logged("m_nCarrierRestrictionStatus : 3"));
    }
  }
  CarrierRestrictionsData data(RequestWord(HAL_VERSION_2_2), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, data.encode(nullptr, s22));
  // A bare nullptr would not tell the overloads apart, so the cast picks the one that is meant.
  EXPECT_EQ(-1, data.encode(static_cast<RIL_CarrierRestrictions_V1_4*>(nullptr)));
  EXPECT_EQ(-1, data.encode(static_cast<V2_1::RIL_CarrierRestrictions*>(nullptr)));
  EXPECT_EQ(-1, data.encode(static_cast<V2_2::RIL_CarrierRestrictions*>(nullptr)));
}

TEST_F(SimCarrierTest, TwoTwoCopiesTheListsAndLeavesTheArrays) {
  CarrierRestrictionsData data(RequestWord(HAL_VERSION_2_2), nullptr, REQ_TYPE_NONE);
  RIL_CarrierRestrictions_V1_4 in = Restrictions();
  // Loads the 1.4 fields first, so that the checks at the end can tell whether the 2.2 form leaves
  // them as they were.
  ASSERT_EQ(0, data.encode(&in));

  V2_2::RIL_CarrierRestrictions r;
  r.firstWord = 4;
  r.secondWord = 1;
  r.allowedCarrierInfoList = {Info("310", "260"), Info("311", "480")};
  r.excludedCarrierInfoList = {Info("001", "01")};
  r.lastWord = 2;
  ASSERT_EQ(0, data.encode(&r));
  r.allowedCarrierInfoList.clear();
  // Empties a list nested inside a carrier of the source. The copy must still hold both of its
  // entries, so the inner lists have to be copied too.
  r.excludedCarrierInfoList[0].ehplmn->clear();

  ASSERT_EQ(2u, data.m_allowedCarrierInfo.size());
  EXPECT_EQ("311", data.m_allowedCarrierInfo[1].mcc);
  EXPECT_EQ("Carrier", data.m_allowedCarrierInfo[1].spn.value_or(""));
  EXPECT_FALSE(data.m_allowedCarrierInfo[1].gid1.has_value());
  ASSERT_EQ(1u, data.m_excludedCarrierInfo.size());
  ASSERT_TRUE(data.m_excludedCarrierInfo[0].ehplmn.has_value());
  EXPECT_EQ(2u, data.m_excludedCarrierInfo[0].ehplmn->size());
  EXPECT_EQ("480", (*data.m_excludedCarrierInfo[0].ehplmn)[1].mnc);
  EXPECT_EQ(4, data.m_nFirstWord);
  EXPECT_EQ(1, data.m_nSecondWord);
  EXPECT_EQ(2, data.m_nLastWord);
  EXPECT_EQ(2, data.m_nAllowedCount);  // the 1.4 fields stay
  EXPECT_TRUE(data.m_bAllowedCarriersPrioritized);
}

TEST_F(SimCarrierTest, CopiesAreDeep) {
  // The request id 0x88 lets the clone be checked for its header as well as its payload.
  CarrierRestrictionsData data(MakeRequestWord(0x22, 0x88), nullptr, REQ_TYPE_NONE);
  V2_1::RIL_CarrierRestrictions in;
  static_cast<RIL_CarrierRestrictions_V1_4&>(in) = Restrictions();
  in.carrierRestrictionStatus = 2;
  ASSERT_EQ(0, data.encode(&in));
  V2_2::RIL_CarrierRestrictions r;
  r.firstWord = 7;
  r.secondWord = 0;
  r.allowedCarrierInfoList = {Info("310", "260")};
  r.lastWord = 8;
  // After the 2.1 and 2.2 forms the object holds arrays, a status and vectors at once, so a clone
  // that missed one group would be noticed.
  ASSERT_EQ(0, data.encode(&r));

  std::unique_ptr<RequestData> clone(data.Clone());
  auto* copy = test_util::As<CarrierRestrictionsData>(clone.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(0x88, copy->GetReqId());
  EXPECT_NE(data.m_pAllowedCarriers, copy->m_pAllowedCarriers);
  EXPECT_EQ(Carriers(data.m_pAllowedCarriers, 2), Carriers(copy->m_pAllowedCarriers, 2));
  EXPECT_EQ(Carriers(data.m_pExcludedCarriers, 1), Carriers(copy->m_pExcludedCarriers, 1));
  EXPECT_EQ(2, copy->m_nCarrierRestrictionStatus);
  EXPECT_EQ(1u, copy->m_allowedCarrierInfo.size());
  EXPECT_EQ(8, copy->m_nLastWord);

  CarrierRestrictionsData assigned(RequestWord(HAL_VERSION_1_4), nullptr, REQ_TYPE_NONE);
  // The target starts with one allowed carrier, no excluded ones and HAL 1.4. Assignment has to
  // replace all three, including the count that grows from 0 to 1.
  RIL_CarrierRestrictions_V1_4 other = {1, 0, kExcluded, nullptr, false, 3};
  ASSERT_EQ(0, assigned.encode(&other));
  assigned = *copy;
  clone.reset();  // the assigned object holds storage of its own
  EXPECT_EQ(Carriers(data.m_pAllowedCarriers, 2), Carriers(assigned.m_pAllowedCarriers, 2));
  EXPECT_EQ(1, assigned.m_nExcludedCount);
  EXPECT_EQ(0x22, assigned.GetHalVer());
  EXPECT_EQ("310", assigned.m_allowedCarrierInfo[0].mcc);
}

// ---- Slot mapping

TEST_F(SimCarrierTest, SlotMappingPerVersion) {
  struct Case {
    const char* name;
    int halVer;
    std::vector<int> words;
    int rc;
    // Each version fills one of the two counts and leaves the other at 0. Both are limited to 4:
    // six counted entries with four present are accepted, so the limit applies before the count is
    // compared with the payload.
    int logical, mapped;
    std::vector<int> slots, ports;
  };
  const Case cases[] = {
      {"1.6, two slots", 0x16, {1, 0}, 0, 2, 0, {1, 0, 0, 0}, {0, 0, 0, 0}},
      {"1.6, six slots", 0x16, {1, 2, 3, 4, 5, 6}, 0, 4, 0, {1, 2, 3, 4}, {0, 0, 0, 0}},
      {"2.0, two entries", 0x20, {2, 1, 0, 0, 1}, 0, 0, 2, {1, 0, 0, 0}, {0, 1, 0, 0}},
      {"2.0, six counted", 0x20, {6, 1, 0, 2, 0, 3, 0, 4, 1}, 0, 0, 4, {1, 2, 3, 4}, {0, 0, 0, 1}},
      {"2.0, none", 0x21, {0}, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      // A count the payload does not hold, or a negative one, is refused.
      {"2.0, two counted, one there", 0x20, {2, 1, 0}, -1, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"2.0, half an entry", 0x20, {1, 1}, -1, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"2.0, negative", 0x20, {-1, 1, 0}, -1, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"2.0, empty", 0x20, {}, -1, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SlotPortMapping mapping(RequestWord(c.halVer), nullptr, REQ_TYPE_NONE);
    std::vector<char> bytes(c.words.size() * sizeof(int));
    if (!bytes.empty()) memcpy(bytes.data(), c.words.data(), bytes.size());
    HeapPayload payload(bytes);
    EXPECT_EQ(c.rc, mapping.encode(payload.data(), payload.size())) << c.name;
    EXPECT_EQ(c.logical, mapping.m_nLogicalSlotCount) << c.name;
    EXPECT_EQ(c.mapped, mapping.m_nMappingCount) << c.name;
    // Compares all four places and not just the counted ones, so unused places must read 0.
    EXPECT_EQ(c.slots, std::vector<int>(mapping.m_physicalSlotIds, mapping.m_physicalSlotIds + 4))
        << c.name;
    EXPECT_EQ(c.ports, std::vector<int>(mapping.m_portIds, mapping.m_portIds + 4)) << c.name;
  }
  // Less than one slot id before HAL 2.0.
  SlotPortMapping mapping(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  const int one = 1;
  EXPECT_EQ(-1, Encode(mapping, one, 3));
  EXPECT_EQ(0, mapping.m_nLogicalSlotCount);
}

// ---- IMSI encryption key

TEST_F(SimCarrierTest, ImsiKeyPerVersion) {
  // The 0 inside the key shows that its extent comes from carrierKeyLength and not from a
  // terminator.
  unsigned char key[] = {0x30, 0x82, 0x01, 0x0A, 0x00, 0x02};
  RIL_CarrierInfoForImsiEncryption_V1_6 in;
  in.mcc = Text("3100");
  in.mnc = Text("26");
  in.carrierKey = key;
  in.carrierKeyLength = sizeof(key);
  in.keyIdentifier = Text("key-id=42");
  // Too large for 32 bits, so a copy through a narrower type would change it.
  in.expirationTime = 1700000000123LL;
  in.keyType = 2;
  struct Case {
    int halVer;
    size_t datalen;
    int rc;
    int keyType;
  };
  const Case cases[] = {
      {0x15, sizeof(RIL_CarrierInfoForImsiEncryption), 0, 0},
      {0x15, sizeof(in), 0, 0},  // whatever follows the expiration time
      {0x16, sizeof(in), 0, 2},
      {0x20, sizeof(in), 0, 2},
      {0x16, sizeof(RIL_CarrierInfoForImsiEncryption), -1, 0},  // no key type there
      {0x15, sizeof(RIL_CarrierInfoForImsiEncryption) - 1, -1, 0},
  };
  for (const Case& c : cases) {
    CarrierInfoForImsiEncryptionData data(RequestWord(c.halVer), nullptr, REQ_TYPE_NONE);
    // The datalen can end before the key type. At HAL 1.5 that is a whole payload; at 1.6 the same
    // size is refused.
    EXPECT_EQ(c.rc, Encode(data, in, c.datalen)) << c.halVer << "/" << c.datalen;
    EXPECT_EQ(c.keyType, data.m_nKeyType);
    if (c.rc != 0) {
      EXPECT_EQ(nullptr, data.m_pKey);
      EXPECT_EQ(0, data.m_nKeyLength);
      EXPECT_STREQ("", data.m_szMcc);
      continue;
    }
    // The input code "3100" is cut to three characters, while the two-character network code below
    // is kept as it is.
    EXPECT_STREQ("310", data.m_szMcc);
    EXPECT_STREQ("26", data.m_szMnc);
    ASSERT_NE(nullptr, data.m_pKey);
    EXPECT_EQ(6, data.m_nKeyLength);
    EXPECT_EQ(0, memcmp(key, data.m_pKey, sizeof(key)));
    EXPECT_EQ(0, data.m_pKey[6]);  // the trailing 0
    EXPECT_STREQ("key-id=42", data.m_pKeyId);
    EXPECT_EQ(9, data.m_nKeyIdLength);
    EXPECT_EQ(1700000000123LL, data.m_nExpirationTime);
  }
}

TEST_F(SimCarrierTest, ImsiKeyCodesFromItsOwnFieldsKeepTheirValue) {
  // With 0 the source is the field itself; with 1 it begins inside the field, so source and target
  // overlap and "310" becomes "10".
  for (int skip : {0, 1}) {
    SCOPED_TRACE(skip);
    RIL_CarrierInfoForImsiEncryption_V1_6 in = {};
    in.mcc = Text("310");
    in.mnc = Text("260");
    CarrierInfoForImsiEncryptionData data(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, Encode(data, in));
    // The second encode reads its codes out of the object it writes to, so clearing those fields
    // before they are read would lose the text.
    in.mcc = data.m_szMcc + skip;
    in.mnc = data.m_szMnc + skip;
    ASSERT_EQ(0, Encode(data, in));
    EXPECT_STREQ(skip == 0 ? "310" : "10", data.m_szMcc);
    EXPECT_STREQ(skip == 0 ? "260" : "60", data.m_szMnc);
  }
}

TEST_F(SimCarrierTest, ImsiKeyWithoutBytesKeepsTheHeldKey) {
  unsigned char key[] = {1, 2, 3};
  RIL_CarrierInfoForImsiEncryption_V1_6 in = {};
  in.carrierKey = key;
  in.carrierKeyLength = 3;
  CarrierInfoForImsiEncryptionData data(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, Encode(data, in));
  RIL_CarrierInfoForImsiEncryption_V1_6 noKey = {};
  // A length without a pointer is not an error. Encode returns 0, ignores the 5 and keeps the
  // earlier key together with its length of 3.
  noKey.carrierKeyLength = 5;  // without a pointer
  ASSERT_EQ(0, Encode(data, noKey));
  EXPECT_EQ(3, data.m_nKeyLength);
  ASSERT_NE(nullptr, data.m_pKey);
  EXPECT_EQ(3, data.m_pKey[2]);
  EXPECT_EQ(nullptr, data.m_pKeyId);

  CarrierInfoForImsiEncryptionData fresh(RequestWord(HAL_VERSION_1_6), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, Encode(fresh, noKey));
  // With no earlier key to keep, the length stays 0 and does not take the 5 from the input.
  EXPECT_EQ(nullptr, fresh.m_pKey);
  EXPECT_EQ(0, fresh.m_nKeyLength);

  std::unique_ptr<RequestData> clone(data.Clone());
  auto* copy = test_util::As<CarrierInfoForImsiEncryptionData>(clone.get());
  ASSERT_NE(nullptr, copy);
  EXPECT_NE(data.m_pKey, copy->m_pKey);
  EXPECT_EQ(3, copy->m_nKeyLength);
  EXPECT_EQ(0, memcmp(key, copy->m_pKey, 3));
  // The target has no key yet, so the assignment has to allocate one; the address check shows that
  // it does not share the clone's.
  fresh = *copy;
  EXPECT_EQ(3, fresh.m_nKeyLength);
  EXPECT_NE(copy->m_pKey, fresh.m_pKey);
}

}  // namespace
