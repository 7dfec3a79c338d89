/*
 * Writes JSON and quoted message text, turning any input bytes into well-formed UTF-8. Both
 * escapers read their input through NextCodePoint, which joins surrogate pairs and puts U+FFFD for
 * what it cannot decode. JsonWriter gathers its output in a small buffer ahead of the target
 * string, so code that writes to the string directly has to flush first. Closing the outermost
 * object or array flushes too, which lets a caller append to the string right after it.
 */
#include "json.h"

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

// Quoting for text output, not JSON: DEL is written as \x7f, an escape JSON lacks.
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
        } else if (cp >= 0x80 && cp < 0xA0) {
          AppendEscape(out, "\\u%04x", cp);  // C1 controls
        } else {
          AppendUtf8(out, cp);
        }
        break;
    }
  }
  out->push_back('"');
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

void JsonWriter::Escaped(std::string_view s) {
  Put('"');
  size_t i = 0;
  while (i < s.size()) {
    // Runs of plain ASCII go through in one piece.
    size_t run = i;
    while (run < s.size()) {
      unsigned char c = static_cast<unsigned char>(s[run]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      run++;
    }
    Put(s.data() + i, run - i);
    i = run;
    // The run reached the end of the text, and NextCodePoint needs a byte to read.
    if (i == s.size()) break;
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
  if (depth_ < 32) {
    depth_++;
    // One bit per open level; clearing it marks the new level as still empty.
    hasItems_ &= ~(1u << (depth_ - 1));
  }
  return *this;
}

JsonWriter& JsonWriter::Close(char c) {
  if (depth_ > 0) depth_--;
  Put(c);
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
  // AppendHex writes to the string itself, so the opening quote has to be there first.
  Flush();
  AppendHex(out_, data, len);
  Put('"');
  return *this;
}

JsonWriter& JsonWriter::Int(long long v) {
  BeforeValue();
  // The longest value, -9223372036854775808, takes 20 characters. to_chars writes no NUL, hence
  // the length from r.ptr.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof(buf), v);
  Put(buf, static_cast<size_t>(r.ptr - buf));
  return *this;
}

JsonWriter& JsonWriter::Bool(bool v) {
  BeforeValue();
  if (v) {
    Put("true", 4);
  } else {
    Put("false", 5);
  }
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  Put("null", 4);
  return *this;
}

}  // namespace cli
