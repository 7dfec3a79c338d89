// The per-slot SIM operator items split out of a property value that the
// telephony framework wrote: slot 0 before the first comma, slot 1 the rest.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform_testing.h"
#include "util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value = std::string(reinterpret_cast<const char*>(data), size).c_str();
  static const char kKey[] = "gsm.sim.operator.numeric";
  if (!host_platform::SetProperty(kKey, value)) return 0;
  const std::string slot0 = GetSimOperatorNumericGsm(0);
  const std::string slot1 = GetSimOperatorNumericGsm(1);
  const bool comma = value.find(',') != std::string::npos;
  if ((comma ? slot0 + "," + slot1 : slot0) != value) __builtin_trap();
  if (!GetSimOperatorNumericGsm(2).empty() || !GetSimOperatorNumericGsm(-1).empty()) {
    __builtin_trap();
  }
  if (!IsPlmnMatchedSimPlmn(slot1.c_str(), 1) || IsPlmnMatchedSimPlmn(nullptr, 0)) {
    __builtin_trap();
  }
  host_platform::ClearProperty(kKey);
  return 0;
}
