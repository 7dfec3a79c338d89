#include "rilproperty.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "build.h"
#include "platform_testing.h"
#include "rillog.h"

namespace {

TEST(RilProperty, IntsAndStrings) {
  RilProperty p;
  p.Put("k", 5);
  EXPECT_EQ(5, p.GetInt("k", 9));
  EXPECT_EQ(9, p.GetInt("never", 9));
  EXPECT_EQ(0, p.GetInt("never"));
  p.Put("k", "x7");
  EXPECT_EQ(0, p.GetInt("k", 9));
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"12ab", 12},
               {"  -12", -12},
               {"+3", 3},
               {"ab", 0},
               {"", 0},
               {"99999999999", INT_MAX},
               {"-99999999999", INT_MIN}};
  for (const Case& c : cases) {
    p.Put(std::string("n"), c.text);
    EXPECT_EQ(c.value, p.GetInt(std::string("n"), 9)) << c.text;
  }
  p.Put("min", INT_MIN);
  EXPECT_EQ("-2147483648", p.GetString("min"));
  EXPECT_EQ(INT_MIN, p.GetInt("min"));

  EXPECT_EQ("", p.GetString("never"));
  EXPECT_EQ("def", p.GetString("never", "def"));
  EXPECT_EQ("def", p.GetString(std::string("never"), std::string("def")));
  // A string key with a literal value stores the text, not a bool.
  p.Put(std::string("lit"), "text");
  EXPECT_EQ("text", p.GetString("lit"));
}

TEST(RilProperty, EmptyKeysNullValuesAndBools) {
  RilProperty p;
  p.Put("", "v");
  p.Put(static_cast<const char*>(nullptr), "v");
  p.Put(std::string(), 3);
  EXPECT_EQ("", p.GetString(""));
  p.Put("k", static_cast<const char*>(nullptr));
  EXPECT_EQ("", p.GetString("k", "absent"));  // present, empty
  EXPECT_TRUE(p.GetBool("k", true));

  p.Put("b", true);
  EXPECT_EQ("true", p.GetString("b"));
  EXPECT_TRUE(p.GetBool("b"));
  p.Put("b", false);
  EXPECT_FALSE(p.GetBool("b", true));
  struct Case {
    const char* text;
    bool def;
    bool expect;
  } cases[] = {{"1", false, true},    {"0", true, false},     {"yes", true, true},
               {"yes", false, false}, {"True", false, false}, {"", true, true}};
  for (const Case& c : cases) {
    p.Put("b", c.text);
    EXPECT_EQ(c.expect, p.GetBool("b", c.def)) << c.text;
  }
  EXPECT_FALSE(p.GetBool("never"));

  p.Put("k", "one");
  p.Put("k", "two");  // replaced, never two entries
  EXPECT_EQ("two", p.GetString("k"));
}

TEST(RilProperty, DumpInKeyOrder) {
  host_platform::ClearAllProperties();
  bool savedUser = Build::IS_USER;
  Build::IS_USER = false;
  CRilLog::InitRilLog();
  Build::IS_USER = savedUser;
  host_platform::ClearLogLines();

  RilProperty p;
  p.Put("zeta", "1");
  p.Put("alpha", "a%sb");
  p.Dump();
  std::vector<std::string> texts;
  for (auto& l : host_platform::LogLines()) texts.push_back(l.text);
  EXPECT_EQ((std::vector<std::string>{"RilProperty Dump:", "<alpha,a%sb>", "<zeta,1>"}), texts);

  host_platform::ClearLogLines();
  CRilLog::m_logLevel = RIL_LOG_INFO;
  p.Dump();
  EXPECT_TRUE(host_platform::LogLines().empty());
  CRilLog::m_bInitialized = false;
}

// Threads writing and reading the same keys, new ones among them: each
// read and the final state hold whole values that some thread wrote. The
// values are too long for the short-string buffer, so an unlocked copy
// tears them or crashes.
TEST(RilProperty, ConcurrentUpdatesOfSharedKeys) {
  const int kThreads = 4, kKeys = 64, kRounds = 50;
  auto value = [](int t) { return std::string(48, static_cast<char>('a' + t)); };
  auto whole = [&](const std::string& v) {
    for (int t = 0; t < kThreads; t++) {
      if (v == value(t)) return true;
    }
    return false;
  };
  RilProperty p;
  std::atomic<int> torn{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; round++) {
        // Every thread walks the keys in its own order, so that inserts of
        // new keys and updates of old ones meet.
        for (int i = 0; i < kKeys; i++) {
          std::string key = "k" + std::to_string((i * (2 * t + 1) + round) % kKeys);
          p.Put(key, value(t));
          std::string seen = p.GetString(key);
          if (!whole(seen)) torn++;
          p.Put("n" + std::to_string(round * kKeys + i), value(t));
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(0, torn.load());
  for (int i = 0; i < kKeys; i++) {
    EXPECT_TRUE(whole(p.GetString("k" + std::to_string(i)))) << i;
  }
  int missing = 0;
  for (int i = 0; i < kRounds * kKeys; i++) missing += !whole(p.GetString("n" + std::to_string(i)));
  EXPECT_EQ(0, missing);
}

}  // namespace
