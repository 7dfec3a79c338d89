#pragma once

// Hooks of the host stand-ins, for tests and examples. Not part of the
// device build.

#include <string>
#include <vector>

namespace host_platform {

// Properties. SetProperty bypasses the read-only rule of "ro." keys but keeps
// the value limit; it returns false for a value that does not fit.
bool SetProperty(const std::string& key, const std::string& value);
void ClearProperty(const std::string& key);
void ClearAllProperties();
// Loads a file of "key=value" lines ("#" starts a comment), as build.prop.
// Returns the number of properties set, or -1 when the file cannot be read.
int LoadPropertyFile(const std::string& path);

// The radio log buffer as written through __android_log_buf_print.
struct LogLine {
  int bufId;
  int priority;
  std::string tag;
  std::string text;
};
std::vector<LogLine> LogLines();
void ClearLogLines();
// Lines kept before the oldest are dropped.
constexpr size_t kMaxLogLines = 8192;

// Lines handed to HalDebug::debug.
struct HalDebugLine {
  std::string text;
  int buffer;
};
std::vector<HalDebugLine> HalDebugLines();
void ClearHalDebugLines();

}  // namespace host_platform
