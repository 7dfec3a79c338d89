#pragma once

// An in-memory store of run-time settings, private to the process: values
// put here never reach the system properties. Any thread may use it.

#include <map>
#include <mutex>
#include <string>

#include "rilbase_export.h"

class RILBASE_EXPORT RilProperty {
 public:
  RilProperty() = default;
  virtual ~RilProperty() = default;

  // An empty key is ignored; a null text counts as "".
  void Put(std::string const& key, std::string const& value);
  void Put(std::string const& key, char const* value);
  void Put(std::string const& key, int value);
  void Put(std::string const& key, bool value);
  void Put(char const* key, std::string const& value);
  void Put(char const* key, char const* value);
  void Put(char const* key, int value);
  void Put(char const* key, bool value);

  std::string GetString(std::string const& key) const;
  std::string GetString(std::string const& key, std::string const& def) const;
  std::string GetString(char const* key) const;
  std::string GetString(char const* key, char const* def) const;

  // Read as strtol does: blanks and a sign accepted, stops at the first
  // non-digit, no digits gives 0. Saturates at the int range.
  int GetInt(std::string const& key) const;
  int GetInt(std::string const& key, int def) const;
  int GetInt(char const* key) const;
  int GetInt(char const* key, int def) const;

  // "true"/"1" and "false"/"0"; anything else gives the default.
  bool GetBool(std::string const& key) const;
  bool GetBool(std::string const& key, bool def) const;
  bool GetBool(char const* key) const;
  bool GetBool(char const* key, bool def) const;

  // Logs every entry at level 1 when the threshold is 1.
  void Dump() const;

 private:
  RilProperty(const RilProperty&) = delete;
  RilProperty& operator=(const RilProperty&) = delete;

  bool Find(std::string const& key, std::string* value) const;

  std::map<std::string, std::string> m_entries;
  mutable std::mutex m_lock;
};
