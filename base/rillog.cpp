#include "rillog.h"

#include <HalDebug.h>
#include <log/log.h>

#include <climits>
#include <cstdarg>
#include <ctime>
#include <new>

#include "build.h"
#include "rillogcapture.h"
#include "rilversioninfo.h"
#include "systemproperty.h"

bool LOG_VDBG = SystemProperty::GetInt("persist.vendor.config.vdbg", 0) != 0;
time_t timer = time(nullptr);

std::atomic<bool> CRilLog::m_bInitialized{false};
std::atomic<int> CRilLog::m_logLevel{0};
std::atomic<int> CRilLog::m_PrintCategory{0xffffff};
RilLogCapture* CRilLog::m_pRilLogCapture = nullptr;
std::mutex CRilLog::RilLogMutex;

int CRilEventLog::m_PrintEventCate = 0xffff;
char CRilEventLog::filestr[100] = {};

namespace {

const char kTag[] = "RIL";

// Written by InitRilLog, read by the sinks of every logging thread.
std::atomic<bool> sEnableLogcat{true};
std::atomic<bool> sEnableLogCapture{false};

bool LogcatOn() { return sEnableLogcat.load(std::memory_order_relaxed); }
bool LogCaptureOn() { return sEnableLogCapture.load(std::memory_order_relaxed); }

int AndroidPriority(int level) {
  switch (level) {
    case RIL_LOG_VERBOSE:
      return ANDROID_LOG_VERBOSE;
    case RIL_LOG_INFO:
      return ANDROID_LOG_INFO;
    case RIL_LOG_WARNING:
      return ANDROID_LOG_WARN;
    case RIL_LOG_ERROR:
    case RIL_LOG_CRITICAL:
      return ANDROID_LOG_ERROR;
    default:
      return ANDROID_LOG_INFO;
  }
}

bool AnySinkOn() { return LogcatOn() || LogCaptureOn(); }

// One line as the facade emits it: the text behind room for the capture's
// prefix, so that the capture sends both as one piece. Ordinary lines stay
// on the stack; only a long one takes the heap.
class LineBuffer {
 public:
  LineBuffer() = default;
  ~LineBuffer() { delete[] heap_; }
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

  // False when the format fails.
  bool Format(const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    int n = vsnprintf(stack_ + kRoom, sizeof(stack_) - kRoom, format, args);
    if (n >= 0 && static_cast<size_t>(n) >= sizeof(stack_) - kRoom) {
      if (Grow(static_cast<size_t>(n))) {
        int second = vsnprintf(heap_ + kRoom, static_cast<size_t>(n) + 1, format, again);
        if (second < n) n = second;
      } else {
        n = static_cast<int>(sizeof(stack_) - kRoom - 1);  // the part that fitted
      }
    }
    va_end(again);
    length_ = n < 0 ? 0 : static_cast<size_t>(n);
    return n >= 0;
  }

  void Copy(const char* text) {
    size_t n = strlen(text);
    if (n >= sizeof(stack_) - kRoom && !Grow(n)) n = sizeof(stack_) - kRoom - 1;
    memcpy(Text(), text, n);
    Text()[n] = '\0';
    length_ = n;
  }

  // The room and then the text.
  char* Buffer() { return heap_ != nullptr ? heap_ : stack_; }
  char* Text() { return Buffer() + kRoom; }
  size_t Length() const { return length_; }

 private:
  static const size_t kRoom = RilLogCapture::kPrefixRoom;

  bool Grow(size_t length) {
    heap_ = new (std::nothrow) char[kRoom + length + 1];
    return heap_ != nullptr;
  }

  char stack_[1024];
  char* heap_ = nullptr;
  size_t length_ = 0;
};

// The sinks of PrintLogLine; `roomy`, when given, holds `line` behind room
// for the capture prefix.
void PrintToSinks(int level, const char* line, LineBuffer* roomy) {
  RilLogCapture* capture = CRilLog::m_pRilLogCapture;
  if (LogCaptureOn() && capture != nullptr) {
    if (roomy != nullptr) {
      capture->notifyNewRilLogInPlace(roomy->Buffer(), roomy->Length());
    } else {
      capture->notifyNewRilLog(line);
    }
  }
  if (level == RIL_LOG_CRITICAL) {
    HalDebug::getInstance()->debug(line, static_cast<kalril_haldebug_buffer_e>(1));
  } else if (level == RIL_LOG_ERROR) {
    HalDebug::getInstance()->debug(line, static_cast<kalril_haldebug_buffer_e>(0));
  }
  if (LogcatOn()) {
    __android_log_buf_print(LOG_ID_RADIO, AndroidPriority(level), kTag, "%s", line);
  }
}

void Emit(int level, LineBuffer& line) {
  std::lock_guard<std::mutex> lock(CRilLog::RilLogMutex);
  PrintToSinks(level, line.Text(), &line);
}

}  // namespace

void CRilLog::InitRilLog() {
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s", "InitRilLog");

  int mask = SystemProperty::GetInt("persist.vendor.ril.log_mask", 1);
  const bool logcat = (mask & 0x1) != 0;
  const bool capture = (mask & 0x2) != 0;
  sEnableLogcat.store(logcat, std::memory_order_relaxed);
  sEnableLogCapture.store(capture, std::memory_order_relaxed);
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag,
                          "%s: sEnableLogcat=%d sEnableLogCapture=%d", "InitRilLog", logcat,
                          capture);

  // Each setting is stored once, so that a logging thread never sees an
  // intermediate value.
  int level = Build::IS_USER ? RIL_LOG_WARNING : RIL_LOG_VERBOSE;
  int configured = GetLogLevelByConfig();
  if (configured != 0) {
    level = configured;
    __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s: Use log level by config",
                            "InitRilLog");
  }
  m_logLevel.store(level, std::memory_order_relaxed);

  const int categories =
      SystemProperty::GetInt("persist.vendor.radio.log.categorymask", 0xffffff) & 0xffffff;
  m_PrintCategory.store(categories, std::memory_order_relaxed);

  // File capture only ever runs at the most verbose threshold. Only this
  // function sets the pointer, so reading it here needs no lock.
  if (capture && level == RIL_LOG_VERBOSE && m_pRilLogCapture == nullptr) {
    RilLogCapture* made = RilLogCapture::MakeInstance();
    if (made == nullptr || made->Start() < 0) {
      __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_ERROR, kTag,
                              "%s: fail to make the thread for rilLogCapture", "InitRilLog");
      delete made;
    } else {
      std::lock_guard<std::mutex> lock(RilLogMutex);
      m_pRilLogCapture = made;
    }
  }

  m_bInitialized.store(true, std::memory_order_relaxed);

  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s: Log level is %d",
                          "InitRilLog", level);
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s: Log Category is %d",
                          "InitRilLog", categories);
  __android_log_buf_print(LOG_ID_RADIO, ANDROID_LOG_DEBUG, kTag, "%s: RIL library build time : %s",
                          "InitRilLog", RILVersionInfo::getBuildTime());
}

int CRilLog::GetLogLevelByConfig() {
  std::string value = SystemProperty::Get("persist.vendor.ril.debug_level", "");
  if (value.empty()) return 0;
  if (value == "0x6c65") return RIL_LOG_ERROR;
  if (value == "0x6d69") return RIL_LOG_INFO;
  if (value == "0x6876") return RIL_LOG_VERBOSE;
  return RIL_LOG_ERROR;
}

void CRilLog::Logv(int level, const char* text) {
  if (!AnySinkOn()) return;
  LineBuffer line;
  line.Copy(text != nullptr ? text : "");
  Emit(level, line);
}

void CRilLog::LogFormat(int level, const char* format, ...) {
  LineBuffer line;
  va_list args;
  va_start(args, format);
  bool formatted = line.Format(format, args);
  va_end(args);
  if (!formatted) {
    EmitFormatError(level);
    return;
  }
  Emit(level, line);
}

void CRilLog::Log(int category, int level, const char* text) {
  if (IsLogEnabled(category, level)) Logv(level, text);
}

void CRilLog::EmitFormatError(int level) {
  // Under the lock like every line, so that it cannot land inside a batch.
  std::lock_guard<std::mutex> lock(RilLogMutex);
  PrintLogLine(level, "Error during Log formatting.");
}

void CRilLog::PrintLogLine(int level, const char* line) {
  if (line == nullptr) return;
  PrintToSinks(level, line, nullptr);
}

void CRilLog::BufferedLogFlush(int category, int level, char** lines) {
  if (lines == nullptr) return;
  if (IsLogEnabled(category, level) && AnySinkOn()) {
    std::lock_guard<std::mutex> lock(RilLogMutex);
    for (int i = 0; i < kBufferedLogSlots && lines[i] != nullptr; i++) {
      PrintLogLine(level, lines[i]);
    }
  }
  // The batch is ours from the moment of the call, emitted or not.
  for (int i = 0; i < kBufferedLogSlots; i++) delete[] lines[i];
  delete[] lines;
}

void CRilLog::DumpResetLog(const char* /*unused*/) {
  int count = SystemProperty::GetInt("vendor.ril.reset_count", 0);
  if (RIL_LOG_ENABLED(RIL_LOG_INFO)) {
    Logv(RIL_LOG_INFO, "%s: RIL reset count : %d", "DumpResetLog", count);
  }
  // A malformed counter reads as INT_MAX; stay there instead of overflowing.
  SystemProperty::Set("vendor.ril.reset_count", count < INT_MAX ? count + 1 : count);
}

const char* CRilLog::GetParentLogPath() { return "/data/vendor/dump"; }

void CRilEventLog::InitRilEventLog() {}
