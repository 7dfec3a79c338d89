#include "codec.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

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

// The octet of two hex digits, indexed by the first byte and the second
// (<< 8); 0x100 for a pair that is not two digits, 0x200 added for a pair
// with a small letter in it.
const uint16_t* PairTable() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> t(1 << 16, 0x100);
    for (int a = 0; a < 256; a++) {
      for (int b = 0; b < 256; b++) {
        if (kHex.value[a] >= 0 && kHex.value[b] >= 0) {
          const bool small = (a >= 'a' && a <= 'f') || (b >= 'a' && b <= 'f');
          t[static_cast<size_t>(a | (b << 8))] =
              static_cast<uint16_t>(kHex.value[a] * 16 + kHex.value[b] + (small ? 0x200 : 0));
        }
      }
    }
    return t;
  }();
  return table.data();
}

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

bool ParseHex(std::string_view text, size_t maxBytes, Bytes* out, std::string* error,
              bool* smallLetters) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const int* value = kHex.value;
  if (text.size() % 2 == 0 && !text.empty() && text.size() / 2 <= maxBytes) {
    const size_t n = text.size() / 2;
    out->resize(n);
    unsigned char* o = out->data();
    // Two digits at a time through a table of every pair of bytes: the
    // octet, or 0x100 and above for a pair that is not two hex digits.
    const uint16_t* pairs = PairTable();
    unsigned all = 0;
    for (size_t i = 0; i < n; i++) {
      const uint16_t v = pairs[p[2 * i] | (p[2 * i + 1] << 8)];
      all |= v;
      o[i] = static_cast<unsigned char>(v);
    }
    if ((all & 0x100) == 0) {
      if (smallLetters != nullptr) *smallLetters = (all & 0x200) != 0;
      return true;
    }
  }
  if (smallLetters != nullptr) *smallLetters = true;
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
