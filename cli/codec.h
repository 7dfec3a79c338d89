#pragma once

// The library's text encodings as the commands use them: strict checks in
// front of its lenient readers (its hex readers count a stray character as
// a digit), and GSM 7-bit and UCS2 text to UTF-8 through its USSD decoder.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

using Bytes = std::vector<unsigned char>;

// Hex text (even length, hex digits only) to bytes, at most `maxBytes` of
// them; false with the reason otherwise.
bool ParseHex(std::string_view text, size_t maxBytes, Bytes* out, std::string* error);
// Hex digits only and an even count: the text the library's checked readers
// take as it is.
bool CheckHex(std::string_view text, size_t maxBytes, std::string* error);
// The lengths CheckHex asks for, without looking at the characters.
bool CheckHexLength(std::string_view text, size_t maxBytes, std::string* error);
// After the library's lenient conversion of `text` into `bytes`: true when
// every character was a hex digit (a stray character converts to a zero
// nibble, which no longer matches it); otherwise CheckHex's reason. One
// pass without a call per character, for the long lines of a log.
bool VerifyHexConversion(std::string_view text, const unsigned char* bytes, std::string* error);
// Upper-case hex text of the bytes.
std::string ToHex(const unsigned char* data, size_t len);
inline std::string ToHex(const Bytes& b) { return ToHex(b.data(), b.size()); }
// The same, appended to `out`.
void AppendHex(std::string* out, const unsigned char* data, size_t len);

// The most septets the library's 7-bit decoder takes at once (160 packed
// bytes, TS 23.038 6.1.2.3).
const size_t kMaxGsm7Septets = 182;
const size_t kMaxUcs2Bytes = 364;

// Septets `first` .. `first + count` of the packed GSM 7-bit data (TS
// 23.038 6.1.2.1.1) as UTF-8, the extension table included. False when the
// data holds fewer septets or count is above kMaxGsm7Septets.
bool Gsm7ToUtf8(const unsigned char* packed, size_t len, size_t first, size_t count,
                std::string* out);
// Septet codes (one per byte, 0-127) as UTF-8, any number of them.
bool Gsm7SeptetsToUtf8(const unsigned char* septets, size_t count, std::string* out);
// Big-endian UCS2 to UTF-8 (each surrogate half on its own, as the library
// writes them), any length; false for an odd one.
bool Ucs2ToUtf8(const unsigned char* data, size_t len, std::string* out);

// A byte for a message: "'A'" when printable ASCII, else "0x1B".
std::string DescribeChar(unsigned char c);
// "0x1B".
std::string HexByte(int v);

}  // namespace cli
