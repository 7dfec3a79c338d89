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

// The radio log buffer as written through __android_log_buf_print and
// __android_log_buf_write.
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

// A private network namespace for the calling thread (call it before any
// other thread starts, so that the whole process is inside). Needs root
// (CAP_SYS_ADMIN); false with the reason in *why otherwise.
bool EnterPrivateNetNs(std::string* why);

// A point-to-point raw-IP TUN device, like a modem's data interface. The
// device lives while the returned descriptor is open; -1 with the reason.
int CreateTunDevice(const std::string& name, std::string* why);

// Runs a shell command and returns what it printed on stdout.
std::string RunCommand(const std::string& command, int* status = nullptr);

}  // namespace host_platform
