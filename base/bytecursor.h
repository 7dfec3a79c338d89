#pragma once

// The one bounded reader of raw caller, modem and network bytes: it knows the
// end, and every read either takes all it asks for or fails and takes
// nothing. Structures are copied out with memcpy, so neither the buffer's
// alignment nor its later reuse matters. DataReader (datareader.h) is the
// reader of the length-prefixed streams; this one walks fixed layouts and
// TLV-style fields in place.

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace ril {

class ByteCursor {
 public:
  // A null buffer reads as an empty one.
  ByteCursor(const void* data, size_t size)
      : p_(static_cast<const unsigned char*>(data)), left_(data != nullptr ? size : 0) {}

  [[nodiscard]] bool Byte(unsigned char* out) {
    if (left_ == 0) return false;
    *out = *p_;
    Skip(1);
    return true;
  }

  // The next n bytes in place.
  [[nodiscard]] bool Bytes(size_t n, const unsigned char** out) {
    if (left_ < n) return false;
    *out = p_;
    Skip(n);
    return true;
  }
  [[nodiscard]] bool Bytes(size_t n, const char** out) {
    const unsigned char* p = nullptr;
    if (!Bytes(n, &p)) return false;
    *out = reinterpret_cast<const char*>(p);
    return true;
  }

  // A plain structure or value, copied out whole.
  template <typename T>
  [[nodiscard]] bool Read(T* out) {
    static_assert(std::is_trivially_copyable<T>::value, "plain structures only");
    if (left_ < sizeof(T)) return false;
    memcpy(out, p_, sizeof(T));
    Skip(sizeof(T));
    return true;
  }

  size_t Left() const { return left_; }

 private:
  void Skip(size_t n) {
    p_ += n;
    left_ -= n;
  }

  const unsigned char* p_;
  size_t left_;
};

// A value at a byte offset of a payload, copied out only when the payload
// holds all of it.
template <typename T>
[[nodiscard]] bool ReadAt(const void* data, size_t size, size_t offset, T* out) {
  static_assert(std::is_trivially_copyable<T>::value, "plain values only");
  if (data == nullptr || offset > size || size - offset < sizeof(T)) return false;
  memcpy(out, static_cast<const unsigned char*>(data) + offset, sizeof(T));
  return true;
}

}  // namespace ril
