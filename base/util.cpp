#include "util.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "rillog.h"
#include "systemproperty.h"
#include "textutils.h"

// ==== Hex, Base64 and BCD helpers

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

struct HexValueTable {
  signed char value[256];
};

constexpr HexValueTable MakeHexValueTable() {
  HexValueTable t{};
  for (int i = 0; i < 256; i++) t.value[i] = -1;
  for (int i = 0; i < 10; i++) t.value['0' + i] = static_cast<signed char>(i);
  for (int i = 0; i < 6; i++) {
    t.value['A' + i] = static_cast<signed char>(10 + i);
    t.value['a' + i] = static_cast<signed char>(10 + i);
  }
  return t;
}

// One load per character: PDUs and logs of them are converted a digit at a
// time.
constexpr HexValueTable kHexValue = MakeHexValueTable();

int HexValueOrMinus1(char c) { return kHexValue.value[static_cast<unsigned char>(c)]; }

void BytesToHex(const unsigned char* data, size_t len, char* out) {
  for (size_t i = 0; i < len; i++) {
    out[2 * i] = kHexDigits[data[i] >> 4];
    out[2 * i + 1] = kHexDigits[data[i] & 0x0f];
  }
  out[2 * len] = '\0';
}

// Pairs of characters to bytes, a non-hex character counting 0. For an odd
// length the terminating NUL is the last low nibble, as callers expect.
void HexPairsToBytes(const char* hex, size_t n, unsigned char* out) {
  for (size_t i = 0; i < n; i += 2) {
    int hi = HexValueOrMinus1(hex[i]);
    int lo = HexValueOrMinus1(hex[i + 1]);
    out[i / 2] = static_cast<unsigned char>((hi < 0 ? 0 : hi) * 16 + (lo < 0 ? 0 : lo));
  }
}

// RFC 4648 section 4.
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct Base64DecodeTable {
  int value[256];
};

constexpr Base64DecodeTable MakeBase64DecodeTable() {
  Base64DecodeTable t{};
  for (int i = 0; i < 256; i++) t.value[i] = -1;
  for (int i = 0; i < 64; i++) t.value[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
  return t;
}

// Alphabet characters to 0-63, every other byte (padding included) to -1.
constexpr Base64DecodeTable kBase64Decode = MakeBase64DecodeTable();

// The two characters of every 12-bit value: an encoder writes a group of
// three bytes with two lookups instead of four.
struct Base64PairTable {
  char pair[4096][2];
};

constexpr Base64PairTable MakeBase64PairTable() {
  Base64PairTable t = {};
  for (int i = 0; i < 4096; i++) {
    t.pair[i][0] = kBase64Alphabet[i >> 6];
    t.pair[i][1] = kBase64Alphabet[i & 63];
  }
  return t;
}

constexpr Base64PairTable kBase64Pairs = MakeBase64PairTable();

// The value of a character already in its place in a group's 24 bits, one
// table for each of the four places; anything outside the alphabet has the
// top bit, so that one test rejects a group.
struct Base64PlacedTable {
  uint32_t place[4][256];
};

constexpr uint32_t kNotBase64 = 0x80000000u;

constexpr Base64PlacedTable MakeBase64PlacedTable() {
  Base64PlacedTable t = {};
  for (int k = 0; k < 4; k++) {
    for (int c = 0; c < 256; c++) {
      const int v = kBase64Decode.value[c];
      t.place[k][c] = v < 0 ? kNotBase64 : static_cast<uint32_t>(v) << (18 - 6 * k);
    }
  }
  return t;
}

constexpr Base64PlacedTable kBase64Placed = MakeBase64PlacedTable();

}  // namespace

char* ConvertToHexString(const char* data, unsigned int len) {
  if (data == nullptr || len == 0) return nullptr;
  size_t size = 2 * static_cast<size_t>(len) + 1;
  if (size <= len) return nullptr;  // wrapped on a 32-bit size_t
  char* out = new (std::nothrow) char[size];
  if (out == nullptr) return nullptr;
  BytesToHex(reinterpret_cast<const unsigned char*>(data), len, out);
  return out;
}

unsigned int ConvertToHexString(const unsigned char* data, unsigned int len, char* out,
                                unsigned int outSize) {
  if (data == nullptr || out == nullptr || len == 0 || outSize == 0) return 0;
  if (outSize < 2ULL * len + 1) return 0;
  BytesToHex(data, len, out);
  return 2 * len;
}

int HexCharToInt(char c) {
  int v = HexValueOrMinus1(c);
  return v < 0 ? 0 : v;
}

int ConvertToRaw(char* hex, char* out, int* outLen) {
  int count = 0;
  if (hex != nullptr && out != nullptr) {
    size_t n = strlen(hex);
    if (n / 2 <= static_cast<size_t>(INT_MAX)) {
      HexPairsToBytes(hex, n, reinterpret_cast<unsigned char*>(out));
      count = static_cast<int>(n / 2);
    }
  }
  if (outLen != nullptr) *outLen = count;
  return count;
}

int ConvertToRaw(char* hex, char* out, int outSize) {
  if (TextUtils::IsEmpty(hex) || out == nullptr || outSize < 1) return 0;
  size_t n = strlen(hex);
  if ((n & 1) != 0 || static_cast<size_t>(outSize) < n / 2) return 0;
  HexPairsToBytes(hex, n, reinterpret_cast<unsigned char*>(out));
  return static_cast<int>(n / 2);
}

int Value2HexString(char* out, const unsigned char* data, int len) {
  if (out == nullptr || data == nullptr || len < 1) return -1;
  BytesToHex(data, static_cast<size_t>(len), out);
  return 2 * len;
}

int HexChar2Value(char c) { return HexValueOrMinus1(c); }

int HexString2Value(unsigned char* out, int outSize, const char* hex) {
  if (hex == nullptr || out == nullptr || outSize < 1 || hex[0] == '\0') return 0;
  size_t n = strnlen(hex, 2 * static_cast<size_t>(outSize));
  size_t k = 0;
  for (size_t i = 0; i < n; i++) {
    int v = HexValueOrMinus1(hex[i]);
    if ((i & 1) == 0) {
      out[k] = static_cast<unsigned char>((v & 0x0f) << 4);  // -1 gives 0xF0
    } else {
      out[k] = static_cast<unsigned char>(out[k] | (v & 0x0f));
      k++;
    }
  }
  return static_cast<int>(k + (n & 1));
}

char* Base64_Encode(const unsigned char* data, int len) {
  size_t n = (data == nullptr || len < 0) ? 0 : static_cast<size_t>(len);
  size_t outLen = 4 * ((n + 2) / 3);
  char* out = new (std::nothrow) char[outLen + 1];
  if (out == nullptr) return nullptr;

  char* p = out;
  size_t i = 0;
  // Four groups at a time, then the rest one by one.
  for (; i + 12 <= n; i += 12) {
    for (int k = 0; k < 4; k++) {
      const unsigned char* d = data + i + 3 * k;
      unsigned int v = (static_cast<unsigned int>(d[0]) << 16) | (d[1] << 8) | d[2];
      memcpy(p, kBase64Pairs.pair[v >> 12], 2);
      memcpy(p + 2, kBase64Pairs.pair[v & 0xfff], 2);
      p += 4;
    }
  }
  for (; i + 3 <= n; i += 3) {
    unsigned int v = (static_cast<unsigned int>(data[i]) << 16) | (data[i + 1] << 8) | data[i + 2];
    memcpy(p, kBase64Pairs.pair[v >> 12], 2);
    memcpy(p + 2, kBase64Pairs.pair[v & 0xfff], 2);
    p += 4;
  }
  if (n - i == 1) {
    p[0] = kBase64Alphabet[data[i] >> 2];
    p[1] = kBase64Alphabet[(data[i] & 3) << 4];
    p[2] = '=';
    p[3] = '=';
  } else if (n - i == 2) {
    p[0] = kBase64Alphabet[data[i] >> 2];
    p[1] = kBase64Alphabet[((data[i] & 3) << 4) | (data[i + 1] >> 4)];
    p[2] = kBase64Alphabet[(data[i + 1] & 15) << 2];
    p[3] = '=';
  }
  out[outLen] = '\0';
  return out;
}

// The step of a character is its index mod 4, not its place among the
// alphabet characters, and "=" is skipped wherever it stands: this keeps
// the results callers have always had for odd input. Whole groups of four
// alphabet characters take the fast path; the result is the same.
int Base64_Decode(unsigned char** out, const char* text) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (text == nullptr) return 0;

  const size_t n = strlen(text);
  // Well-formed text has its "=" only at the end: memchr skips to them.
  size_t pad = 0;
  for (const char* p = text;
       (p = static_cast<const char*>(memchr(p, '=', text + n - p))) != nullptr; p++) {
    pad++;
  }
  const size_t whole = n / 4 * 3;
  if (pad > whole) return 0;  // more padding than the text has room for
  const size_t size = whole - pad;
  if (size > static_cast<size_t>(INT_MAX)) return 0;

  unsigned char* buf = new (std::nothrow) unsigned char[size + 1];
  if (buf == nullptr) return 0;

  const unsigned char* const chars = reinterpret_cast<const unsigned char*>(text);
  const int* table = kBase64Decode.value;
  const unsigned char* s = chars;
  unsigned char* o = buf;
  // Fast path: whole groups of four alphabet characters whose three bytes
  // all fit; the first group with anything else goes to the general rule.
  const size_t groups = std::min(n / 4, size / 3);
  size_t g = 0;
  int prev = 0;
  for (; g < groups; g++, s += 4, o += 3) {
    const uint32_t v = kBase64Placed.place[0][s[0]] | kBase64Placed.place[1][s[1]] |
                       kBase64Placed.place[2][s[2]] | kBase64Placed.place[3][s[3]];
    if ((v & kNotBase64) != 0) break;
    o[0] = static_cast<unsigned char>(v >> 16);
    o[1] = static_cast<unsigned char>(v >> 8);
    o[2] = static_cast<unsigned char>(v);
  }
  if (g > 0) prev = table[s[-1]];
  size_t stored = 3 * g;
  for (size_t i = 4 * g; i < n; i++) {
    int c = table[chars[i]];
    if (c < 0) {
      if (chars[i] == '=') continue;
      delete[] buf;
      return 0;
    }
    int byte;
    switch (i & 3) {
      case 1:
        byte = (prev << 2) | ((c >> 4) & 3);
        break;
      case 2:
        byte = (prev << 4) | ((c >> 2) & 15);
        break;
      case 3:
        byte = (prev << 6) | (c & 63);
        break;
      default:
        byte = -1;
        break;
    }
    if (byte >= 0 && stored < size) buf[stored++] = static_cast<unsigned char>(byte);
    prev = c;
  }
  // Bytes the text did not produce read as 0.
  memset(buf + stored, 0, size + 1 - stored);
  *out = buf;
  return static_cast<int>(size);
}

// A wrong length from a caller must not cost a huge allocation: the digits
// grow as they are decoded, and stop at the first byte that is no digit.
std::string bcdToString(const unsigned char* bcd, int len) {
  if (bcd == nullptr || len < 1) return std::string();
  std::string digits;
  for (int i = 0; i < len; i++) {
    int lo = bcd[i] & 0x0f;
    int hi = bcd[i] >> 4;
    if (lo > 9) break;
    digits.push_back(static_cast<char>('0' + lo));
    if (hi == 0x0f) continue;  // filler
    if (hi > 9) break;
    digits.push_back(static_cast<char>('0' + hi));
  }
  return digits;
}

// Every byte gives two characters, so the size is known before reading; a
// size no string can hold is refused before anything is read.
std::string bchToString(const unsigned char* bcd, int len) {
  if (bcd == nullptr || len < 1) return std::string();
  const size_t n = static_cast<size_t>(len);
  if (n > std::string().max_size() / 2) return std::string();
  std::unique_ptr<char[]> text(new (std::nothrow) char[2 * n]);
  if (!text) return std::string();
  for (size_t i = 0; i < n; i++) {
    text[2 * i] = kHexDigits[bcd[i] & 0x0f];
    text[2 * i + 1] = kHexDigits[bcd[i] >> 4];
  }
  return std::string(text.get(), 2 * n);
}

void PrintBufferDump(const char* tag, const unsigned char* data, int len) {
  if (data == nullptr || len < 1) return;
  if (!RIL_LOG_ENABLED(RIL_LOG_VERBOSE)) return;
  if (tag == nullptr) tag = "";

  for (int row = 0; row < len; row += 16) {
    // 16 * "XX " plus "   " after the 8th and the 16th column: 54 characters.
    char hexCol[55];
    // 16 characters with one space after the 8th: 17 characters.
    char textCol[18];
    char* h = hexCol;
    char* t = textCol;
    for (int col = 0; col < 16; col++) {
      int i = row + col;
      if (i < len) {
        unsigned char b = data[i];
        h[0] = kHexDigits[b >> 4];
        h[1] = kHexDigits[b & 0x0f];
        *t++ = (b >= 0x20 && b <= 0x7e) ? static_cast<char>(b) : '.';
      } else {
        h[0] = ' ';
        h[1] = ' ';
        *t++ = ' ';
      }
      h[2] = ' ';
      h += 3;
      if (col == 7 || col == 15) {
        memcpy(h, "   ", 3);
        h += 3;
      }
      if (col == 7) *t++ = ' ';
    }
    *h = '\0';
    *t = '\0';
    RIL_LOG(RIL_LOG_VERBOSE, "%s() [%s] %04X: %s   %s", "PrintBufferDump", tag, row, hexCol,
            textCol);
  }
}

// ==== GSM 7-bit and UCS2 text

const unsigned short Gsm7bitDefToUcs2[128][2] = {
    {0x00, 0x0040}, {0x01, 0x00A3}, {0x02, 0x0024}, {0x03, 0x00A5},  // @ £ $ ¥
    {0x04, 0x00E8}, {0x05, 0x00E9}, {0x06, 0x00F9}, {0x07, 0x00EC},  // è é ù ì
    {0x08, 0x00F2}, {0x09, 0x00E7}, {0x0A, 0x000A}, {0x0B, 0x00D8},  // ò ç LF Ø
    {0x0C, 0x00F8}, {0x0D, 0x000D}, {0x0E, 0x00C5}, {0x0F, 0x00E5},  // ø CR Å å
    {0x10, 0x0394}, {0x11, 0x005F}, {0x12, 0x03A6}, {0x13, 0x0393},  // Δ _ Φ Γ
    {0x14, 0x039B}, {0x15, 0x03A9}, {0x16, 0x03A0}, {0x17, 0x03A8},  // Λ Ω Π Ψ
    {0x18, 0x03A3}, {0x19, 0x0398}, {0x1A, 0x039E}, {0x1B, 0x00A0},  // Σ Θ Ξ ESC
    {0x1C, 0x00C6}, {0x1D, 0x00E6}, {0x1E, 0x00DF}, {0x1F, 0x00C9},  // Æ æ ß É
    {0x20, 0x0020}, {0x21, 0x0021}, {0x22, 0x0022}, {0x23, 0x0023},  //   ! " #
    {0x24, 0x00A4}, {0x25, 0x0025}, {0x26, 0x0026}, {0x27, 0x0027},  // ¤ % & '
    {0x28, 0x0028}, {0x29, 0x0029}, {0x2A, 0x002A}, {0x2B, 0x002B},  // ( ) * +
    {0x2C, 0x002C}, {0x2D, 0x002D}, {0x2E, 0x002E}, {0x2F, 0x002F},  // , - . /
    {0x30, 0x0030}, {0x31, 0x0031}, {0x32, 0x0032}, {0x33, 0x0033},  // 0 1 2 3
    {0x34, 0x0034}, {0x35, 0x0035}, {0x36, 0x0036}, {0x37, 0x0037},  // 4 5 6 7
    {0x38, 0x0038}, {0x39, 0x0039}, {0x3A, 0x003A}, {0x3B, 0x003B},  // 8 9 : ;
    {0x3C, 0x003C}, {0x3D, 0x003D}, {0x3E, 0x003E}, {0x3F, 0x003F},  // < = > ?
    {0x40, 0x00A1}, {0x41, 0x0041}, {0x42, 0x0042}, {0x43, 0x0043},  // ¡ A B C
    {0x44, 0x0044}, {0x45, 0x0045}, {0x46, 0x0046}, {0x47, 0x0047},  // D E F G
    {0x48, 0x0048}, {0x49, 0x0049}, {0x4A, 0x004A}, {0x4B, 0x004B},  // H I J K
    {0x4C, 0x004C}, {0x4D, 0x004D}, {0x4E, 0x004E}, {0x4F, 0x004F},  // L M N O
    {0x50, 0x0050}, {0x51, 0x0051}, {0x52, 0x0052}, {0x53, 0x0053},  // P Q R S
    {0x54, 0x0054}, {0x55, 0x0055}, {0x56, 0x0056}, {0x57, 0x0057},  // T U V W
    {0x58, 0x0058}, {0x59, 0x0059}, {0x5A, 0x005A}, {0x5B, 0x00C4},  // X Y Z Ä
    {0x5C, 0x00D6}, {0x5D, 0x00D1}, {0x5E, 0x00DC}, {0x5F, 0x00A7},  // Ö Ñ Ü §
    {0x60, 0x00BF}, {0x61, 0x0061}, {0x62, 0x0062}, {0x63, 0x0063},  // ¿ a b c
    {0x64, 0x0064}, {0x65, 0x0065}, {0x66, 0x0066}, {0x67, 0x0067},  // d e f g
    {0x68, 0x0068}, {0x69, 0x0069}, {0x6A, 0x006A}, {0x6B, 0x006B},  // h i j k
    {0x6C, 0x006C}, {0x6D, 0x006D}, {0x6E, 0x006E}, {0x6F, 0x006F},  // l m n o
    {0x70, 0x0070}, {0x71, 0x0071}, {0x72, 0x0072}, {0x73, 0x0073},  // p q r s
    {0x74, 0x0074}, {0x75, 0x0075}, {0x76, 0x0076}, {0x77, 0x0077},  // t u v w
    {0x78, 0x0078}, {0x79, 0x0079}, {0x7A, 0x007A}, {0x7B, 0x00E4},  // x y z ä
    {0x7C, 0x00F6}, {0x7D, 0x00F1}, {0x7E, 0x00FC}, {0x7F, 0x00E0},  // ö ñ ü à
};

const unsigned short Gsm7bitExtToUcs2[10][2] = {
    {0x0A, 0x000C},  // form feed
    {0x14, 0x005E},  // ^
    {0x28, 0x007B},  // {
    {0x29, 0x007D},  // }
    {0x2F, 0x005C},  // backslash
    {0x3C, 0x005B},  // [
    {0x3D, 0x007E},  // ~
    {0x3E, 0x005D},  // ]
    {0x40, 0x007C},  // |
    {0x65, 0x20AC},  // euro sign
};

std::map<unsigned char, unsigned short> Gsm0338DefMap;
std::map<unsigned char, unsigned short> Gsm0338ExtMap;

namespace {

const unsigned char kGsmEscape = 0x1B;

// ASCII characters that only the extension table has (TS 23.038 6.2.1.1).
const struct {
  unsigned char ascii;
  unsigned char code;
} kAsciiToGsmExtension[] = {{'[', 0x3C}, {'\\', 0x2F}, {']', 0x3E}, {'^', 0x14},
                            {'{', 0x28}, {'|', 0x40},  {'}', 0x29}, {'~', 0x3D}};

// USSD work buffers: 160 packed bytes hold 182 septets (TS 23.038 6.1.2.3).
const unsigned int kUssdMaxPacked = 160;
const unsigned int kUssdMaxSeptets = 182;
const unsigned int kUssdMaxUcs2Bytes = 2 * kUssdMaxSeptets;
// SIM-stored names: at most 128 bytes of UCS2.
const int kSimNameMaxUcs2Bytes = 128;

std::once_flag gGsm0338MapsOnce;

void FillGsm0338Maps() {
  for (const auto& row : Gsm7bitDefToUcs2) {
    Gsm0338DefMap.emplace(static_cast<unsigned char>(row[0] & 0xff), row[1]);
  }
  for (const auto& row : Gsm7bitExtToUcs2) {
    Gsm0338ExtMap.emplace(static_cast<unsigned char>(row[0] & 0xff), row[1]);
  }
}

unsigned short LookUp(const std::map<unsigned char, unsigned short>& map, unsigned char code) {
  auto it = map.find(code);
  return it != map.end() ? it->second : 0x0020;
}

// Stops before a unit once the bytes written reach limit - 3, so a unit of
// up to three bytes always fits with a byte to spare. Surrogate units are
// written one by one, not combined.
unsigned int Ucs2ToUtf8(const unsigned short* units, size_t count, unsigned char* dst,
                        unsigned int limit) {
  if (limit <= 3) return 0;
  const unsigned int stop = limit - 3;
  unsigned int w = 0;
  for (size_t i = 0; i < count && w < stop; i++) {
    unsigned int u = units[i];
    if (u <= 0x7f) {
      dst[w++] = static_cast<unsigned char>(u);
    } else if (u < 0x800) {
      dst[w++] = static_cast<unsigned char>(0xc0 | (u >> 6));
      dst[w++] = static_cast<unsigned char>(0x80 | (u & 0x3f));
    } else {
      dst[w++] = static_cast<unsigned char>(0xe0 | (u >> 12));
      dst[w++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3f));
      dst[w++] = static_cast<unsigned char>(0x80 | (u & 0x3f));
    }
  }
  return w;
}

// Big-endian byte pairs to code units, at most maxUnits of them. 0 for an
// empty or odd length (the odd one is logged).
size_t BeByteStream2LeUcs2(const unsigned char* src, size_t len, unsigned short* units,
                           size_t maxUnits) {
  if (len == 0) return 0;
  if ((len & 1) != 0) {
    RIL_LOG(RIL_LOG_WARNING, "[%s] invalud UCS2 length : %d", "BeByteStream2LeUcs2",
            static_cast<int>(std::min<size_t>(len, INT_MAX)));
    return 0;
  }
  size_t n = std::min(len / 2, maxUnits);
  for (size_t i = 0; i < n; i++) {
    units[i] = static_cast<unsigned short>((src[2 * i] << 8) | src[2 * i + 1]);
  }
  return n;
}

enum class UssdCoding { kGsm7bit, kUcs2, k8bit, kHexText, kRefused };

// CBS/USSD data coding scheme groups, 3GPP TS 23.038 section 5.
UssdCoding UssdCodingOf(unsigned char dcs) {
  const unsigned int alphabet = (dcs >> 2) & 3;  // bits 3-2
  switch (dcs >> 4) {
    case 0x1:
      return dcs == 0x11 ? UssdCoding::kUcs2 : UssdCoding::kGsm7bit;
    case 0x4:
    case 0x5:
    case 0x6:
    case 0x7: {
      static const UssdCoding kGeneral[4] = {UssdCoding::kGsm7bit, UssdCoding::k8bit,
                                             UssdCoding::kUcs2, UssdCoding::kGsm7bit};
      return kGeneral[alphabet];
    }
    case 0x9: {
      static const UssdCoding kMessageClass[4] = {UssdCoding::kGsm7bit, UssdCoding::kHexText,
                                                  UssdCoding::kUcs2, UssdCoding::kGsm7bit};
      return kMessageClass[alphabet];
    }
    case 0xD:
    case 0xE:
      return UssdCoding::kRefused;
    case 0xF:
      return (dcs & 0x04) != 0 ? UssdCoding::k8bit : UssdCoding::kHexText;
    default:  // 0x0, 0x2, 0x3, 0x8, 0xA-0xC
      return UssdCoding::kGsm7bit;
  }
}

unsigned int DecodeUssdGsm7bit(const unsigned char* src, unsigned int srcLen, unsigned char* dst,
                               unsigned int dstLen) {
  // One byte past the septets takes the leftover bits of the unpacking.
  unsigned char septets[kUssdMaxSeptets + 1] = {};
  int count = unpacking_gsm7bit(src, static_cast<int>(std::min(srcLen, kUssdMaxPacked)), septets);
  if (count <= 0) return 0;

  std::call_once(gGsm0338MapsOnce, FillGsm0338Maps);
  unsigned short units[kUssdMaxSeptets];
  size_t n = 0;
  for (int i = 0; i < count; i++) {
    if (septets[i] == kGsmEscape && i + 1 < count) {
      units[n++] = LookUp(Gsm0338ExtMap, septets[++i]);
    } else {
      // The default map holds every 7-bit code, filled from the table in
      // code order and only read afterwards: the table row is the same
      // answer without a tree walk per septet.
      units[n++] = Gsm7bitDefToUcs2[septets[i] & 0x7f][1];
    }
  }
  return Ucs2ToUtf8(units, n, dst, dstLen);
}

unsigned int DecodeUssdUcs2(const unsigned char* src, unsigned int srcLen, unsigned char* dst,
                            unsigned int dstLen) {
  unsigned short units[kUssdMaxSeptets];
  size_t n = BeByteStream2LeUcs2(src, srcLen, units, kUssdMaxUcs2Bytes / 2);
  return Ucs2ToUtf8(units, n, dst, dstLen);
}

}  // namespace

unsigned int convertAsciiToGsm7bitBasicCharSet(unsigned char* src, unsigned int srcLen,
                                               unsigned char* dst, unsigned int dstLen) {
  static const char kFunc[] = "convertAsciiToGsm7bitBasicCharSet";
  if (src == nullptr || dst == nullptr || srcLen == 0) return 0;
  if (dstLen == 0) {
    // Not even the first byte fits: report the buffer as full.
    RIL_LOG(RIL_LOG_ERROR, "%s() index exceeds dstLen:[%d]", kFunc, 0);
    return 0;
  }
  unsigned int k = 0;
  for (unsigned int i = 0; i < srcLen; i++) {
    unsigned char ext = 0;
    for (const auto& e : kAsciiToGsmExtension) {
      if (src[i] == e.ascii) ext = e.code;
    }
    if (ext != 0) {
      if (k + 2 >= dstLen) {
        RIL_LOG(RIL_LOG_ERROR, "%s() index:[%d] can exceeds dstLen:[%d]", kFunc,
                static_cast<int>(k), static_cast<int>(dstLen));
        return k;
      }
      dst[k++] = kGsmEscape;
      dst[k++] = ext;
    } else if (src[i] == '$') {
      dst[k++] = 0x02;
    } else if (src[i] == '@') {
      dst[k++] = 0x00;
    } else {
      dst[k++] = src[i];
    }
    if (k + 1 >= dstLen) {
      RIL_LOG(RIL_LOG_ERROR, "%s() index exceeds dstLen:[%d]", kFunc, static_cast<int>(dstLen));
      return k;
    }
  }
  return k;
}

int packing_gsm7bit(const unsigned char* septets, int count, unsigned char* dst) {
  if (septets == nullptr || dst == nullptr || count < 1) return 0;
  unsigned int acc = 0;
  int accBits = 0;
  int k = 0;
  for (int i = 0; i < count; i++) {
    acc |= static_cast<unsigned int>(septets[i] & 0x7f) << accBits;
    accBits += 7;
    if (accBits >= 8) {
      dst[k++] = static_cast<unsigned char>(acc & 0xff);
      acc >>= 8;
      accBits -= 8;
    }
  }
  if (accBits > 0) {
    unsigned int last = acc & 0xff;
    // Seven spare bits would read as '@'; TS 23.038 6.1.2.3.1 fills them with CR.
    if (count % 8 == 7) last |= 0x0d << 1;
    dst[k++] = static_cast<unsigned char>(last);
  }
  return k;
}

int unpacking_gsm7bit(const unsigned char* packed, int len, unsigned char* dst) {
  if (packed == nullptr || dst == nullptr || len < 1) return 0;
  if (8LL * len / 7 > INT_MAX) return 0;
  int i = 0;
  int j = 0;
  // Seven bytes are exactly eight septets.
  for (; i + 7 <= len; i += 7) {
    uint64_t v = 0;
    for (int b = 6; b >= 0; b--) v = (v << 8) | packed[i + b];
    for (int s = 0; s < 8; s++) dst[j + s] = static_cast<unsigned char>((v >> (7 * s)) & 0x7f);
    j += 8;
  }
  unsigned int carry = 0;
  int bits = 0;
  for (; i < len; i++) {
    unsigned int b = packed[i];
    dst[j++] = static_cast<unsigned char>(((b << bits) | carry) & 0x7f);
    carry = b >> (7 - bits);
    bits++;
  }
  if (bits > 0) dst[j] = static_cast<unsigned char>(carry);
  return j;
}

unsigned int DecodingUssd(unsigned char dcs, const unsigned char* src, unsigned int srcLen,
                          unsigned char* dst, unsigned int dstLen) {
  if (src == nullptr || dst == nullptr || srcLen == 0) return 0;
  switch (UssdCodingOf(dcs)) {
    case UssdCoding::kGsm7bit:
      return DecodeUssdGsm7bit(src, srcLen, dst, dstLen);
    case UssdCoding::kUcs2:
      return DecodeUssdUcs2(src, srcLen, dst, dstLen);
    case UssdCoding::k8bit:
      if (dstLen <= srcLen) return 0;
      memcpy(dst, src, srcLen);
      return srcLen;
    case UssdCoding::kHexText:
      if (dstLen < 2ULL * srcLen + 1) return 0;
      BytesToHex(src, srcLen, reinterpret_cast<char*>(dst));
      return 2 * srcLen;
    case UssdCoding::kRefused:
      break;
  }
  RIL_LOG(RIL_LOG_WARNING, "[%s] invalud DCS  : %d", "DecodingUssd", dcs);
  return 0;
}

int DecodingNetworkNameFromSIM(unsigned char coding, const unsigned char* src, int len,
                               int maxChars, unsigned char* dst, unsigned char dstLen) {
  if (len < 0 || src == nullptr || dst == nullptr) return 0;
  if (coding == 0) {
    if (dstLen == 0) return 0;
    // dstLen - 1 codes and the terminator fit; 224 packed bytes are 256
    // septets, more than any dstLen leaves room for.
    const int kMaxPacked = 224;
    unsigned char septets[8 * kMaxPacked / 7 + 1] = {};
    int count = unpacking_gsm7bit(src, std::min(len, kMaxPacked), septets);
    int n = std::min(count, std::max(maxChars, 0));
    n = std::min(n, dstLen - 1);
    memcpy(dst, septets, static_cast<size_t>(n));
    dst[n] = 0;
    return n;
  }
  if (coding == 1) {
    unsigned short units[kSimNameMaxUcs2Bytes / 2];
    size_t n = BeByteStream2LeUcs2(src, static_cast<size_t>(len), units, kSimNameMaxUcs2Bytes / 2);
    return static_cast<int>(Ucs2ToUtf8(units, n, dst, dstLen));
  }
  return 0;
}

int DecodingPbNameFromSIM(int type, const unsigned char* src, int len, unsigned char* dst,
                          unsigned char dstLen) {
  if (len < 0 || src == nullptr || dst == nullptr) return 0;
  if (type == 3) {
    if ((len & 1) != 0) {
      RIL_LOG(RIL_LOG_WARNING, "[%s] invalud UCS2 length : %d", "DecodingPbNameFromSIM", len);
      return 0;
    }
    unsigned short units[kSimNameMaxUcs2Bytes / 2];
    int n = std::min(len, kSimNameMaxUcs2Bytes) / 2;
    for (int i = 0; i < n; i++) {
      units[i] = static_cast<unsigned short>(src[2 * i] | (src[2 * i + 1] << 8));
    }
    return static_cast<int>(Ucs2ToUtf8(units, static_cast<size_t>(n), dst, dstLen));
  }
  if (type == 2) {
    int n = std::min(len, static_cast<int>(dstLen));
    memcpy(dst, src, static_cast<size_t>(n));
    return n;
  }
  return 0;
}

// ==== SIM operator helpers

namespace {

const char kSimOperatorNumeric[] = "gsm.sim.operator.numeric";
const char kSimOperatorAlpha[] = "gsm.sim.operator.alpha";

std::string SimSlotItem(const char* key, int slot) {
  const std::string value = SystemProperty::Get(key);
  if (slot < 0 || value.empty()) return std::string();
  const size_t comma = value.find(',');
  const std::string first = value.substr(0, comma);
  const std::string second = comma == std::string::npos ? std::string() : value.substr(comma + 1);
  RIL_LOG(RIL_LOG_VERBOSE, "%s [0]=%s [1]=%s", key, first.c_str(), second.c_str());
  if (slot == 0) return first;
  if (slot == 1) return second;
  return std::string();
}

}  // namespace

std::string GetSimOperatorNumericGsm(int slot) { return SimSlotItem(kSimOperatorNumeric, slot); }

std::string GetSimOperatorNum(int slot) { return GetSimOperatorNumericGsm(slot); }

std::string GetSimOperatorNumericCdma(int) { return std::string(); }

std::string GetSimSpn(int slot) { return SimSlotItem(kSimOperatorAlpha, slot); }

bool IsPlmnMatchedSimPlmn(const char* plmn, int slot) {
  if (plmn == nullptr) return false;
  return GetSimOperatorNumericGsm(slot) == plmn;
}
