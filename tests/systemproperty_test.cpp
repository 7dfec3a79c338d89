/*
 * Checks reading and writing system properties through SystemProperty, and the Build values that
 * come from them. Each test sets or clears its own keys in the property store, calls the wrapper
 * and compares what comes back. Text, integer and std::string forms must agree, and unusable keys
 * must neither read nor write. The store outlives a single test, so keys written directly are
 * cleared at the end. The build flags differ: they are set once at load, and the test only
 * compares them.
 */
#include "systemproperty.h"

#include <cutils/properties.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "build.h"
#include "test_util.h"

namespace {

using test_util::ScopedProperty;

// The largest 32-bit int: what GetInt answers for text it cannot accept, and also for an unset key
// when no default is given.
const int kMax = 0x7fffffff;

TEST(SystemProperty, GetWithDefaults) {
  ScopedProperty p("test.prop.text", "value");
  ScopedProperty e("test.prop.empty", "");
  EXPECT_EQ("value", SystemProperty::Get("test.prop.text"));
  EXPECT_EQ("value", SystemProperty::Get(std::string("test.prop.text"), std::string("def")));
  EXPECT_EQ("def", SystemProperty::Get("test.prop.unset", "def"));
  EXPECT_EQ("def", SystemProperty::Get("test.prop.empty", "def"));  // empty reads as unset
  EXPECT_EQ("", SystemProperty::Get("test.prop.unset"));
  // A null default, a null or empty key: nothing is read.
  EXPECT_EQ("", SystemProperty::Get("test.prop.text", static_cast<const char*>(nullptr)));
  EXPECT_EQ("", SystemProperty::Get(static_cast<const char*>(nullptr), "def"));
  EXPECT_EQ("", SystemProperty::Get("", "def"));
}

TEST(SystemProperty, GetIntIsStrictDecimal) {
  struct Case {
    const char* value;  // null: unset
    int expect;
  } cases[] = {
      {nullptr, 5}, {"", 5},      {"12", 12},     {"0", 0},      {"-3", kMax},
      {" 7", kMax}, {"7 ", kMax}, {"0x10", kMax}, {"abc", kMax}, {"99999999999", kMax},
  };
  for (const Case& c : cases) {
    // Clearing first makes the null case truly unset rather than a leftover of the previous one.
    host_platform::ClearProperty("test.prop.int");
    if (c.value) host_platform::SetProperty("test.prop.int", c.value);
    EXPECT_EQ(c.expect, SystemProperty::GetInt("test.prop.int", 5))
        << (c.value ? c.value : "unset");
    EXPECT_EQ(c.expect, SystemProperty::GetInt(std::string("test.prop.int"), 5));
  }
  host_platform::ClearProperty("test.prop.int");
  EXPECT_EQ(kMax, SystemProperty::GetInt("test.prop.int"));
  EXPECT_EQ(5, SystemProperty::GetInt(static_cast<const char*>(nullptr), 5));
  EXPECT_EQ(5, SystemProperty::GetInt("", 5));
}

TEST(SystemProperty, Set) {
  // Read back as text because GetInt takes no sign: it would answer kMax for -42.
  SystemProperty::Set("test.set.int", -42);
  EXPECT_EQ("-42", SystemProperty::Get("test.set.int"));
  SystemProperty::Set(std::string("test.set.int"), 7);
  EXPECT_EQ(7, SystemProperty::GetInt("test.set.int"));
  SystemProperty::Set("test.set.text", "on");
  EXPECT_EQ("on", SystemProperty::Get("test.set.text"));
  SystemProperty::Set(std::string("test.set.text"), std::string("off"));
  EXPECT_EQ("off", SystemProperty::Get("test.set.text"));

  // Empty or null keys and null values write nothing.
  SystemProperty::Set("", 1);
  SystemProperty::Set(static_cast<const char*>(nullptr), 1);
  SystemProperty::Set(std::string(), std::string("x"));
  SystemProperty::Set("test.set.text", static_cast<const char*>(nullptr));
  // Still the value from before the refused calls, so a null value neither clears the property nor
  // stores an empty one.
  EXPECT_EQ("off", SystemProperty::Get("test.set.text"));
  EXPECT_EQ("", SystemProperty::Get(""));
  host_platform::ClearProperty("test.set.int");
  host_platform::ClearProperty("test.set.text");
}

// The platform's value limit: PROP_VALUE_MAX includes the terminator.
TEST(SystemProperty, PlatformValueLimit) {
  std::string fits(PROP_VALUE_MAX - 1, 'v');
  std::string tooLong(PROP_VALUE_MAX, 'v');
  SystemProperty::Set("test.limit", fits);
  EXPECT_EQ(fits, SystemProperty::Get("test.limit"));
  SystemProperty::Set("test.limit", tooLong);  // refused, silently
  EXPECT_EQ(fits, SystemProperty::Get("test.limit"));
  // With the key unset, property_get below has to fall back on its default.
  host_platform::ClearProperty("test.limit");

  // A default longer than the buffer is cut by property_get, never overrun.
  char buf[PROP_VALUE_MAX];
  std::string longDefault(200, 'd');
  // The returned length leaves out the terminator, which takes the last byte of the buffer.
  EXPECT_EQ(PROP_VALUE_MAX - 1, property_get("test.limit", buf, longDefault.c_str()));
  EXPECT_EQ(std::string(PROP_VALUE_MAX - 1, 'd'), std::string(buf));
}

TEST(Build, GettersReadTheirKeys) {
  ScopedProperty model("ro.product.model", "Model X");
  ScopedProperty abi("ro.product.cpu.abilist32", "armeabi-v7a,armeabi");
  EXPECT_EQ("Model X", Build::Model());
  EXPECT_EQ("armeabi-v7a,armeabi", Build::Supported32bitABIS());
  // No value is set for this one, and an unset property reads as an empty string.
  EXPECT_EQ("", Build::Serial());
}

// The flags are fixed at load time from the seed file that CTest names in
// RILBASE_PROPERTIES; RILBASE_EXPECT_BUILD_TYPE says which run this is.
TEST(Build, FlagsSetAtLoad) {
  // Without the variable the expected type is empty and all three flags must be false. The flags
  // must still be as loading left them, so a test that assigns one earlier in the same process
  // would change the outcome.
  const char* expected = getenv("RILBASE_EXPECT_BUILD_TYPE");
  std::string type = expected ? expected : "";
  EXPECT_EQ(type, Build::Type());
  EXPECT_EQ(type == "eng", Build::IS_ENG);
  EXPECT_EQ(type == "userdebug", Build::IS_USERDEBUG);
  EXPECT_EQ(type == "user", Build::IS_USER);
}

}  // namespace
