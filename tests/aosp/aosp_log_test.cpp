// The log facade against the platform's own liblog: every line reaches the
// radio buffer with its priority, the "RIL" tag and its text, as liblog
// hands it to the logger a process installs.

#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rillog.h"

namespace {

struct Entry {
  int buffer;
  int priority;
  std::string tag;
  std::string text;
};
std::vector<Entry> gEntries;

void Keep(const struct __android_logger_data* data, const char* message) {
  gEntries.push_back({data->buffer_id, data->priority, data->tag != nullptr ? data->tag : "",
                      message != nullptr ? message : ""});
}

// liblog formats a line into a buffer of this many bytes, terminator
// included (LOG_BUF_SIZE in liblog's logger_write.cpp).
constexpr size_t kLiblogLine = 1024;

TEST(AospLog, FacadeLinesReachTheRadioBuffer) {
  __android_log_set_logger(Keep);
  __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
  CRilLog::InitRilLog();

  const std::string longLine(3 * kLiblogLine, 'x');
  struct Case {
    int level;
    int priority;
    std::string text;
    std::string expected;
  } cases[] = {
      {RIL_LOG_VERBOSE, ANDROID_LOG_VERBOSE, "verbose line", "verbose line"},
      {RIL_LOG_INFO, ANDROID_LOG_INFO, "info line", "info line"},
      {RIL_LOG_WARNING, ANDROID_LOG_WARN, "warning line", "warning line"},
      {RIL_LOG_ERROR, ANDROID_LOG_ERROR, "error line", "error line"},
      {RIL_LOG_CRITICAL, ANDROID_LOG_ERROR, "critical line", "critical line"},
      // Longer than liblog takes: it keeps the head of the line.
      {RIL_LOG_ERROR, ANDROID_LOG_ERROR, longLine, longLine.substr(0, kLiblogLine - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    gEntries.clear();
    CRilLog::Logv(c.level, "%s", c.text.c_str());
    ASSERT_EQ(1u, gEntries.size());
    EXPECT_EQ(LOG_ID_RADIO, gEntries[0].buffer);
    EXPECT_EQ(c.priority, gEntries[0].priority);
    EXPECT_EQ("RIL", gEntries[0].tag);
    EXPECT_EQ(c.expected, gEntries[0].text);
  }
  __android_log_set_logger(__android_log_stderr_logger);
}

}  // namespace
