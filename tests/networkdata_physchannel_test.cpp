// The physical channel configuration value: its setters, the context id
// array it owns, and copies that own theirs. Run under AddressSanitizer: a
// shared, freed-then-read or leaked array fails the run.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "networkdata.h"

namespace {

// Checks that a physical channel configuration stores what its setters are given and that its
// context id array belongs to one object alone. Ids turns the count and the array into one token
// and Render sets that among the other fields, so a single string comparison covers the value. The
// string is taken while the source still exists and compared with the copies after it is
// destroyed. Pointers are compared separately, because equal text cannot tell a shared array from
// an owned one.
std::string Ids(const PhysicalChannelConfigsData& p) {
  std::ostringstream out;
  // The count is printed beside a null array too, so a count left at 3 after the array is dropped
  // reads "3 null" and misses the expected "0 null".
  out << p.contextIdsLength << (p.contextIds == nullptr ? " null" : " [");
  if (p.contextIds != nullptr) {
    for (int i = 0; i < p.contextIdsLength; ++i) out << p.contextIds[i] << ",";
    out << "]";
  }
  return out.str();
}

std::string Render(const PhysicalChannelConfigsData& p) {
  std::ostringstream out;
  out << p.status << " " << p.cellBandwidthDownlink << " " << p.rat << " " << p.rfInfoType << " "
      << p.frequencyRange << " " << p.downlinkChannelNumber << " " << Ids(p) << " "
      << p.physicalCellId << " " << p.uplinkInfo[0] << "," << p.uplinkInfo[1] << ","
      << p.uplinkInfo[2];
  return out.str();
}

TEST(PhysicalChannelConfigs, DownlinkInfoByRadioTechnology) {
  struct Case {
    bool ratFirst;  // setCurrentStatusRat before setDownLinkInfo
    int rat;
    int rfInfoType;
    int frequencyRange;
  } cases[] = {
      {true, 20, PhysicalChannelConfigsData::RF_INFO_FREQUENCY_RANGE, 3},
      {true, 14, PhysicalChannelConfigsData::RF_INFO_CHANNEL_NUMBER, 0},
      // The radio technology is read when the downlink is set.
      {false, 20, PhysicalChannelConfigsData::RF_INFO_CHANNEL_NUMBER, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rat << (c.ratFirst ? " first" : " after"));
    PhysicalChannelConfigsData p;
    EXPECT_EQ("0 0 0 0 0 0 0 null 0 0,0,0", Render(p));
    if (c.ratFirst) p.setCurrentStatusRat(1, c.rat);
    p.setDownLinkInfo(632448, 100000, 3, 401);
    // Here setDownLinkInfo has run with rat still 0, so the frequency range stays 0 although rat
    // ends up as 20: setting the rat later does not revisit the downlink fields.
    if (!c.ratFirst) p.setCurrentStatusRat(1, c.rat);
    p.setUplinkInfo(7, 8, 9);
    EXPECT_EQ(1, p.status);
    EXPECT_EQ(c.rat, p.rat);
    EXPECT_EQ(632448, p.downlinkChannelNumber);
    EXPECT_EQ(100000, p.cellBandwidthDownlink);
    EXPECT_EQ(401, p.physicalCellId);
    EXPECT_EQ(c.rfInfoType, p.rfInfoType);
    EXPECT_EQ(c.frequencyRange, p.frequencyRange);
    EXPECT_EQ(7, p.uplinkInfo[0]);
    EXPECT_EQ(9, p.uplinkInfo[2]);
  }
}

TEST(PhysicalChannelConfigs, ContextIdsAreCopied) {
  std::vector<int> ids = {1, 2, 5};
  struct Case {
    const char* label;
    int count;
    bool null;
    const char* held;
  } cases[] = {
      {"three", 3, false, "3 [1,2,5,]"}, {"two of three", 2, false, "2 [1,2,]"},
      {"none", 0, false, "0 null"},      {"negative", -1, false, "0 null"},
      {"null array", 3, true, "0 null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PhysicalChannelConfigsData p;
    p.setContextIds(2, ids.data());  // something held before
    p.setContextIds(c.count, c.null ? nullptr : ids.data());
    EXPECT_EQ(c.held, Ids(p));
    if (p.contextIds != nullptr) {
      EXPECT_NE(ids.data(), p.contextIds);
    }
  }
}

TEST(PhysicalChannelConfigs, ContextIdsFromTheArrayHeld) {
  std::vector<int> ids = {4, 6, 8};
  PhysicalChannelConfigsData p;
  p.setContextIds(3, ids.data());
  // The argument is the object's own array, so the setter has to copy the ids before it releases
  // the old block.
  p.setContextIds(p.contextIdsLength, p.contextIds);
  EXPECT_EQ("3 [4,6,8,]", Ids(p));
  p.setContextIds(1, p.contextIds);
  EXPECT_EQ("1 [4,]", Ids(p));
}

TEST(PhysicalChannelConfigs, CopiesOwnTheirContextIds) {
  std::vector<int> ids = {3, 9};
  auto source = std::make_unique<PhysicalChannelConfigsData>();
  source->setCurrentStatusRat(2, 20);
  source->setDownLinkInfo(500, 20000, 2, 17);
  source->setUplinkInfo(1, 2, 3);
  source->setContextIds(2, ids.data());
  const std::string text = Render(*source);

  PhysicalChannelConfigsData copy(*source);
  PhysicalChannelConfigsData assigned;
  // Gives the target an array of its own, so the assignment has one to release as well as one to
  // copy.
  assigned.setContextIds(1, ids.data());
  assigned = *source;
  EXPECT_NE(source->contextIds, copy.contextIds);
  EXPECT_NE(source->contextIds, assigned.contextIds);
  source.reset();
  EXPECT_EQ(text, Render(copy));
  EXPECT_EQ(text, Render(assigned));

  // Self-assignment by way of a reference: releasing the array before copying from it would lose
  // the two ids.
  PhysicalChannelConfigsData& self = assigned;
  assigned = self;
  EXPECT_EQ(text, Render(assigned));

  PhysicalChannelConfigsData empty;
  // Assigning from an object without ids has to drop the array held, not just zero the count.
  assigned = empty;
  EXPECT_EQ("0 0 0 0 0 0 0 null 0 0,0,0", Render(assigned));
}

}  // namespace
