#pragma once

// The byte and text forms the commands share: strict hex input, upper-case
// hex output, and UCS2 and GSM 7-bit text to UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gsm7.h"

namespace cli {

using Bytes = std::vector<unsigned char>;

// Eight bytes as a little-endian number: one load where the machine is
// little-endian (x86-64, 32-bit ARM as Android runs it).
inline uint64_t LoadLe64(const unsigned char* p) {
  uint64_t x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  memcpy(&x, p, sizeof(x));
#else
  for (int b = 7; b >= 0; b--) x = (x << 8) | p[b];
#endif
  return x;
}

// The other way: four and eight bytes of a little-endian number.
inline void StoreLe32(unsigned char* p, uint32_t x) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  memcpy(p, &x, sizeof(x));
#else
  for (int b = 0; b < 4; b++) p[b] = static_cast<unsigned char>(x >> (8 * b));
#endif
}
inline void StoreLe64(unsigned char* p, uint64_t x) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  memcpy(p, &x, sizeof(x));
#else
  for (int b = 0; b < 8; b++) p[b] = static_cast<unsigned char>(x >> (8 * b));
#endif
}

// The value of a hex digit, or -1.
int HexDigitValue(unsigned char c);

// Hex text to bytes, at most `maxBytes` of them: the digits alone, or octets
// each two digits apart by one blank ("07 91 72"). False with the reason
// otherwise; a character that is no hex digit is named before an odd count.
// `*smallLetters`, when asked, says whether a digit was written a-f.
bool ParseHex(std::string_view text, size_t maxBytes, Bytes* out, std::string* error,
              bool* smallLetters = nullptr);
// The reason ParseHex gives for text that holds a character other than hex
// digits and blanks: "no PDU in this line" for what reads as a line of a log,
// else the character and its offset.
std::string NotHexReason(std::string_view text);

// Upper-case hex text of the bytes.
std::string ToHex(const unsigned char* data, size_t len);
inline std::string ToHex(const Bytes& b) { return ToHex(b.data(), b.size()); }
// The same, appended to `out`.
void AppendHex(std::string* out, const unsigned char* data, size_t len);
// The 512 characters "000102...FEFF": the hex digits of byte b at 2b.
const char* HexPairs();

// The most septets a USSD string holds (160 octets, TS 23.038 6.1.2.3).
const size_t kMaxGsm7Septets = 182;

// Septets `first` .. `first + count` of packed GSM 7-bit data (TS 23.038
// 6.1.2.1.1) as UTF-8 in the given tables; false when the data holds fewer.
bool Gsm7ToUtf8(const unsigned char* packed, size_t len, size_t first, size_t count,
                std::string* out, const Gsm7Tables& tables = Gsm7Tables());
// Septet codes (one per byte) as UTF-8 (replaced), in the given tables.
void Gsm7SeptetsToUtf8(const unsigned char* septets, size_t count, std::string* out,
                       const Gsm7Tables& tables = Gsm7Tables());
// Big-endian UCS2 to UTF-8 (replaced); false for an odd length. A surrogate
// pair (UTF-16, TS 23.038 6.2.3 allows it) becomes its one character; a half
// without its partner is written as three bytes of its own, which the
// writers replace with U+FFFD, so that two halves in the parts of a
// concatenated message still pair up when the parts are joined.
bool Ucs2ToUtf8(const unsigned char* data, size_t len, std::string* out);

// A byte for a message: "'A'" when printable ASCII, else "0x1B".
std::string DescribeChar(unsigned char c);
// "0x1B".
std::string HexByte(int v);

}  // namespace cli
