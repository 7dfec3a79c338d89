/*
 * Decodes integers, arrays and strings from a private copy of a byte stream. The parse methods
 * move one shared cursor through Take, which either passes over the bytes asked for or leaves the
 * cursor alone, and leave the decoded value in a member for the matching getter. A getter is
 * meaningful only after its parse returned true, and the next parse of that kind replaces the
 * value.
 */
#include "datareader.h"

#include <cstring>

namespace {

// Little-endian, whatever the host's order.
template <typename T>
T FromLittleEndian(const uint8_t* p) {
  // Each byte is widened before the shift, since a shift by up to 56 bits would not fit an int.
  // Bytes 01 02 give 1 + 2 * 256 = 513; FF FF read as int16_t gives -1.
  uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); i++) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return static_cast<T>(v);
}

}  // namespace

DataReader::DataReader(void* data, unsigned int size) {
  if (data != nullptr && size > 0) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_data.assign(p, p + size);
  }
  // The pointers are set after the vector is filled, because assign may move its storage. With an
  // empty vector both are equal, so the stream is at its end at once.
  m_pCursor = m_data.data();
  m_pEnd = m_data.data() + m_data.size();
  m_pLast = m_pCursor;
}

// A null out skips the bytes without copying them.
bool DataReader::Take(void* out, size_t n) {
  if (n > Left()) return false;
  if (out != nullptr && n > 0) memcpy(out, m_pCursor, n);
  m_pLast = m_pCursor;
  m_pCursor += n;
  return true;
}

bool DataReader::TakeLength(uint32_t* n) {
  uint8_t raw[4];
  if (!Take(raw, sizeof(raw))) return false;
  *n = FromLittleEndian<uint32_t>(raw);
  // The length also lands in m_int32, so GetInt32 changes after a read that starts with a length.
  m_int32 = static_cast<int32_t>(*n);
  return true;
}

// Consumes the n bytes as well as checking them; calling it ahead of a parse of the same bytes
// would skip them.
bool DataReader::isValidLength(unsigned int n) { return Take(nullptr, n); }

bool DataReader::parseUint8() {
  m_uint8 = 0;
  return Take(&m_uint8, 1);
}

bool DataReader::parseInt16() {
  uint8_t raw[2];
  m_int16 = 0;
  if (!Take(raw, sizeof(raw))) return false;
  m_int16 = FromLittleEndian<int16_t>(raw);
  return true;
}

bool DataReader::parseInt32() {
  uint8_t raw[4];
  m_int32 = 0;
  if (!Take(raw, sizeof(raw))) return false;
  m_int32 = FromLittleEndian<int32_t>(raw);
  return true;
}

bool DataReader::parseInt64() {
  uint8_t raw[8];
  m_int64 = 0;
  if (!Take(raw, sizeof(raw))) return false;
  m_int64 = FromLittleEndian<int64_t>(raw);
  return true;
}

bool DataReader::parseUint64() {
  uint8_t raw[8];
  m_uint64 = 0;
  if (!Take(raw, sizeof(raw))) return false;
  m_uint64 = FromLittleEndian<uint64_t>(raw);
  return true;
}

bool DataReader::parseUint8s(unsigned int n) {
  m_uint8s.clear();
  if (n > Left()) return false;
  m_uint8s.assign(m_pCursor, m_pCursor + n);
  return Take(nullptr, n);
}

bool DataReader::parseUint8s() {
  m_uint8s.clear();
  uint32_t n;
  // Once the length is read it stays consumed, even if the bytes it announces are missing.
  if (!TakeLength(&n)) return false;
  return parseUint8s(n);
}

bool DataReader::parseInt32s(unsigned int n) {
  m_int32s.clear();
  // Compared as a count, so that 4n cannot wrap around.
  if (n > Left() / 4) return false;
  std::vector<int32_t> values(n);
  for (unsigned int i = 0; i < n; i++) {
    values[i] = FromLittleEndian<int32_t>(m_pCursor + 4 * static_cast<size_t>(i));
  }
  m_int32s.swap(values);
  return Take(nullptr, 4 * static_cast<size_t>(n));
}

bool DataReader::parseInt32s() {
  m_int32s.clear();
  uint32_t n;
  if (!TakeLength(&n)) return false;
  // One value at a time and no reservation: the count is the stream's word.
  std::vector<int32_t> values;
  // Each value passes the bounds check in parseInt32, so a huge count fails when the stream runs
  // out. The cursor then stays behind the values already read, while m_int32s remains empty.
  for (uint32_t i = 0; i < n; i++) {
    if (!parseInt32()) return false;
    values.push_back(m_int32);
  }
  m_int32s.swap(values);
  return true;
}

bool DataReader::parseString() {
  m_string.clear();
  uint32_t n;
  if (!TakeLength(&n)) return false;
  // Tested before assign, which would otherwise read past the buffer; Take moves the cursor only
  // afterwards.
  if (n > Left()) return false;
  m_string.assign(reinterpret_cast<const char*>(m_pCursor), n);
  return Take(nullptr, n);
}

bool DataReader::parseStrings() {
  m_strings.clear();
  uint32_t n;
  if (!TakeLength(&n)) return false;
  std::vector<std::string> strings;
  for (uint32_t i = 0; i < n; i++) {
    // parseString works through m_string, which afterwards holds the last text of the list.
    if (!parseString()) return false;
    strings.push_back(m_string);
  }
  m_strings.swap(strings);
  return true;
}
