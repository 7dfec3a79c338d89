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
#include <mutex>
#include <string>
#include <vector>

#include "platform_testing.h"

namespace {

std::mutex gMutex;

// The kept lines as a ring: once full, the oldest slot is written over in
// place, so that its text keeps its storage and a line costs no allocation.
struct Ring {
  std::vector<host_platform::LogLine> slots;
  size_t oldest = 0;

  void Push(int bufId, int prio, const char* tag, const char* text, size_t length) {
    if (slots.size() < host_platform::kMaxLogLines) {
      slots.push_back({bufId, prio, tag ? tag : "", std::string(text, length)});
      return;
    }
    host_platform::LogLine& slot = slots[oldest];
    slot.bufId = bufId;
    slot.priority = prio;
    slot.tag.assign(tag ? tag : "");
    slot.text.assign(text, length);
    oldest = (oldest + 1) % slots.size();
  }
  std::vector<host_platform::LogLine> InOrder() const {
    std::vector<host_platform::LogLine> out(slots.begin() + static_cast<long>(oldest), slots.end());
    out.insert(out.end(), slots.begin(), slots.begin() + static_cast<long>(oldest));
    return out;
  }
  void Clear() {
    slots.clear();
    oldest = 0;
  }
};

Ring& Lines() {
  static Ring lines;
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
  // Formatted once into the stack, as liblog does; a longer line again
  // into the heap, whole.
  char stack[512];
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  int n = vsnprintf(stack, sizeof(stack), fmt, ap);
  va_end(ap);
  std::string heap;
  const char* text = stack;
  if (n >= static_cast<int>(sizeof(stack))) {
    heap.resize(static_cast<size_t>(n) + 1);
    vsnprintf(&heap[0], heap.size(), fmt, ap2);
    text = heap.c_str();
  }
  va_end(ap2);
  if (n < 0) return -1;

  std::lock_guard<std::mutex> lock(gMutex);
  if (EchoToStderr()) Echo(prio, tag, std::string(text, static_cast<size_t>(n)));
  Lines().Push(bufID, prio, tag, text, static_cast<size_t>(n));
  return n;
}

extern "C" int __android_log_buf_write(int bufID, int prio, const char* tag, const char* text) {
  if (!text) return -1;
  const size_t n = strlen(text);
  std::lock_guard<std::mutex> lock(gMutex);
  if (EchoToStderr()) Echo(prio, tag, std::string(text, n));
  Lines().Push(bufID, prio, tag, text, n);
  return static_cast<int>(n);
}

namespace host_platform {

std::vector<LogLine> LogLines() {
  std::lock_guard<std::mutex> lock(gMutex);
  return Lines().InOrder();
}

void ClearLogLines() {
  std::lock_guard<std::mutex> lock(gMutex);
  Lines().Clear();
}

}  // namespace host_platform
