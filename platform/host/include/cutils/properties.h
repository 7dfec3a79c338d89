#pragma once

// Host stand-in for the Android property service (libcutils).

#define PROP_VALUE_MAX 92  // value bytes including the terminator
#define PROPERTY_VALUE_MAX PROP_VALUE_MAX
#define PROPERTY_KEY_MAX 32

#ifdef __cplusplus
extern "C" {
#endif

// Copies the value of `key` into `value` (PROP_VALUE_MAX bytes), or the
// default when the property is unset or empty. Returns the length copied.
int property_get(const char* key, char* value, const char* default_value);

// Stores `value` under `key`. Returns 0, or -1 when the key is empty, the
// value does not fit PROP_VALUE_MAX, or a read-only ("ro.") key is already set.
int property_set(const char* key, const char* value);

#ifdef __cplusplus
}
#endif
