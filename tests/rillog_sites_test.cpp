// The category and level of the library's log sites. Each site runs twice:
// under a category mask without its category its line is dropped, and under
// a mask of its category alone the line is emitted at its level (the Android
// priority of the level, and HalDebug for error lines). A site without a
// category logs under every mask, none included.

#include <android/log.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "build.h"
#include "networkdata.h"
#include "oemdata.h"
#include "rillog.h"
#include "test_util.h"
#include "util.h"

namespace {

const char kMaskProperty[] = "persist.vendor.radio.log.categorymask";

int Priority(int level) {
  switch (level) {
    case RIL_LOG_VERBOSE:
      return ANDROID_LOG_VERBOSE;
    case RIL_LOG_INFO:
      return ANDROID_LOG_INFO;
    case RIL_LOG_WARNING:
      return ANDROID_LOG_WARN;
    default:
      return ANDROID_LOG_ERROR;
  }
}

// An OEM hook payload: request id, body length, then the body bytes.
std::vector<char> Hook(int32_t id, int32_t bodyLength, size_t bodyBytes) {
  std::vector<char> p(8 + bodyBytes, 0x11);
  memcpy(p.data(), &id, 4);
  memcpy(p.data() + 4, &bodyLength, 4);
  return p;
}

void EncodeHook(std::vector<char> payload) {
  OemHookRawRequestData d(MakeRequestWord(HAL_VERSION_1_6, 0x3b), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, d.encode(payload.data(), static_cast<unsigned int>(payload.size())));
}

void EncodeTrigger(bool null, int extraBytes) {
  EmergencyNetworkScanTriggerData::RIL_EmergencyNetworkScanTrigger in{{1, 3}, 1};
  std::vector<char> payload(sizeof(in) + extraBytes);
  memcpy(payload.data(), &in, sizeof(in));
  EmergencyNetworkScanTriggerData r(MakeRequestWord(HAL_VERSION_2_1, 90), nullptr, REQ_TYPE_NONE);
  const int rc =
      r.encode(null ? nullptr : payload.data(), static_cast<unsigned int>(payload.size()));
  EXPECT_EQ(null || extraBytes != 0 ? -1 : 0, rc);
}

void EncodeUicc(unsigned int len) {
  RIL_SelectUiccSub in[2] = {{1, 2, 0, 1}, {}};
  UiccSubscription u(MakeRequestWord(HAL_VERSION_1_6, 1), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(len == sizeof(in[0]) ? 0 : -1, u.encode(reinterpret_cast<char*>(in), len));
}

void SimSlotItem(const char* key, std::string (*read)(int)) {
  test_util::ScopedProperty p(key, "00101,00102");
  EXPECT_EQ("00101", read(0));
}

struct Site {
  const char* name;
  int category;  // 0: none
  int level;
  const char* line;
  void (*run)();
};

const Site kSites[] = {
    {"UiccSubscription taken", RIL_LOG_CAT_SMS, RIL_LOG_VERBOSE,
     "UiccSubscription::encode() Slot(1), AppIndex(2), SubscriptionType(0), ActivationStatus(1)",
     [] { EncodeUicc(sizeof(RIL_SelectUiccSub)); }},
    {"UiccSubscription refused", RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "encode : Parameter is invalid.",
     [] { EncodeUicc(sizeof(RIL_SelectUiccSub) + 4); }},
    {"NetRCData", RIL_LOG_CAT_NETWORK, RIL_LOG_VERBOSE, "NetRCData::encode() RAT(4)",
     [] {
       RIL_RadioCapability in;
       memset(&in, 0, sizeof(in));
       in.rat = 4;
       NetRCData r(MakeRequestWord(HAL_VERSION_1_6, 1), nullptr, REQ_TYPE_NONE);
       EXPECT_EQ(0, r.encode(reinterpret_cast<char*>(&in), sizeof(in)));
     }},
    {"emergency scan trigger", RIL_LOG_CAT_NETWORK, RIL_LOG_INFO,
     "EmergencyNetworkScanTriggerData::encode() m_nReq=90 mHalVer=0x21",
     [] { EncodeTrigger(false, 0); }},
    {"emergency scan trigger, null", RIL_LOG_CAT_NETWORK, RIL_LOG_INFO, "Unexpected: data is null",
     [] { EncodeTrigger(true, 0); }},
    {"emergency scan trigger, length", RIL_LOG_CAT_NETWORK, RIL_LOG_INFO,
     "Unexpected: incorrect data length", [] { EncodeTrigger(false, 4); }},
    {"OEM hook body length", RIL_LOG_CAT_OEM, RIL_LOG_WARNING,
     "[OemHookRawRequestData::encode] invalid OEM_HOOK payload length",
     [] { EncodeHook(Hook(7, 5, 4)); }},
    {"OEM hook request id", RIL_LOG_CAT_OEM, RIL_LOG_WARNING,
     "[OemHookRawRequestData::encode] invalid OEM_HOOK request id 16777216",
     [] { EncodeHook(Hook(0x1000000, 0, 0)); }},
    {"SIM operator numeric", 0, RIL_LOG_VERBOSE, "gsm.sim.operator.numeric [0]=00101 [1]=00102",
     [] { SimSlotItem("gsm.sim.operator.numeric", GetSimOperatorNumericGsm); }},
    {"SIM operator name", 0, RIL_LOG_VERBOSE, "gsm.sim.operator.alpha [0]=00101 [1]=00102",
     [] { SimSlotItem("gsm.sim.operator.alpha", GetSimSpn); }},
};

class LogSitesTest : public testing::Test {
 protected:
  void SetUp() override { savedIsUser_ = Build::IS_USER; }
  void TearDown() override {
    CRilLog::m_bInitialized = false;
    Build::IS_USER = savedIsUser_;
    host_platform::ClearAllProperties();
  }

  // The facade as the daemon starts it on a non-user build (threshold 1)
  // with the given category mask property.
  static void InitWithMask(int mask) {
    host_platform::ClearAllProperties();
    host_platform::SetProperty(kMaskProperty, std::to_string(mask));
    Build::IS_USER = false;
    CRilLog::InitRilLog();
    ASSERT_EQ(mask, CRilLog::m_PrintCategory.load());
    host_platform::ClearLogLines();
    host_platform::ClearHalDebugLines();
  }

 private:
  bool savedIsUser_ = false;
};

TEST_F(LogSitesTest, EachSiteLogsInItsCategoryAtItsLevel) {
  for (const Site& s : kSites) {
    SCOPED_TRACE(s.name);
    const int masks[] = {0xffffff & ~s.category, s.category};
    for (int mask : masks) {
      SCOPED_TRACE(testing::Message() << "mask 0x" << std::hex << mask);
      InitWithMask(mask);
      s.run();
      const bool wanted = s.category == 0 || (mask & s.category) != 0;
      std::vector<int> priorities;
      for (const auto& l : host_platform::LogLines()) {
        if (l.text == s.line) priorities.push_back(l.priority);
      }
      std::vector<int> buffers;
      for (const auto& l : host_platform::HalDebugLines()) {
        if (l.text == s.line) buffers.push_back(l.buffer);
      }
      EXPECT_EQ(wanted ? std::vector<int>{Priority(s.level)} : std::vector<int>{}, priorities);
      const bool toHalDebug = wanted && s.level >= RIL_LOG_ERROR;
      EXPECT_EQ(
          toHalDebug ? std::vector<int>{s.level == RIL_LOG_CRITICAL ? 1 : 0} : std::vector<int>{},
          buffers);
    }
  }
}

}  // namespace
