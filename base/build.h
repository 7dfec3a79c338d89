#pragma once

#include <string>

#include "rilbase_export.h"

// Read-only build information. The flags are computed once while the
// library is loaded; an unset or unknown build type leaves all three false.
class RILBASE_EXPORT Build {
 public:
  static std::string ID();
  static std::string Display();
  static std::string Product();
  static std::string Device();
  static std::string Board();
  static std::string Manufacturer();
  static std::string Brand();
  static std::string Model();
  static std::string Bootloader();
  static std::string Hardware();
  static std::string Serial();
  static std::string SupportedABIS();
  static std::string Supported32bitABIS();
  static std::string Supported64bitABIS();
  static std::string Type();

  static bool IS_ENG;
  static bool IS_USERDEBUG;
  static bool IS_USER;
};
