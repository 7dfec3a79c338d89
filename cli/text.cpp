// The text encoding commands: ussd, gsm7, base64, bcd, sim-name. Each is a
// strict check of its input in front of the library function that does the
// work (Base64, the septet packer, the SIM name readers), or of the tool's
// own where the library reads otherwise than the standard (the tables of
// TS 23.038, the end mark of BCD digits).

#include <cstring>
#include <memory>
#include <string>

#include "cli.h"
#include "codec.h"
#include "gsm7.h"
#include "json.h"
#include "textutils.h"
#include "ussd.h"
#include "util.h"

namespace cli {

namespace {

// TS 23.038 6.1.2.3 / TS 24.080: a USSD string is at most 160 octets.
const size_t kMaxUssdOctets = 160;
// Packed septets: at most the 160 octets of a USSD string.
const size_t kMaxPackedOctets = 160;
// The SIM name decoders work on at most 128 octets of text.
const size_t kMaxSimNameOctets = 128;
// Hex and Base64 inputs of any size up to a line's.
const size_t kMaxBlob = 1 << 19;

std::string Quoted(std::string_view s) {
  std::string q;
  AppendQuotedText(&q, s);
  return q;
}

// "12", "0x0F" or "0X0f" to 0..255; false otherwise.
bool ParseByteValue(const std::string& s, int* v) {
  // Two hex digits at most keep the value within 255: "0x0F" gives 0, then 0 * 16 + 15 = 15. A
  // bare "0x" is too short for this branch and goes to ParseInt.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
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
  UssdMessage m;
  // The order matters: the octets are handed to the decoder once ParseHex has succeeded. Whichever
  // step fails has its reason in `error`.
  if (!ParseHex(input, kMaxUssdOctets, &bytes, error) ||
      !DecodeUssdOctets(dcs, bytes.data(), bytes.size(), &m, error)) {
    return false;
  }
  if (json) {
    JsonWriter w(out);
    w.BeginObject();
    UssdJsonFields(w, m);
    w.EndObject();
  } else {
    UssdText(m, out);
  }
  return true;
}

// ---- gsm7

// The character of `s` that holds byte `offset`, for a message.
std::string CharAt(std::string_view s, size_t offset) {
  // The string is walked from its start because characters differ in length. The first character
  // that ends beyond `offset` holds it, even if `offset` is in its middle. In "aé", offset 2 is
  // inside the second character, reported as U+00E9 at offset 1. The loop relies on NextCodePoint
  // moving `pos` forward each time.
  size_t pos = 0;
  while (pos < s.size()) {
    size_t start = pos;
    uint32_t cp = NextCodePoint(s, &pos);
    if (offset < pos) {
      char buf[48];
      // Printable ASCII is shown as itself; control characters and everything above are named by
      // code point, so the message stays plain ASCII.
      if (cp >= 0x20 && cp < 0x7F) {
        snprintf(buf, sizeof(buf), "'%c' (U+%04X) at offset %zu", static_cast<char>(cp), cp, start);
      } else {
        snprintf(buf, sizeof(buf), "U+%04X at offset %zu", cp, start);
      }
      return buf;
    }
  }
  // Reached for an empty string or an offset at or past the end.
  return "the end";
}

std::string TablesText(const Gsm7Tables& t) {
  // The usual case, with neither shift option given, is worded without language names.
  if (t.locking == kGsm7Default && t.single == kGsm7Default) {
    return "the GSM 7-bit default alphabet or its extension table";
  }
  return std::string("the ") + Gsm7LanguageName(t.locking) + " locking or " +
         Gsm7LanguageName(t.single) + " single shift table";
}

// Septets are counted after conversion, not characters: one from an extension table takes two, an
// escape and its code, so the count can exceed the length of the text.
bool PackText(const Gsm7Tables& tables, bool json, std::string_view input, std::string* out,
              std::string* error) {
  std::vector<unsigned char> codes;
  size_t bad = 0;
  if (!Utf8ToGsm7Codes(input, tables, &codes, &bad)) {
    *error = CharAt(input, bad) + " is not in " + TablesText(tables);
    return false;
  }
  // This must come before the packer, which writes into a fixed buffer of 160 octets. Those are
  // 1280 bits, room for 182 whole septets.
  if (codes.size() > kMaxGsm7Septets) {
    *error = std::to_string(codes.size()) + " septets, more than the " +
             std::to_string(kMaxGsm7Septets) + " of 160 octets";
    return false;
  }
  // The library's packer; seven spare bits at the end carry a CR (23.038
  // 6.1.2.3.1).
  unsigned char packed[kMaxPackedOctets];
  int n = packing_gsm7bit(codes.data(), static_cast<int>(codes.size()), packed);
  const std::string hex = ToHex(packed, static_cast<size_t>(n));
  if (json) {
    // The writer is a temporary that lives to the end of the statement, which is long enough for
    // the whole chain.
    JsonWriter(out)
        .BeginObject()
        .Field("septets", static_cast<int>(codes.size()))
        .Field("hex", hex)
        .EndObject();
  } else {
    AppendField(out, "Septets", std::to_string(codes.size()));
    AppendField(out, "Packed", hex);
  }
  return true;
}

bool UnpackText(const Gsm7Tables& tables, long long septetsOption, bool json,
                std::string_view input, std::string* out, std::string* error) {
  Bytes bytes;
  // The octet limit also bounds the septet count, so that what Gsm7Unpack writes fits the fixed
  // array below.
  if (!ParseHex(input, kMaxPackedOctets, &bytes, error)) return false;
  unsigned char septets[kMaxGsm7Septets];
  size_t count = Gsm7SeptetsIn(bytes.size());
  if (!Gsm7Unpack(bytes.data(), bytes.size(), 0, count, septets)) {
    *error = "septets not unpacked";
    return false;
  }
  // A negative value means that --septets was not given. A count from the user may shorten the
  // result but not go beyond what the octets hold, since the array is filled that far.
  if (septetsOption >= 0) {
    if (static_cast<size_t>(septetsOption) > count) {
      *error = std::to_string(bytes.size()) + " octets hold " + std::to_string(count) +
               " septets, not " + std::to_string(septetsOption);
      return false;
    }
    count = static_cast<size_t>(septetsOption);
  } else if (bytes.size() % 7 == 0 && count > 0 && septets[count - 1] == kGsm7Cr) {
    // Seven characters take 49 of the 56 bits in 7 octets, and the 7 left over read as an eighth
    // septet. If that is a CR it is dropped, leaving 7. Text whose real eighth character is a CR
    // looks the same; giving --septets 8 keeps it, because that takes the branch above.
    count--;  // CR in seven spare bits is padding (TS 23.038 6.1.2.3.1)
  }
  std::string text;
  Gsm7SeptetsToUtf8(septets, count, &text, tables);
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
  // Zero characters would pass the test for groups of four, so empty text is refused first.
  if (s.empty()) {
    *error = "no Base64 text";
    return false;
  }
  if (s.size() % 4 != 0) {
    *error = "Base64 text of " + std::to_string(s.size()) + " characters is not whole groups of 4";
    return false;
  }
  // At most two "=" are taken as padding. "TQ==" leaves T and Q to be checked, while "A===" leaves
  // a third "=" that the loop below refuses at offset 1.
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
  // The pointer owns the library's buffer and releases it with delete[], on the early return too.
  // The size fits an int because kMaxBlob is 524288.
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
  // Twice kMaxBlob is 1048576 characters, which decode to at most 786432 octets, so the count fits
  // an int. Checking the length first avoids scanning and copying text that would be refused.
  if (input.size() > 2 * kMaxBlob) {
    *error = "Base64 text longer than " + std::to_string(2 * kMaxBlob) + " characters";
    return false;
  }
  if (!CheckBase64(input, error)) return false;
  // The library takes a C string and a string_view need not end in a null character, so the text
  // is copied.
  const std::string text(input);
  unsigned char* raw = nullptr;
  int n = Base64_Decode(&raw, text.c_str());
  // The buffer is owned before the result is tested, so it is also released when decoding reports
  // failure.
  std::unique_ptr<unsigned char[]> bytes(raw);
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

// TS 24.008 10.5.4.7: digits two per octet, low nibble first; the nibbles
// A to E are "*", "#", "a", "b" and "c", and F is the end mark that fills
// an odd count. The library's bcdToString stops at A to E instead.
std::string BcdDigits(const Bytes& bytes) {
  // The table has 15 characters, for nibbles 0 to 14. The end mark 15 has none and must be caught
  // before the lookup.
  static const char kDigits[] = "0123456789*#abc";
  std::string s;
  for (unsigned char b : bytes) {
    // 0x21 followed by 0xF3 gives 1, 2, 3 and then the end mark, so "123". Both values in the
    // braces must have the same type, hence the unsigned constant and the cast.
    for (unsigned nibble : {b & 0x0Fu, static_cast<unsigned>(b >> 4)}) {
      // The end mark ends the whole number, not just its octet: anything after it is ignored.
      if (nibble == 0x0F) return s;
      s.push_back(kDigits[nibble]);
    }
  }
  return s;
}

bool DecodeBcd(bool json, std::string_view input, std::string* out, std::string* error) {
  Bytes bytes;
  if (!ParseHex(input, kMaxBlob, &bytes, error)) return false;
  // Input that starts with the end mark gives no digits and still succeeds, with an empty string.
  const std::string digits = BcdDigits(bytes);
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
  // One octet more than the text limit, for the octet with the coding scheme in front.
  if (!ParseHex(input, kMaxSimNameOctets + 1, &bytes, error)) return false;
  const int octet = bytes[0];
  // For 0x87 the coding scheme is 0, add-CI is off and there are 7 spare bits. The top bit is
  // masked away and not reported.
  const int coding = (octet >> 4) & 7;
  const bool addCi = (octet & 0x08) != 0;
  const int spare = octet & 7;
  const unsigned char* src = bytes.data() + 1;
  const int len = static_cast<int>(bytes.size()) - 1;
  std::string text;
  // The size is passed as an unsigned char, so 255 is the largest buffer this call can describe;
  // 256 would arrive as 0. It is enough for 128 octets of packed text, which hold 146 septets.
  unsigned char dst[255] = {};
  if (coding == 0) {
    // Without taking off the spare bits a false character could appear: 7 octets are 56 bits, or 8
    // septets, but with 7 spare bits (56 - 7) / 7 gives the true 7. With no text and 7 spare bits
    // the result is -1, which the call below turns into 0.
    const int chars = (len * 8 - spare) / 7;
    int n = DecodingNetworkNameFromSIM(0, src, len, chars < 0 ? 0 : chars, dst,
                                       static_cast<unsigned char>(sizeof(dst)));
    // For this coding the buffer holds septet codes, one in each octet, so they still have to go
    // through the character table. A negative count is treated as an empty name.
    Gsm7SeptetsToUtf8(dst, static_cast<size_t>(n < 0 ? 0 : n), &text);
  } else if (coding == 1) {
    // UCS2 characters take two octets each, so an odd length means that one is cut short.
    if (len % 2 != 0) {
      *error = "UCS2 name of odd length (" + std::to_string(len) + " octets)";
      return false;
    }
    int n =
        DecodingNetworkNameFromSIM(1, src, len, 0, dst, static_cast<unsigned char>(sizeof(dst)));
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

bool DecodePhonebookName(bool json, std::string_view input, std::string* out, std::string* error) {
  Bytes bytes;
  if (!ParseHex(input, kMaxSimNameOctets, &bytes, error)) return false;
  // There is no coding octet here, so the whole input is text and its full length must be even,
  // unlike in DecodeNetworkName, which sets the first octet aside.
  if (bytes.size() % 2 != 0) {
    *error = "UCS2 name of odd length (" + std::to_string(bytes.size()) + " octets)";
    return false;
  }
  // 128 octets of UCS2 are 64 characters, at most 192 octets as UTF-8, so the result fits.
  unsigned char dst[255] = {};
  int n = DecodingPbNameFromSIM(3, bytes.data(), static_cast<int>(bytes.size()), dst,
                                static_cast<unsigned char>(sizeof(dst)));
  if (n <= 0) {
    *error = "UCS2 name not decoded";
    return false;
  }
  // The view points into the local buffer, so it must be written out before this function returns.
  std::string_view text(reinterpret_cast<const char*>(dst), static_cast<size_t>(n));
  if (json) {
    JsonWriter(out).BeginObject().Field("coding", "ucs2le").Field("text", text).EndObject();
  } else {
    AppendField(out, "Name", Quoted(text));
  }
  return true;
}

// A null result means that the operand is missing, which RunInputs is left to handle. With `first`
// 1, the operands "15" and "AA" give "AA", while "15" alone gives null. The pointer refers into
// `inv`, so the operands must not be changed while it is in use.
const std::string* LastOperand(const Invocation& inv, size_t first) {
  return inv.operands.size() > first ? &inv.operands[first] : nullptr;
}

}  // namespace

int RunUssd(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing <dcs>");
  if (inv.operands.size() > 2) return UsageError(inv, "too many arguments");
  int dcs = 0;
  // The coding scheme is checked once, before any input is read, so a bad one is a usage error and
  // not a failure of each line.
  if (!ParseByteValue(inv.operands[0], &dcs)) {
    return UsageError(inv, "<dcs> must be 0-255, decimal or 0x hex");
  }
  const bool json = inv.json;
  return RunInputs(inv, LastOperand(inv, 1),
                   [dcs, json](std::string_view in, std::string* out, std::string* err) {
                     return DecodeUssd(dcs, json, in, out, err);
                   });
}

// --locking and --single: a language of TS 23.038 6.2.1.2.4 by name or
// number.
bool ShiftOption(Invocation& inv, const char* option, bool locking, int* language,
                 std::string* usage) {
  const std::string* v = inv.Option(option);
  // An option that was not given is no error: `language` keeps the value the caller set.
  if (v == nullptr) return true;
  *language = Gsm7LanguageFromText(*v);
  // A locking shift needs a language that has such a table. The default alphabet is let through
  // first, since it is what applies without a shift.
  if (*language < 0 || (locking && *language != kGsm7Default && !Gsm7HasLockingShift(*language))) {
    *usage = std::string(option) + " needs a language of TS 23.038 Annex A (a name such as " +
             "turkish, or 1-13)" + (locking ? "; spanish has no locking shift table" : "");
    return false;
  }
  return true;
}

int RunGsm7(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing pack or unpack");
  const std::string mode = inv.operands[0];
  // The name is set before the remaining checks, so UsageError gets it with the mode included. The
  // cut to 16 characters bounds what a user's argument can add.
  inv.name = "gsm7 " + mode.substr(0, 16);
  if (inv.operands.size() > 2) return UsageError(inv, "too many arguments");
  const bool json = inv.json;
  Gsm7Tables tables;
  std::string usage;
  // The second option is looked at just when the first is good, so one message is reported at a
  // time.
  if (!ShiftOption(inv, "--locking", true, &tables.locking, &usage) ||
      !ShiftOption(inv, "--single", false, &tables.single, &usage)) {
    return UsageError(inv, usage);
  }
  if (mode == "pack") {
    // The option has no effect on packing, so it is refused instead of being silently ignored.
    if (inv.Option("--septets") != nullptr) return UsageError(inv, "--septets is for unpack");
    return RunInputs(inv, LastOperand(inv, 1),
                     [tables, json](std::string_view in, std::string* out, std::string* err) {
                       return PackText(tables, json, in, out, err);
                     });
  }
  if (mode == "unpack") {
    // -1 stands for no option and lets UnpackText work out the count itself; 0 is a valid request
    // for no septets.
    long long septets = -1;
    if (const std::string* v = inv.Option("--septets")) {
      int n = TextUtils::ParseInt(*v);
      if (n == TextUtils::kInvalidInt || n > static_cast<int>(kMaxGsm7Septets)) {
        return UsageError(inv, "--septets must be 0-" + std::to_string(kMaxGsm7Septets));
      }
      septets = n;
    }
    return RunInputs(
        inv, LastOperand(inv, 1),
        [tables, septets, json](std::string_view in, std::string* out, std::string* err) {
          return UnpackText(tables, septets, json, in, out, err);
        });
  }
  return UsageError(inv, "expected pack or unpack");
}

int RunBase64(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing encode or decode");
  const std::string mode = inv.operands[0];
  // As in RunGsm7, the mode becomes part of the name before it is known to be valid, cut to 16
  // characters.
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
  return RunInputs(inv, LastOperand(inv, 0),
                   [json](std::string_view in, std::string* out, std::string* err) {
                     return DecodeBcd(json, in, out, err);
                   });
}

int RunSimName(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "too many arguments");
  const bool json = inv.json;
  // The flag picks between two layouts that cannot be told apart from the octets: phonebook text
  // alone, or a network name with its coding octet in front.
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
