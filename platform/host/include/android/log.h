#pragma once

// Host stand-in for the parts of liblog the library uses, declared as
// liblog's <android/log.h> declares them. The calls link under names of
// their own, so that a process that also loads the real liblog keeps its
// own.

typedef enum android_LogPriority {
  ANDROID_LOG_UNKNOWN = 0,
  ANDROID_LOG_DEFAULT,
  ANDROID_LOG_VERBOSE,
  ANDROID_LOG_DEBUG,
  ANDROID_LOG_INFO,
  ANDROID_LOG_WARN,
  ANDROID_LOG_ERROR,
  ANDROID_LOG_FATAL,
  ANDROID_LOG_SILENT,
} android_LogPriority;

typedef enum log_id {
  LOG_ID_MIN = 0,
  LOG_ID_MAIN = 0,
  LOG_ID_RADIO = 1,
  LOG_ID_EVENTS = 2,
  LOG_ID_SYSTEM = 3,
  LOG_ID_CRASH = 4,
  LOG_ID_STATS = 5,
  LOG_ID_SECURITY = 6,
  LOG_ID_KERNEL = 7,
  LOG_ID_MAX
} log_id_t;

#ifdef __cplusplus
extern "C" {
#endif

int __android_log_buf_print(int bufID, int prio, const char* tag, const char* fmt,
                            ...) __asm__("rilbase_host_android_log_buf_print")
    __attribute__((__format__(printf, 4, 5)));
int __android_log_buf_write(int bufID, int prio, const char* tag,
                            const char* text) __asm__("rilbase_host_android_log_buf_write");

#ifdef __cplusplus
}
#endif
