#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Nanoseconds of a monotonic clock.
uint64_t ril_nano_time(void);

#ifdef __cplusplus
}
#endif
