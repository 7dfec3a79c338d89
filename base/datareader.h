#pragma once

// Reads a flat little-endian byte stream front to back: integers, and byte
// arrays, int arrays and strings preceded by their length or count. Every
// read checks what remains before it consumes anything, so a length or count
// from the stream can never take the cursor past the end.

#include <cstdint>
#include <string>
#include <vector>

#include "rilbase_export.h"

class RILBASE_EXPORT DataReader {
 public:
  // Takes a private copy; null data or size 0 gives an empty stream.
  DataReader(void* data, unsigned int size);

  [[nodiscard]] bool isValidLength(unsigned int n);
  bool isEndOfData() const { return m_pCursor == m_pEnd; }

  [[nodiscard]] bool parseUint8();
  [[nodiscard]] bool parseInt16();
  [[nodiscard]] bool parseInt32();
  [[nodiscard]] bool parseInt64();
  [[nodiscard]] bool parseUint64();
  [[nodiscard]] bool parseUint8s(unsigned int n);
  [[nodiscard]] bool parseUint8s();
  [[nodiscard]] bool parseInt32s(unsigned int n);
  [[nodiscard]] bool parseInt32s();
  [[nodiscard]] bool parseString();
  [[nodiscard]] bool parseStrings();

  uint8_t GetUint8() const { return m_uint8; }
  const std::vector<uint8_t>& GetUint8s() const { return m_uint8s; }
  int16_t GetInt16() const { return m_int16; }
  int32_t GetInt32() const { return m_int32; }
  const std::vector<int32_t>& GetInt32s() const { return m_int32s; }
  int64_t GetInt64() const { return m_int64; }
  uint64_t GetUint64() const { return m_uint64; }
  const std::string& GetString() const { return m_string; }
  const std::vector<std::string>& GetStrings() const { return m_strings; }

 private:
  // The cursor points into m_data: a copy would point into the source.
  DataReader(const DataReader&) = delete;
  DataReader& operator=(const DataReader&) = delete;
  DataReader(DataReader&&) = delete;
  DataReader& operator=(DataReader&&) = delete;

  size_t Left() const { return static_cast<size_t>(m_pEnd - m_pCursor); }
  // Copies n bytes and moves past them, or consumes nothing.
  bool Take(void* out, size_t n);
  bool TakeLength(uint32_t* n);

  std::vector<uint8_t> m_data;
  const uint8_t* m_pCursor;
  const uint8_t* m_pEnd;
  const uint8_t* m_pLast;

  uint8_t m_uint8 = 0;
  std::vector<uint8_t> m_uint8s;
  int16_t m_int16 = 0;
  int32_t m_int32 = 0;
  std::vector<int32_t> m_int32s;
  int64_t m_int64 = 0;
  uint64_t m_uint64 = 0;
  std::string m_string;
  std::vector<std::string> m_strings;
};
