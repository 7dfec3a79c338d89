#pragma once

// Host stand-in for liblog's <log/log_id.h>: the buffer calls, as the
// platform declares them (again) here.

#include <android/log.h>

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
