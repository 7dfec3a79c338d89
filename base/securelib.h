#pragma once

#include <cstddef>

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

namespace ril {

// Clears memory that held a secret (a PIN, a PUK, a password). A plain
// memset of memory that is about to be freed or to go out of scope is a
// dead store the optimiser may drop; this one is followed by an empty asm
// that the compiler must assume reads the memory, so it stays.
void WipeSecret(void* p, size_t n);
// The same for a NUL-terminated text (null does nothing).
void WipeSecretText(char* s);

}  // namespace ril
