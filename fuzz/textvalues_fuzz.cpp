// Numbers and flags read from text that comes from outside: property
// values, payload texts and settings. Each reader gives a value or its
// sentinel, and the readers that share a rule agree.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform_testing.h"
#include "rilproperty.h"
#include "systemproperty.h"
#include "textutils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes as they are (NUL included) and as a C text (up to a NUL).
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.c_str();

  // Plain decimal digits only, else the sentinel: never a negative value.
  const int parsed = TextUtils::ParseInt(text.c_str());
  if (parsed < 0) __builtin_trap();
  if (TextUtils::ParseInt(text) != parsed) __builtin_trap();
  (void)TextUtils::ParseInt(bytes);

  // A property value is read by the same rule; an empty or unset value
  // gives the default.
  static const char kKey[] = "vendor.fuzz.value";
  if (host_platform::SetProperty(kKey, text)) {
    const int value = SystemProperty::GetInt(kKey, -5);
    if (text.empty() ? value != -5 : value != parsed) __builtin_trap();
    if (SystemProperty::GetInt(std::string(kKey)) !=
        (text.empty() ? TextUtils::kInvalidInt : parsed)) {
      __builtin_trap();
    }
  }
  host_platform::ClearProperty(kKey);

  // The run-time store: strtol rules for numbers, four words for flags.
  RilProperty store;
  store.Put("k", bytes);
  (void)store.GetInt("k");
  (void)store.GetInt(std::string("k"), 7);
  const bool flag = store.GetBool("k", true);
  if (flag != store.GetBool(std::string("k"), true)) __builtin_trap();
  if (!flag && text != "false" && text != "0") __builtin_trap();
  if (store.GetString("k") != bytes) __builtin_trap();
  return 0;
}
