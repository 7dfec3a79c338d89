#pragma once

// A small JSON writer (RFC 8259) and the text forms of decoded strings.
//
// Decoded text comes from outside: the library's UCS2 decoders write each
// half of a surrogate pair on its own, and 8-bit data may hold any byte.
// Both writers take such text as UTF-8 and never pass an ill-formed byte
// through: a surrogate pair written half by half becomes its one
// character, and anything else that is not well-formed UTF-8 becomes
// U+FFFD.

#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// The next character of `s` from `*pos` on, advancing `*pos`: a code point,
// or 0xFFFD for an ill-formed byte (which is consumed alone).
uint32_t NextCodePoint(std::string_view s, size_t* pos);
void AppendUtf8(std::string* out, uint32_t cp);

// `s` as a JSON string, quotes included.
void AppendJsonString(std::string* out, std::string_view s);

// `s` in double quotes for a terminal: well-formed UTF-8, with quotes,
// backslashes and control characters written as C escapes ("\n", "\x1b"),
// so one field stays on one line and a decoded text cannot steer the
// terminal.
void AppendQuotedText(std::string* out, std::string_view s);

// Writes one JSON value into a string, commas and colons in their places.
// The caller pairs Begin and End; nesting is at most 32 deep.
class JsonWriter {
 public:
  explicit JsonWriter(std::string* out) : out_(out) {}

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);

  JsonWriter& String(std::string_view s);
  JsonWriter& Int(long long v);
  JsonWriter& Bool(bool v);
  JsonWriter& Null();

  // Key and value together.
  JsonWriter& Field(std::string_view key, std::string_view s) { return Key(key).String(s); }
  JsonWriter& Field(std::string_view key, const char* s) {
    return s != nullptr ? Key(key).String(s) : Key(key).Null();
  }
  JsonWriter& Field(std::string_view key, const std::string& s) { return Key(key).String(s); }
  JsonWriter& Field(std::string_view key, int v) { return Key(key).Int(v); }
  JsonWriter& Field(std::string_view key, long long v) { return Key(key).Int(v); }
  JsonWriter& Field(std::string_view key, bool v) { return Key(key).Bool(v); }
  JsonWriter& NullField(std::string_view key) { return Key(key).Null(); }

 private:
  JsonWriter& Open(char c);
  JsonWriter& Close(char c);
  // A comma before every value of a container but its first; none after a
  // key.
  void BeforeValue();

  std::string* out_;
  uint32_t depth_ = 0;
  uint32_t hasItems_ = 0;  // bit d: the container at depth d has a value
  bool afterKey_ = false;
};

}  // namespace cli
