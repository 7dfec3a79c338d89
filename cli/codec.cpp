#include "codec.h"

#include <cstdio>
#include <cstring>

#include "util.h"

namespace cli {

namespace {

// A DCS that the USSD decoder reads as GSM 7-bit (TS 23.038 5: language
// unspecified) and one it reads as UCS2 (general data coding, UCS2).
const unsigned char kDcsGsm7 = 0x0F;
const unsigned char kDcsUcs2 = 0x48;

// Room for the UTF-8 of kMaxGsm7Septets units of up to three bytes each,
// plus the decoder's margin of three.
const size_t kUtf8Room = 3 * kMaxGsm7Septets + 4;

}  // namespace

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

namespace {

bool CheckHexDigits(std::string_view text, std::string* error) {
  for (size_t i = 0; i < text.size(); i++) {
    if (HexChar2Value(text[i]) < 0) {
      *error = "not a hex digit: " + DescribeChar(static_cast<unsigned char>(text[i])) +
               " at offset " + std::to_string(i);
      return false;
    }
  }
  return true;
}

}  // namespace

bool CheckHex(std::string_view text, size_t maxBytes, std::string* error) {
  return CheckHexDigits(text, error) && CheckHexLength(text, maxBytes, error);
}

bool VerifyHexConversion(std::string_view text, const unsigned char* bytes, std::string* error) {
  static const char kUpper[] = "0123456789ABCDEF";
  static const char kLower[] = "0123456789abcdef";
  const size_t n = text.size() / 2;
  for (size_t j = 0; j < n; j++) {
    const unsigned int hi = bytes[j] >> 4;
    const unsigned int lo = bytes[j] & 0x0F;
    const char a = text[2 * j];
    const char b = text[2 * j + 1];
    if ((a != kUpper[hi] && a != kLower[hi]) || (b != kUpper[lo] && b != kLower[lo])) {
      return CheckHexDigits(text, error);
    }
  }
  return true;
}

bool CheckHexLength(std::string_view text, size_t maxBytes, std::string* error) {
  if (text.empty()) {
    *error = "no hex digits";
    return false;
  }
  if (text.size() % 2 != 0) {
    *error = "odd number of hex digits (" + std::to_string(text.size()) + ")";
    return false;
  }
  if (text.size() / 2 > maxBytes) {
    *error = std::to_string(text.size() / 2) + " bytes, more than the " + std::to_string(maxBytes) +
             " allowed";
    return false;
  }
  return true;
}

bool ParseHex(std::string_view text, size_t maxBytes, Bytes* out, std::string* error) {
  if (!CheckHex(text, maxBytes, error)) return false;
  std::string hex(text);
  out->assign(hex.size() / 2, 0);
  int n =
      ConvertToRaw(&hex[0], reinterpret_cast<char*>(out->data()), static_cast<int>(out->size()));
  if (n != static_cast<int>(out->size())) {
    *error = "hex text not converted";
    return false;
  }
  return true;
}

void AppendHex(std::string* out, const unsigned char* data, size_t len) {
  const size_t old = out->size();
  out->resize(old + 2 * len + 1);
  unsigned int n = ConvertToHexString(data, static_cast<unsigned int>(len), &(*out)[old],
                                      static_cast<unsigned int>(2 * len + 1));
  out->resize(old + n);
}

std::string ToHex(const unsigned char* data, size_t len) {
  std::string hex;
  AppendHex(&hex, data, len);
  return hex;
}

namespace {

// Appends the UTF-8 of at most kMaxGsm7Septets septets.
bool AppendGsm7Chunk(const unsigned char* septets, size_t count, std::string* out) {
  // The decoder unpacks as many septets as the packed bytes hold. Seven
  // septets leave seven spare bits that would read as one more septet (the
  // packer fills them with CR), so one '@' goes in front to round the count
  // up to eight, and its one byte of UTF-8 is dropped afterwards.
  const size_t lead = (count % 8 == 7) ? 1 : 0;
  unsigned char codes[kMaxGsm7Septets + 1];
  codes[0] = 0x00;  // '@'
  for (size_t i = 0; i < count; i++) codes[lead + i] = septets[i] & 0x7F;
  unsigned char packed[kMaxGsm7Septets];
  int packedLen = packing_gsm7bit(codes, static_cast<int>(count + lead), packed);
  unsigned char utf8[kUtf8Room];
  unsigned int n = DecodingUssd(kDcsGsm7, packed, static_cast<unsigned int>(packedLen), utf8,
                                static_cast<unsigned int>(sizeof(utf8)));
  if (n < lead) return false;
  out->append(reinterpret_cast<const char*>(utf8) + lead, n - lead);
  return true;
}

}  // namespace

bool Gsm7SeptetsToUtf8(const unsigned char* septets, size_t count, std::string* out) {
  out->clear();
  // Longer texts go to the decoder in pieces that end between two
  // characters: never between an escape and the code it extends.
  size_t i = 0;
  while (i < count) {
    size_t end = i;
    while (end < count && end - i < kMaxGsm7Septets) {
      const size_t width = (septets[end] & 0x7F) == 0x1B && end + 1 < count ? 2 : 1;
      if (end + width - i > kMaxGsm7Septets) break;
      end += width;
    }
    if (!AppendGsm7Chunk(septets + i, end - i, out)) return false;
    i = end;
  }
  return true;
}

bool Gsm7ToUtf8(const unsigned char* packed, size_t len, size_t first, size_t count,
                std::string* out) {
  out->clear();
  if (count == 0) return true;
  if (count > kMaxGsm7Septets || len > 2 * kMaxGsm7Septets) return false;
  // Septets from the first on that fill the octets exactly (no seven spare
  // bits) go to the decoder as they are.
  const size_t octets = (7 * count + 7) / 8;
  if (first == 0 && count % 8 != 7 && octets <= len) {
    unsigned char utf8[kUtf8Room];
    unsigned int n = DecodingUssd(kDcsGsm7, packed, static_cast<unsigned int>(octets), utf8,
                                  static_cast<unsigned int>(sizeof(utf8)));
    out->assign(reinterpret_cast<const char*>(utf8), n);
    return n > 0;
  }
  // The unpacker needs dst[0] zero and one byte past the septets.
  unsigned char septets[8 * 2 * kMaxGsm7Septets / 7 + 2] = {};
  int total = unpacking_gsm7bit(packed, static_cast<int>(len), septets);
  if (total < 0 || first + count > static_cast<size_t>(total)) return false;
  return Gsm7SeptetsToUtf8(septets + first, count, out);
}

bool Ucs2ToUtf8(const unsigned char* data, size_t len, std::string* out) {
  out->clear();
  if (len % 2 != 0) return false;
  // Each unit stands on its own, so a longer text goes in pieces.
  for (size_t i = 0; i < len; i += kMaxUcs2Bytes) {
    const size_t piece = len - i < kMaxUcs2Bytes ? len - i : kMaxUcs2Bytes;
    unsigned char utf8[3 * kMaxUcs2Bytes / 2 + 4];
    unsigned int n = DecodingUssd(kDcsUcs2, data + i, static_cast<unsigned int>(piece), utf8,
                                  static_cast<unsigned int>(sizeof(utf8)));
    if (n == 0) return false;
    out->append(reinterpret_cast<const char*>(utf8), n);
  }
  return true;
}

}  // namespace cli
