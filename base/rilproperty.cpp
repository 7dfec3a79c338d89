/*
 * Keeps settings as text in one map and converts them on the way in and out. The Put overloads all
 * end in the one taking two strings and the getters in Find, and these two take the lock. As only
 * text is stored, an int put as 1 can be read back as "1" or as true.
 */
#include "rilproperty.h"

#include <climits>
#include <cstdlib>

#include "rillog.h"

namespace {
// A null key becomes "", which Put never stores, so looking it up gives the default.
std::string Text(char const* s) { return s == nullptr ? std::string() : std::string(s); }
}  // namespace

// Copies the value out under the lock, so the caller keeps no reference into the map; on a miss
// *value stays as it was.
bool RilProperty::Find(std::string const& key, std::string* value) const {
  std::lock_guard<std::mutex> lock(m_lock);
  auto it = m_entries.find(key);
  if (it == m_entries.end()) return false;
  *value = it->second;
  return true;
}

void RilProperty::Put(std::string const& key, std::string const& value) {
  if (key.empty()) return;
  std::lock_guard<std::mutex> lock(m_lock);
  m_entries[key] = value;
}

void RilProperty::Put(std::string const& key, char const* value) { Put(key, Text(value)); }

void RilProperty::Put(std::string const& key, int value) { Put(key, std::to_string(value)); }

void RilProperty::Put(std::string const& key, bool value) {
  Put(key, std::string(value ? "true" : "false"));
}

void RilProperty::Put(char const* key, std::string const& value) { Put(Text(key), value); }

void RilProperty::Put(char const* key, char const* value) { Put(Text(key), Text(value)); }

void RilProperty::Put(char const* key, int value) { Put(Text(key), value); }

void RilProperty::Put(char const* key, bool value) { Put(Text(key), value); }

std::string RilProperty::GetString(std::string const& key) const {
  return GetString(key, std::string());
}

std::string RilProperty::GetString(std::string const& key, std::string const& def) const {
  std::string value;
  return Find(key, &value) ? value : def;
}

std::string RilProperty::GetString(char const* key) const { return GetString(Text(key)); }

std::string RilProperty::GetString(char const* key, char const* def) const {
  return GetString(Text(key), Text(def));
}

int RilProperty::GetInt(std::string const& key) const { return GetInt(key, 0); }

int RilProperty::GetInt(std::string const& key, int def) const {
  std::string value;
  if (!Find(key, &value)) return def;
  // Text beyond the long long range saturates in strtoll, so the clamps below still hold:
  // "3000000000" gives 2147483647. A stored "abc" gives 0, not def.
  long long n = strtoll(value.c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

int RilProperty::GetInt(char const* key) const { return GetInt(Text(key), 0); }

int RilProperty::GetInt(char const* key, int def) const { return GetInt(Text(key), def); }

bool RilProperty::GetBool(std::string const& key) const { return GetBool(key, false); }

bool RilProperty::GetBool(std::string const& key, bool def) const {
  std::string value;
  // The result can be ignored: a missing key leaves value empty, which matches neither test and
  // falls through to def, as "TRUE" or "2" does.
  Find(key, &value);
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return def;
}

bool RilProperty::GetBool(char const* key) const { return GetBool(Text(key), false); }

bool RilProperty::GetBool(char const* key, bool def) const { return GetBool(Text(key), def); }

void RilProperty::Dump() const {
  if (!CRilLog::m_bInitialized || CRilLog::m_logLevel != RIL_LOG_VERBOSE) return;
  // Held through the loop, so Logv must not call back into this object: std::mutex is not
  // recursive.
  std::lock_guard<std::mutex> lock(m_lock);
  CRilLog::Logv(RIL_LOG_VERBOSE, "RilProperty Dump:");
  for (const auto& entry : m_entries) {
    CRilLog::Logv(RIL_LOG_VERBOSE, "<%s,%s>", entry.first.c_str(), entry.second.c_str());
  }
}
