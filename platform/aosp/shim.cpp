// What the host builds of AOSP's liblog and libcutils lack beside the
// device's platform: the property calls (libcutils has them on the device
// only), and the RIL's own HalDebug and ril_nano_time. There is no property
// service on the host: every property reads as its default and no write is
// taken.

#include <HalDebug.h>
#include <cutils/properties.h>

#include <cstring>

extern "C" int property_get(const char* key, char* value, const char* default_value) {
  (void)key;
  if (value == nullptr) return 0;
  size_t len = default_value != nullptr ? strnlen(default_value, PROPERTY_VALUE_MAX - 1) : 0;
  if (len > 0) memcpy(value, default_value, len);
  value[len] = '\0';
  return static_cast<int>(len);
}

extern "C" int property_set(const char* key, const char* value) {
  (void)key;
  (void)value;
  return -1;
}

HalDebug* HalDebug::getInstance() {
  static HalDebug instance;
  return &instance;
}

void HalDebug::debug(const char* line, kalril_haldebug_buffer_e buffer) {
  (void)line;
  (void)buffer;
}
