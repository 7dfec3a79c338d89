/*
 * Reads and writes Android system properties through property_get and property_set. The read
 * overloads narrow to a C-string form that screens the key and then calls Read, which copies the
 * value out of a fixed stack buffer. Integer reads parse that text with TextUtils::ParseInt, and
 * integer writes format with std::to_string.
 */
#include "systemproperty.h"

#include <cutils/properties.h>

#include "textutils.h"

namespace {
std::string Read(char const* key, char const* def) {
  char value[PROP_VALUE_MAX] = {};
  property_get(key, value, def);
  return std::string(value);
}
}  // namespace

std::string SystemProperty::Get(std::string const& key) { return Get(key, std::string()); }

std::string SystemProperty::Get(std::string const& key, std::string const& def) {
  return Get(key.c_str(), def.c_str());
}

std::string SystemProperty::Get(char const* key) { return Get(key, ""); }

std::string SystemProperty::Get(char const* key, char const* def) {
  if (TextUtils::IsEmpty(key) || def == nullptr) return std::string();
  return Read(key, def);
}

int SystemProperty::GetInt(char const* key) { return GetInt(key, TextUtils::kInvalidInt); }

int SystemProperty::GetInt(char const* key, int def) {
  std::string value;
  // The empty default lets a bad key, an unset property and an empty value meet in the test below.
  if (!TextUtils::IsEmpty(key)) value = Read(key, "");
  if (value.empty()) return def;
  return TextUtils::ParseInt(value);
}

int SystemProperty::GetInt(std::string const& key) {
  return GetInt(key.c_str(), TextUtils::kInvalidInt);
}

int SystemProperty::GetInt(std::string const& key, int def) { return GetInt(key.c_str(), def); }

void SystemProperty::Set(std::string const& key, std::string const& value) {
  if (key.empty()) return;
  property_set(key.c_str(), value.c_str());
}

void SystemProperty::Set(char const* key, char const* value) {
  if (TextUtils::IsEmpty(key) || value == nullptr) return;
  property_set(key, value);
}

void SystemProperty::Set(std::string const& key, int value) {
  if (key.empty()) return;
  Set(key, std::to_string(value));
}

void SystemProperty::Set(char const* key, int value) {
  if (TextUtils::IsEmpty(key)) return;
  // The std::string key selects the formatting overload; passing the pointer on would call this
  // method again without end.
  Set(std::string(key), value);
}
