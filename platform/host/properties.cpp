// Host stand-in for the Android property service.

#include <cutils/properties.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "platform_testing.h"

namespace {

// A key shorter than three characters, even "ro", compares unequal.
bool IsReadOnlyKey(const std::string& key) { return key.compare(0, 3, "ro.") == 0; }

// Strictly less, since property_get copies size() + 1 bytes and the terminator must fit in
// PROP_VALUE_MAX too.
bool Fits(const std::string& value) { return value.size() < PROP_VALUE_MAX; }

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

class Store {
 public:
  static Store& Get() {
    // Built on first use, so the seed file is read before any static
    // initialiser of the library asks for a property, whatever the order in
    // which the loader runs them.
    static Store store;
    return store;
  }

  // Adds to what the store holds and returns the number of assignments taken, or -1 if the file
  // cannot be opened. A repeated key counts each time and its last value stays. Entries go
  // straight into the map, so the read-only rule does not apply here.
  int Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return -1;
    int n = 0;
    std::string line;
    while (std::getline(in, line)) {
      line = Trim(line);
      if (line.empty() || line[0] == '#') continue;
      // The first '=' splits the line: "a=b=c" gives key "a" and value "b=c".
      size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string key = Trim(line.substr(0, eq));
      std::string value = Trim(line.substr(eq + 1));
      if (key.empty() || !Fits(value)) {
        fprintf(stderr, "properties: %s: skipping \"%s\"\n", path.c_str(), key.c_str());
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      props_[key] = value;
      n++;
    }
    return n;
  }

  bool Lookup(const std::string& key, std::string* value) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = props_.find(key);
    if (it == props_.end()) return false;
    *value = it->second;
    return true;
  }

  int Set(const std::string& key, const std::string& value, bool enforceReadOnly) {
    if (key.empty() || !Fits(value)) return -1;
    std::lock_guard<std::mutex> lock(mutex_);
    // property_set can create a "ro." key while it is absent, but not change it afterwards.
    // SetProperty passes false and may overwrite it.
    if (enforceReadOnly && IsReadOnlyKey(key) && props_.count(key)) return -1;
    props_[key] = value;
    return 0;
  }

  void Erase(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    props_.erase(key);
  }

  void EraseAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    props_.clear();
  }

 private:
  Store() {
    const char* file = getenv("RILBASE_PROPERTIES");
    // Load runs on this object directly, as Get() would re-enter the static that is still being
    // built.
    if (file && *file && Load(file) < 0) {
      fprintf(stderr, "properties: cannot read RILBASE_PROPERTIES=%s\n", file);
    }
  }

  std::mutex mutex_;
  std::map<std::string, std::string> props_;
};

}  // namespace

// value must have room for PROP_VALUE_MAX bytes. A property stored as "" counts as absent, so the
// default is used.
extern "C" int property_get(const char* key, char* value, const char* default_value) {
  if (!value) return 0;
  std::string found;
  if (key && Store::Get().Lookup(key, &found) && !found.empty()) {
    memcpy(value, found.c_str(), found.size() + 1);
    return static_cast<int>(found.size());
  }
  size_t len = 0;
  if (default_value) {
    // An overlong default is cut, and strnlen reads no further than that bound.
    len = strnlen(default_value, PROP_VALUE_MAX - 1);
    memcpy(value, default_value, len);
  }
  value[len] = '\0';
  return static_cast<int>(len);
}

extern "C" int property_set(const char* key, const char* value) {
  if (!key) return -1;
  return Store::Get().Set(key, value ? value : "", true);
}

namespace host_platform {

bool SetProperty(const std::string& key, const std::string& value) {
  return Store::Get().Set(key, value, false) == 0;
}

void ClearProperty(const std::string& key) { Store::Get().Erase(key); }

void ClearAllProperties() { Store::Get().EraseAll(); }

int LoadPropertyFile(const std::string& path) { return Store::Get().Load(path); }

}  // namespace host_platform
