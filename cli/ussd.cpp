#include "ussd.h"

#include <string>

#include "cli.h"
#include "codec.h"
#include "gsm7.h"

namespace cli {

namespace {

// TS 23.038 6.1.2.3 / TS 24.080: a USSD string is at most 160 octets.
const size_t kMaxUssdOctets = 160;

struct Scheme {
  UssdAlphabet alphabet = UssdAlphabet::kGsm7;
  bool refused = false;
  bool languagePrefix = false;  // 0x10 and 0x11: the text starts with its language
  const char* language = nullptr;
};

// TS 23.038 5, the CBS data coding scheme, as TS 23.038 and TS 24.080 take it
// for USSD. Reserved groups are read as GSM 7-bit, as 23.038 asks of a
// receiver.
Scheme SchemeOf(int dcs) {
  // Language groups 0000 and 0010, in their order.
  static const char* const kGroup0[16] = {"de", "en", "it", "fr", "es", "nl", "sv", "da",
                                          "pt", "fi", "no", "el", "tr", "hu", "pl", nullptr};
  static const char* const kGroup2[5] = {"cs", "he", "ar", "ru", "is"};
  static const UssdAlphabet kByBits[4] = {UssdAlphabet::kGsm7, UssdAlphabet::k8bit,
                                          UssdAlphabet::kUcs2, UssdAlphabet::kGsm7};
  Scheme s;
  const int low = dcs & 0x0F;
  switch (dcs >> 4) {
    case 0x0:
      s.language = kGroup0[low];
      break;
    case 0x1:
      s.languagePrefix = low <= 1;
      if (low == 1) s.alphabet = UssdAlphabet::kUcs2;
      break;
    case 0x2:
      if (low < 5) s.language = kGroup2[low];
      break;
    case 0x4:
    case 0x5:
    case 0x6:
    case 0x7:  // general data coding
    case 0x9:  // message with user data header
      s.alphabet = kByBits[(dcs >> 2) & 3];
      break;
    case 0xD:  // I1 protocol message
    case 0xE:  // defined by the WAP Forum
      s.refused = true;
      break;
    case 0xF:  // data coding / message class
      s.alphabet = (dcs & 0x04) != 0 ? UssdAlphabet::k8bit : UssdAlphabet::kGsm7;
      break;
    default:
      break;
  }
  return s;
}

const char* AlphabetText(UssdAlphabet a) {
  switch (a) {
    case UssdAlphabet::kGsm7:
      return "gsm7";
    case UssdAlphabet::k8bit:
      return "8bit";
    case UssdAlphabet::kUcs2:
      return "ucs2";
  }
  return "";
}

std::string NotDecoded(int dcs, size_t size) {
  return "DCS " + HexByte(dcs) + " with " + std::to_string(size) +
         " octets not decoded (a refused scheme, or UCS2 of odd length)";
}

}  // namespace

bool DecodeUssdOctets(int dcs, const unsigned char* data, size_t size, UssdMessage* m,
                      std::string* error) {
  *m = UssdMessage();
  m->dcs = dcs & 0xFF;
  if (size > kMaxUssdOctets) {
    *error = std::to_string(size) + " bytes, more than the " + std::to_string(kMaxUssdOctets) +
             " allowed";
    return false;
  }
  const Scheme s = SchemeOf(m->dcs);
  if (s.refused || size == 0) {
    *error = NotDecoded(m->dcs, size);
    return false;
  }
  m->alphabet = s.alphabet;
  if (s.language != nullptr) m->language = s.language;
  switch (s.alphabet) {
    case UssdAlphabet::k8bit:
      AppendHex(&m->dataHex, data, size);
      return true;
    case UssdAlphabet::kUcs2: {
      size_t skip = 0;
      if (s.languagePrefix) {
        // Two GSM 7-bit characters in the first two octets, two fill bits.
        unsigned char codes[2];
        if (size < 2 || !Gsm7Unpack(data, size, 0, 2, codes)) {
          *error = NotDecoded(m->dcs, size);
          return false;
        }
        Gsm7SeptetsToUtf8(codes, 2, &m->language);
        skip = 2;
      }
      if ((size - skip) % 2 != 0 || !Ucs2ToUtf8(data + skip, size - skip, &m->text)) {
        *error = NotDecoded(m->dcs, size);
        return false;
      }
      m->hasText = true;
      return true;
    }
    case UssdAlphabet::kGsm7:
      break;
  }
  unsigned char codes[kMaxGsm7Septets];
  size_t count = Gsm7SeptetsIn(size);
  if (!Gsm7Unpack(data, size, 0, count, codes)) {
    *error = NotDecoded(m->dcs, size);
    return false;
  }
  // 6.1.2.3.1: seven spare bits at the end carry a CR, which is padding.
  if (size % 7 == 0 && count > 0 && codes[count - 1] == kGsm7Cr) count--;
  size_t first = 0;
  if (s.languagePrefix && count >= 2) {
    // Two characters of language, then a CR (23.038 5, 0x10).
    Gsm7SeptetsToUtf8(codes, 2, &m->language);
    first = count >= 3 && codes[2] == kGsm7Cr ? 3 : 2;
  }
  Gsm7SeptetsToUtf8(codes + first, count - first, &m->text);
  m->hasText = true;
  return true;
}

void UssdJsonFields(JsonWriter& w, const UssdMessage& m) {
  w.Field("dcs", m.dcs).Key("alphabet").Plain(AlphabetText(m.alphabet));
  if (!m.language.empty()) {
    w.Field("language", m.language);
  } else {
    w.NullField("language");
  }
  if (m.hasText) {
    w.Field("text", m.text);
  } else {
    w.NullField("text");
  }
  if (m.alphabet == UssdAlphabet::k8bit) {
    w.Key("data_hex").Plain(m.dataHex);
  } else {
    w.NullField("data_hex");
  }
}

void UssdText(const UssdMessage& m, std::string* out) {
  AppendField(out, "DCS", HexByte(m.dcs) + " (" + AlphabetText(m.alphabet) + ")");
  if (!m.language.empty()) {
    std::string q;
    AppendQuotedText(&q, m.language);
    AppendField(out, "Language", q);
  }
  if (m.hasText) {
    std::string q;
    AppendQuotedText(&q, m.text);
    AppendField(out, "Text", q);
  } else {
    AppendField(out, "Data", m.dataHex);
  }
}

}  // namespace cli
