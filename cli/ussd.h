#pragma once

// A USSD string (3GPP TS 24.080, TS 22.090) by its data coding scheme, the
// CBS/USSD groups of 3GPP TS 23.038 5; shared by the ussd and log commands.

#include <cstddef>
#include <string>

#include "json.h"

namespace cli {

enum class UssdAlphabet { kGsm7, k8bit, kUcs2 };

struct UssdMessage {
  int dcs = 0;
  UssdAlphabet alphabet = UssdAlphabet::kGsm7;
  std::string language;  // ISO 639, from the scheme or the text's prefix; empty when none
  bool hasText = false;  // 8-bit data has none
  std::string text;      // UTF-8
  std::string dataHex;   // 8-bit data
};

// The octets of a USSD string in the scheme `dcs` (0-255). False with the
// reason for a scheme 23.038 gives no alphabet for (the I1 protocol and WAP
// groups) or UCS2 of odd length.
bool DecodeUssdOctets(int dcs, const unsigned char* data, size_t size, UssdMessage* m,
                      std::string* error);

// The fields of `ussd --json`, into an object the caller has opened.
void UssdJsonFields(JsonWriter& w, const UssdMessage& m);
void UssdText(const UssdMessage& m, std::string* out);

}  // namespace cli
