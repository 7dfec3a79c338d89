#include "codec.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "json.h"

namespace cli {

namespace {

struct HexTable {
  int value[256];  // a digit's value, -1 for any other byte
  HexTable() : value() {
    for (int& v : value) v = -1;
    for (int c = '0'; c <= '9'; c++) value[c] = c - '0';
    for (int c = 'A'; c <= 'F'; c++) value[c] = c - 'A' + 10;
    for (int c = 'a'; c <= 'f'; c++) value[c] = c - 'a' + 10;
  }
};
const HexTable kHex;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Octets of two digits with one blank between each two: "07 91 72".
bool IsSpacedOctets(std::string_view t) {
  if (t.size() < 5 || t.size() % 3 != 2) return false;
  for (size_t i = 0; i < t.size(); i++) {
    const bool digit = kHex.value[static_cast<unsigned char>(t[i])] >= 0;
    if (i % 3 == 2 ? t[i] != ' ' : !digit) return false;
  }
  return true;
}

bool CheckLength(size_t digits, size_t maxBytes, std::string* error) {
  if (digits == 0) {
    *error = "no hex digits";
    return false;
  }
  if (digits % 2 != 0) {
    *error = "odd number of hex digits (" + std::to_string(digits) + ")";
    return false;
  }
  if (digits / 2 > maxBytes) {
    *error = std::to_string(digits / 2) + " bytes, more than the " + std::to_string(maxBytes) +
             " allowed";
    return false;
  }
  return true;
}

}  // namespace

int HexDigitValue(unsigned char c) { return kHex.value[c]; }

std::string DescribeChar(unsigned char c) {
  char buf[8];
  if (c >= 0x20 && c < 0x7F && c != '\'') {
    snprintf(buf, sizeof(buf), "'%c'", c);
  } else {
    return HexByte(c);
  }
  return buf;
}

std::string HexByte(int v) {
  char buf[8];
  snprintf(buf, sizeof(buf), "0x%02X", static_cast<unsigned int>(v) & 0xFF);
  return buf;
}

std::string NotHexReason(std::string_view text) {
  size_t bad = 0;
  while (bad < text.size() && kHex.value[static_cast<unsigned char>(text[bad])] >= 0) bad++;
  // Words apart by blanks, or a field and its value: a line of a log.
  size_t blanks = 0;
  for (char c : text) blanks += IsBlank(c) ? 1 : 0;
  if (blanks > 0 || text.find(": ") != std::string_view::npos) {
    return "no PDU in this line (rilbase log finds PDUs in the lines of a log)";
  }
  return "not a hex digit: " + DescribeChar(static_cast<unsigned char>(text[bad])) + " at offset " +
         std::to_string(bad);
}

bool ParseHex(std::string_view text, size_t maxBytes, Bytes* out, std::string* error) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const int* value = kHex.value;
  if (text.size() % 2 == 0 && !text.empty() && text.size() / 2 <= maxBytes) {
    // Convert while checking: every value is 0-15 and a non-digit -1, so the
    // OR of all is negative exactly when one is not a digit.
    const size_t n = text.size() / 2;
    out->resize(n);
    unsigned char* o = out->data();
    int all = 0;
    size_t i = 0;
    // Eight digits at a time: each byte in range, with the carry-free tests
    // of "Bit Twiddling Hacks" (for bytes below 0x80), then the nibbles
    // paired up and the four octets gathered.
    const uint64_t ones = 0x0101010101010101ull;
    const uint64_t high = ones * 0x80;
    for (; i + 4 <= n; i += 4) {
      const uint64_t x = LoadLe64(p + 2 * i);
      const uint64_t folded = x | (ones * 0x20);  // 'A'-'F' as 'a'-'f'
      const uint64_t digit = (x + ones * (0x80 - '0')) & ~(x + ones * (0x7F - '9'));
      const uint64_t letter = (folded + ones * (0x80 - 'a')) & ~(folded + ones * (0x7F - 'f'));
      if (((digit | letter) & ~x & high) != high) {
        all = -1;
        break;
      }
      // '0'-'9' are their low nibble, 'A'-'F' and 'a'-'f' theirs plus 9.
      const uint64_t nibbles = (x & (ones * 0x0F)) + ((x >> 6) & ones) * 9;
      uint64_t pairs = ((nibbles << 4) | (nibbles >> 8)) & 0x00FF00FF00FF00FFull;
      pairs = (pairs | (pairs >> 8)) & 0x0000FFFF0000FFFFull;
      pairs = pairs | (pairs >> 16);
      StoreLe32(o + i, static_cast<uint32_t>(pairs));
    }
    for (; i < n && all >= 0; i++) {
      const int hi = value[p[2 * i]];
      const int lo = value[p[2 * i + 1]];
      all |= hi | lo;
      o[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    if (all >= 0) return true;
  }
  out->clear();
  bool digitsOnly = true;
  for (char c : text) digitsOnly = digitsOnly && value[static_cast<unsigned char>(c)] >= 0;
  if (!digitsOnly) {
    if (!IsSpacedOctets(text)) {
      *error = NotHexReason(text);
      return false;
    }
    const size_t octets = (text.size() + 1) / 3;
    if (!CheckLength(2 * octets, maxBytes, error)) return false;
    out->resize(octets);
    for (size_t i = 0; i < octets; i++) {
      (*out)[i] = static_cast<unsigned char>(value[p[3 * i]] * 16 + value[p[3 * i + 1]]);
    }
    return true;
  }
  return CheckLength(text.size(), maxBytes, error);
}

const char* HexPairs() {
  // "000102...FF": the two digits of each byte.
  static const struct Pairs {
    char text[512];
    Pairs() : text() {
      static const char kDigits[] = "0123456789ABCDEF";
      for (int b = 0; b < 256; b++) {
        text[2 * b] = kDigits[b >> 4];
        text[2 * b + 1] = kDigits[b & 0x0F];
      }
    }
  } pairs;
  return pairs.text;
}

void AppendHex(std::string* out, const unsigned char* data, size_t len) {
  const char* pairs = HexPairs();
  const size_t old = out->size();
  out->resize(old + 2 * len);
  char* o = &(*out)[old];
  for (size_t i = 0; i < len; i++) memcpy(o + 2 * i, pairs + 2 * data[i], 2);
}

std::string ToHex(const unsigned char* data, size_t len) {
  std::string hex;
  AppendHex(&hex, data, len);
  return hex;
}

bool Gsm7ToUtf8(const unsigned char* packed, size_t len, size_t first, size_t count,
                std::string* out, const Gsm7Tables& tables) {
  return Gsm7PackedToUtf8(packed, len, first, count, tables, out);
}

void Gsm7SeptetsToUtf8(const unsigned char* septets, size_t count, std::string* out,
                       const Gsm7Tables& tables) {
  out->clear();
  Gsm7CodesToUtf8(septets, count, tables, out);
}

bool Ucs2ToUtf8(const unsigned char* data, size_t len, std::string* out) {
  out->clear();
  if (len % 2 != 0) return false;
  // A block of units at a time, written on the stack: four bytes at most
  // each.
  char block[4 * 128];
  size_t i = 0;
  while (i < len) {
    char* o = block;
    char* const end = block + sizeof(block) - 4;
    for (; i < len && o <= end; i += 2) {
      uint32_t u = (static_cast<uint32_t>(data[i]) << 8) | data[i + 1];
      if (u < 0x80) {
        *o++ = static_cast<char>(u);
        continue;
      }
      if (u >= 0xD800 && u <= 0xDBFF && i + 3 < len) {
        const uint32_t low = (static_cast<uint32_t>(data[i + 2]) << 8) | data[i + 3];
        if (low >= 0xDC00 && low <= 0xDFFF) {
          u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      // A lone half stays three bytes of its own.
      if (u < 0x800) {
        *o++ = static_cast<char>(0xC0 | (u >> 6));
      } else if (u < 0x10000) {
        *o++ = static_cast<char>(0xE0 | (u >> 12));
        *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      } else {
        *o++ = static_cast<char>(0xF0 | (u >> 18));
        *o++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      }
      *o++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    out->append(block, static_cast<size_t>(o - block));
  }
  return true;
}

}  // namespace cli
