// The command-line tool's input and output for its fuzz targets: standard
// input is the fuzzer's bytes, the output goes nowhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cli.h"

namespace fuzz {

class MemoryIo : public cli::Io {
 public:
  MemoryIo(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  long Read(char* buf, size_t n) override {
    size_t left = static_cast<size_t>(end_ - p_);
    if (n > left) n = left;
    if (n > 0) memcpy(buf, p_, n);
    p_ += n;
    return static_cast<long>(n);
  }
  bool WriteOut(const char*, size_t) override { return true; }
  bool WriteErr(const char*, size_t) override { return true; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

}  // namespace fuzz
