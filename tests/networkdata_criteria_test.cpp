// Signal strength and link capacity reporting criteria: both payload forms
// of the signal criteria, the HAL 2.0 element list, the link capacity
// thresholds, the threshold rule, and copies that own their arrays. Run
// under AddressSanitizer with leak checking: a shared or leaked threshold
// array fails the run.

#include <gtest/gtest.h>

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

using ThresholdInfo = SignalStrengthReportingCriteria_V2_0::RIL_SignalThresholdInfo;

// A null array prints its count too, so a count left behind without an array shows as null/3
// instead of null/0. An array of two prints as 2[500,1000,], with a comma after each value.
std::string Ints(const int* values, int count) {
  if (values == nullptr) return "null/" + std::to_string(count);
  std::ostringstream out;
  out << count << "[";
  for (int i = 0; i < count; ++i) out << values[i] << ",";
  out << "]";
  return out.str();
}

// The header fields come first and the settings start at "ms=". Tests that care only about the
// settings cut the text there, and tests of copies compare it whole. The cast makes isEnabled
// print as a number, since a character type would print as a character.
std::string Render(const SignalStrengthReportingCriteria& c) {
  std::ostringstream out;
  out << "hal=" << c.mHalVer << " token=" << c.m_pToken << " ms=" << c.hysteresisMs
      << " db=" << c.hysteresisDb << " thresholds=" << Ints(c.thresholds, c.thresholdsLength)
      << " an=" << c.accessNetwork << " measurement=" << c.signalMeasurement
      << " enabled=" << static_cast<int>(c.isEnabled);
  return out.str();
}

// Both threshold lists go through Ints(), so each direction shows its count and its values, or
// null. The text has the same "ms=" starting point as the signal criteria.
std::string Render(const LinkCapacityReportingCriteria& c) {
  std::ostringstream out;
  out << "hal=" << c.mHalVer << " token=" << c.m_pToken << " ms=" << c.hysteresisMs
      << " dl=" << c.hysteresisDlKbps << " ul=" << c.hysteresisUlKbps
      << " down=" << Ints(c.thresholdsDownlinkKbps, c.thresholdsDownlinkKbpsLength)
      << " up=" << Ints(c.thresholdsUplinkKbps, c.thresholdsUplinkKbpsLength)
      << " an=" << c.accessNetwork;
  return out.str();
}

// One element more than the limit, so the row that passes RIL_MAX_REPORTING_THRESHOLDS + 1 still
// points at that many real values and is refused for its count alone. The elements after the third
// are zero.
int gThresholds[RIL_MAX_REPORTING_THRESHOLDS + 1] = {-110, -100, -90};

// Each setting here differs from its counterpart in Criteria15(), apart from the shared
// thresholds, so a payload read as the other form gives a visibly different text.
RIL_SignalStrengthReportingCriteria Criteria14() {
  RIL_SignalStrengthReportingCriteria c = Zeroed<RIL_SignalStrengthReportingCriteria>();
  c.hysteresisMs = 3000;
  c.hysteresisDb = 2;
  c.thresholdsLength = 3;
  // The structure only points at the array. encode() has to copy the values, because the caller
  // keeps ownership of them.
  c.thresholds = gThresholds;
  c.accessNetwork = 3;
  return c;
}

RIL_SignalStrengthReportingCriteria_V1_5 Criteria15() {
  RIL_SignalStrengthReportingCriteria_V1_5 c = Zeroed<RIL_SignalStrengthReportingCriteria_V1_5>();
  c.accessNetwork = 6;
  c.signalMeasurement = 2;
  c.hysteresisMs = 1000;
  c.hysteresisDb = 4;
  c.thresholdsLength = 3;
  c.thresholds = gThresholds;
  // The older structure has no such field, which is why its rows expect the switch to read as 1.
  c.isEnabled = 1;
  return c;
}

// ---- Signal strength criteria, HAL 1.x

TEST(SignalCriteria, FormFollowsTheHalVersion) {
  struct Case {
    int halVer;
    // The rendered text from "ms=" on. The header is left out because the HAL version changes with
    // each row.
    const char* stored;
  } cases[] = {
      // The older form has no switch and no measurement: on, and 0.
      {0x14, "ms=3000 db=2 thresholds=3[-110,-100,-90,] an=3 measurement=0 enabled=1"},
      {0x10, "ms=3000 db=2 thresholds=3[-110,-100,-90,] an=3 measurement=0 enabled=1"},
      {0x15, "ms=1000 db=4 thresholds=3[-110,-100,-90,] an=6 measurement=2 enabled=1"},
      {0x22, "ms=1000 db=4 thresholds=3[-110,-100,-90,] an=6 measurement=2 enabled=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.halVer);
    RIL_SignalStrengthReportingCriteria older = Criteria14();
    RIL_SignalStrengthReportingCriteria_V1_5 newer = Criteria15();
    // HAL 1.4 is the last version to send the older structure: 0x14 and 0x10 get Criteria14(),
    // 0x15 and 0x22 get Criteria15(). Each payload has exactly the size of its own form, so
    // reading the larger form from the smaller block would run past its end.
    std::vector<char> payload =
        c.halVer <= 0x14 ? Prefix(older, sizeof(older)) : Prefix(newer, sizeof(newer));
    SignalStrengthReportingCriteria r(Word(c.halVer), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, r.encode(Bytes(payload), static_cast<unsigned int>(payload.size())));
    std::string text = Render(r);
    EXPECT_EQ(c.stored, text.substr(text.find("ms=")));
    // Equal text does not prove a copy, since a stored caller pointer would print the same values.
    // The addresses have to differ.
    EXPECT_NE(gThresholds, r.thresholds);
  }
}

TEST(SignalCriteria, ThresholdCountsAreTheValuesCopied) {
  struct Case {
    const char* label;
    int length;
    // Passes a null array while keeping the stated length, which separates the count from the data
    // behind it.
    bool nullArray;
    // Any nonzero value counts as on: 0x40 is stored as 1.
    uint8_t enabled;
    int rc;
    // Null here means that the values are not compared. The accepted row at the limit then checks
    // only that the whole count was kept.
    const char* thresholds;  // as rendered
    int keptEnabled;
  } cases[] = {
      {"three", 3, false, 1, 0, "3[-110,-100,-90,]", 1},
      {"none", 0, false, 1, 0, "null/0", 1},
      {"negative", -2, false, 1, 0, "null/0", 1},
      {"null array", 3, true, 1, 0, "null/0", 1},
      {"at the limit", RIL_MAX_REPORTING_THRESHOLDS, false, 0, 0, nullptr, 0},
      {"above the limit", RIL_MAX_REPORTING_THRESHOLDS + 1, false, 1, -1, nullptr, 0},
      // No array is read, so no count is too long.
      {"above the limit behind null", RIL_MAX_REPORTING_THRESHOLDS + 1, true, 1, 0, "null/0", 1},
      {"INT_MAX behind null", INT_MAX, true, 1, 0, "null/0", 1},
      {"switch read as truth", 1, false, 0x40, 0, "1[-110,]", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RIL_SignalStrengthReportingCriteria_V1_5 in = Criteria15();
    in.thresholdsLength = c.length;
    in.thresholds = c.nullArray ? nullptr : gThresholds;
    in.isEnabled = c.enabled;
    SignalStrengthReportingCriteria r(Word(0x16), nullptr, REQ_TYPE_NONE);
    // Taken before encode(), so that a refused payload can be shown to leave the object as it was
    // constructed.
    const std::string fresh = Render(r);
    ASSERT_EQ(c.rc, r.encode(Bytes(&in), sizeof(in)));
    if (c.rc != 0) {
      EXPECT_EQ(fresh, Render(r));
      continue;
    }
    if (c.thresholds != nullptr) {
      EXPECT_EQ(c.thresholds, Ints(r.thresholds, r.thresholdsLength));
    } else {
      // Reached by the row at the limit, where RIL_MAX_REPORTING_THRESHOLDS itself must be
      // accepted and not cut down.
      EXPECT_EQ(c.length, r.thresholdsLength);
    }
    EXPECT_EQ(c.keptEnabled, r.isEnabled);
  }
}

// The two HAL versions sit on either side of the change of form, so each structure is tried at
// every length below its own size.
TEST(SignalCriteria, ShortPayloadsChangeNothing) {
  auto render = [](const SignalStrengthReportingCriteria& c) { return Render(c); };
  ExpectShortPayloadsRefused<SignalStrengthReportingCriteria>(
      0x14, Prefix(Criteria14(), sizeof(RIL_SignalStrengthReportingCriteria)), render);
  ExpectShortPayloadsRefused<SignalStrengthReportingCriteria>(
      0x15, Prefix(Criteria15(), sizeof(RIL_SignalStrengthReportingCriteria_V1_5)), render);
}

// Shared by the HAL 1.x and HAL 2.0 tests, which keeps both checks on one rule. With two or more
// thresholds, the hysteresis must not be negative and each value must exceed the one before it by
// at least the hysteresis. For -110, -100, -90 each step is 10, so 10 passes and 11 fails.
struct RuleCase {
  std::vector<int> thresholds;
  int hysteresisDb;
  bool valid;
};

// INT_MAX minus INT_MIN is 4294967295, which 32 bits would turn into -1 and so refuse. In the
// three-value row, -2 minus INT_MIN is 2147483646, one less than the hysteresis of INT_MAX.
const RuleCase kRuleCases[] = {
    {{-110, -100, -90}, 10, true},
    {{-110, -100, -90}, 11, false},  // a step below the hysteresis
    {{-100, -110}, 0, false},        // falling
    {{-110, -110}, 0, true},
    {{-110, -110}, 1, false},
    {{-110, -100}, -1, false},  // a negative hysteresis with two thresholds
    {{-100}, -5, true},         // fewer than two: nothing to compare
    {{}, -5, true},
    // The difference of two ints needs 64 bits.
    {{INT_MIN, INT_MAX}, 10, true},
    {{INT_MIN, INT_MAX}, INT_MAX, true},
    {{INT_MIN, -2, INT_MAX}, INT_MAX, false},  // the first step is one short
    {{-5, INT_MAX}, INT_MAX, true},
};

TEST(SignalCriteria, ThresholdRule) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(testing::Message() << c.thresholds.size() << " thresholds, db " << c.hysteresisDb);
    RIL_SignalStrengthReportingCriteria_V1_5 in = Criteria15();
    // The table is const while the structure takes a pointer to writable ints, so each case works
    // on its own copy.
    std::vector<int> values = c.thresholds;
    // data() of an empty vector may or may not be null. Setting null outright makes the empty
    // cases the same everywhere.
    in.thresholds = values.empty() ? nullptr : values.data();
    in.thresholdsLength = static_cast<int>(values.size());
    in.hysteresisDb = c.hysteresisDb;
    SignalStrengthReportingCriteria r(Word(0x16), nullptr, REQ_TYPE_NONE);
    // encode() accepts every row, the invalid ones included. Judging the thresholds is left to the
    // separate call below, so a caller that skips it gets no warning from encode().
    ASSERT_EQ(0, r.encode(Bytes(&in), sizeof(in)));
    EXPECT_EQ(c.valid, r.isValidArguement());
  }
}

TEST(SignalCriteria, CloneAndCopyOwnTheirThresholds) {
  RIL_SignalStrengthReportingCriteria_V1_5 in = Criteria15();
  int token = 0;
  // The source lives on the heap so that it can be destroyed before the clone and the copy are
  // read.
  auto source =
      std::make_unique<SignalStrengthReportingCriteria>(Word(0x16), &token, REQ_TYPE_NONE);
  ASSERT_EQ(0, source->encode(Bytes(&in), sizeof(in)));
  const std::string text = Render(*source);
  std::unique_ptr<RequestData> clone(source->Clone());
  ASSERT_TRUE(test_util::IsA<SignalStrengthReportingCriteria>(*clone));
  SignalStrengthReportingCriteria copy(*source);
  const auto& cloned = static_cast<const SignalStrengthReportingCriteria&>(*clone);
  // The threshold arrays of the source, the clone and the copy are freed separately, so neither of
  // the other two may hold the source's pointer.
  EXPECT_NE(source->thresholds, cloned.thresholds);
  EXPECT_NE(source->thresholds, copy.thresholds);
  // Destroying the source frees its array. A clone or copy that still pointed into it would now
  // read freed memory, and would free it again at the end of the test.
  source.reset();
  EXPECT_EQ(text, Render(cloned));
  EXPECT_EQ(text, Render(copy));
}

// ---- Signal strength criteria, HAL 2.0

ThresholdInfo Info(int measurement, std::vector<int> thresholds, int hysteresisDb) {
  ThresholdInfo info;
  info.signalMeasurement = measurement;
  info.hysteresisMs = 2000;
  info.hysteresisDb = hysteresisDb;
  // The parameter is taken by value and moved, so the element owns its list and the caller's
  // vector stays untouched.
  info.thresholds = std::move(thresholds);
  info.isEnabled = 1;
  info.ran = 3;
  return info;
}

// Each element is printed in braces after the count. An empty list can print as null/0 or as 0[],
// because data() of an empty vector may be null, so texts are best compared for elements that have
// thresholds.
std::string Render(const SignalStrengthReportingCriteria_V2_0& c) {
  std::ostringstream out;
  out << "hal=" << c.mHalVer << " token=" << c.m_pToken << " n=" << c.signalThresholdInfos.size();
  for (const ThresholdInfo& i : c.signalThresholdInfos) {
    out << " {" << i.signalMeasurement << " " << i.hysteresisMs << " " << i.hysteresisDb << " "
        << Ints(i.thresholds.data(), static_cast<int>(i.thresholds.size())) << " " << i.isEnabled
        << " " << i.ran << "}";
  }
  return out.str();
}

TEST(SignalCriteriaV2, WholeElementsOnly) {
  std::vector<ThresholdInfo> infos = {Info(1, {-110, -100}, 5), Info(2, {-20, -10}, 2),
                                      Info(3, {}, 0)};
  struct Case {
    // A length in bytes. The number of elements is the length divided by sizeof(ThresholdInfo),
    // rounded down: two and a half elements give 2.
    size_t len;
    size_t kept;
  } cases[] = {
      {sizeof(ThresholdInfo) - 1, 0},  // less than one element: nothing, and no error
      {sizeof(ThresholdInfo), 1},
      {2 * sizeof(ThresholdInfo) + sizeof(ThresholdInfo) / 2, 2},  // the remainder ignored
      {3 * sizeof(ThresholdInfo), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.len);
    SignalStrengthReportingCriteria_V2_0 r(Word(0x20), nullptr, REQ_TYPE_NONE);
    // The array is handed over in place and not through Prefix(), because its elements contain
    // vectors. A byte-wise copy of a vector would be a second owner of the same buffer, so
    // encode() must copy element by element as objects.
    ASSERT_EQ(0, r.encode(Bytes(infos.data()), static_cast<unsigned int>(c.len)));
    ASSERT_EQ(static_cast<int>(c.kept), r.GetSignalThresholdInfoNum());
    for (size_t i = 0; i < c.kept; ++i) {
      const ThresholdInfo* got = r.at(static_cast<int>(i));
      ASSERT_NE(nullptr, got);
      EXPECT_EQ(infos[i].signalMeasurement, got->signalMeasurement);
      EXPECT_EQ(infos[i].thresholds, got->thresholds);
      if (!got->thresholds.empty()) {
        // Each stored element needs a buffer of its own. Empty lists are left out, since both
        // pointers may then be null and compare equal.
        EXPECT_NE(infos[i].thresholds.data(), got->thresholds.data());
      }
    }
    // Valid indexes run from 0 to the count minus 1. The count itself and any negative index give
    // null, so callers can test the result instead of the index.
    EXPECT_EQ(nullptr, r.at(static_cast<int>(c.kept)));
    EXPECT_EQ(nullptr, r.at(-1));
    EXPECT_EQ(nullptr, r.at(INT_MIN));
  }
  SignalStrengthReportingCriteria_V2_0 r(Word(0x20), nullptr, REQ_TYPE_NONE);
  // A null pointer and a length of zero are errors, unlike a length of sizeof(ThresholdInfo) - 1,
  // which is accepted and stores nothing.
  EXPECT_EQ(-1, r.encode(nullptr, sizeof(ThresholdInfo)));
  EXPECT_EQ(-1, r.encode(Bytes(infos.data()), 0));
  EXPECT_EQ(0, r.GetSignalThresholdInfoNum());
}

TEST(SignalCriteriaV2, EveryElementFollowsTheThresholdRule) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(testing::Message() << c.thresholds.size() << " thresholds, db " << c.hysteresisDb);
    // The case on its own, and after an element that passes.
    std::vector<ThresholdInfo> infos = {Info(1, {-110, -90}, 5),
                                        Info(2, c.thresholds, c.hysteresisDb)};
    SignalStrengthReportingCriteria_V2_0 alone(Word(0x21), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, alone.encode(Bytes(&infos[1]), sizeof(ThresholdInfo)));
    EXPECT_EQ(c.valid, alone.isValidArguements());
    // A check that looked only at the first element would call every pair valid and fail here on
    // the invalid rows.
    SignalStrengthReportingCriteria_V2_0 both(Word(0x21), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, both.encode(Bytes(infos.data()), 2 * sizeof(ThresholdInfo)));
    EXPECT_EQ(c.valid, both.isValidArguements());
  }
}

TEST(SignalCriteriaV2, CloneHoldsTheElements) {
  std::vector<ThresholdInfo> infos = {Info(1, {-110, -100}, 5), Info(2, {-20}, 2)};
  int token = 0;
  auto source =
      std::make_unique<SignalStrengthReportingCriteria_V2_0>(Word(0x21), &token, REQ_TYPE_NONE);
  ASSERT_EQ(0, source->encode(Bytes(infos.data()), 2 * sizeof(ThresholdInfo)));
  const std::string text = Render(*source);
  std::unique_ptr<RequestData> clone(source->Clone());
  // The clone is read only after the source and its lists are gone, so it must hold copies of the
  // elements and of their threshold vectors.
  source.reset();
  ASSERT_TRUE(test_util::IsA<SignalStrengthReportingCriteria_V2_0>(*clone));
  EXPECT_EQ(text, Render(static_cast<const SignalStrengthReportingCriteria_V2_0&>(*clone)));
}

// ---- Link capacity criteria

int gDown[RIL_MAX_REPORTING_THRESHOLDS + 1] = {500, 1000, 5000};
// Like gDown, it has one element more than the limit, so an oversized count is still backed by
// real values. Elements that are not listed are zero.
int gUp[RIL_MAX_REPORTING_THRESHOLDS + 1] = {100, 500};

// Three downlink and two uplink values, with different hysteresis for each, so that mixing up the
// two directions shows in the text.
RIL_LinkCapacityReportingCriteria Link() {
  RIL_LinkCapacityReportingCriteria c = Zeroed<RIL_LinkCapacityReportingCriteria>();
  c.hysteresisMs = 3000;
  c.hysteresisDlKbps = 50;
  c.hysteresisUlKbps = 20;
  c.thresholdsDownlinkKbpsLength = 3;
  c.thresholdsDownlinkKbps = gDown;
  c.thresholdsUplinkKbpsLength = 2;
  c.thresholdsUplinkKbps = gUp;
  c.accessNetwork = 3;
  return c;
}

// The two directions are judged separately. A count above the limit refuses the payload only if
// its array is present; a null array or a count of zero or less is stored as null/0 without
// touching the other direction.
TEST(LinkCapacityCriteria, ThresholdCountsAreTheValuesCopied) {
  struct Case {
    const char* label;
    int down;
    bool downNull;
    int up;
    bool upNull;
    int rc;
    // Null for the refused rows, which are compared with the fresh object instead.
    const char* stored;
  } cases[] = {
      {"both", 3, false, 2, false, 0,
       "ms=3000 dl=50 ul=20 down=3[500,1000,5000,] up=2[100,500,] an=3"},
      {"no uplink", 3, false, 0, false, 0,
       "ms=3000 dl=50 ul=20 down=3[500,1000,5000,] up=null/0 an=3"},
      {"negative", -1, false, INT_MIN, false, 0, "ms=3000 dl=50 ul=20 down=null/0 up=null/0 an=3"},
      {"null arrays", 3, true, 2, true, 0, "ms=3000 dl=50 ul=20 down=null/0 up=null/0 an=3"},
      {"downlink above the limit", RIL_MAX_REPORTING_THRESHOLDS + 1, false, 2, false, -1, nullptr},
      {"uplink above the limit", 3, false, RIL_MAX_REPORTING_THRESHOLDS + 1, false, -1, nullptr},
      // No array is read, so no count is too long.
      {"INT_MAX behind null", INT_MAX, true, 2, false, 0,
       "ms=3000 dl=50 ul=20 down=null/0 up=2[100,500,] an=3"},
      {"uplink above the limit behind null", 3, false, RIL_MAX_REPORTING_THRESHOLDS + 1, true, 0,
       "ms=3000 dl=50 ul=20 down=3[500,1000,5000,] up=null/0 an=3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RIL_LinkCapacityReportingCriteria in = Link();
    in.thresholdsDownlinkKbpsLength = c.down;
    in.thresholdsDownlinkKbps = c.downNull ? nullptr : gDown;
    in.thresholdsUplinkKbpsLength = c.up;
    in.thresholdsUplinkKbps = c.upNull ? nullptr : gUp;
    LinkCapacityReportingCriteria r(Word(0x16), nullptr, REQ_TYPE_NONE);
    const std::string fresh = Render(r);
    ASSERT_EQ(c.rc, r.encode(Bytes(&in), sizeof(in)));
    if (c.rc != 0) {
      // With one list acceptable and the other too long, nothing may be kept. Both counts have to
      // be checked before the first member is written.
      EXPECT_EQ(fresh, Render(r));
      continue;
    }
    std::string text = Render(r);
    EXPECT_EQ(c.stored, text.substr(text.find("ms=")));
  }
}

// There is one form of this structure, so a single HAL version is enough to try all shorter
// lengths.
TEST(LinkCapacityCriteria, ShortPayloadsChangeNothing) {
  ExpectShortPayloadsRefused<LinkCapacityReportingCriteria>(
      0x16, Prefix(Link(), sizeof(RIL_LinkCapacityReportingCriteria)),
      [](const LinkCapacityReportingCriteria& c) { return Render(c); });
}

TEST(LinkCapacityCriteria, CloneAndCopyOwnTheirThresholds) {
  RIL_LinkCapacityReportingCriteria in = Link();
  int token = 0;
  auto source = std::make_unique<LinkCapacityReportingCriteria>(Word(0x16), &token, REQ_TYPE_NONE);
  ASSERT_EQ(0, source->encode(Bytes(&in), sizeof(in)));
  const std::string text = Render(*source);
  std::unique_ptr<RequestData> clone(source->Clone());
  ASSERT_TRUE(test_util::IsA<LinkCapacityReportingCriteria>(*clone));
  LinkCapacityReportingCriteria copy(*source);
  // Both arrays of the source are freed here, so the comparisons below fail or read freed memory
  // if either direction was shared.
  source.reset();
  EXPECT_EQ(text, Render(static_cast<const LinkCapacityReportingCriteria&>(*clone)));
  EXPECT_EQ(text, Render(copy));
}

}  // namespace
