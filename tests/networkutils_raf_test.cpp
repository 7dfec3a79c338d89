// Radio access family bitmaps (RAF) and preferred network types: the
// conversions both ways, the widening to whole families, the default and
// test families from their properties, and the printouts.

#include <gtest/gtest.h>
#include <log/log.h>

#include <climits>
#include <string>
#include <vector>

#include "networkutils.h"
#include "platform_testing.h"
#include "radioconvutils.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using test_util::ScopedProperty;

// The lines RadioConvUtils wrote to the radio log itself (not through the
// facade): tag "RadioConvUtils", debug priority.
std::vector<std::string> ConvLines() {
  std::vector<std::string> out;
  for (const auto& l : host_platform::LogLines()) {
    if (l.tag == "RadioConvUtils") {
      EXPECT_EQ(LOG_ID_RADIO, l.bufId);
      EXPECT_EQ(ANDROID_LOG_DEBUG, l.priority);
      out.push_back(l.text);
    }
  }
  return out;
}

// The supported-bitmap printout: a banner, the 23 named types, a closing line.
const std::vector<std::string>& SupportedTable() {
  static const std::vector<std::string> lines = {
      "###########printSupportedNetworkTypeBitmap###########",
      "[0] NETWORK_TYPE_BITMAP_GSM_WCDMA(0x00018E0E)",
      "[1] NETWORK_TYPE_BITMAP_GSM_ONLY(0x00010006)",
      "[2] NETWORK_TYPE_BITMAP_WCDMA(0x00008E08)",
      "[3] NETWORK_TYPE_BITMAP_GSM_WCDMA_AUTO(0x00018E0E)",
      "[4] NETWORK_TYPE_BITMAP_CDMA_EVDO_AUTO(0x000031D0)",
      "[5] NETWORK_TYPE_BITMAP_CDMA_ONLY(0x00000050)",
      "[6] NETWORK_TYPE_BITMAP_EVDO_ONLY(0x00003180)",
      "[7] NETWORK_TYPE_BITMAP_GSM_WCDMA_CDMA_EVDO_AUTO(0x0001BFDE)",
      "[8] NETWORK_TYPE_BITMAP_LTE_CDMA_EVDO(0x000871D0)",
      "[9] NETWORK_TYPE_BITMAP_LTE_GSM_WCDMA(0x0009CE0E)",
      "[10] NETWORK_TYPE_BITMAP_LTE_CMDA_EVDO_GSM_WCDMA(0x0009FFDE)",
      "[11] NETWORK_TYPE_BITMAP_LTE_ONLY(0x00084000)",
      "[12] NETWORK_TYPE_BITMAP_LTE_WCDMA(0x0008CE08)",
      "[13] NETWORK_TYPE_BITMAP_TD_SCDMA_ONLY(0x00020000)",
      "[14] NETWORK_TYPE_BITMAP_TD_SCDMA_WCDMA(0x00028E08)",
      "[15] NETWORK_TYPE_BITMAP_TD_SCDMA_LTE(0x000A4000)",
      "[16] NETWORK_TYPE_BITMAP_TD_SCDMA_GSM(0x00030006)",
      "[17] NETWORK_TYPE_BITMAP_TD_SCDMA_GSM_LTE(0x000B4006)",
      "[18] NETWORK_TYPE_BITMAP_TD_SCDMA_GSM_WCDMA(0x00038E0E)",
      "[19] NETWORK_TYPE_BITMAP_TD_SCDMA_WCDMA_LTE(0x000ACE08)",
      "[20] NETWORK_TYPE_BITMAP_TD_SCDMA_GSM_WCDMA_LTE(0x000BCE0E)",
      "[21] NETWORK_TYPE_BITMAP_TD_SCDMA_GSM_WCDMA_CDMA_EVDO_AUTO(0x0003BFDE)",
      "[22] NETWORK_TYPE_BITMAP_TD_SCDMA_LTE_CDMA_EVDO_GSM_WCDMA(0x000BFFDE)",
      "######################################################",
  };
  return lines;
}

class RafLog : public testing::Test {
 protected:
  void SetUp() override {
    host_platform::ClearAllProperties();
    host_platform::ClearLogLines();
  }
};

TEST_F(RafLog, EveryNetworkTypeHasItsRafAndComesBack) {
  const int kRafs[] = {
      0x18E0E,  0x10006,  0x8E08,   -1,       0x31D0,   0x50,     0x3180,   0x1BFDE,  0x871D0,
      0x9CE0E,  0x9FFDE,  0x84000,  0x8CE08,  0x20000,  0x28E08,  0xA4000,  0x30006,  0xB4006,
      0x38E0E,  0xACE08,  0xBCE0E,  0x3BFDE,  0xBFFDE,  0x100000, 0x184000, 0x1871D0, 0x19CE0E,
      0x19FFDE, 0x18CE08, 0x1A4000, 0x1B4006, 0x1ACE08, 0x1BCE0E, 0x1BFFDE,
  };
  ASSERT_EQ(34u, sizeof(kRafs) / sizeof(kRafs[0]));
  for (int type = 0; type < 34; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(kRafs[type], RadioConvUtils::getRafFromNetworkType(type));
    if (type == NETWORK_TYPE_GSM_WCDMA_AUTO) continue;
    // A table RAF is a union of whole families: no adjustment, no table.
    EXPECT_EQ(type, RadioConvUtils::getNetworkTypeFromRaf(kRafs[type]));
    EXPECT_TRUE(ConvLines().empty());
  }
  for (int type : {34, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(-1, RadioConvUtils::getRafFromNetworkType(type)) << type;
  }
}

TEST_F(RafLog, AdjustedRafTakesWholeFamilies) {
  struct Case {
    int raf;
    int adjusted;
  } cases[] = {
      {0, 0},
      {1 << 5, 0},         // IS95B belongs to no family
      {1 << 18, 0},        // nor does IWLAN
      {1, 0},              // nor bit 0
      {0x40, 0x50},        // 1xRTT: the CDMA family
      {0x4002, 0x94006},   // EDGE and LTE: GSM and LTE
      {1 << 12, 0x3180},   // EVDO_B: EVDO
      {1 << 15, 0x8E08},   // HSPAP: WCDMA
      {1 << 19, 0x84000},  // LTE_CA: LTE
      {0x20000, 0x20000},  // TD-SCDMA and NR as they are
      {0x100000, 0x100000},
      {0x1BFFFE, 0x1BFFDE},
      {static_cast<int>(0xFFE00000u), 0},  // bits 21-31
      {-1, 0x1BFFDE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.adjusted, RadioConvUtils::getAdjustedRaf(c.raf)) << std::hex << c.raf;
  }
}

TEST_F(RafLog, NetworkTypeFromRafLogsAdjustmentAndMisses) {
  struct Case {
    int raf;
    int type;
    const char* adjustLine;  // null: nothing adjusted
    bool table;              // the supported table follows
  } cases[] = {
      {0x18E0E, NETWORK_TYPE_GSM_WCDMA, nullptr, false},  // never 3
      {0x2, NETWORK_TYPE_GSM_ONLY, "adjust RAF from 0x00000002 to 0x00010006.", false},
      {0x100000, NETWORK_TYPE_NR_ONLY, nullptr, false},
      {0x1BFFFE, NETWORK_TYPE_NR_LTE_TD_SCDMA_CDMA_EVDO_GSM_WCDMA,
       "adjust RAF from 0x001BFFFE to 0x001BFFDE.", false},
      {0, NETWORK_TYPE_LTE_GSM_WCDMA, nullptr, true},
      {1 << 18, NETWORK_TYPE_LTE_GSM_WCDMA, "adjust RAF from 0x00040000 to 0x00000000.", true},
      // NR with GSM alone is no type of the table.
      {0x110006, NETWORK_TYPE_LTE_GSM_WCDMA, nullptr, true},
      {-1, NETWORK_TYPE_NR_LTE_TD_SCDMA_CDMA_EVDO_GSM_WCDMA,
       "adjust RAF from 0xFFFFFFFF to 0x001BFFDE.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.raf);
    host_platform::ClearLogLines();
    EXPECT_EQ(c.type, RadioConvUtils::getNetworkTypeFromRaf(c.raf));
    std::vector<std::string> expected;
    if (c.adjustLine != nullptr) expected.push_back(c.adjustLine);
    if (c.table) expected.insert(expected.end(), SupportedTable().begin(), SupportedTable().end());
    EXPECT_EQ(expected, ConvLines());
  }
}

TEST_F(RafLog, DefaultRafFollowsTheNrSetting) {
  struct Case {
    const char* value;  // null: unset
    int raf;
  } cases[] = {
      {nullptr, 0xBFFFE}, {"1", 0x1BFFFE},  {"0", 0xBFFFE},   {"2", 0xBFFFE},
      {"-1", 0xBFFFE},    {"yes", 0xBFFFE}, {"01", 0x1BFFFE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    host_platform::ClearAllProperties();
    if (c.value != nullptr) host_platform::SetProperty("persist.vendor.ril.support_nr", c.value);
    EXPECT_EQ(c.raf, NetworkUtils::getDefaultRAF());
  }
}

TEST_F(RafLog, TestRafIsReadPerSlot) {
  struct Case {
    const char* key;  // null: nothing set
    const char* value;
    int slot;
    int raf;
  } cases[] = {
      {"persist.vendor.ril.test_raf0", "4000", 0, 4000},
      {"persist.vendor.ril.test_raf1", "1622016", 1, 1622016},
      {"persist.vendor.ril.test_raf0", "4000", 1, -1},  // another slot's key
      {"persist.vendor.ril.test_raf12", "7", 12, 7},
      {nullptr, nullptr, 0, -1},
      {"persist.vendor.ril.test_raf1", "0", 1, -1},
      // Not plain decimal: the property reader answers the integer maximum,
      // which must not pass for a family of every bit.
      {"persist.vendor.ril.test_raf1", "-5", 1, -1},
      {"persist.vendor.ril.test_raf1", "0x4000", 1, -1},
      {"persist.vendor.ril.test_raf1", "99999999999", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.key ? c.key : "(unset)") << "="
                                    << (c.value ? c.value : "") << " slot " << c.slot);
    host_platform::ClearAllProperties();
    if (c.key != nullptr) host_platform::SetProperty(c.key, c.value);
    EXPECT_EQ(c.raf, NetworkUtils::getTestRAF(c.slot));
  }
}

class RafDetail : public test_util::VerboseLogTest {};

TEST_F(RafDetail, PrintsEachFamilyAtVerboseOnly) {
  // The lines carry no category: a mask without the network bit lets them by.
  const int savedMask = CRilLog::m_PrintCategory;
  CRilLog::m_PrintCategory = RIL_LOG_CAT_SMS;
  NetworkUtils::printRafDetail(0x124002);  // EDGE, TD-SCDMA, LTE, NR
  CRilLog::m_PrintCategory = savedMask;
  std::vector<std::string> expected = {
      "RAF=1196034(00124002)",
      "  NETWORK_TYPE_BITMAP_GSM: true",
      "  NETWORK_TYPE_BITMAP_WCDMA: false",
      "  NETWORK_TYPE_BITMAP_CDMA: false",
      "  NETWORK_TYPE_BITMAP_EVDO: false",
      "  NETWORK_TYPE_BITMAP_LTE: true",
      "  NETWORK_TYPE_BITMAP_NR: true",
      "  NETWORK_TYPE_BITMAP_TDS_CDMA: true",
  };
  EXPECT_EQ(expected, test_util::LogTexts());

  // Above the verbose threshold, or with no facade, nothing.
  host_platform::ClearLogLines();
  CRilLog::m_logLevel = RIL_LOG_INFO;
  NetworkUtils::printRafDetail(0x124002);
  CRilLog::m_logLevel = RIL_LOG_VERBOSE;
  CRilLog::m_bInitialized = false;
  NetworkUtils::printRafDetail(0x124002);
  EXPECT_TRUE(test_util::LogTexts().empty());
}

}  // namespace
