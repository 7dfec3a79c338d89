// The text encoding commands: ussd, gsm7, base64, bcd, sim-name. Each is a
// strict check in front of the library function that does the work.

#include <cstring>
#include <memory>
#include <string>

#include "cli.h"
#include "codec.h"
#include "json.h"
#include "textutils.h"
#include "util.h"

namespace cli {

namespace {

// TS 23.038 6.1.2.3 / TS 24.080: a USSD string is at most 160 octets.
const size_t kMaxUssdOctets = 160;
// The SIM name decoders work on at most 128 octets of text.
const size_t kMaxSimNameOctets = 128;
// Hex and Base64 inputs of any size up to a line's.
const size_t kMaxBlob = 1 << 19;

// Gsm7Unpack compares the last septet with this code to tell padding from text.
const unsigned char kGsmCr = 0x0D;

// Serves the plain output; the JSON branches hand the raw text to JsonWriter instead.
std::string Quoted(std::string_view s) {
  std::string q;
  AppendQuotedText(&q, s);
  return q;
}

// "12", "0x0F" or "0X0f" to 0..255; false otherwise.
bool ParseByteValue(const std::string& s, int* v) {
  // A bare "0x" is too short for this branch and goes on to the decimal parser.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    // With at most two hex digits left the value cannot pass 255 ("0xFF" gives 15 * 16 + 15), so
    // this branch needs no range check of its own.
    if (s.size() > 4) return false;
    int n = 0;
    for (size_t i = 2; i < s.size(); i++) {
      int d = HexChar2Value(s[i]);
      if (d < 0) return false;
      n = n * 16 + d;
    }
    *v = n;
    return true;
  }
  int n = TextUtils::ParseInt(s);
  if (n == TextUtils::kInvalidInt || n > 255) return false;
  *v = n;
  return true;
}

// ---- ussd

bool DecodeUssd(int dcs, bool json, std::string_view input, std::string* out, std::string* error) {
  Bytes bytes;
  if (!ParseHex(input, kMaxUssdOctets, &bytes, error)) return false;
  // Room for three UTF-8 bytes per septet. UCS2 fits as well: 160 octets are 80 code units, at
  // most 240 bytes.
  unsigned char text[3 * kMaxGsm7Septets + 4];
  unsigned int n = DecodingUssd(static_cast<unsigned char>(dcs), bytes.data(),
                                static_cast<unsigned int>(bytes.size()), text,
                                static_cast<unsigned int>(sizeof(text)));
  // A length of 0 is the one sign of failure looked at here, so input that decodes to no text at
  // all is also reported as an error.
  if (n == 0) {
    *error = "DCS " + HexByte(dcs) + " with " + std::to_string(bytes.size()) +
             " octets not decoded (a refused scheme, or UCS2 of odd length)";
    return false;
  }
  std::string_view decoded(reinterpret_cast<const char*>(text), n);
  if (json) {
    JsonWriter(out).BeginObject().Field("dcs", dcs).Field("text", decoded).EndObject();
  } else {
    AppendField(out, "DCS", HexByte(dcs));
    AppendField(out, "Text", Quoted(decoded));
  }
  return true;
}

// ---- gsm7

// The character of `s` that holds byte `offset`, for a message.
std::string CharAt(std::string_view s, size_t offset) {
  // Walks from the start because `offset` may fall inside a multi-byte character. For a two-byte
  // character at offset 4, a difference in byte 5 is still reported as offset 4. An offset at or
  // past the end of `s` finds no character and gives "the end".
  size_t pos = 0;
  while (pos < s.size()) {
    size_t start = pos;
    uint32_t cp = NextCodePoint(s, &pos);
    if (offset < pos) {
      char buf[48];
      // Only printable ASCII is shown as itself; other characters appear as a code point, so
      // control characters never reach the message.
      if (cp >= 0x20 && cp < 0x7F) {
        // The longest result, with a 20-digit offset, is 43 characters and the terminator, which
        // fits in the 48 bytes.
        snprintf(buf, sizeof(buf), "'%c' (U+%04X) at offset %zu", static_cast<char>(cp), cp, start);
      } else {
        snprintf(buf, sizeof(buf), "U+%04X at offset %zu", cp, start);
      }
      return buf;
    }
  }
  return "the end";
}

// Converts the text to one code per byte, converts the codes back to UTF-8 and compares the result
// with the input, and only then packs. The comparison is what detects characters the alphabet
// lacks, so it has to stay ahead of any output.
bool Gsm7Pack(bool json, std::string_view input, std::string* out, std::string* error) {
  // The converter writes at most two codes per character.
  if (input.size() > kMaxGsm7Septets) {
    *error = std::to_string(input.size()) + " characters, more than the " +
             std::to_string(kMaxGsm7Septets) + " septets of 160 octets";
    return false;
  }
  // The converter takes a pointer to non-const bytes, so it gets a copy. `&src[0]` is valid for an
  // empty string too.
  std::string src(input);
  unsigned char codes[2 * kMaxGsm7Septets + 2];
  unsigned int count = convertAsciiToGsm7bitBasicCharSet(
      reinterpret_cast<unsigned char*>(&src[0]), static_cast<unsigned int>(src.size()), codes,
      static_cast<unsigned int>(sizeof(codes)));
  // The converter maps only "@", "$" and the extension characters and
  // copies every other byte: a character it copies to a code of another
  // meaning ("_", "`", anything beyond ASCII) shows in the way back.
  std::string back;
  // The count needs its own check after the one on the input size, because an extension character
  // takes two codes: 100 braces pass as 100 characters but make 200 septets, and 160 octets hold
  // 182.
  if (count > kMaxGsm7Septets || !Gsm7SeptetsToUtf8(codes, count, &back)) {
    *error = std::to_string(count) + " septets, more than the " + std::to_string(kMaxGsm7Septets) +
             " of 160 octets";
    return false;
  }
  if (back != input) {
    // Finds the first byte that differs. If the input is a prefix of `back`, the index ends at
    // input.size() and CharAt answers "the end".
    size_t i = 0;
    while (i < back.size() && i < input.size() && back[i] == input[i]) i++;
    *error = CharAt(input, i) + " is not in the GSM 7-bit alphabet as the converter writes it";
    return false;
  }
  // One octet per septet is more than packing needs, as eight septets go into seven octets.
  unsigned char packed[kMaxGsm7Septets];
  int n = packing_gsm7bit(codes, static_cast<int>(count), packed);
  const std::string hex = ToHex(packed, static_cast<size_t>(n));
  if (json) {
    JsonWriter(out)
        .BeginObject()
        .Field("septets", static_cast<int>(count))
        .Field("hex", hex)
        .EndObject();
  } else {
    AppendField(out, "Septets", std::to_string(count));
    AppendField(out, "Packed", hex);
  }
  return true;
}

// A negative `septetsOption` means that no count was given, and the count then comes from the
// octets. A count of 0 is a real request and gives empty text.
bool Gsm7Unpack(long long septetsOption, bool json, std::string_view input, std::string* out,
                std::string* error) {
  Bytes bytes;
  if (!ParseHex(input, 160, &bytes, error)) return false;
  // 160 octets hold 1280 / 7 = 182 septets; two more are spare.
  unsigned char septets[8 * 160 / 7 + 2] = {};
  int total = unpacking_gsm7bit(bytes.data(), static_cast<int>(bytes.size()), septets);
  size_t count = static_cast<size_t>(total);
  // Seven octets hold 56 bits, so seven characters (49 bits) leave seven spare bits that unpack as
  // an eighth septet. Without a given count, a CR in that place is dropped. An explicit count
  // switches this rule off: --septets 8 on seven octets keeps a CR that belongs to the text.
  if (septetsOption >= 0) {
    if (static_cast<size_t>(septetsOption) > count) {
      *error = std::to_string(bytes.size()) + " octets hold " + std::to_string(count) +
               " septets, not " + std::to_string(septetsOption);
      return false;
    }
    count = static_cast<size_t>(septetsOption);
  } else if (bytes.size() % 7 == 0 && count > 0 && septets[count - 1] == kGsmCr) {
    count--;  // CR in seven spare bits is padding (TS 23.038 6.1.2.3.1)
  }
  std::string text;
  if (!Gsm7SeptetsToUtf8(septets, count, &text)) {
    *error = "septets not decoded";
    return false;
  }
  if (json) {
    JsonWriter(out)
        .BeginObject()
        .Field("septets", static_cast<int>(count))
        .Field("text", text)
        .EndObject();
  } else {
    AppendField(out, "Septets", std::to_string(count));
    AppendField(out, "Text", Quoted(text));
  }
  return true;
}

// ---- base64

// RFC 4648 section 4 as it stands: groups of four, "=" only as the padding
// of the last one. The library's decoder skips "=" anywhere and drops a
// partial group; such text is refused here instead.
bool CheckBase64(std::string_view s, std::string* error) {
  // Needs its own test, since a length of 0 would pass the check for whole groups below.
  if (s.empty()) {
    *error = "no Base64 text";
    return false;
  }
  if (s.size() % 4 != 0) {
    *error = "Base64 text of " + std::to_string(s.size()) + " characters is not whole groups of 4";
    return false;
  }
  // Counts at most two "=" at the end and leaves them out of the loop below. Any other "=" fails
  // there as an ordinary bad character: "A===" is refused at offset 1, and so is "Q=Q=".
  size_t pad = 0;
  while (pad < 2 && pad < s.size() && s[s.size() - 1 - pad] == '=') pad++;
  for (size_t i = 0; i + pad < s.size(); i++) {
    const char c = s[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
          c == '/')) {
      *error = "not a Base64 character: " + DescribeChar(static_cast<unsigned char>(c)) +
               " at offset " + std::to_string(i);
      return false;
    }
  }
  return true;
}

bool Base64Encode(bool json, std::string_view input, std::string* out, std::string* error) {
  Bytes bytes;
  if (!ParseHex(input, kMaxBlob, &bytes, error)) return false;
  // The unique_ptr takes over the returned array and frees it with delete[] on each path out. The
  // cast to int cannot overflow, as kMaxBlob is 524288.
  std::unique_ptr<char[]> text(Base64_Encode(bytes.data(), static_cast<int>(bytes.size())));
  if (!text) {
    *error = "not encoded";
    return false;
  }
  if (json) {
    JsonWriter(out).BeginObject().Field("base64", text.get()).EndObject();
  } else {
    AppendField(out, "Base64", text.get());
  }
  return true;
}

bool Base64Decode(bool json, std::string_view input, std::string* out, std::string* error) {
  // The bound is in characters. Four characters carry three octets, so 1048576 characters give at
  // most 786432 octets.
  if (input.size() > 2 * kMaxBlob) {
    *error = "Base64 text longer than " + std::to_string(2 * kMaxBlob) + " characters";
    return false;
  }
  if (!CheckBase64(input, error)) return false;
  // The decoder takes a C string, and a string_view does not promise a terminator.
  const std::string text(input);
  unsigned char* raw = nullptr;
  int n = Base64_Decode(&raw, text.c_str());
  // Ownership is taken before the result is checked, so a buffer set by a failed decode is freed
  // as well.
  std::unique_ptr<unsigned char[]> bytes(raw);
  // CheckBase64 has already refused empty text, so a result of no octets can only mean failure.
  if (n <= 0 || !bytes) {
    *error = "Base64 text not decoded";
    return false;
  }
  const std::string hex = ToHex(bytes.get(), static_cast<size_t>(n));
  if (json) {
    JsonWriter(out).BeginObject().Field("length", n).Field("hex", hex).EndObject();
  } else {
    AppendField(out, "Length", std::to_string(n));
    AppendField(out, "Hex", hex);
  }
  return true;
}

// ---- bcd

bool DecodeBcd(bool json, std::string_view input, std::string* out, std::string* error) {
  // Only the hex form is checked here; the nibbles go to bcdToString as they are, including those
  // above 9.
  Bytes bytes;
  if (!ParseHex(input, kMaxBlob, &bytes, error)) return false;
  const std::string digits = bcdToString(bytes.data(), static_cast<int>(bytes.size()));
  if (json) {
    JsonWriter(out).BeginObject().Field("digits", digits).EndObject();
  } else {
    AppendField(out, "Digits", digits);
  }
  return true;
}

// ---- sim-name

// TS 24.008 10.5.3.5a, from octet 3: extension bit, coding scheme (bits
// 7-5: 0 GSM 7-bit, 1 UCS2), add-CI (bit 4), spare bits in the last octet
// (bits 3-1); then the text.
bool DecodeNetworkName(bool json, std::string_view input, std::string* out, std::string* error) {
  Bytes bytes;
  // One octet more than the text limit, for the header octet in front. At least one octet must
  // come back, because bytes[0] is read without a size test.
  if (!ParseHex(input, kMaxSimNameOctets + 1, &bytes, error)) return false;
  const int octet = bytes[0];
  // The mask drops the extension bit. For example, 0x85 gives coding 0, no add-CI and 5 spare
  // bits; 0x98 gives coding 1 with add-CI and none spare.
  const int coding = (octet >> 4) & 7;
  const bool addCi = (octet & 0x08) != 0;
  const int spare = octet & 7;
  const unsigned char* src = bytes.data() + 1;
  const int len = static_cast<int>(bytes.size()) - 1;
  std::string text;
  // 255 is the largest size the unsigned char length argument can carry; 256 would be cast to 0.
  unsigned char dst[255] = {};
  if (coding == 0) {
    // Taking off the spare bits keeps a full seven of them from counting as a character: seven
    // characters in seven octets give (56 - 7) / 7 = 7, not 8. A header octet alone with 7 spare
    // bits gives -1, which the call turns into 0.
    const int chars = (len * 8 - spare) / 7;
    int n = DecodingNetworkNameFromSIM(0, src, len, chars < 0 ? 0 : chars, dst,
                                       static_cast<unsigned char>(sizeof(dst)));
    if (!Gsm7SeptetsToUtf8(dst, static_cast<size_t>(n), &text)) {
      *error = "GSM 7-bit name not decoded";
      return false;
    }
  } else if (coding == 1) {
    if (len % 2 != 0) {
      *error = "UCS2 name of odd length (" + std::to_string(len) + " octets)";
      return false;
    }
    int n =
        DecodingNetworkNameFromSIM(1, src, len, 0, dst, static_cast<unsigned char>(sizeof(dst)));
    // A header octet with no text after it is accepted as an empty name, so a result of 0 is an
    // error only when there was text to decode.
    if (n <= 0 && len > 0) {
      *error = "UCS2 name not decoded";
      return false;
    }
    text.assign(reinterpret_cast<const char*>(dst), static_cast<size_t>(n));
  } else {
    *error = "coding scheme " + std::to_string(coding) + " is neither GSM 7-bit (0) nor UCS2 (1)";
    return false;
  }
  const char* codingName = coding == 0 ? "gsm7" : "ucs2";
  if (json) {
    JsonWriter w(out);
    w.BeginObject().Field("coding", codingName).Field("add_ci", addCi).Field("spare_bits", spare);
    w.Field("text", text).EndObject();
  } else {
    AppendField(out, "Coding",
                std::string(codingName) + (addCi ? ", add CI" : "") + ", " + std::to_string(spare) +
                    " spare bits");
    AppendField(out, "Name", Quoted(text));
  }
  return true;
}

// Unlike DecodeNetworkName, this form has no header octet: the whole input is UCS2 text, so the
// length must be even from the first octet on.
bool DecodePhonebookName(bool json, std::string_view input, std::string* out, std::string* error) {
  Bytes bytes;
  if (!ParseHex(input, kMaxSimNameOctets, &bytes, error)) return false;
  if (bytes.size() % 2 != 0) {
    *error = "UCS2 name of odd length (" + std::to_string(bytes.size()) + " octets)";
    return false;
  }
  unsigned char dst[255] = {};
  int n = DecodingPbNameFromSIM(3, bytes.data(), static_cast<int>(bytes.size()), dst,
                                static_cast<unsigned char>(sizeof(dst)));
  // An empty result is an error here, whereas DecodeNetworkName lets an empty name through.
  if (n <= 0) {
    *error = "UCS2 name not decoded";
    return false;
  }
  std::string_view text(reinterpret_cast<const char*>(dst), static_cast<size_t>(n));
  if (json) {
    JsonWriter(out).BeginObject().Field("coding", "ucs2le").Field("text", text).EndObject();
  } else {
    AppendField(out, "Name", Quoted(text));
  }
  return true;
}

// `first` is the number of fixed operands before the input: 1 after a DCS or a mode, 0 for
// commands without one. The result points into inv.operands, so that vector must not change while
// the pointer is in use. Null means the operand was not given.
const std::string* LastOperand(const Invocation& inv, size_t first) {
  return inv.operands.size() > first ? &inv.operands[first] : nullptr;
}

}  // namespace

// The operands are checked in full before RunInputs starts, so a bad <dcs> is a usage error and
// not a failure repeated for each input.
int RunUssd(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing <dcs>");
  if (inv.operands.size() > 2) return UsageError(inv, "too many arguments");
  int dcs = 0;
  if (!ParseByteValue(inv.operands[0], &dcs)) {
    return UsageError(inv, "<dcs> must be 0-255, decimal or 0x hex");
  }
  const bool json = inv.json;
  return RunInputs(inv, LastOperand(inv, 1),
                   [dcs, json](std::string_view in, std::string* out, std::string* err) {
                     return DecodeUssd(dcs, json, in, out, err);
                   });
}

int RunGsm7(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing pack or unpack");
  const std::string mode = inv.operands[0];
  // The name gets the mode before the later checks, so their UsageError calls see it. At most 16
  // characters are taken, which keeps a long wrong operand from filling the name.
  inv.name = "gsm7 " + mode.substr(0, 16);
  if (inv.operands.size() > 2) return UsageError(inv, "too many arguments");
  const bool json = inv.json;
  if (mode == "pack") {
    // Refused, not ignored, because the option has no effect on packing.
    if (inv.Option("--septets") != nullptr) return UsageError(inv, "--septets is for unpack");
    return RunInputs(inv, LastOperand(inv, 1),
                     [json](std::string_view in, std::string* out, std::string* err) {
                       return Gsm7Pack(json, in, out, err);
                     });
  }
  if (mode == "unpack") {
    // -1 stands for an absent option; Gsm7Unpack tells it from a valid 0 by its sign.
    long long septets = -1;
    if (const std::string* v = inv.Option("--septets")) {
      int n = TextUtils::ParseInt(*v);
      if (n == TextUtils::kInvalidInt || n > static_cast<int>(kMaxGsm7Septets)) {
        return UsageError(inv, "--septets must be 0-" + std::to_string(kMaxGsm7Septets));
      }
      septets = n;
    }
    return RunInputs(inv, LastOperand(inv, 1),
                     [septets, json](std::string_view in, std::string* out, std::string* err) {
                       return Gsm7Unpack(septets, json, in, out, err);
                     });
  }
  return UsageError(inv, "expected pack or unpack");
}

// Follows the same steps as RunGsm7: take the mode, extend the name, check the operand count, then
// choose the function. An unknown mode is refused only at the end.
int RunBase64(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing encode or decode");
  const std::string mode = inv.operands[0];
  inv.name = "base64 " + mode.substr(0, 16);
  if (inv.operands.size() > 2) return UsageError(inv, "too many arguments");
  const bool json = inv.json;
  if (mode == "encode") {
    return RunInputs(inv, LastOperand(inv, 1),
                     [json](std::string_view in, std::string* out, std::string* err) {
                       return Base64Encode(json, in, out, err);
                     });
  }
  if (mode == "decode") {
    return RunInputs(inv, LastOperand(inv, 1),
                     [json](std::string_view in, std::string* out, std::string* err) {
                       return Base64Decode(json, in, out, err);
                     });
  }
  return UsageError(inv, "expected encode or decode");
}

int RunBcd(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "too many arguments");
  const bool json = inv.json;
  // There is no mode operand, so the input is operand 0.
  return RunInputs(inv, LastOperand(inv, 0),
                   [json](std::string_view in, std::string* out, std::string* err) {
                     return DecodeBcd(json, in, out, err);
                   });
}

int RunSimName(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "too many arguments");
  const bool json = inv.json;
  // The flag decides how the first octet is read. Given 4100, the network form takes 0x41 as the
  // header octet and refuses coding scheme 4, while --pb takes both octets as UCS2 text.
  if (inv.HasFlag("--pb")) {
    return RunInputs(inv, LastOperand(inv, 0),
                     [json](std::string_view in, std::string* out, std::string* err) {
                       return DecodePhonebookName(json, in, out, err);
                     });
  }
  return RunInputs(inv, LastOperand(inv, 0),
                   [json](std::string_view in, std::string* out, std::string* err) {
                     return DecodeNetworkName(json, in, out, err);
                   });
}

}  // namespace cli
