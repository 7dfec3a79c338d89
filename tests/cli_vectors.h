#pragma once

// Builders of the SMS test vectors of the command-line tests: the length
// octets and the user data are derived from their parts (3GPP TS 23.040
// 9.2.3.16, 9.2.3.24), the septets packed by the library's packer (TS
// 23.038 6.1.2.1.1).

#include <cstdio>
#include <string>
#include <vector>

#include "util.h"

namespace cli_vectors {

inline std::string Octet(size_t v) {
  char b[3];
  snprintf(b, sizeof(b), "%02X", static_cast<unsigned int>(v & 0xFF));
  return b;
}

inline std::string Hex(const std::vector<unsigned char>& bytes) {
  std::string s;
  for (unsigned char c : bytes) s += Octet(c);
  return s;
}

// The octets a hex text holds, as a length octet.
inline std::string LengthOctetOf(const std::string& hex) { return Octet(hex.size() / 2); }

// TP-UDL and the user data of 8-bit or UCS2 data (header included).
inline std::string OctetUserData(const std::string& hex) { return LengthOctetOf(hex) + hex; }

// The septets a header of `octets` takes, fill bits included (9.2.3.24).
inline size_t HeaderSeptets(size_t octets) { return (octets * 8 + 6) / 7; }

// TP-UDL and the user data of GSM 7-bit text given as its packed octets
// (published vectors keep theirs): the header's septets and the text's,
// `textSeptets` of them.
inline std::string SeptetUserData(const std::string& udh, size_t textSeptets,
                                  const std::string& packedText) {
  return Octet(HeaderSeptets(udh.size() / 2) + textSeptets) + udh + packedText;
}

// The same from septet codes, packed here after the header's fill bits.
inline std::string SeptetUserData(const std::vector<unsigned char>& udh,
                                  const std::vector<unsigned char>& septets) {
  const size_t lead = udh.empty() ? 0 : HeaderSeptets(udh.size());
  std::vector<unsigned char> all(lead, 0);
  all.insert(all.end(), septets.begin(), septets.end());
  std::vector<unsigned char> packed(all.size() + 1);
  const int n = packing_gsm7bit(all.data(), static_cast<int>(all.size()), packed.data());
  packed.resize(static_cast<size_t>(n));
  for (size_t i = 0; i < udh.size(); i++) packed[i] = udh[i];
  return Octet(all.size()) + Hex(packed);
}

// Characters of the default alphabet that stand at their ASCII codes
// (letters, digits, space and most punctuation), as septets.
inline std::vector<unsigned char> AsciiSeptets(const std::string& text) {
  return std::vector<unsigned char>(text.begin(), text.end());
}

// A code point as UTF-8.
inline std::string Utf8(unsigned int cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace cli_vectors
