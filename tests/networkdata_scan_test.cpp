// Scan payloads: network scan requests of both forms, system selection
// channels and the emergency network scan trigger. Payloads are handed over
// in exact-size heap blocks, and the host build runs under AddressSanitizer
// with leak checking: a read past the payload, a list shared with the
// caller or left behind fails the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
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

using EmergencyTrigger = EmergencyNetworkScanTriggerData::RIL_EmergencyNetworkScanTrigger;

// Everything the daemon reads of a scan request, the header included.
std::string Render(const NetworkScanReqData& r) {
  std::ostringstream out;
  out << "hal=" << r.mHalVer << " req=" << r.m_nReq << " token=" << r.m_pToken
      << " noExtra=" << static_cast<int>(r.noExtraParams) << " type=" << r.type
      << " interval=" << r.interval << " specifiers=" << r.specifiers_length << "{";
  // Prints all the slots and not just the counted ones, so an entry left over past
  // specifiers_length shows up in a comparison.
  for (const auto& s : r.specifiers) out << SpecifierText(s) << ";";
  out << "} maxSearchTime=" << r.maxSearchTime
      << " incremental=" << static_cast<int>(r.incrementalResults)
      << " periodicity=" << r.incrementalResultsPeriodicity << " mccMncs=" << r.mccMncs_length;
  // The count is printed ahead of the list, so a null list with a stale count differs from one
  // with 0. Inside the list, a missing entry prints as null and an empty string as a pair of
  // quotes.
  if (r.mccMncs == nullptr) {
    out << " null";
  } else {
    for (int i = 0; i < r.mccMncs_length; ++i) {
      out << " " << (r.mccMncs[i] != nullptr ? "\"" + std::string(r.mccMncs[i]) + "\"" : "null");
    }
  }
  return out.str();
}

// A null list gives an empty result whatever its count says, so tests check mccMncs_length
// separately. A null entry becomes "(null)", which keeps it apart from the empty string that
// encode() is expected to store.
std::vector<std::string> Numerics(const NetworkScanReqData& r) {
  std::vector<std::string> out;
  if (r.mccMncs == nullptr) return out;
  for (int i = 0; i < r.mccMncs_length; ++i) out.push_back(r.mccMncs[i] ? r.mccMncs[i] : "(null)");
  return out;
}

// Writable arrays, because the request structure takes char** and not pointers to const. The two
// numerics have five and six digits, so both lengths are covered.
char kPlmnA[] = "45005";
char kPlmnB[] = "310410";
char* kPlmns[] = {kPlmnA, kPlmnB};

// The bytes ahead of maxSearchTime: type, interval and the specifiers. This is the least that the
// older form needs, and everything from here on counts as extras.
const size_t kBasicScan = offsetof(RIL_NetworkScanRequest, maxSearchTime);

// The specifiers of ScanRequest as stored: EUTRAN and NGRAN, bands with them.
const char* const kStoredSpecifier0 = "ran=3 bands=2[100,101,] channels=3[1000,1001,1002,]";
// Follows from Specifier(4, 3, 1, 50): three bands from 100 + 50 and one channel from 1000 + 50.
const char* const kStoredSpecifier1 = "ran=4 bands=3[150,151,152,] channels=1[1050,]";

// The older form has two accepted readings. From kBasicScan bytes up to one short of the
// structure, only the basic request is stored; from the full size on, the extras are read as well.
// The HAL rows 0x14, 0x16 and 0x21 all follow this rule.
TEST(NetworkScan, OlderRequestTakesItsExtrasOnlyFromAWholePayload) {
  struct Case {
    int halVer;
    size_t len;
    bool extras;
  } cases[] = {
      {0x16, kBasicScan, false},
      {0x16, kBasicScan + 4, false},  // a part of the extras is no extras
      {0x16, sizeof(RIL_NetworkScanRequest) - 1, false},
      {0x16, sizeof(RIL_NetworkScanRequest), true},
      {0x14, sizeof(RIL_NetworkScanRequest), true},
      {0x21, kBasicScan, false},
      {0x21, sizeof(RIL_NetworkScanRequest) + 8, true},  // trailing bytes are not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.halVer << std::dec << " len " << c.len);
    RIL_NetworkScanRequest in = ScanRequest<RIL_NetworkScanRequest>(kPlmns, 2);
    std::vector<char> payload = Prefix(in, sizeof(in));
    // Only the last row grows here, by eight bytes of 0x7f. The other rows are cut or stay as they
    // are.
    payload.resize(c.len, '\x7f');
    NetworkScanReqData r(Word(c.halVer), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, r.encode(Bytes(payload), static_cast<unsigned int>(payload.size())));
    EXPECT_EQ(1, r.type);
    EXPECT_EQ(30, r.interval);
    EXPECT_EQ(2, r.specifiers_length);
    EXPECT_EQ(kStoredSpecifier0, SpecifierText(r.specifiers[0]));
    EXPECT_EQ(kStoredSpecifier1, SpecifierText(r.specifiers[1]));
    // The flag is the inverse of the column: 1 says that no extras were stored.
    EXPECT_EQ(c.extras ? 0 : 1, r.noExtraParams);
    // Without extras these fields must be 0, even where the shortened payload already contains
    // some of their bytes.
    EXPECT_EQ(c.extras ? 60 : 0, r.maxSearchTime);
    EXPECT_EQ(c.extras ? 1 : 0, r.incrementalResults);
    EXPECT_EQ(c.extras ? 5 : 0, r.incrementalResultsPeriodicity);
    EXPECT_EQ(c.extras ? std::vector<std::string>({"45005", "310410"}) : std::vector<std::string>(),
              Numerics(r));
  }
}

// The flag is worked out from the values and not from the payload length, which is the full
// structure in every row. The operator list is null throughout, so the result depends on the other
// three fields. Any nonzero value counts, so a search time of -1 also clears the flag.
TEST(NetworkScan, AnyOneExtraClearsNoExtraParams) {
  struct Case {
    int maxSearchTime;
    uint8_t incremental;
    int periodicity;
    int noExtra;
  } cases[] = {{0, 0, 0, 1}, {60, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 5, 0}, {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    RIL_NetworkScanRequest_V1_5 in = ScanRequest<RIL_NetworkScanRequest_V1_5>(nullptr, 0);
    in.maxSearchTime = c.maxSearchTime;
    in.incrementalResults = c.incremental;
    in.incrementalResultsPeriodicity = c.periodicity;
    NetworkScanReqData r(Word(0x15), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, r.encode(Bytes(&in), sizeof(in)));
    EXPECT_EQ(c.noExtra, r.noExtraParams) << c.maxSearchTime << " " << c.periodicity;
  }
}

// HAL 1.5 uses a structure of its own and has no basic reading: the payload must be complete,
// extras included, or it is refused.
TEST(NetworkScan, HalOnePointFiveRequestNeedsTheWholeStructure) {
  RIL_NetworkScanRequest_V1_5 in = ScanRequest<RIL_NetworkScanRequest_V1_5>(kPlmns, 2);
  NetworkScanReqData r(Word(0x15), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, r.encode(Bytes(&in), sizeof(in)));
  EXPECT_EQ(kStoredSpecifier0, SpecifierText(r.specifiers[0]));
  EXPECT_EQ(kStoredSpecifier1, SpecifierText(r.specifiers[1]));
  EXPECT_EQ(std::vector<std::string>({"45005", "310410"}), Numerics(r));
  EXPECT_EQ(0, r.noExtraParams);

  // The older request's basic length is not enough for this form.
  std::vector<char> basic = Prefix(in, kBasicScan);
  // A separate object, so the refusal is not mixed up with the request that r already holds.
  NetworkScanReqData s(Word(0x15), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, s.encode(Bytes(basic), static_cast<unsigned int>(basic.size())));
}

// Every truncation of a payload below what its form needs is refused and
// changes nothing, in a fresh object and in one that holds a request.
TEST(NetworkScan, ShortPayloadsChangeNothing) {
  RIL_NetworkScanRequest older = ScanRequest<RIL_NetworkScanRequest>(kPlmns, 2);
  RIL_NetworkScanRequest_V1_5 newer = ScanRequest<RIL_NetworkScanRequest_V1_5>(kPlmns, 2);
  struct Case {
    int halVer;
    // Untyped because the two request forms are different structures. Only their bytes are used.
    const void* whole;
    // The shortest payload that is accepted: up to the extras for the older form, the whole
    // structure for HAL 1.5.
    size_t needed;
  } cases[] = {
      {0x16, &older, kBasicScan},
      {0x14, &older, kBasicScan},
      {0x15, &newer, sizeof(newer)},
  };
  for (const Case& c : cases) {
    const char* whole = static_cast<const char*>(c.whole);
    // The helper first encodes all the needed bytes and then every shorter length, so c.needed is
    // checked from both sides. For the older form the object that holds a request has no extras,
    // because the payload ends before them.
    ExpectShortPayloadsRefused<NetworkScanReqData>(
        c.halVer, std::vector<char>(whole, whole + c.needed),
        [](const NetworkScanReqData& r) { return Render(r); });
  }
  NetworkScanReqData typed(Word(0x15), nullptr, REQ_TYPE_NONE);
  // The cast selects the entry that takes a structure pointer and no length. It has to refuse null
  // by itself, without the checks made on the byte payload.
  EXPECT_EQ(-1, typed.encode(static_cast<RIL_NetworkScanRequest_V1_5*>(nullptr)));
  // A refused object keeps its starting values: type -1, and noExtraParams 1 because no extras are
  // held.
  EXPECT_EQ(-1, typed.type);
  EXPECT_EQ(1, typed.noExtraParams);
}

// Counts from the caller are held to what was copied, on every path.
TEST(NetworkScan, StoredCountsAreTheEntriesCopied) {
  // The shapes of operator list a row can ask for. The list is chosen apart from mccMncsLength, so
  // that a count can disagree with what the pointer offers.
  enum List { kTwo, kNullList, kNullEntry, kLongEntry, kTwenty, kTwentyOne };
  struct Case {
    const char* label;
    int specifiers;  // specifiers_length given
    // A count outside the range is corrected and not refused: 9 and INT_MAX become 8, and -1
    // becomes 0.
    int bands0, channels0;
    int mccMncsLength;
    List list;
    // Only a present operator list with more than 20 entries is refused. Specifier, band and
    // channel counts never cause -1 in these rows.
    int rc;
    // What must be stored. With a specifier count of 0, the first slot is empty as well, so its
    // band and channel counts are 0 whatever was given. The limits here are 8 bands and 32
    // channels: 9 is kept as 8, and 33 as 32.
    int keptSpecifiers, keptBands0, keptChannels0;
    // The strings expected in the stored list. An empty column also demands a null list pointer
    // and a count of 0.
    std::vector<std::string> numerics;
  } cases[] = {
      {"as given", 2, 2, 3, 2, kTwo, 0, 2, 2, 3, {"45005", "310410"}},
      {"nine specifiers", 9, 2, 3, 2, kTwo, 0, 8, 2, 3, {"45005", "310410"}},
      {"INT_MAX specifiers", INT_MAX, 2, 3, 2, kTwo, 0, 8, 2, 3, {"45005", "310410"}},
      {"negative specifiers", -1, 2, 3, 2, kTwo, 0, 0, 0, 0, {"45005", "310410"}},
      {"bands and channels above", 1, 9, 33, 2, kTwo, 0, 1, 8, 32, {"45005", "310410"}},
      {"bands and channels below", 1, -2, INT_MIN, 2, kTwo, 0, 1, 0, 0, {"45005", "310410"}},
      {"null list", 2, 2, 3, 2, kNullList, 0, 2, 2, 3, {}},
      {"null entry", 2, 2, 3, 2, kNullEntry, 0, 2, 2, 3, {"45005", ""}},
      {"seven characters", 2, 2, 3, 1, kLongEntry, 0, 2, 2, 3, {"450051"}},
      {"negative list length", 2, 2, 3, -3, kTwo, 0, 2, 2, 3, {}},
      {"twenty numerics", 2, 2, 3, 20, kTwenty, 0, 2, 2, 3, std::vector<std::string>(20, "45005")},
      {"twenty-one numerics", 2, 2, 3, 21, kTwentyOne, -1, 0, 0, 0, {}},
      // No list is read, so no count is too long.
      {"twenty-one, null list", 2, 2, 3, 21, kNullList, 0, 2, 2, 3, {}},
      {"INT_MAX, null list", 2, 2, 3, INT_MAX, kNullList, 0, 2, 2, 3, {}},
  };
  // A stored numeric has at most six characters, so "4500512" is kept as "450051".
  char seven[] = "4500512";
  // A null entry keeps its place as an empty string, so the count stays 2 and later entries would
  // not move up.
  char* withNull[] = {kPlmnA, nullptr};
  char* longList[] = {seven};
  // Twenty-one real entries, all the same pointer. The row with twenty uses the first twenty, and
  // the refused row fails for its count and not for missing data.
  std::vector<char*> many(21, kPlmnA);
  for (const Case& c : cases) {
    char** list = kPlmns;
    // The rows with kTwo keep the default. With a length of -3 that list is present but nothing of
    // it may be stored.
    if (c.list == kNullList) list = nullptr;
    if (c.list == kNullEntry) list = withNull;
    if (c.list == kLongEntry) list = longList;
    if (c.list == kTwenty || c.list == kTwentyOne) list = many.data();

    RIL_NetworkScanRequest older = ScanRequest<RIL_NetworkScanRequest>(list, c.mccMncsLength);
    RIL_NetworkScanRequest_V1_5 newer =
        ScanRequest<RIL_NetworkScanRequest_V1_5>(list, c.mccMncsLength);
    // Both forms get the same counts, so one set of expected values serves all three paths.
    older.specifiers_length = newer.specifiers_length = c.specifiers;
    older.specifiers[0].bands_length = newer.specifiers[0].bands_length = c.bands0;
    older.specifiers[0].channels_length = newer.specifiers[0].channels_length = c.channels0;

    // The older form under HAL 1.6, the 1.5 form as a payload under HAL 1.5
    // and through the typed entry.
    for (int path = 0; path < 3; ++path) {
      SCOPED_TRACE(testing::Message() << c.label << " path " << path);
      // The HAL version decides how the payload is read: 0x16 takes the older structure and 0x15
      // the 1.5 one.
      NetworkScanReqData r(Word(path == 0 ? 0x16 : 0x15), nullptr, REQ_TYPE_NONE);
      // Rendered before encode(), so a refusal can be compared with the untouched object, header
      // included.
      const std::string fresh = Render(r);
      int rc;
      if (path == 0) {
        std::vector<char> p = Prefix(older, sizeof(older));
        rc = r.encode(Bytes(p), static_cast<unsigned int>(p.size()));
      } else if (path == 1) {
        std::vector<char> p = Prefix(newer, sizeof(newer));
        rc = r.encode(Bytes(p), static_cast<unsigned int>(p.size()));
      } else {
        // No length is passed here, so the entry relies on the pointer leading to a whole
        // structure.
        rc = r.encode(&newer);
      }
      EXPECT_EQ(c.rc, rc);
      if (c.rc != 0) {
        // The list with twenty-one entries must be found out before anything is written. The
        // specifiers in that row are good, and would show here if they had been stored first.
        EXPECT_EQ(fresh, Render(r));
        continue;
      }
      EXPECT_EQ(c.keptSpecifiers, r.specifiers_length);
      EXPECT_EQ(c.keptBands0, r.specifiers[0].bands_length);
      EXPECT_EQ(c.keptChannels0, r.specifiers[0].channels_length);
      EXPECT_EQ(c.numerics, Numerics(r));
      if (c.numerics.empty()) {
        // An empty result has to be a null pointer and not an allocated list of no entries.
        EXPECT_EQ(nullptr, r.mccMncs);
      }
      // The count must match the entries held, because the loops that print and collect the list
      // rely on it.
      EXPECT_EQ(static_cast<int>(c.numerics.size()), r.mccMncs_length);
      // Slots past the count hold nothing.
      for (int i = std::max(r.specifiers_length, 0); i < RIL_MAX_RADIO_ACCESS_SPECIFIERS; ++i) {
        EXPECT_EQ("ran=0 bands=0[] channels=0[]", SpecifierText(r.specifiers[i])) << i;
      }
    }
  }
}

TEST(NetworkScan, RefusedRequestKeepsTheOneHeld) {
  RIL_NetworkScanRequest_V1_5 good = ScanRequest<RIL_NetworkScanRequest_V1_5>(kPlmns, 2);
  NetworkScanReqData r(Word(0x15), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, r.encode(Bytes(&good), sizeof(good)));
  const std::string held = Render(r);
  // One more than kMaxMccMncs, all real entries, so that only the count is at fault.
  std::vector<char*> many(NetworkScanReqData::kMaxMccMncs + 1, kPlmnA);
  RIL_NetworkScanRequest_V1_5 bad =
      ScanRequest<RIL_NetworkScanRequest_V1_5>(many.data(), static_cast<int>(many.size()));
  // The held request has type 1. A refusal that had already stored some fields would show this 0
  // in the text.
  bad.type = 0;
  EXPECT_EQ(-1, r.encode(Bytes(&bad), sizeof(bad)));
  EXPECT_EQ(held, Render(r));

  // A later request replaces the whole request, extras included.
  RIL_NetworkScanRequest_V1_5 plain = ScanRequest<RIL_NetworkScanRequest_V1_5>(nullptr, 0);
  // With a null list and these three at zero, the request has no extras left, so the flag must go
  // back to 1.
  plain.maxSearchTime = plain.incrementalResults = plain.incrementalResultsPeriodicity = 0;
  plain.specifiers_length = 1;
  // Uses the structure entry on an object that was filled from bytes, so both entries must clear
  // what was held before.
  ASSERT_EQ(0, r.encode(&plain));
  EXPECT_EQ(1, r.noExtraParams);
  // The earlier numerics must be released as well as dropped, or the leak check reports them.
  EXPECT_EQ(nullptr, r.mccMncs);
  // The second specifier came from the first request. It has to be emptied, since the new count is
  // 1.
  EXPECT_EQ("ran=0 bands=0[] channels=0[]", SpecifierText(r.specifiers[1]));
}

// A clone is the whole request; a copy is always a basic scan request (no
// search time, incremental settings or operator numerics).
TEST(NetworkScan, CloneHoldsTheWholeRequestACopyTheBasicOne) {
  int token = 0;
  struct Case {
    int halVer;
    // Selects which of the two structures is sent. It has to agree with halVer, because encode()
    // chooses its reading from that version.
    bool older;
  } cases[] = {{0x15, false}, {0x16, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.halVer);
    RIL_NetworkScanRequest_V1_5 newer = ScanRequest<RIL_NetworkScanRequest_V1_5>(kPlmns, 2);
    RIL_NetworkScanRequest older = ScanRequest<RIL_NetworkScanRequest>(kPlmns, 2);
    // On the heap, so that the source can be destroyed before its clone and copy are read.
    auto source = std::make_unique<NetworkScanReqData>(Word(c.halVer), &token, REQ_TYPE_NONE);
    ASSERT_EQ(0, c.older ? source->encode(Bytes(&older), sizeof(older))
                         : source->encode(Bytes(&newer), sizeof(newer)));
    // Makes sure the source does hold extras. Without them, a clone and a copy would look the same
    // and the test would prove nothing.
    ASSERT_EQ(0, source->noExtraParams);
    const std::string text = Render(*source);
    // The same request without its extras, encoded afresh.
    NetworkScanReqData basic(Word(c.halVer), &token, REQ_TYPE_NONE);
    // The source has already been encoded, so the two structures can be changed and used again
    // here.
    newer.maxSearchTime = newer.incrementalResults = newer.incrementalResultsPeriodicity = 0;
    older.maxSearchTime = older.incrementalResults = older.incrementalResultsPeriodicity = 0;
    newer.mccMncs_length = older.mccMncs_length = 0;
    newer.mccMncs = older.mccMncs = nullptr;
    ASSERT_EQ(0, c.older ? basic.encode(Bytes(&older), sizeof(older))
                         : basic.encode(Bytes(&newer), sizeof(newer)));

    std::unique_ptr<RequestData> clone(source->Clone());
    ASSERT_TRUE(test_util::IsA<NetworkScanReqData>(*clone));
    auto copy = std::make_unique<NetworkScanReqData>(*source);
    const auto& cloned = static_cast<const NetworkScanReqData&>(*clone);
    // The list has two levels, the array and the strings in it. Both addresses must differ, as
    // sharing either one would leave the clone with freed memory once the source is gone.
    EXPECT_NE(source->mccMncs, cloned.mccMncs);
    EXPECT_NE(source->mccMncs[0], cloned.mccMncs[0]);
    source.reset();  // the clone owns what it holds
    EXPECT_EQ(text, Render(cloned));
    EXPECT_EQ(Render(basic), Render(*copy));
    // The flag must be set afresh in the copy. Taking over the 0 of the source would announce
    // extras that the copy does not have.
    EXPECT_EQ(1, copy->noExtraParams);
    EXPECT_EQ(0, copy->maxSearchTime);
    EXPECT_EQ(nullptr, copy->mccMncs);
  }
}

// ---- System selection channels

std::string Render(const SystemSelectionChannelsReqData& r) {
  // All slots are printed, counted or not, so leftovers past specifiers_length are part of every
  // comparison.
  std::ostringstream out;
  out << "hal=" << r.mHalVer << " req=" << r.m_nReq << " token=" << r.m_pToken
      << " specify=" << static_cast<int>(r.specifyChannels) << " n=" << r.specifiers_length;
  for (const auto& s : r.specifiers) out << " {" << SpecifierText(s) << "}";
  return out.str();
}

// The two specifiers differ in network, counts and seed, so a swapped or repeated slot shows. The
// second has band 130 and channels 1030 and 1031.
RIL_SystemSelectionChannels_V1_5 Channels() {
  RIL_SystemSelectionChannels_V1_5 c = Zeroed<RIL_SystemSelectionChannels_V1_5>();
  c.specifyChannels = 1;
  c.specifiers_length = 2;
  c.specifiers[0] = Specifier<RIL_RadioAccessSpecifier_V1_5>(4, 2, 1, 0);
  c.specifiers[1] = Specifier<RIL_RadioAccessSpecifier_V1_5>(1, 1, 2, 30);
  return c;
}

// This payload is accepted from HAL 1.5 on. Versions 1.4 and 1.0 are refused even though the
// structure is complete, so the version alone decides those rows. The counts are corrected in the
// same way as for a scan request.
TEST(SystemSelectionChannels, HalVersionsAndCounts) {
  struct Case {
    const char* label;
    int halVer;
    // Stored as 0 or 1: 0x80 becomes 1, so the flag must be tested for nonzero and not copied.
    uint8_t specify;
    int specifiers, bands0, channels0;
    int rc;
    // For the refused rows these are not read, because the loop goes on after comparing the object
    // with its fresh state.
    int keptSpecify, kept, keptBands0, keptChannels0;
  } cases[] = {
      {"1.5", 0x15, 1, 2, 2, 1, 0, 1, 2, 2, 1},
      {"2.1", 0x21, 0, 2, 2, 1, 0, 0, 2, 2, 1},
      {"1.4 refused", 0x14, 1, 2, 2, 1, -1, 0, 0, 0, 0},
      {"1.0 refused", 0x10, 1, 2, 2, 1, -1, 0, 0, 0, 0},
      {"nine specifiers", 0x16, 1, 9, 2, 1, 0, 1, 8, 2, 1},
      {"negative specifiers", 0x16, 1, -1, 2, 1, 0, 1, 0, 0, 0},
      {"counts above", 0x16, 1, 1, 9, 40, 0, 1, 1, 8, 32},
      {"counts below", 0x16, 1, 1, -1, INT_MIN, 0, 1, 1, 0, 0},
      {"flag read as truth", 0x16, 0x80, 1, 2, 1, 0, 1, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RIL_SystemSelectionChannels_V1_5 in = Channels();
    in.specifyChannels = c.specify;
    // Only the count changes. The structure still holds two filled specifiers, so a count of 9 is
    // kept as 8 with empty slots after the second.
    in.specifiers_length = c.specifiers;
    in.specifiers[0].bands_length = c.bands0;
    in.specifiers[0].channels_length = c.channels0;
    std::vector<char> payload = Prefix(in, sizeof(in));
    SystemSelectionChannelsReqData r(Word(c.halVer), nullptr, REQ_TYPE_NONE);
    const std::string fresh = Render(r);
    ASSERT_EQ(c.rc, r.encode(Bytes(payload), static_cast<unsigned int>(payload.size())));
    if (c.rc != 0) {
      EXPECT_EQ(fresh, Render(r));
      continue;
    }
    EXPECT_EQ(c.keptSpecify, r.specifyChannels);
    EXPECT_EQ(c.kept, r.specifiers_length);
    EXPECT_EQ(c.keptBands0, r.specifiers[0].bands_length);
    EXPECT_EQ(c.keptChannels0, r.specifiers[0].channels_length);
    if (c.kept >= 1) {
      // Shows that the first slot was really copied and not just counted. Skipped when no
      // specifier is kept, as the slot is then empty.
      EXPECT_EQ(4, r.specifiers[0].radio_access_network);
    }
    for (int i = std::max(r.specifiers_length, 0); i < RIL_MAX_RADIO_ACCESS_SPECIFIERS; ++i) {
      // Where the count was cut to 1, the second specifier of the payload is filled but must not
      // be stored.
      EXPECT_EQ("ran=0 bands=0[] channels=0[]", SpecifierText(r.specifiers[i])) << i;
    }
  }
}

// HAL 1.6 is used because an earlier version than 1.5 would be refused at full length too, and the
// helper needs the whole payload accepted.
TEST(SystemSelectionChannels, ShortPayloadsChangeNothing) {
  ExpectShortPayloadsRefused<SystemSelectionChannelsReqData>(
      0x16, Prefix(Channels(), sizeof(RIL_SystemSelectionChannels_V1_5)),
      [](const SystemSelectionChannelsReqData& r) { return Render(r); });
}

TEST(SystemSelectionChannels, CopiesHoldTheCountedSpecifiersOnly) {
  RIL_SystemSelectionChannels_V1_5 in = Channels();
  int token = 0;
  SystemSelectionChannelsReqData r(Word(0x16), &token, REQ_TYPE_NONE);
  ASSERT_EQ(0, r.encode(Bytes(&in), sizeof(in)));
  const std::string text = Render(r);
  // With both specifiers counted, the clone must match the whole text, header included.
  std::unique_ptr<RequestData> clone(r.Clone());
  ASSERT_TRUE(test_util::IsA<SystemSelectionChannelsReqData>(*clone));
  EXPECT_EQ(text, Render(static_cast<const SystemSelectionChannelsReqData&>(*clone)));

  // The daemon may shorten the list in place: a copy drops what is past it.
  r.specifiers_length = 1;
  // The source still has its second specifier in memory, but with a count of 1 the copy must leave
  // that slot empty.
  SystemSelectionChannelsReqData copy(r);
  EXPECT_EQ(1, copy.specifiers_length);
  EXPECT_EQ(SpecifierText(r.specifiers[0]), SpecifierText(copy.specifiers[0]));
  EXPECT_EQ("ran=0 bands=0[] channels=0[]", SpecifierText(copy.specifiers[1]));
}

// ---- Emergency network scan trigger

class EmergencyScanTrigger : public test_util::VerboseLogTest {};

// A list that is too long is cut and not refused. Order and repeats are kept: 1, 2, 3, 4, 6, 1, 2,
// 3 becomes 1, 2, 3, 4, 6, 1, with the second 1 still there. An empty list is accepted.
TEST_F(EmergencyScanTrigger, KeepsTheFirstSixAccessNetworks) {
  struct Case {
    std::vector<int> given;
    std::vector<int> kept;
  } cases[] = {
      {{1, 2, 3, 4, 6, 1, 2, 3}, {1, 2, 3, 4, 6, 1}},
      {{3, 6, 1}, {3, 6, 1}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    EmergencyTrigger in{c.given, 2};
    EmergencyNetworkScanTriggerData r(Word(0x21), nullptr, REQ_TYPE_NONE);
    // The trigger contains a vector, so the live object is passed and not a copy of its bytes.
    // sizeof(in) covers the vector object and not its elements, so the length is the same for a
    // list of eight and for an empty one.
    ASSERT_EQ(0, r.encode(Bytes(&in), sizeof(in)));
    EXPECT_EQ(c.kept, r.accessNetworks);
    EXPECT_EQ(2, r.scanType);
  }
  // The request number is logged in decimal: kReq is 0x5a, which is 90.
  EXPECT_TRUE(
      test_util::Logged("EmergencyNetworkScanTriggerData::encode() m_nReq=90 mHalVer=0x21"));
}

TEST_F(EmergencyScanTrigger, RefusesAnyOtherLengthAndNull) {
  EmergencyTrigger in{{1, 3}, 1};
  struct Case {
    bool null;
    size_t len;
    // Null and a bad length have separate messages. The null row passes the right length, so it
    // can only produce the first one.
    const char* logged;
  } cases[] = {
      {true, sizeof(in), "Unexpected: data is null"},
      {false, 0, "Unexpected: incorrect data length"},
      {false, sizeof(in) - 1, "Unexpected: incorrect data length"},
      {false, sizeof(in) + 1, "Unexpected: incorrect data length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.len);
    // Three rows expect the same message, so an earlier one could stand in for a missing line if
    // the log were not cleared.
    host_platform::ClearLogLines();
    EmergencyNetworkScanTriggerData r(Word(0x21), nullptr, REQ_TYPE_NONE);
    // The length must be compared before the data is read: with sizeof(in) + 1, the object is one
    // byte shorter than stated.
    EXPECT_EQ(-1, r.encode(c.null ? nullptr : Bytes(&in), static_cast<unsigned int>(c.len)));
    // An empty list and a scan type of -1 are the state of a new object.
    EXPECT_TRUE(r.accessNetworks.empty());
    EXPECT_EQ(-1, r.scanType);
    EXPECT_TRUE(test_util::Logged(c.logged));
  }
}

TEST_F(EmergencyScanTrigger, CloneHoldsTheTrigger) {
  EmergencyTrigger in{{3, 6}, 1};
  int token = 0;
  auto r = std::make_unique<EmergencyNetworkScanTriggerData>(Word(0x22), &token, REQ_TYPE_NONE);
  ASSERT_EQ(0, r->encode(Bytes(&in), sizeof(in)));
  std::unique_ptr<RequestData> clone(r->Clone());
  // The source and its vector are destroyed before the clone is read, so the access networks must
  // have been copied.
  r.reset();
  ASSERT_TRUE(test_util::IsA<EmergencyNetworkScanTriggerData>(*clone));
  const auto& c = static_cast<const EmergencyNetworkScanTriggerData&>(*clone);
  EXPECT_EQ(std::vector<int>({3, 6}), c.accessNetworks);
  EXPECT_EQ(1, c.scanType);
  // Clone() takes the header along, so the copy still answers for the same request number and
  // token.
  EXPECT_EQ(0x22, c.mHalVer);
  EXPECT_EQ(kReq, c.m_nReq);
  EXPECT_EQ(&token, c.m_pToken);
}

}  // namespace
