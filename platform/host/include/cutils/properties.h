#pragma once

// Host stand-in for the Android property service (libcutils): what the
// library uses, declared as the platform's header declares it. The calls
// link under names of their own, so that a process that also loads the
// real libcutils keeps its property_get and property_set.

#include <sys/system_properties.h>

#define PROPERTY_KEY_MAX PROP_NAME_MAX
#define PROPERTY_VALUE_MAX PROP_VALUE_MAX

#ifdef __cplusplus
extern "C" {
#endif

// Copies the value of `key` into `value` (PROP_VALUE_MAX bytes), or the
// default when the property is unset or empty. Returns the length copied.
int property_get(const char* key, char* value,
                 const char* default_value) __asm__("rilbase_host_property_get");

// Stores `value` under `key`. Returns 0, or -1 when the key is empty, the
// value does not fit PROP_VALUE_MAX, or a read-only ("ro.") key is already set.
int property_set(const char* key, const char* value) __asm__("rilbase_host_property_set");

#ifdef __cplusplus
}
#endif
