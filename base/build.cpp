/*
 * Answers questions about the device and its software by reading system properties. The text
 * getters look the property up on every call, while the three build type flags are filled from
 * Type() during static initialization.
 */
#include "build.h"

#include "systemproperty.h"

std::string Build::ID() { return SystemProperty::Get("ro.build.id"); }
std::string Build::Display() { return SystemProperty::Get("ro.build.display.id"); }
std::string Build::Product() { return SystemProperty::Get("ro.product.name"); }
std::string Build::Device() { return SystemProperty::Get("ro.product.device"); }
std::string Build::Board() { return SystemProperty::Get("ro.product.board"); }
std::string Build::Manufacturer() { return SystemProperty::Get("ro.product.manufacturer"); }
std::string Build::Brand() { return SystemProperty::Get("ro.product.brand"); }
std::string Build::Model() { return SystemProperty::Get("ro.product.model"); }
std::string Build::Bootloader() { return SystemProperty::Get("ro.bootloader"); }
std::string Build::Hardware() { return SystemProperty::Get("ro.hardware"); }
std::string Build::Serial() { return SystemProperty::Get("ro.serialno"); }
std::string Build::SupportedABIS() { return SystemProperty::Get("ro.product.cpu.abilist"); }
std::string Build::Supported32bitABIS() { return SystemProperty::Get("ro.product.cpu.abilist32"); }
std::string Build::Supported64bitABIS() { return SystemProperty::Get("ro.product.cpu.abilist64"); }
std::string Build::Type() { return SystemProperty::Get("ro.build.type"); }

// The whole text must match, so "userdebug" does not set IS_USER. Until these initializers have
// run the flags are false, which static initializers in other source files may see.
bool Build::IS_ENG = Build::Type() == "eng";
bool Build::IS_USERDEBUG = Build::Type() == "userdebug";
bool Build::IS_USER = Build::Type() == "user";
