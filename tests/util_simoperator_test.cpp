// The per-slot SIM operator numeric and name read from the properties the
// telephony framework publishes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"
#include "util.h"

namespace {

class SimOperatorTest : public test_util::VerboseLogTest {};

// The value is split at its first comma: slot 0 gets what stands before it and slot 1 the whole
// rest, so "a,b,c" gives "a" and "b,c". Without a comma it all belongs to slot 0.
TEST_F(SimOperatorTest, SlotItemsOfTheNumericAndTheName) {
  struct Case {
    const char* value;  // null: unset
    std::string slot0, slot1;
  } cases[] = {
      {"00101,00102", "00101", "00102"},
      {"00101", "00101", ""},
      {",00102", "", "00102"},
      {"00101,", "00101", ""},
      {"a,b,c", "a", "b,c"},
      {",", "", ""},
      {"", "", ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
    for (const char* key : {"gsm.sim.operator.numeric", "gsm.sim.operator.alpha"}) {
      SCOPED_TRACE(key);
      // Properties outlive a pass of the loop. Without this the unset case would read the value of
      // the case before, and the check on the other helper would see the other key.
      host_platform::ClearAllProperties();
      if (c.value != nullptr) {
        ASSERT_TRUE(host_platform::SetProperty(key, c.value));
      }
      const bool numeric = std::string(key) == "gsm.sim.operator.numeric";
      auto read = [numeric](int slot) {
        return numeric ? GetSimOperatorNumericGsm(slot) : GetSimSpn(slot);
      };
      EXPECT_EQ(read(0), c.slot0);
      EXPECT_EQ(read(1), c.slot1);
      // Only slots 0 and 1 have an item; a later or negative slot reads as empty, whatever the
      // value is.
      for (int slot : {2, -1, 100}) EXPECT_EQ(read(slot), "") << slot;
      if (numeric) {
        EXPECT_EQ(GetSimOperatorNum(0), c.slot0);
        EXPECT_EQ(GetSimOperatorNum(1), c.slot1);
      }
      // Each property answers only its own helpers.
      EXPECT_EQ(numeric ? GetSimSpn(0) : GetSimOperatorNumericGsm(0), "");
      for (int slot : {0, 1}) EXPECT_EQ(GetSimOperatorNumericCdma(slot), "");
    }
  }
  host_platform::ClearAllProperties();
}

TEST_F(SimOperatorTest, LogsBothItemsOfAReadValue) {
  test_util::ScopedProperty p("gsm.sim.operator.alpha", "Carrier A,Carrier B");
  host_platform::ClearLogLines();
  // One read of slot 1 logs both items in one line.
  EXPECT_EQ(GetSimSpn(1), "Carrier B");
  EXPECT_EQ(test_util::LogTexts(),
            std::vector<std::string>{"gsm.sim.operator.alpha [0]=Carrier A [1]=Carrier B"});

  // Not for a negative slot or an empty value.
  host_platform::ClearLogLines();
  EXPECT_EQ(GetSimSpn(-1), "");
  host_platform::ClearProperty("gsm.sim.operator.alpha");
  EXPECT_EQ(GetSimSpn(0), "");
  EXPECT_TRUE(test_util::LogTexts().empty());
}

TEST_F(SimOperatorTest, PlmnMatchesTheSlotNumericExactly) {
  test_util::ScopedProperty p("gsm.sim.operator.numeric", "00101,");
  struct Case {
    const char* plmn;
    int slot;
    bool want;
  } cases[] = {
      {"00101", 0, true},  {"001010", 0, false}, {"0010", 0, false},
      {"00101", 1, false}, {"", 1, true},        {"", 0, false},
      {"", 2, true},       {nullptr, 0, false},  {nullptr, 1, false},
  };
  // Equality is on the whole text, so neither "0010" nor "001010" matches "00101". An empty PLMN
  // matches a slot whose numeric is empty, be it slot 1 or the absent slot 2, but a null one does
  // not match even there.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.plmn != nullptr ? c.plmn : "(null)") + " slot " +
                 std::to_string(c.slot));
    EXPECT_EQ(IsPlmnMatchedSimPlmn(c.plmn, c.slot), c.want);
  }
}

}  // namespace
