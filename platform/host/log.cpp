// Host stand-in for liblog: keeps the radio buffer in memory for tests and,
// with RILBASE_LOGCAT=1, prints it to stderr in logcat's threadtime form.

#include <android/log.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>

#include "platform_testing.h"

namespace {

std::mutex gMutex;
// Shared by the writer and the readers below, which hold gMutex for as long as they use the
// reference.
std::deque<host_platform::LogLine>& Lines() {
  static std::deque<host_platform::LogLine> lines;
  return lines;
}

bool EchoToStderr() {
  // The environment is read once, at the first call; changing the variable later has no effect.
  static const bool echo = [] {
    const char* v = getenv("RILBASE_LOGCAT");
    return v && strcmp(v, "1") == 0;
  }();
  return echo;
}

char PriorityLetter(int prio) {
  // Indexed by priority, so ANDROID_LOG_INFO (4) gives 'I'; the range check keeps other values
  // from reading outside the text.
  static const char kLetters[] = "??VDIWEFS";
  return (prio >= 0 && prio <= ANDROID_LOG_SILENT) ? kLetters[prio] : '?';
}

void Echo(int prio, const char* tag, const std::string& text) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm tm;
  localtime_r(&tv.tv_sec, &tm);
  fprintf(stderr, "%02d-%02d %02d:%02d:%02d.%03ld %5d %5d %c %-8s: %s\n", tm.tm_mon + 1, tm.tm_mday,
          tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long>(tv.tv_usec / 1000),
          static_cast<int>(getpid()), static_cast<int>(gettid()), PriorityLetter(prio),
          tag ? tag : "", text.c_str());
}

}  // namespace

extern "C" int __android_log_buf_print(int bufID, int prio, const char* tag, const char* fmt, ...) {
  if (!fmt) return -1;
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  // The measuring pass uses up ap, so the writing pass needs its own copy.
  va_copy(ap2, ap);
  int n = vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string text;
  if (n > 0) {
    // vsnprintf also writes a terminator: for "abc", n is 3, four bytes are reserved, and the last
    // is cut off again afterwards.
    text.resize(static_cast<size_t>(n) + 1);
    vsnprintf(&text[0], text.size(), fmt, ap2);
    text.resize(static_cast<size_t>(n));
  }
  va_end(ap2);
  // Checked only after both argument lists are ended; a formatting error stores nothing.
  if (n < 0) return -1;

  // Taken after formatting to keep the locked part short, and before the echo so that stderr shows
  // lines in buffer order.
  std::lock_guard<std::mutex> lock(gMutex);
  if (EchoToStderr()) Echo(prio, tag, text);
  auto& lines = Lines();
  if (lines.size() >= host_platform::kMaxLogLines) lines.pop_front();
  lines.push_back({bufID, prio, tag ? tag : "", std::move(text)});
  return n;
}

namespace host_platform {

std::vector<LogLine> LogLines() {
  std::lock_guard<std::mutex> lock(gMutex);
  return std::vector<LogLine>(Lines().begin(), Lines().end());
}

void ClearLogLines() {
  std::lock_guard<std::mutex> lock(gMutex);
  Lines().clear();
}

}  // namespace host_platform
