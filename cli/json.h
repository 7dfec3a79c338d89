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
#include <cstring>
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
// backslashes, control characters and bidirectional overrides written as C
// escapes ("\n", "\x1b", "\u202e"), so one field stays on one line and a
// decoded text cannot steer the terminal.
void AppendQuotedText(std::string* out, std::string_view s);

// `s` as it stands for a terminal, unquoted (a log line as the log has it):
// tabs and well-formed UTF-8 kept, other control characters, C1 controls,
// bidirectional overrides and bytes that are not UTF-8 written as escapes
// ("\x1b", "\u202e"). Backslashes are not escaped.
void AppendEscapedText(std::string* out, std::string_view s);

// Writes one JSON value into a string, commas and colons in their places.
// The caller pairs Begin and End. The text is
// gathered in a block of its own and appended to the string in large
// pieces: when the outermost container closes, at the latest when the
// writer goes.
class JsonWriter {
 public:
  explicit JsonWriter(std::string* out) : out_(out) {}
  ~JsonWriter() { Flush(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  // Keys are the program's own names and are written as they are.
  JsonWriter& Key(std::string_view key) {
    BeforeValue();
    Put('"');
    Put(key);
    Put("\": ", 3);
    afterKey_ = true;
    return *this;
  }
  // A literal key, copied with its length known.
  template <size_t N>
  JsonWriter& Key(const char (&key)[N]) {
    static_assert(N + 3 < sizeof(buf_), "a key fits the block");
    BeforeValue();
    Room(N + 3);
    char* o = buf_ + used_;
    o[0] = '"';
    memcpy(o + 1, key, N - 1);
    memcpy(o + N, "\": ", 3);
    used_ += N + 3;
    afterKey_ = true;
    return *this;
  }

  JsonWriter& String(std::string_view s);
  // Text known to need no escaping (hex digits, the program's own names):
  // written as it is.
  JsonWriter& Plain(std::string_view s);
  // Bytes as a string of upper-case hex digits.
  JsonWriter& Hex(const unsigned char* data, size_t len);
  // A value this writer wrote before, as it stands.
  JsonWriter& Raw(std::string_view json) {
    BeforeValue();
    Put(json);
    return *this;
  }
  // Hex digits of either case as a string of upper-case ones.
  JsonWriter& UpperHex(std::string_view digits);
  JsonWriter& Int(long long v) {
    BeforeValue();
    Room(24);
    if (v >= 0 && v < 1000) {
      // Most numbers here are octets.
      char* o = buf_ + used_;
      const int n = static_cast<int>(v);
      if (n >= 100) *o++ = static_cast<char>('0' + n / 100);
      if (n >= 10) *o++ = static_cast<char>('0' + n / 10 % 10);
      *o++ = static_cast<char>('0' + n % 10);
      used_ = static_cast<size_t>(o - buf_);
      return *this;
    }
    return Number(v);
  }
  JsonWriter& Bool(bool v) {
    BeforeValue();
    Room(5);
    memcpy(buf_ + used_, v ? "true" : "false", v ? 4 : 5);
    used_ += v ? 4 : 5;
    return *this;
  }
  JsonWriter& Null() {
    BeforeValue();
    Room(4);
    memcpy(buf_ + used_, "null", 4);
    used_ += 4;
    return *this;
  }

  // Key and value together; the key is a literal or the program's own name.
  template <typename K>
  JsonWriter& Field(const K& key, std::string_view s) {
    return Key(key).String(s);
  }
  template <typename K>
  JsonWriter& Field(const K& key, const char* s) {
    return s != nullptr ? Key(key).String(s) : Key(key).Null();
  }
  template <typename K>
  JsonWriter& Field(const K& key, const std::string& s) {
    return Key(key).String(s);
  }
  template <typename K>
  JsonWriter& Field(const K& key, int v) {
    return Key(key).Int(v);
  }
  template <typename K>
  JsonWriter& Field(const K& key, long long v) {
    return Key(key).Int(v);
  }
  template <typename K>
  JsonWriter& Field(const K& key, bool v) {
    return Key(key).Bool(v);
  }
  template <typename K>
  JsonWriter& NullField(const K& key) {
    return Key(key).Null();
  }
  // A literal key and null in one piece.
  template <size_t N>
  JsonWriter& NullField(const char (&key)[N]) {
    static_assert(N + 7 < sizeof(buf_), "a key fits the block");
    BeforeValue();
    Room(N + 7);
    char* o = buf_ + used_;
    o[0] = '"';
    memcpy(o + 1, key, N - 1);
    memcpy(o + N, "\": null", 7);
    used_ += N + 7;
    return *this;
  }

 private:
  JsonWriter& Open(char c);
  JsonWriter& Close(char c);
  // A comma before every value of a container but its first; none after a
  // key.
  // A container that closes is a value of its parent, so the parent has one
  // by then: no stack is needed.
  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (!first_) {
      Room(2);
      memcpy(buf_ + used_, ", ", 2);
      used_ += 2;
    }
    first_ = false;
  }
  void Escaped(std::string_view s);
  JsonWriter& Number(long long v);
  // At least n bytes free in the block (n at most its size).
  void Room(size_t n) {
    if (sizeof(buf_) - used_ < n) Flush();
  }
  void Put(char c) {
    if (used_ == sizeof(buf_)) Flush();
    buf_[used_++] = c;
  }
  void Put(const char* p, size_t n) {
    if (n > sizeof(buf_) - used_) {
      Spill(p, n);
      return;
    }
    memcpy(buf_ + used_, p, n);
    used_ += n;
  }
  void Put(std::string_view s) { Put(s.data(), s.size()); }
  void Spill(const char* p, size_t n);
  void Flush() {
    out_->append(buf_, used_);
    used_ = 0;
  }

  std::string* out_;
  char buf_[2048];
  size_t used_ = 0;
  uint32_t depth_ = 0;
  bool first_ = true;  // no value yet in the container being written
  bool afterKey_ = false;
};

}  // namespace cli
