// Host stand-in for the debug-buffer service: records what it is given.

#include <HalDebug.h>

#include <deque>
#include <mutex>

#include "platform_testing.h"

namespace {
std::mutex gMutex;
// Callers hold gMutex while they use the returned reference; the lock is not taken here.
std::deque<host_platform::HalDebugLine>& Lines() {
  static std::deque<host_platform::HalDebugLine> lines;
  return lines;
}
}  // namespace

HalDebug* HalDebug::getInstance() {
  static HalDebug instance;
  return &instance;
}

void HalDebug::debug(const char* line, kalril_haldebug_buffer_e buffer) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto& lines = Lines();
  // Dropping the oldest line first keeps the size within the limit: at 8192 lines, one leaves
  // before one enters.
  if (lines.size() >= host_platform::kMaxLogLines) lines.pop_front();
  // A null line is stored as empty text, since std::string cannot be built from null.
  lines.push_back({line ? line : "", static_cast<int>(buffer)});
}

namespace host_platform {

std::vector<HalDebugLine> HalDebugLines() {
  std::lock_guard<std::mutex> lock(gMutex);
  return std::vector<HalDebugLine>(Lines().begin(), Lines().end());
}

void ClearHalDebugLines() {
  std::lock_guard<std::mutex> lock(gMutex);
  Lines().clear();
}

}  // namespace host_platform
