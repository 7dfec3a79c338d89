#pragma once

#include <string>

#include "rilbase_export.h"

// The library's only path to Android system properties.
class RILBASE_EXPORT SystemProperty {
 public:
  static std::string Get(std::string const& key);
  // The value, or `def` when the property is unset or empty.
  static std::string Get(std::string const& key, std::string const& def);
  static std::string Get(char const* key);
  // A null or empty key, or a null default, yields "".
  static std::string Get(char const* key, char const* def);

  // Plain decimal only: unset or empty gives `def`; anything else that is
  // not digits (a sign, blanks, hex, too large) gives 0x7fffffff.
  static int GetInt(char const* key);
  static int GetInt(char const* key, int def);
  static int GetInt(std::string const& key);
  static int GetInt(std::string const& key, int def);

  // Writes are not reported back: the platform may refuse them silently.
  static void Set(std::string const& key, std::string const& value);
  static void Set(char const* key, char const* value);
  static void Set(std::string const& key, int value);
  static void Set(char const* key, int value);
};
