#pragma once

// Host stand-in for the debug-buffer service of the sibling feature library.
// It receives the error and critical lines of the log facade.

enum kalril_haldebug_buffer_e {
  KALRIL_HALDEBUG_BUFFER_ERROR = 0,
  KALRIL_HALDEBUG_BUFFER_CRITICAL = 1,
};

class HalDebug {
 public:
  static HalDebug* getInstance();
  void debug(const char* line, kalril_haldebug_buffer_e buffer);

 private:
  HalDebug() = default;
};
