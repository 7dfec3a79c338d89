#pragma once

// Builds the packed little-endian streams that the daemon hands over for
// the satellite, eMBMS and OEM requests, and holds a payload in a heap block
// of exactly its size, so that AddressSanitizer reports any read past it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace payload_stream {

class Stream {
 public:
  Stream& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
  Stream& U64(uint64_t v) {
    Le(static_cast<uint32_t>(v), 4);
    return Le(static_cast<uint32_t>(v >> 32), 4);
  }
  Stream& U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  // The characters of `text`, without a terminator.
  Stream& Text(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Stream& Fill(size_t n, uint8_t v) {
    bytes_.insert(bytes_.end(), n, v);
    return *this;
  }
  // Overwrites four bytes at `offset` (which must lie inside).
  Stream& PutI32(size_t offset, int32_t v) {
    for (size_t i = 0; i < 4; i++) {
      bytes_[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    }
    return *this;
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  Stream& Le(uint32_t v, size_t n) {
    for (size_t i = 0; i < n; i++) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

// A copy of the first `len` bytes in a block of exactly that size.
class Payload {
 public:
  Payload(const std::vector<uint8_t>& bytes, size_t len)
      : len_(len), data_(len ? new char[len] : nullptr) {
    if (len) memcpy(data_.get(), bytes.data(), len);
  }
  explicit Payload(const std::vector<uint8_t>& bytes) : Payload(bytes, bytes.size()) {}
  explicit Payload(const Stream& s) : Payload(s.bytes()) {}

  // Never null, even for an empty payload: encode sees a buffer of length 0.
  char* data() { return data_ ? data_.get() : &empty_; }
  unsigned int len() const { return static_cast<unsigned int>(len_); }

 private:
  size_t len_;
  std::unique_ptr<char[]> data_;
  char empty_ = 0;
};

}  // namespace payload_stream
