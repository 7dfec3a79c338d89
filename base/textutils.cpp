#include "textutils.h"

#include <climits>
#include <cstring>

#include "internal/copy.h"

namespace {
const size_t kMaxCompare = 65535;

bool DigitsOnly(const char* s, size_t n) {
  if (n == 0) return false;
  for (size_t i = 0; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

int ParseDigits(const char* s, size_t n) {
  if (!DigitsOnly(s, n)) return TextUtils::kInvalidInt;
  int value = 0;
  for (size_t i = 0; i < n; ++i) {
    int digit = s[i] - '0';
    // Tested before multiplying, since signed overflow is undefined. With value 214748364, digit 7
    // passes and gives 2147483647, while digit 8 lowers the limit to 214748363 and saturates.
    if (value > (INT_MAX - digit) / 10) return INT_MAX;
    value = value * 10 + digit;
  }
  return value;
}

// Stops at an embedded NUL so that a std::string gives the same answer as its c_str() would.
size_t LengthToNul(std::string const& s) { return strnlen(s.c_str(), s.size()); }
}  // namespace

bool TextUtils::IsEmpty(char const* str) { return str == nullptr || str[0] == '\0'; }

bool TextUtils::IsEmpty(std::string const& str) { return str.empty(); }

bool TextUtils::Equals(char const* a, char const* b) {
  if (!IsEmpty(a)) {
    return b != nullptr && strncmp(a, b, kMaxCompare) == 0;
  }
  return IsEmpty(b);
}

bool TextUtils::Equals(std::string const& a, std::string const& b) { return a == b; }

bool TextUtils::IsDigitsOnly(char const* str) {
  return str != nullptr && DigitsOnly(str, strlen(str));
}

bool TextUtils::IsDigitsOnly(std::string const& str) {
  return DigitsOnly(str.c_str(), LengthToNul(str));
}

bool TextUtils::DupString(char** dst, char const* src, bool allowEmpty) {
  if (dst == nullptr) return false;
  size_t n = 0;
  if (src != nullptr) {
    if (!allowEmpty && src[0] == '\0') return false;
    n = strlen(src);
  } else if (!allowEmpty) {
    return false;
  }
  char* copy = ril::CopyTerminated(src, n);
  if (copy == nullptr) return false;
  *dst = copy;
  return true;
}

int TextUtils::ParseInt(char const* str) {
  if (str == nullptr) return kInvalidInt;
  return ParseDigits(str, strlen(str));
}

int TextUtils::ParseInt(std::string const& str) {
  return ParseDigits(str.c_str(), LengthToNul(str));
}
