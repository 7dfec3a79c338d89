/*
 * Drives the CRilLog facade through its macros and functions and checks which lines reach the
 * recorded Android log and HalDebug. A typical test sets properties, lets InitRilLog turn them
 * into threshold, category mask and sink switches, logs something and compares the recorded texts
 * in order. That configuration is static and shared by the whole process, so the fixture resets it
 * before each test, and a direct write to m_logLevel or m_PrintCategory has to come after Init,
 * which would overwrite it. The tests at the end use no fixture and check the event log, the
 * version banner and the load-time globals.
 */
#include "rillog.h"

#include <HalDebug.h>
#include <android/log.h>
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "build.h"
#include "rilversioninfo.h"
#include "systemproperty.h"
#include "test_util.h"
#include "textutils.h"

namespace {

using host_platform::LogLine;

// m_pRilLogCapture is not part of the reset, so the tests here keep to settings under which no
// file capture starts; two of them expect the pointer to be null.
class RilLogTest : public testing::Test {
 protected:
  void SetUp() override {
    host_platform::ClearAllProperties();
    host_platform::ClearLogLines();
    host_platform::ClearHalDebugLines();
    CRilLog::m_bInitialized = false;
    CRilLog::m_logLevel = 0;
    CRilLog::m_PrintCategory = 0xffffff;
    // The build type decides the threshold when no debug level is set (1 or 4), so it is pinned to
    // non-user here and the process-wide value is put back in TearDown.
    savedIsUser_ = Build::IS_USER;
    Build::IS_USER = false;
  }
  void TearDown() override {
    Build::IS_USER = savedIsUser_;
    host_platform::ClearAllProperties();
  }

  // Configures the facade from the given properties, then forgets the
  // start-up lines.
  void Init(std::initializer_list<std::pair<const char*, const char*>> props) {
    // All properties must be in place before InitRilLog, which reads them once per call; a
    // property set later has no effect until it runs again.
    for (auto& p : props) host_platform::SetProperty(p.first, p.second);
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
  }

  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const LogLine& l : host_platform::LogLines()) out.push_back(l.text);
    return out;
  }

  bool savedIsUser_;
};

TEST_F(RilLogTest, InitDefaultsAndStartupLines) {
  CRilLog::InitRilLog();
  EXPECT_TRUE(CRilLog::m_bInitialized);
  EXPECT_EQ(1, CRilLog::m_logLevel);
  EXPECT_EQ(0xffffff, CRilLog::m_PrintCategory);
  EXPECT_EQ(nullptr, CRilLog::m_pRilLogCapture);

  auto lines = host_platform::LogLines();
  // Fatal on a mismatch, because lines[0] to lines[4] are indexed below.
  ASSERT_EQ(5u, lines.size());
  for (const LogLine& l : lines) {
    EXPECT_EQ(LOG_ID_RADIO, l.bufId);
    EXPECT_EQ(ANDROID_LOG_DEBUG, l.priority);
    EXPECT_EQ("RIL", l.tag);
  }
  EXPECT_EQ("InitRilLog", lines[0].text);
  EXPECT_EQ("InitRilLog: sEnableLogcat=1 sEnableLogCapture=0", lines[1].text);
  EXPECT_EQ("InitRilLog: Log level is 1", lines[2].text);
  EXPECT_EQ("InitRilLog: Log Category is 16777215", lines[3].text);
  EXPECT_EQ(std::string("InitRilLog: RIL library build time : ") + RILVersionInfo::getBuildTime(),
            lines[4].text);
}

TEST_F(RilLogTest, Threshold) {
  // A recognised debug level wins over the build type: "0x6876" gives 1 even on a user build, and
  // "0x6c65" gives 8 on a non-user one. Text that is no known level, such as "abc", also gives 8,
  // not the default of the build.
  struct Case {
    bool user;
    const char* debugLevel;  // null: unset
    int threshold;
  } cases[] = {
      {false, nullptr, 1},  {true, nullptr, 4}, {true, "0x6876", 1}, {false, "0x6c65", 8},
      {false, "0x6d69", 2}, {false, "abc", 8},  {true, "", 4},
  };
  for (const Case& c : cases) {
    // Without this an "unset" case would inherit the level of the case before it.
    host_platform::ClearAllProperties();
    Build::IS_USER = c.user;
    if (c.debugLevel) host_platform::SetProperty("persist.vendor.ril.debug_level", c.debugLevel);
    CRilLog::InitRilLog();
    EXPECT_EQ(c.threshold, CRilLog::m_logLevel)
        << "user " << c.user << " level " << (c.debugLevel ? c.debugLevel : "unset");
  }
}

TEST_F(RilLogTest, UserBuildDropsVerboseAndInfo) {
  Build::IS_USER = true;
  Init({});
  // The number in each text is the value of its level. The threshold is 4 here and is inclusive: 1
  // and 2 fall below it, 4 and 8 pass.
  RIL_LOG(RIL_LOG_VERBOSE, "v%d", 1);
  RIL_LOG(RIL_LOG_INFO, "i%d", 2);
  RIL_LOG(RIL_LOG_WARNING, "w%d", 4);
  RIL_LOG(RIL_LOG_ERROR, "e%d", 8);
  EXPECT_EQ((std::vector<std::string>{"w4", "e8"}), Texts());
}

// Counts calls of Expensive, so that a test can tell whether a macro evaluated its arguments or
// skipped them along with the line.
int gEvaluations = 0;
int Expensive() {
  gEvaluations++;
  return 42;
}

TEST_F(RilLogTest, DroppedLineEvaluatesNothing) {
  gEvaluations = 0;
  RIL_LOG(RIL_LOG_ERROR, "%d", Expensive());  // not initialised yet
  Init({{"persist.vendor.radio.log.categorymask", "8"}});
  CRilLog::m_logLevel = RIL_LOG_WARNING;
  RIL_LOG(RIL_LOG_INFO, "%d", Expensive());
  // The level passes (8 against a threshold of 4), so the category mask alone stops this line. The
  // line before it is the reverse case, stopped by its level of 2.
  RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_ERROR, "%d", Expensive());
  EXPECT_EQ(0, gEvaluations);
  EXPECT_TRUE(Texts().empty());
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, "sim %d", Expensive());
  EXPECT_EQ(1, gEvaluations);
  EXPECT_EQ((std::vector<std::string>{"sim 42"}), Texts());
}

TEST_F(RilLogTest, CategoryMask) {
  Init({{"persist.vendor.radio.log.categorymask", "8"}});
  EXPECT_EQ(8, CRilLog::m_PrintCategory);
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_INFO, "sim");
  RIL_LOGC(RIL_LOG_CAT_SMS, RIL_LOG_INFO, "sms");
  CRilLog::Log(RIL_LOG_CAT_SIM, RIL_LOG_INFO, "log %s", "sim");
  CRilLog::Log(RIL_LOG_CAT_SMS, RIL_LOG_INFO, "log %s", "sms");
  EXPECT_EQ((std::vector<std::string>{"sim", "log sim"}), Texts());

  // Hexadecimal is not a decimal number: all categories.
  host_platform::SetProperty("persist.vendor.radio.log.categorymask", "0x8");
  // A second call replaces the mask of the first although the facade is already initialised.
  CRilLog::InitRilLog();
  EXPECT_EQ(0xffffff, CRilLog::m_PrintCategory);
  // The mask keeps its low 24 bits only.
  host_platform::SetProperty("persist.vendor.radio.log.categorymask", "33554440");  // 0x2000008
  CRilLog::InitRilLog();
  EXPECT_EQ(8, CRilLog::m_PrintCategory);
}

TEST_F(RilLogTest, CategoriesAboveBit23PassOnlyTheAllMask) {
  Init({});
  // A category above bit 23 can never match a 24-bit mask bit by bit. Log lets it through because
  // the mask is exactly 0xffffff.
  CRilLog::Log(RIL_LOG_CAT_SATELLITE, RIL_LOG_ERROR, "satellite");
  RIL_LOGC(RIL_LOG_CAT_SATELLITE, RIL_LOG_ERROR, "call site");  // the inline test has no exception
  EXPECT_EQ((std::vector<std::string>{"satellite"}), Texts());
  host_platform::ClearLogLines();
  // One cleared bit is enough to make this no longer the all mask, so Log now drops the category
  // too.
  CRilLog::m_PrintCategory = 0xfffffe;
  CRilLog::Log(RIL_LOG_CAT_SATELLITE, RIL_LOG_ERROR, "satellite");
  EXPECT_TRUE(Texts().empty());
}

TEST_F(RilLogTest, LevelsMapToPrioritiesAndHalDebug) {
  Init({});
  // Levels are single bits. 3 is none of them and comes out with info priority. HalDebug receives
  // levels 8 and 16, each in a buffer of its own.
  struct Case {
    int level;
    int priority;
    int halBuffer;  // -1: none
  } cases[] = {
      {1, ANDROID_LOG_VERBOSE, -1}, {2, ANDROID_LOG_INFO, -1},  {4, ANDROID_LOG_WARN, -1},
      {8, ANDROID_LOG_ERROR, 0},    {16, ANDROID_LOG_ERROR, 1}, {3, ANDROID_LOG_INFO, -1},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    host_platform::ClearHalDebugLines();
    CRilLog::Logv(c.level, "level %d", c.level);
    auto lines = host_platform::LogLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(c.priority, lines[0].priority) << c.level;
    EXPECT_EQ("level " + std::to_string(c.level), lines[0].text);
    auto hal = host_platform::HalDebugLines();
    if (c.halBuffer < 0) {
      EXPECT_TRUE(hal.empty()) << c.level;
    } else {
      ASSERT_EQ(1u, hal.size());
      EXPECT_EQ(c.halBuffer, hal[0].buffer);
      EXPECT_EQ(lines[0].text, hal[0].text);
    }
  }
}

TEST_F(RilLogTest, TextFormIsNotAFormat) {
  Init({});
  // A call without further arguments takes the text as it stands. Were it treated as a format,
  // "%s" would read an argument that was never passed.
  CRilLog::Log(0x4, RIL_LOG_INFO, "100% %s");
  CRilLog::Logv(RIL_LOG_INFO, "50% %d");
  EXPECT_EQ((std::vector<std::string>{"100% %s", "50% %d"}), Texts());
}

// Lines around the length that fits the facade's stack buffer, and far past
// it, come out whole through both forms.
TEST_F(RilLogTest, LinesOfAnyLengthComeOutWhole) {
  Init({});
  // The lengths step across 960 and 1024 one byte at a time. Length 0 must still produce a line,
  // an empty one, rather than none.
  for (size_t n : {0, 1, 958, 959, 960, 961, 1023, 1024, 1025, 5000, 100000}) {
    std::string text;
    // The cycling alphabet makes a lost or shifted piece show up in the comparison, which a run of
    // one letter would hide unless the length changed.
    for (size_t i = 0; i < n; i++) text += static_cast<char>('a' + i % 26);
    host_platform::ClearLogLines();
    RIL_LOG(RIL_LOG_INFO, "%s", text.c_str());
    CRilLog::Logv(RIL_LOG_INFO, text.c_str());
    EXPECT_EQ((std::vector<std::string>{text, text}), Texts()) << n;
  }
}

TEST_F(RilLogTest, SinksOff) {
  Init({{"persist.vendor.ril.log_mask", "0"}});
  CRilLog::Logv(RIL_LOG_ERROR, "text form");
  CRilLog::Log(0x4, RIL_LOG_ERROR, "guarded text form");
  // The trailing parentheses set every slot to null. The flush stops emitting at the first null
  // slot and frees what the slots hold, so they must not start out with garbage.
  char** batch = new char*[CRilLog::kBufferedLogSlots]();
  TextUtils::DupString(&batch[0], "batched", true);
  CRilLog::BufferedLogFlush(0x4, RIL_LOG_ERROR, batch);  // freed although not emitted
  EXPECT_TRUE(host_platform::HalDebugLines().empty());

  // The variadic form still formats and still feeds HalDebug.
  CRilLog::Logv(RIL_LOG_ERROR, "variadic %d", 8);
  EXPECT_TRUE(Texts().empty());
  auto hal = host_platform::HalDebugLines();
  ASSERT_EQ(1u, hal.size());
  EXPECT_EQ("variadic 8", hal[0].text);
}

TEST_F(RilLogTest, FormatError) {
  Init({});
  // A wide character that the C locale cannot convert makes snprintf fail.
  setlocale(LC_ALL, "C");
  CRilLog::Logv(RIL_LOG_WARNING, "%ls", L"\x20ac");
  auto lines = host_platform::LogLines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ("Error during Log formatting.", lines[0].text);
  // The fixed error text replaces the message but keeps the priority of the call.
  EXPECT_EQ(ANDROID_LOG_WARN, lines[0].priority);
}

// Builds a batch for BufferedLogFlush, which takes over the array and its strings, so callers
// never delete them. The array has kBufferedLogSlots slots however few entries are given, since
// the flush goes through all of them; more entries than that would write past its end. A null
// entry leaves its slot null but still uses it up.
char** MakeBatch(std::initializer_list<const char*> entries) {
  char** lines = new char*[CRilLog::kBufferedLogSlots]();
  int i = 0;
  for (const char* e : entries) {
    if (e) TextUtils::DupString(&lines[i], e, true);
    i++;
  }
  return lines;
}

TEST_F(RilLogTest, BufferedLogFlush) {
  Init({});
  // Slot 2 is null: slots 0 and 1 go out; slot 3 is freed all the same
  // (the leak checker holds us to that).
  CRilLog::BufferedLogFlush(0x4, RIL_LOG_INFO, MakeBatch({"a", "b", nullptr, "d"}));
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), Texts());

  host_platform::ClearLogLines();
  std::vector<std::string> all;
  // With every slot filled there is no null to stop at, so the flush has to end at the slot count.
  char** full = new char*[CRilLog::kBufferedLogSlots]();
  for (int i = 0; i < CRilLog::kBufferedLogSlots; i++) {
    all.push_back("line " + std::to_string(i));
    TextUtils::DupString(&full[i], all.back().c_str(), true);
  }
  CRilLog::BufferedLogFlush(0x4, RIL_LOG_INFO, full);
  EXPECT_EQ(all, Texts());

  host_platform::ClearLogLines();
  // Three ways to be refused follow: level 2 below threshold 8, a null batch, and a facade that is
  // not initialised. The batches still belong to the flush in these cases.
  CRilLog::m_logLevel = RIL_LOG_ERROR;
  CRilLog::BufferedLogFlush(0x4, RIL_LOG_INFO, MakeBatch({"dropped"}));
  CRilLog::BufferedLogFlush(0x4, RIL_LOG_INFO, nullptr);
  CRilLog::m_bInitialized = false;
  CRilLog::BufferedLogFlush(0x4, RIL_LOG_ERROR, MakeBatch({"not initialised"}));
  EXPECT_TRUE(Texts().empty());
}

// Lines of other threads, the format-error line among them, never land
// inside a batch.
TEST_F(RilLogTest, BatchesAreNeverInterleaved) {
  Init({});
  setlocale(LC_ALL, "C");  // "%ls" of a non-ASCII character then fails to format
  std::atomic<bool> stop{false};
  std::vector<std::thread> noise;
  noise.emplace_back([&] {
    while (!stop) RIL_LOG(RIL_LOG_INFO, "%s", "noise");
  });
  noise.emplace_back([&] {
    while (!stop) CRilLog::Logv(RIL_LOG_INFO, "%ls", L"\x20ac");
  });
  for (int round = 0; round < 200; round++) {
    CRilLog::BufferedLogFlush(0x4, RIL_LOG_INFO, MakeBatch({"b0", "b1", "b2", "b3"}));
  }
  stop = true;
  // The noise threads must have ended before the lines are read, so that the scan sees a finished
  // record.
  for (auto& th : noise) th.join();
  auto texts = Texts();
  int batches = 0;
  for (size_t i = 0; i < texts.size(); i++) {
    if (texts[i] == "b0") {
      batches++;
      // Keeps texts[i + 3] in range: with "b0" at index 10 there must be at least 14 lines.
      ASSERT_LE(i + 4, texts.size());
      EXPECT_EQ("b1", texts[i + 1]);
      EXPECT_EQ("b2", texts[i + 2]);
      EXPECT_EQ("b3", texts[i + 3]);
    }
  }
  // Without a single "b0" the loop above would check nothing and pass.
  EXPECT_GT(batches, 0);
}

// The daemon calls InitRilLog again when its debug properties change while
// its threads go on logging. The ThreadSanitizer build runs this to show
// that the two never race; afterwards the last configuration holds.
TEST_F(RilLogTest, ThreadsLogWhileInitRunsAgain) {
  Init({});
  std::atomic<bool> stop{false};
  std::vector<std::thread> loggers;
  // Each thread goes through both macros, both forms of Log and the batch flush, so every one of
  // these paths meets a running InitRilLog.
  for (int t = 0; t < 3; t++) {
    loggers.emplace_back([&] {
      while (!stop) {
        RIL_LOG(RIL_LOG_ERROR, "site %d", 1);
        RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_INFO, "category site %d", 2);
        CRilLog::Log(RIL_LOG_CAT_SMS, RIL_LOG_WARNING, "text");
        CRilLog::Log(RIL_LOG_CAT_SIM, RIL_LOG_WARNING, "guarded %d", 3);
        CRilLog::BufferedLogFlush(RIL_LOG_CAT_SIM, RIL_LOG_ERROR, MakeBatch({"batch"}));
      }
    });
  }
  // Thresholds 8 and 2 only, so that file capture never starts; its sink
  // switch changes all the same.
  const char* masks[] = {"0", "1", "2", "3"};
  const char* levels[] = {"0x6c65", "0x6d69"};
  const char* categories[] = {"8", "16777215"};
  // The settings repeat every four rounds. The last round, i = 199, picks masks[3], levels[1] and,
  // as 199 / 2 = 99 is odd, categories[1]: both sinks on, threshold 2 and all categories, which
  // the checks after the loop rely on.
  for (int i = 0; i < 200; i++) {
    host_platform::SetProperty("persist.vendor.ril.log_mask", masks[i % 4]);
    host_platform::SetProperty("persist.vendor.ril.debug_level", levels[i % 2]);
    host_platform::SetProperty("persist.vendor.radio.log.categorymask", categories[i / 2 % 2]);
    CRilLog::InitRilLog();
  }
  stop = true;
  for (auto& th : loggers) th.join();
  EXPECT_EQ(nullptr, CRilLog::m_pRilLogCapture);
  EXPECT_EQ(RIL_LOG_INFO, CRilLog::m_logLevel);
  EXPECT_EQ(0xffffff, CRilLog::m_PrintCategory);
  host_platform::ClearLogLines();
  RIL_LOGC(RIL_LOG_CAT_SIM, RIL_LOG_INFO, "after %d", 1);
  EXPECT_EQ((std::vector<std::string>{"after 1"}), Texts());
}

TEST_F(RilLogTest, DumpResetLog) {
  Init({});
  // Each call logs the count it finds, then stores one more. A missing property counts as 0, so
  // three calls log 0, 1 and 2 and leave 3.
  for (int i = 0; i < 3; i++) CRilLog::DumpResetLog(nullptr);
  EXPECT_EQ(3, SystemProperty::GetInt("vendor.ril.reset_count"));
  EXPECT_EQ((std::vector<std::string>{"DumpResetLog: RIL reset count : 0",
                                      "DumpResetLog: RIL reset count : 1",
                                      "DumpResetLog: RIL reset count : 2"}),
            Texts());

  // Not logged above threshold 2; a malformed counter does not overflow.
  host_platform::ClearLogLines();
  CRilLog::m_logLevel = RIL_LOG_WARNING;
  host_platform::SetProperty("vendor.ril.reset_count", "junk");
  CRilLog::DumpResetLog("unused");
  EXPECT_TRUE(Texts().empty());
  // This is the largest 32-bit int; one more would wrap to a negative count. The counter is
  // handled even though the threshold suppresses the log line.
  EXPECT_EQ(0x7fffffff, SystemProperty::GetInt("vendor.ril.reset_count"));
}

TEST(RilLogStatics, ParentPathAndEventLog) {
  EXPECT_STREQ("/data/vendor/dump", CRilLog::GetParentLogPath());
  CRilEventLog::InitRilEventLog();
  EXPECT_EQ(0xffff, CRilEventLog::m_PrintEventCate);
  EXPECT_STREQ("", CRilEventLog::filestr);
}

TEST(RILVersionInfo, Banner) {
  std::string build = RILVersionInfo::getBuildTime();
  // YYYY-MM-DD hh:mm:ss
  ASSERT_EQ(19u, build.size());
  EXPECT_EQ('-', build[4]);
  EXPECT_EQ('-', build[7]);
  EXPECT_EQ(' ', build[10]);
  EXPECT_EQ(':', build[13]);
  EXPECT_EQ(':', build[16]);

  const char* first = RILVersionInfo::getString(true);
  // The text is compared before the second getString call, which would change what first points
  // to.
  EXPECT_EQ("Tarvik Omnel Vendor RIL Vorn V2.3 Build " + build, std::string(first));
  const char* second = RILVersionInfo::getString(false);
  // Two char pointers, so this compares addresses and not texts.
  EXPECT_EQ(first, second);  // the same static buffer, overwritten
  EXPECT_STREQ("Tarvik Omnel Vendor RIL Vorn V2.3", second);
}

// LOG_VDBG is fixed while the library loads; CTest runs this once with a
// seed file that sets "persist.vendor.config.vdbg".
TEST(RilLogStatics, LoadTimeGlobals) {
  const char* expect = getenv("RILBASE_EXPECT_VDBG");
  // The null test must come first, since a std::string cannot be built from a null pointer. With
  // the variable unset, LOG_VDBG is expected to be false.
  EXPECT_EQ(expect != nullptr && std::string(expect) == "1", LOG_VDBG);
  EXPECT_GT(timer, 0);
  // Equality is allowed because loading and this check can fall within the same second.
  EXPECT_LE(timer, time(nullptr));
}

}  // namespace
