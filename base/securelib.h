#pragma once

#include "rilbase_export.h"

// Bounded copies that refuse to write when the whole result would not fit:
// a truncated interface name or address is worse than none.
class RILBASE_EXPORT SECURELIB {
 public:
  static char* strncpy(char* dst, unsigned int dstSize, char const* src, unsigned int maxlen);
  static void* memcpy(void* dst, unsigned int dstSize, void const* src, unsigned int n);
  static char* strncat(char* dst, unsigned int dstSize, char const* src, unsigned int maxlen);
  static unsigned int strlen(char const* str);
  static unsigned int strlen(char const* str, unsigned int max);
};
