#pragma once

// Helpers of the fuzz targets that build the daemon's structures from the
// input: the daemon passes structures by pointer, so a harness makes every
// pointer valid and lets the input choose lengths, counts and scalars.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz {

// Reads the input front to back; past its end every read gives 0.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  int Int() {
    int v = 0;
    for (int i = 0; i < 4; i++) v = static_cast<int>((static_cast<unsigned int>(v) << 8) | Byte());
    return v;
  }
  int64_t Int64() {
    uint64_t hi = static_cast<unsigned int>(Int());
    return static_cast<int64_t>((hi << 32) | static_cast<unsigned int>(Int()));
  }
  // Up to 23 characters, none of them NUL.
  std::string Text() {
    size_t n = Byte() % 24;
    std::string s;
    while (n-- > 0 && p_ < end_) s.push_back(static_cast<char>(*p_++ | 1));
    return s;
  }
  // A plain copy of the next sizeof(T) bytes (zero past the end).
  template <typename T>
  T Take() {
    T t;
    memset(&t, 0, sizeof(t));
    size_t n = Left() < sizeof(t) ? Left() : sizeof(t);
    if (n) memcpy(&t, p_, n);
    p_ += n;
    return t;
  }
  size_t Left() const { return static_cast<size_t>(end_ - p_); }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Owns the texts that the structures point at.
class Texts {
 public:
  Texts() { store_.reserve(256); }
  char* Add(std::string s) {
    if (store_.size() == store_.capacity()) return nullptr;  // pointers must stay valid
    store_.push_back(std::move(s));
    return &store_.back()[0];
  }
  // A text or, when the input says so, null.
  char* Maybe(Input& in) { return (in.Byte() & 1) ? Add(in.Text()) : nullptr; }

 private:
  std::vector<std::string> store_;
};

}  // namespace fuzz
