#include "securelib.h"

#include <cstring>

char* SECURELIB::strncpy(char* dst, unsigned int dstSize, char const* src, unsigned int maxlen) {
  if (dst == nullptr || src == nullptr || dstSize == 0 || maxlen == 0) return dst;
  size_t n = strnlen(src, maxlen);
  // Strictly less, to leave room for the NUL: with dstSize 4, "abc" is copied and "abcd" is
  // refused, unless a maxlen of 3 cuts it first.
  if (n < dstSize) {
    ::memcpy(dst, src, n);
    dst[n] = '\0';
  }
  return dst;
}

void* SECURELIB::memcpy(void* dst, unsigned int dstSize, void const* src, unsigned int n) {
  if (dst != nullptr && src != nullptr && n >= 1 && n <= dstSize) ::memcpy(dst, src, n);
  return dst;
}

char* SECURELIB::strncat(char* dst, unsigned int dstSize, char const* src, unsigned int maxlen) {
  if (dst == nullptr || src == nullptr || dstSize == 0 || maxlen == 0) return dst;
  size_t cur = strnlen(dst, dstSize);
  size_t n = strnlen(src, maxlen);
  if (cur + n < dstSize) {
    ::memcpy(dst + cur, src, n);
    dst[cur + n] = '\0';
  }
  return dst;
}

unsigned int SECURELIB::strlen(char const* str) {
  return str == nullptr ? 0 : static_cast<unsigned int>(::strlen(str));
}

unsigned int SECURELIB::strlen(char const* str, unsigned int max) {
  return str == nullptr ? 0 : static_cast<unsigned int>(strnlen(str, max));
}

void ril::WipeSecret(void* p, size_t n) {
  if (p == nullptr) return;
  memset(p, 0, n);
  // The bytes are about to be released: without this the compiler may drop
  // a store that nothing reads again.
  asm volatile("" : : "r"(p) : "memory");
}

// Bytes behind the first NUL are not cleared.
void ril::WipeSecretText(char* s) {
  if (s != nullptr) WipeSecret(s, ::strlen(s));
}
