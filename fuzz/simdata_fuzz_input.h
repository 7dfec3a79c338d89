#pragma once

// Helpers of the SIM payload fuzz targets: long texts (the SIM fields go up
// to 512 characters) and structures handed over in exact-size buffers, so
// that any read past what the caller gave is caught.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform_testing.h"
#include "requestdata.h"
#include "rillog.h"

namespace simfuzz {

// The facade on at the verbose level for one input in eight (chosen by its
// last byte), so that the payloads' log lines are formatted from what the
// input gave; off for the others, which keeps the runs fast. The lines the
// host keeps are let go after each run: memory held from one run to the
// next sends libFuzzer looking for leaks after every run.
class LogSome {
 public:
  LogSome(const uint8_t* data, size_t size) {
    static const bool once = [] {
      CRilLog::InitRilLog();
      return true;
    }();
    (void)once;
    CRilLog::m_bInitialized.store(size > 0 && (data[size - 1] & 7) == 0, std::memory_order_relaxed);
  }
  ~LogSome() {
    host_platform::ClearLogLines();
    host_platform::ClearHalDebugLines();
  }
  LogSome(const LogSome&) = delete;
  LogSome& operator=(const LogSome&) = delete;
};

// Up to 4 * 255 characters, none of them NUL; past the input's end it is
// filled with a repeated character.
inline std::string LongText(fuzz::Input& in) {
  size_t n = static_cast<size_t>(in.Byte()) * 4;
  std::string s;
  while (s.size() < n) s.push_back(static_cast<char>(in.Byte() | 1));
  return s;
}

// A text, an empty text or null, as the input says.
inline char* AnyText(fuzz::Input& in, fuzz::Texts& texts) {
  switch (in.Byte() % 4) {
    case 0:
      return nullptr;
    case 1:
      return texts.Add("");
    case 2:
      return texts.Add(LongText(in));
    default:
      return texts.Add(in.Text());
  }
}

// A length around a structure's size: mostly the size itself, else a
// shorter or a longer one.
inline unsigned int LengthAround(fuzz::Input& in, size_t size) {
  int choice = in.Byte();
  if (choice < 160) return static_cast<unsigned int>(size);
  return static_cast<unsigned int>(static_cast<size_t>(choice - 160) % (size + 9));
}

// Hands `value` over in a buffer of exactly `len` bytes (the tail past the
// value zero); a length of 0 sometimes comes with a null pointer.
template <typename T>
int EncodeAs(RequestData& r, const T& value, unsigned int len, bool nullData = false) {
  std::vector<char> bytes(len);
  if (len > 0) memcpy(bytes.data(), &value, len < sizeof(T) ? len : sizeof(T));
  return r.encode(nullData || len == 0 ? nullptr : bytes.data(), len);
}

}  // namespace simfuzz
