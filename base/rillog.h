#pragma once

// The logging facade of the library and of the daemon that loads it.
//
// Call sites test inline, before any argument is evaluated, and only then
// format:
//
//   RIL_LOG(RIL_LOG_ERROR, "[%s] %s: bad length %u", TAG, __func__, datalen);
//   RIL_LOGC(RIL_LOG_CAT_PDP, RIL_LOG_INFO, "cid %d up", cid);
//
// A dropped line costs the loads of m_bInitialized, m_logLevel and (with a
// category) m_PrintCategory and one branch; nothing is allocated. An emitted
// line of ordinary length is formatted once, into a buffer on the stack.
//
// InitRilLog may run again (the daemon calls it when its debug properties
// change) while other threads log, so what it sets is atomic and read with
// relaxed loads: a line may still be judged by the settings of a moment
// ago, never by a torn value. The sinks' own state is under RilLogMutex.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "rilbase_export.h"

class RilLogCapture;

// Levels: powers of two, a line passes when level >= the threshold.
enum RilLogLevel : int {
  RIL_LOG_VERBOSE = 1,
  RIL_LOG_INFO = 2,
  RIL_LOG_WARNING = 4,
  RIL_LOG_ERROR = 8,
  RIL_LOG_CRITICAL = 16,
};

// Categories: one bit each, by subsystem.
enum RilLogCategory : int {
  RIL_LOG_CAT_CALL = 0x2,  // emergency numbers, call ids
  RIL_LOG_CAT_SMS = 0x4,   // messaging, APN-edit command, UICC subscription
  RIL_LOG_CAT_SIM = 0x8,
  RIL_LOG_CAT_NETWORK = 0x10,  // network request payloads
  RIL_LOG_CAT_PDP = 0x20,      // packet data context
  RIL_LOG_CAT_OEM = 0x100,
  RIL_LOG_CAT_SAT_POSITION = 0x800,
  RIL_LOG_CAT_OEM_SIM_AUTH = 0x1000,
  RIL_LOG_CAT_VSIM = 0x4000,
  RIL_LOG_CAT_NETIF = 0x8000,        // interface control
  RIL_LOG_CAT_DATA_SETUP = 0x80000,  // setup-data-call, initial attach, NTN profile
  RIL_LOG_CAT_APN = 0x100000,        // ApnSetting, operator predicates
  RIL_LOG_CAT_EMBMS = 0x400000,
  RIL_LOG_CAT_SATELLITE = 0x2000000,  // above bit 23: only Log() with mask 0xffffff passes it
};

// Set while the library loads.
extern RILBASE_EXPORT bool LOG_VDBG;  // "persist.vendor.config.vdbg" non-zero
extern RILBASE_EXPORT time_t timer;   // time of loading

class RILBASE_EXPORT CRilLog {
 public:
  static void InitRilLog();
  static int GetLogLevelByConfig();

  // Formats and emits a line at `level`; tests nothing itself (the call
  // site has tested).
  template <typename... Args>
  static void Logv(int level, const char* format, Args... args);
  // Emits `text` unchanged (not a format) when a logcat or capture sink is on.
  static void Logv(int level, const char* text);
  // The body of the variadic Logv: formats once, on the stack unless the
  // line is long, and emits the line.
  static void LogFormat(int level, const char* format, ...);

  // The guarded forms: initialised, level >= threshold, and the category
  // enabled (a mask of 0xffffff enables every category).
  static void Log(int category, int level, const char* text);
  template <typename... Args>
  static void Log(int category, int level, const char* format, Args... args);

  // Hands one finished line to the sinks; the caller holds RilLogMutex.
  static void PrintLogLine(int level, const char* line);
  // Emits up to 30 lines (`lines` has 30 slots, heap strings or null) as one
  // uninterrupted batch, and frees every slot and the array.
  static void BufferedLogFlush(int category, int level, char** lines);
  static void DumpResetLog(const char* unused);
  static const char* GetParentLogPath();

  static bool IsCategoryEnabled(int category) {
    int mask = m_PrintCategory.load(std::memory_order_relaxed);
    return mask == 0xffffff || (category & mask) != 0;
  }
  // The test of the guarded forms and of BufferedLogFlush.
  static bool IsLogEnabled(int category, int level) {
    return m_bInitialized.load(std::memory_order_relaxed) &&
           level >= m_logLevel.load(std::memory_order_relaxed) && IsCategoryEnabled(category);
  }

  static std::atomic<bool> m_bInitialized;
  static std::atomic<int> m_logLevel;
  static std::atomic<int> m_PrintCategory;
  // Set by InitRilLog under RilLogMutex, read by the sinks under it.
  static RilLogCapture* m_pRilLogCapture;
  static std::mutex RilLogMutex;

  static const int kBufferedLogSlots = 30;

 private:
  static void EmitFormatError(int level);
};

// Lock-free, so that a relaxed load is a plain load and a dropped line costs
// what it did before these were atomic (the daemon's 32-bit ARM build too);
// and of the plain types' size, so that daemon code built when they were a
// bool and ints still reads the same bytes.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the call-site guard must not take a lock");
static_assert(sizeof(std::atomic<bool>) == sizeof(bool) && sizeof(std::atomic<int>) == sizeof(int),
              "the exported settings keep the size of their plain types");

class RILBASE_EXPORT CRilEventLog {
 public:
  static void InitRilEventLog();
  static int m_PrintEventCate;
  static char filestr[100];
};

// The three inline tests of a call site.
#define RIL_LOG_ENABLED(level)                                \
  (CRilLog::m_bInitialized.load(std::memory_order_relaxed) && \
   static_cast<int>(level) >= CRilLog::m_logLevel.load(std::memory_order_relaxed))
#define RIL_LOG_CAT_ENABLED(category, level) \
  (RIL_LOG_ENABLED(level) &&                 \
   (CRilLog::m_PrintCategory.load(std::memory_order_relaxed) & static_cast<int>(category)) != 0)

// printf checking of call-site formats; never called.
__attribute__((format(printf, 1, 2))) inline void RilLogCheckFormat(const char*, ...) {}

#define RIL_LOG(level, ...)                                          \
  do {                                                               \
    if (RIL_LOG_ENABLED(level)) CRilLog::Logv((level), __VA_ARGS__); \
    if (false) RilLogCheckFormat(__VA_ARGS__);                       \
  } while (0)

#define RIL_LOGC(category, level, ...)                                             \
  do {                                                                             \
    if (RIL_LOG_CAT_ENABLED(category, level)) CRilLog::Logv((level), __VA_ARGS__); \
    if (false) RilLogCheckFormat(__VA_ARGS__);                                     \
  } while (0)

// Inline, as the daemon instantiates these itself: the library keeps its own
// instances to itself.
template <typename... Args>
inline void CRilLog::Logv(int level, const char* format, Args... args) {
  LogFormat(level, format, args...);
}

template <typename... Args>
inline void CRilLog::Log(int category, int level, const char* format, Args... args) {
  if (IsLogEnabled(category, level)) Logv(level, format, args...);
}
