// The host stand-ins behave as the platform does where the library relies
// on it.

#include <HalDebug.h>
#include <android/log.h>
#include <cutils/properties.h>
#include <gtest/gtest.h>
#include <telephony/librilutils.h>

#include <cstdlib>
#include <string>

#include "device_path.h"
#include "platform_testing.h"
#include "test_util.h"

// The stand-ins' values are liblog's and bionic's.
static_assert(LOG_ID_RADIO == 1 && LOG_ID_KERNEL == 7 && LOG_ID_MAX == 8, "liblog's log ids");
static_assert(PROPERTY_VALUE_MAX == 92 && PROPERTY_KEY_MAX == 32, "bionic's property limits");

namespace {

// property_get returns the length of the text it leaves in buf, not a status: 3 for the default
// "def", 2 for "v1". With a null default an unset key gives 0, and buf still becomes an empty
// string.
TEST(HostProperties, GetSetAndReadOnly) {
  char buf[PROP_VALUE_MAX];
  EXPECT_EQ(3, property_get("test.host.unset", buf, "def"));
  EXPECT_STREQ("def", buf);
  EXPECT_EQ(0, property_get("test.host.unset", buf, nullptr));
  EXPECT_STREQ("", buf);

  EXPECT_EQ(0, property_set("test.host.key", "v1"));
  EXPECT_EQ(2, property_get("test.host.key", buf, "def"));
  EXPECT_STREQ("v1", buf);
  EXPECT_EQ(-1, property_set("", "x"));
  // A value of PROP_VALUE_MAX characters has no room left for its terminator in a buffer of that
  // size, so it is refused rather than cut.
  EXPECT_EQ(-1, property_set("test.host.key", std::string(PROP_VALUE_MAX, 'x').c_str()));

  // Read-only keys take their first value only.
  EXPECT_EQ(0, property_set("ro.test.host", "first"));
  EXPECT_EQ(-1, property_set("ro.test.host", "second"));
  property_get("ro.test.host", buf, "");
  EXPECT_STREQ("first", buf);
  // The property store outlives the test. Without this clear a repeated run would find the
  // read-only key taken, and the first property_set would return -1.
  host_platform::ClearProperty("ro.test.host");
  host_platform::ClearProperty("test.host.key");
}

TEST(HostProperties, LoadsBuildPropFile) {
  test_util::TempDir dir("props");
  std::string file = dir.path() + "/build.prop";
  test_util::WriteFile(file,
                       "# comment\n"
                       "test.file.a=1\n"
                       " test.file.b = two words \n"
                       "\n"
                       "test.file.long=" +
                           std::string(PROP_VALUE_MAX, 'x') +
                           "\n"
                           "import /vendor/other.prop\n");
  // The result counts the properties stored: a and b make 2. The comment, the blank line, the
  // overlong value and the import line add nothing. Spaces around key and value are trimmed, while
  // the one inside "two words" stays.
  EXPECT_EQ(2, host_platform::LoadPropertyFile(file));
  char buf[PROP_VALUE_MAX];
  property_get("test.file.a", buf, "");
  EXPECT_STREQ("1", buf);
  property_get("test.file.b", buf, "");
  EXPECT_STREQ("two words", buf);
  EXPECT_EQ(0, property_get("test.file.long", buf, ""));
  EXPECT_EQ(-1, host_platform::LoadPropertyFile(dir.path() + "/missing.prop"));
  host_platform::ClearProperty("test.file.a");
  host_platform::ClearProperty("test.file.b");
}

TEST(HostLog, RecordsRadioLines) {
  host_platform::ClearLogLines();
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_WARN, "RIL", "%s=%d", "cid", 3);
  auto lines = host_platform::LogLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(LOG_ID_RADIO, lines[0].bufId);
  EXPECT_EQ(ANDROID_LOG_WARN, lines[0].priority);
  EXPECT_EQ("RIL", lines[0].tag);
  EXPECT_EQ("cid=3", lines[0].text);

  // The buffer is bounded: the oldest lines go.
  for (size_t i = 0; i < host_platform::kMaxLogLines + 5; ++i) {
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_INFO, "RIL", "%zu", i);
  }
  lines = host_platform::LogLines();
  EXPECT_EQ(host_platform::kMaxLogLines, lines.size());
  EXPECT_EQ("5", lines.front().text);
  host_platform::ClearLogLines();
  EXPECT_TRUE(host_platform::LogLines().empty());
}

TEST(HostHalDebug, RecordsLinesWithBuffer) {
  host_platform::ClearHalDebugLines();
  HalDebug::getInstance()->debug("boom", KALRIL_HALDEBUG_BUFFER_CRITICAL);
  auto lines = host_platform::HalDebugLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("boom", lines[0].text);
  EXPECT_EQ(1, lines[0].buffer);
}

TEST(HostNanoTime, Monotonic) {
  uint64_t a = ril_nano_time();
  uint64_t b = ril_nano_time();
  EXPECT_GT(a, 0u);
  // Two readings may fall on the same tick, so equality has to pass.
  EXPECT_LE(a, b);
}

TEST(DevicePath, MapsOnlyTheVendorDataTree) {
  const std::string root = device_data_root();
  // The variable must be set by now, because building a std::string from a null getenv result is
  // undefined.
  EXPECT_EQ(std::string(getenv("RILBASE_DATA_ROOT")), root);
  EXPECT_TRUE(test_util::Exists(root));
  EXPECT_EQ(root, device_path("/data/vendor"));
  EXPECT_EQ(root + "/radio/cur", device_path("/data/vendor/radio/cur"));
  // The prefix matches whole path components, so a sibling that merely begins with the same
  // letters comes back unchanged, as does a relative path.
  EXPECT_EQ("/data/vendorx/radio", device_path("/data/vendorx/radio"));
  EXPECT_EQ("/proc/sys/net/ipv6/conf", device_path("/proc/sys/net/ipv6/conf"));
  EXPECT_EQ("radio", device_path("radio"));
}

}  // namespace
