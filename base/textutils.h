#pragma once

#include <string>

#include "novalue.h"
#include "rilbase_export.h"

// String questions with one rule for null: a null pointer is the empty
// string and gets a defined answer instead of a fault.
class RILBASE_EXPORT TextUtils {
 public:
  static bool IsEmpty(char const* str);
  static bool IsEmpty(std::string const& str);

  // Null and "" are equal to each other; only the first 65535 characters
  // of C strings are compared.
  static bool Equals(char const* a, char const* b);
  static bool Equals(std::string const& a, std::string const& b);

  static bool IsDigitsOnly(char const* str);
  // Looks at the characters up to the first NUL.
  static bool IsDigitsOnly(std::string const& str);

  // Duplicates `src` into a new array (release with delete[]). With
  // `allowEmpty`, null or "" gives a new empty string. On false, *dst is
  // untouched.
  static bool DupString(char** dst, char const* src, bool allowEmpty);

  // Plain decimal digits only, saturating; anything else is 0x7fffffff.
  static int ParseInt(char const* str);
  static int ParseInt(std::string const& str);

  static const int kInvalidInt = ril::kNoValue;
};
