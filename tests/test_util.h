#pragma once

// Small helpers shared by the tests.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "build.h"
#include "platform_testing.h"
#include "requestdata.h"
#include "rillog.h"

namespace test_util {

// The library is built as Android builds it, without RTTI, so the tests
// tell an object's class by its virtual table instead: under the Itanium
// C++ ABI of both toolchains, a polymorphic object's first word points into
// the one table of its class.
inline const void* VtableOf(const void* object) {
  const void* table;
  std::memcpy(&table, object, sizeof(table));
  return table;
}

// The table of a payload class, from an object built for the purpose.
template <typename T>
const void* VtableOfClass() {
  static const void* const table = [] {
    alignas(T) unsigned char storage[sizeof(T)];
    T* probe = new (storage) T(0, nullptr, ReqType{});
    const void* found = VtableOf(probe);
    probe->~T();
    return found;
  }();
  return table;
}

// Whether the object is a T itself (not a class derived from it).
template <typename T, typename B>
bool IsA(const B& object) {
  return VtableOf(&object) == VtableOfClass<T>();
}

// The object as a T when it is one, else null.
template <typename T, typename B>
T* As(B* object) {
  return object != nullptr && IsA<T>(*object) ? static_cast<T*>(object) : nullptr;
}

template <typename A, typename B>
bool SameClass(const A& a, const B& b) {
  return VtableOf(&a) == VtableOf(&b);
}

inline void RemoveTree(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    if (DIR* d = opendir(path.c_str())) {
      while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") RemoveTree(path + "/" + name);
      }
      closedir(d);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

// A fresh directory under $TMPDIR (or /tmp), removed with its contents.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix) {
    const char* tmp = getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) {
      perror("mkdtemp");
      abort();
    }
    path_ = buf.data();
  }
  ~TempDir() {
    if (!path_.empty()) RemoveTree(path_);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string release() {
    std::string p = path_;
    path_.clear();
    return p;
  }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Sets a property for the life of the object and restores the unset state.
class ScopedProperty {
 public:
  ScopedProperty(const std::string& key, const std::string& value) : key_(key) {
    host_platform::SetProperty(key, value);
  }
  ~ScopedProperty() { host_platform::ClearProperty(key_); }
  ScopedProperty(const ScopedProperty&) = delete;
  ScopedProperty& operator=(const ScopedProperty&) = delete;

 private:
  std::string key_;
};

// Bytes from hex digits, two per byte ("0a1B" gives 0x0a 0x1b).
inline std::vector<unsigned char> FromHex(const std::string& hex) {
  std::vector<unsigned char> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// The texts of the radio log buffer, oldest first.
inline std::vector<std::string> LogTexts() {
  std::vector<std::string> out;
  for (const auto& l : host_platform::LogLines()) out.push_back(l.text);
  return out;
}

inline bool Logged(const std::string& text) {
  for (const auto& l : host_platform::LogLines()) {
    if (l.text == text) return true;
  }
  return false;
}

inline bool AnyLineContains(const std::string& part) {
  for (const auto& l : host_platform::LogLines()) {
    if (l.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// The facade initialised as on a non-user build without log properties
// (threshold 1, every category), start-up lines forgotten; uninitialised
// again afterwards.
class VerboseLogTest : public testing::Test {
 protected:
  void SetUp() override {
    host_platform::ClearAllProperties();
    savedIsUser_ = Build::IS_USER;
    Build::IS_USER = false;
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
  }
  void TearDown() override {
    Build::IS_USER = savedIsUser_;
    CRilLog::m_bInitialized = false;
  }

 private:
  bool savedIsUser_ = false;
};

}  // namespace test_util
