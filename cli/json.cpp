#include "json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "codec.h"

namespace cli {

namespace {

const uint32_t kReplacement = 0xFFFD;

// One UTF-8 sequence at p (n bytes left): its length and code point, or 0
// when it is ill-formed (overlong, truncated, beyond U+10FFFF, a stray
// continuation byte). Surrogate code points are let through; the caller
// pairs them.
size_t DecodeSequence(const unsigned char* p, size_t n, uint32_t* cp) {
  // Read without a look at n, so the caller has to have at least one byte left.
  const unsigned char b = p[0];
  if (b < 0x80) {
    *cp = b;
    return 1;
  }
  size_t len;
  uint32_t v;
  uint32_t min;
  // C0 and C1 could only start overlong forms, so they are refused with the stray continuation
  // bytes.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    v = b & 0x1F;
    min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    v = b & 0x0F;
    min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    v = b & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (n < len) return 0;
  for (size_t i = 1; i < len; i++) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    v = (v << 6) | (p[i] & 0x3F);
  }
  // min catches the remaining overlong forms: E0 80 80 gives 0, below 0x800. F4 90 80 80 gives
  // 0x110000 and is too large.
  if (v < min || v > 0x10FFFF) return 0;
  *cp = v;
  return len;
}

size_t Utf8Length(uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

bool IsHighSurrogate(uint32_t cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool IsLowSurrogate(uint32_t cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

// C1 controls, and the bidirectional embeddings, overrides and isolates
// that reorder what follows them on a terminal (Unicode UAX #9).
bool IsC1OrBidiControl(uint32_t cp) {
  return (cp >= 0x80 && cp < 0xA0) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

void AppendEscape(std::string* out, const char* format, uint32_t value) {
  char buf[12];
  int n = snprintf(buf, sizeof(buf), format, static_cast<unsigned int>(value));
  if (n > 0) out->append(buf, static_cast<size_t>(n));
}

}  // namespace

// Needs *pos below s.size() and moves it by at least one byte, so loops over it end. An ill-formed
// sequence costs one byte: E2 82 41 gives U+FFFD twice, then 'A'.
uint32_t NextCodePoint(std::string_view s, size_t* pos) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data()) + *pos;
  const size_t n = s.size() - *pos;
  uint32_t cp = 0;
  size_t len = DecodeSequence(p, n, &cp);
  if (len == 0) {
    *pos += 1;
    return kReplacement;
  }
  *pos += len;
  if (IsHighSurrogate(cp)) {
    // UCS2 text beyond the BMP, each half encoded on its own (CESU-8).
    uint32_t low = 0;
    // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Without a low half, only the
    // high one is consumed and what follows is read by the next call.
    if (len < n && DecodeSequence(p + len, n - len, &low) == 3 && IsLowSurrogate(low)) {
      *pos += 3;
      return 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    return kReplacement;
  }
  return IsLowSurrogate(cp) ? kReplacement : cp;
}

// Expects a code point up to 0x10FFFF and does not check for surrogates. U+20AC becomes E2 82 AC.
void AppendUtf8(std::string* out, uint32_t cp) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void AppendJsonString(std::string* out, std::string_view s) { JsonWriter(out).String(s); }

void AppendQuotedText(std::string* out, std::string_view s) {
  out->push_back('"');
  size_t i = 0;
  while (i < s.size()) {
    uint32_t cp = NextCodePoint(s, &i);
    switch (cp) {
      case '"':
        out->append("\\\"");
        break;
      case '\\':
        out->append("\\\\");
        break;
      case '\n':
        out->append("\\n");
        break;
      case '\r':
        out->append("\\r");
        break;
      case '\t':
        out->append("\\t");
        break;
      default:
        if (cp < 0x20 || cp == 0x7F) {
          AppendEscape(out, "\\x%02x", cp);
        } else if (IsC1OrBidiControl(cp)) {
          AppendEscape(out, "\\u%04x", cp);
        } else {
          AppendUtf8(out, cp);
        }
        break;
    }
  }
  out->push_back('"');
}

void AppendEscapedText(std::string* out, std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // Runs of printable ASCII go through in one piece.
    size_t run = i;
    while (run < s.size()) {
      const unsigned char c = static_cast<unsigned char>(s[run]);
      if ((c < 0x20 && c != '\t') || c >= 0x7F) break;
      run++;
    }
    out->append(s.data() + i, run - i);
    i = run;
    if (i == s.size()) break;
    const size_t start = i;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      AppendEscape(out, "\\x%02x", c);
      i++;
      continue;
    }
    uint32_t cp = 0;
    const size_t len =
        DecodeSequence(reinterpret_cast<const unsigned char*>(s.data()) + i, s.size() - i, &cp);
    if (len == 0) {
      AppendEscape(out, "\\x%02x", c);  // a byte that is not UTF-8, by its value
      i++;
    } else if (IsC1OrBidiControl(cp)) {
      AppendEscape(out, "\\u%04x", cp);
      i += len;
    } else {
      out->append(s.data() + start, len);
      i += len;
    }
  }
}

// The flush comes first to keep the bytes in order and leave the buffer empty, so that p can be
// copied to its start. A piece larger than the buffer goes straight to the string.
void JsonWriter::Spill(const char* p, size_t n) {
  Flush();
  if (n > sizeof(buf_)) {
    out_->append(p, n);
  } else {
    memcpy(buf_, p, n);
    used_ = n;
  }
}

namespace {

// What a byte of UTF-8 text asks of the JSON writer: 0 copy it, 1 escape it,
// 2 lead byte of a two-byte sequence, 3 anything else to decode.
struct JsonByteClasses {
  unsigned char c[256];
  JsonByteClasses() : c() {
    for (int i = 0; i < 256; i++) {
      c[i] = i < 0x20 || i == '"' || i == '\\' ? 1 : i < 0x80 ? 0 : i >= 0xC2 && i <= 0xDF ? 2 : 3;
    }
  }
};
const JsonByteClasses kJsonClass;

}  // namespace

void JsonWriter::Escaped(std::string_view s) {
  Put('"');
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    // Runs of plain ASCII and well-formed two-byte sequences (Latin,
    // Greek, Cyrillic ...) go through in one piece.
    size_t run = i;
    // Eight bytes at a time while none is a control character, a quote, a
    // backslash or beyond ASCII (the bit tricks of "Bit Twiddling Hacks":
    // a byte below 0x20 borrows, one of 0x80 and above has its top bit).
    while (run + 8 <= n) {
      const uint64_t x = LoadLe64(p + run);
      const uint64_t ones = 0x0101010101010101ull;
      const uint64_t high = 0x8080808080808080ull;
      const uint64_t quote = x ^ (ones * '"');
      const uint64_t slash = x ^ (ones * '\\');
      const uint64_t special = ((x - ones * 0x20) | (quote - ones) | (slash - ones) | x) & high;
      if (special != 0) break;
      run += 8;
    }
    while (run < n) {
      const unsigned char k = kJsonClass.c[p[run]];
      if (k == 0) {
        run++;
      } else if (k == 2 && run + 1 < n && (p[run + 1] & 0xC0) == 0x80) {
        run += 2;
      } else {
        break;
      }
    }
    Put(s.data() + i, run - i);
    i = run;
    if (i == n) break;
    const size_t start = i;
    uint32_t cp = NextCodePoint(s, &i);
    switch (cp) {
      case '"':
        Put("\\\"", 2);
        break;
      case '\\':
        Put("\\\\", 2);
        break;
      case '\b':
        Put("\\b", 2);
        break;
      case '\f':
        Put("\\f", 2);
        break;
      case '\n':
        Put("\\n", 2);
        break;
      case '\r':
        Put("\\r", 2);
        break;
      case '\t':
        Put("\\t", 2);
        break;
      default:
        if (cp < 0x20) {
          char esc[8];
          snprintf(esc, sizeof(esc), "\\u%04x", static_cast<unsigned int>(cp));
          Put(esc, 6);
        } else if (cp != kReplacement && i - start == Utf8Length(cp)) {
          Put(s.data() + start, i - start);  // well-formed: as it stands
        } else {
          std::string utf8;
          AppendUtf8(&utf8, cp);
          Put(utf8);
        }
        break;
    }
  }
  Put('"');
}

JsonWriter& JsonWriter::Open(char c) {
  BeforeValue();
  Put(c);
  depth_++;
  first_ = true;
  return *this;
}

JsonWriter& JsonWriter::Close(char c) {
  if (depth_ > 0) depth_--;
  Put(c);
  first_ = false;
  afterKey_ = false;
  // A finished value is in the string at once, for what the caller adds.
  if (depth_ == 0) Flush();
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view s) {
  BeforeValue();
  Escaped(s);
  return *this;
}

// Nothing is escaped, so s must not hold quotes, backslashes or control characters.
JsonWriter& JsonWriter::Plain(std::string_view s) {
  BeforeValue();
  Put('"');
  Put(s);
  Put('"');
  return *this;
}

JsonWriter& JsonWriter::Hex(const unsigned char* data, size_t len) {
  BeforeValue();
  Put('"');
  const char* pairs = HexPairs();
  while (len > 0) {
    Room(2);
    const size_t n = std::min(len, (sizeof(buf_) - used_) / 2);
    char* o = buf_ + used_;
    for (size_t i = 0; i < n; i++) memcpy(o + 2 * i, pairs + 2 * data[i], 2);
    used_ += 2 * n;
    data += n;
    len -= n;
  }
  Put('"');
  return *this;
}

JsonWriter& JsonWriter::UpperHex(std::string_view digits) {
  BeforeValue();
  Put('"');
  const char* p = digits.data();
  size_t len = digits.size();
  while (len > 0) {
    Room(1);
    const size_t n = std::min(len, sizeof(buf_) - used_);
    char* o = buf_ + used_;
    size_t i = 0;
    // Eight at a time: of the hex digits only 'a'-'f' have bits 6 and 5
    // both set, and clearing bit 5 makes them capitals.
    for (; i + 8 <= n; i += 8) {
      const uint64_t x = LoadLe64(reinterpret_cast<const unsigned char*>(p + i));
      const uint64_t lower = (x >> 6) & (x >> 5) & 0x0101010101010101ull;
      const uint64_t upper = x - lower * 0x20;
      StoreLe64(reinterpret_cast<unsigned char*>(o + i), upper);
    }
    for (; i < n; i++) {
      const char c = p[i];
      o[i] = c >= 'a' ? static_cast<char>(c - ('a' - 'A')) : c;
    }
    used_ += n;
    p += n;
    len -= n;
  }
  Put('"');
  return *this;
}

JsonWriter& JsonWriter::Number(long long v) {
  auto r = std::to_chars(buf_ + used_, buf_ + used_ + 24, v);
  used_ = static_cast<size_t>(r.ptr - buf_);
  return *this;
}

}  // namespace cli
