#pragma once

// Helpers of the SIM payload tests: payloads in exact-size heap buffers, so
// that AddressSanitizer sees any read past what the caller handed over.

#include <cstring>
#include <string>
#include <vector>

#include "requestdata.h"

namespace simdata_test {

// A literal as the char* text the payload structures point at.
inline char* Text(const char* s) { return const_cast<char*>(s); }

// The first `size` bytes of a value (all of it by default) in a heap buffer
// of exactly that size.
class HeapPayload {
 public:
  template <typename T>
  explicit HeapPayload(const T& value, size_t size = sizeof(T)) : bytes_(size) {
    if (size > 0) memcpy(bytes_.data(), &value, size < sizeof(T) ? size : sizeof(T));
  }
  explicit HeapPayload(const std::vector<char>& bytes) : bytes_(bytes) {}

  char* data() { return bytes_.empty() ? nullptr : bytes_.data(); }
  unsigned int size() const { return static_cast<unsigned int>(bytes_.size()); }

 private:
  std::vector<char> bytes_;
};

template <typename T>
int Encode(RequestData& r, const T& value, size_t size = sizeof(T)) {
  HeapPayload p(value, size);
  return r.encode(p.data(), p.size());
}

// The request word of a SIM request (number 0x55) of a HAL version.
inline int RequestWord(int halVer) { return MakeRequestWord(halVer, 0x55); }

}  // namespace simdata_test
