#pragma once

#include "rilbase_export.h"

// The library's version banner.
class RILBASE_EXPORT RILVersionInfo {
 public:
  virtual ~RILVersionInfo() = default;

  // "<product> V<version>[ Build <build time>]" in a static buffer that the
  // next call overwrites (callers serialise).
  static const char* getString(bool withBuildTime);
  // The build's date and time, "YYYY-MM-DD hh:mm:ss", fixed at build time.
  static const char* getBuildTime();

  static char mVersion[128];
};
