// The APN-edit command parser over arbitrary caller bytes: the command is
// not NUL-terminated, so every scan must stay within datalen.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "apnsetting.h"
#include "rillog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool logging = [] {
    CRilLog::InitRilLog();  // so the command rendering runs too
    return true;
  }();
  (void)logging;

  // Exactly size bytes on the heap: a read past the end is caught.
  std::unique_ptr<char[]> buf(new char[size ? size : 1]);
  if (size) memcpy(buf.get(), data, size);
  unsigned int len = static_cast<unsigned int>(size);

  ApnSettingsData d(MakeRequestWord(0x16, 1), nullptr, REQ_TYPE_NONE);
  d.encode(size ? buf.get() : nullptr, len);
  // A second command on the same object takes the "set already seen" path.
  d.encode(size ? buf.get() : nullptr, len);
  (void)d.GetReqType();
  for (const char* name : ApnSettingsData::kFieldNames) {
    std::string n(name);
    (void)d.GetApnValues(&n[0]);
  }
  return 0;
}
