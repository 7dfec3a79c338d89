// rilbase sms: a GSM SMS PDU as the RIL carries it, split by the library's
// PduParser and its TPDU read field by field.

#include <string>

#include "cli.h"
#include "codec.h"
#include "json.h"
#include "smsdata.h"
#include "tpdu.h"

namespace cli {

namespace {

// TS 24.011 8.2.5.1: the SMSC address value is at most 11 octets.
const int kMaxSmscOctets = 11;

// PduParser's reading: hex texts cached in its objects.
struct LibraryView {
  // Both pointers are borrowed from the parser, so a view may be used only while the parser lives.
  // The empty defaults matter because RenderText joins these to a std::string, which must not be
  // given a null pointer.
  const char* smsc = "";
  const char* tpdu = "";
  int smsClass = 0;
};

// Shifts the wanted bit down to place 0 and masks it: for 0x44, bit 6 gives " UDHI=1" and bit 3
// gives a 0. The leading space lets calls be chained.
std::string Flag(const char* name, int firstOctet, int bit) {
  return std::string(" ") + name + "=" + (((firstOctet >> bit) & 1) != 0 ? "1" : "0");
}

// The same bit has a different name in each message type, hence the switch. A deliver octet 0x44
// has bits 2 and 6 set and reads "MTI=0 MMS=1 LP=0 SRI=0 UDHI=1 RP=0" in the brackets.
std::string FirstOctetText(const Tpdu& t) {
  const int fo = t.firstOctet;
  std::string s = HexByte(fo) + " (MTI=" + std::to_string(fo & 3);
  switch (t.type) {
    case TpduType::kDeliver:
      s += Flag("MMS", fo, 2) + Flag("LP", fo, 3) + Flag("SRI", fo, 5);
      break;
    case TpduType::kSubmit:
      // VPF takes two bits, 3 and 4: 0x11 shifted right by 3 is 2, so VPF=2.
      s += Flag("RD", fo, 2) + " VPF=" + std::to_string((fo >> 3) & 3) + Flag("SRR", fo, 5);
      break;
    case TpduType::kStatusReport:
      s += Flag("MMS", fo, 2) + Flag("LP", fo, 3) + Flag("SRQ", fo, 5);
      break;
  }
  s += Flag("UDHI", fo, 6);
  if (t.type != TpduType::kStatusReport) s += Flag("RP", fo, 7);
  return s + ")";
}

// The JSON twin of FirstOctetText; a change to the bit names or places belongs in both. The MTI is
// left out, as the object already has "type" and "first_octet".
void FlagsJson(JsonWriter& w, const Tpdu& t) {
  const int fo = t.firstOctet;
  // Returning bool selects Field's bool overload, so these come out as true or false, while vpf is
  // a number.
  auto bit = [fo](int b) { return ((fo >> b) & 1) != 0; };
  w.Key("flags").BeginObject();
  switch (t.type) {
    case TpduType::kDeliver:
      w.Field("mms", bit(2)).Field("lp", bit(3)).Field("sri", bit(5));
      break;
    case TpduType::kSubmit:
      w.Field("rd", bit(2)).Field("vpf", (fo >> 3) & 3).Field("srr", bit(5));
      break;
    case TpduType::kStatusReport:
      w.Field("mms", bit(2)).Field("lp", bit(3)).Field("srq", bit(5));
      break;
  }
  w.Field("udhi", bit(6));
  if (t.type != TpduType::kStatusReport) w.Field("rp", bit(7));
  w.EndObject();
}

// Digits print as they are; an alphanumeric address is text from outside.
std::string AddressText(const Address& a) {
  std::string s;
  // Bits 4 to 6 of the type octet give the type of number, and 5 means alphanumeric: 0xD0 gives 13
  // & 7 = 5 and is quoted, 0x91 gives 9 & 7 = 1 and is printed as digits.
  if (((a.toa >> 4) & 7) == 5) {
    AppendQuotedText(&s, a.number);
  } else {
    s = a.number;
  }
  return s + " (type of address " + HexByte(a.toa) + ")";
}

void AddressJson(JsonWriter& w, const char* key, const Address& a) {
  // Key("number") leaves the member half written; one of the two branches must supply its value.
  w.Key(key).BeginObject().Field("type", a.toa).Key("number");
  // Digits need no escaping; an alphanumeric address is text from outside.
  if (((a.toa >> 4) & 7) == 5) {
    w.String(a.number);
  } else {
    w.Plain(a.number);
  }
  w.EndObject();
}

std::string DcsText(const Dcs& d) {
  std::string s = HexByte(d.value) + " (" + d.group + ", " + AlphabetName(d.alphabet);
  if (d.compressed) s += ", compressed";
  // 0 is a real message class, so only a negative value means that there is none.
  s += d.msgClass >= 0 ? ", class " + std::to_string(d.msgClass) : std::string(", no class");
  if (d.mwi) s += std::string(", ") + d.mwiKind + " waiting " + (d.mwiActive ? "on" : "off");
  return s + ")";
}

void DcsJson(JsonWriter& w, const Tpdu& t) {
  // The early return keeps t.dcs from being read when the message carries no DCS.
  if (!t.hasDcs) {
    w.NullField("dcs");
    return;
  }
  const Dcs& d = t.dcs;
  // Plain does not escape, so group and alphabet names must stay free of quotes, backslashes and
  // control characters.
  w.Key("dcs").BeginObject().Field("value", d.value).Key("group").Plain(d.group);
  w.Key("alphabet").Plain(AlphabetName(d.alphabet));
  if (d.msgClass >= 0) {
    w.Field("class", d.msgClass);
  } else {
    w.NullField("class");
  }
  w.Field("compressed", d.compressed);
  if (d.mwi) {
    w.Key("mwi").BeginObject().Field("active", d.mwiActive).Field("kind", d.mwiKind).EndObject();
  } else {
    w.NullField("mwi");
  }
  w.EndObject();
}

// An invalid time still shows its raw octets in text; TimeJson writes only null for it.
std::string TimeText(const TimeStamp& ts) {
  return ts.valid ? ts.iso : "invalid (" + ToHex(ts.raw, sizeof(ts.raw)) + ")";
}

// The caller decides by message type or validity format whether the field applies. A null
// therefore means either that it does not apply or that its octets are no valid time.
void TimeJson(JsonWriter& w, const char* key, const TimeStamp& ts, bool present) {
  if (present && ts.valid) {
    w.Key(key).Plain(ts.iso);
  } else {
    w.NullField(key);
  }
}

const char* ValidityFormat(Validity::Format f) {
  switch (f) {
    case Validity::kRelative:
      return "relative";
    case Validity::kEnhanced:
      return "enhanced";
    case Validity::kAbsolute:
      return "absolute";
    case Validity::kNone:
      break;
  }
  return "none";
}

// Only the absolute format has a time stamp; the others print their duration, or "no period" if it
// is empty.
std::string ValidityText(const Validity& vp) {
  std::string s = std::string(ValidityFormat(vp.format)) + " " + vp.hex;
  if (vp.format == Validity::kAbsolute) return s + " (" + TimeText(vp.absolute) + ")";
  return s + " (" + (vp.duration.empty() ? "no period" : vp.duration) + ")";
}

void ValidityJson(JsonWriter& w, const Tpdu& t) {
  if (t.type != TpduType::kSubmit || t.vp.format == Validity::kNone) {
    w.NullField("validity");
    return;
  }
  const Validity& vp = t.vp;
  w.Key("validity").BeginObject().Field("format", ValidityFormat(vp.format)).Field("hex", vp.hex);
  // A negative value marks the absence of a relative period, so 0 is still written as a number.
  if (vp.relative >= 0) {
    w.Field("relative", vp.relative);
  } else {
    w.NullField("relative");
  }
  if (vp.duration.empty()) {
    w.NullField("duration");
  } else {
    w.Field("duration", vp.duration);
  }
  TimeJson(w, "time", vp.absolute, vp.format == Validity::kAbsolute);
  w.EndObject();
}

// The user data after the header: the 8-bit payload.
std::string PayloadHex(const Tpdu& t) {
  // The header length does not count its own octet, hence the 1: with udhl 5, six octets are
  // skipped and 20 octets of user data leave 14. If the header claims more than there is, the
  // result is empty; the subtraction would otherwise wrap around.
  const size_t skip = t.hasUdh ? static_cast<size_t>(t.udhl) + 1 : 0;
  return skip <= t.ud.size() ? ToHex(t.ud.data() + skip, t.ud.size() - skip) : std::string();
}

void RenderText(const Tpdu& t, bool smscPresent, const Address& smsc, bool tpduOnly,
                const LibraryView& lib, std::string* out) {
  // With --tpdu the SMSC field is the empty one DecodeSms put in front, so it is not shown as part
  // of the message.
  if (!tpduOnly) AppendField(out, "SMSC", smscPresent ? AddressText(smsc) : "none (the RIL's own)");
  AppendField(out, "Type", TpduTypeName(t.type));
  AppendField(out, "First octet", FirstOctetText(t));
  if (t.mr >= 0) AppendField(out, "Reference", std::to_string(t.mr));
  // Indexed by the numeric value of TpduType, so the labels must keep the order deliver, submit,
  // status report, starting at 0.
  static const char* const kAddressLabel[] = {"Originating", "Destination", "Recipient"};
  AppendField(out, kAddressLabel[static_cast<int>(t.type)], AddressText(t.address));
  if (t.hasPid) AppendField(out, "PID", HexByte(t.pid));
  if (t.hasDcs) AppendField(out, "DCS", DcsText(t.dcs));
  if (t.type != TpduType::kSubmit) AppendField(out, "Timestamp", TimeText(t.scts));
  if (t.type == TpduType::kSubmit && t.vp.format != Validity::kNone) {
    AppendField(out, "Validity", ValidityText(t.vp));
  }
  if (t.type == TpduType::kStatusReport) {
    AppendField(out, "Discharge", TimeText(t.dt));
    AppendField(out, "Status", HexByte(t.status) + " (" + StatusMeaning(t.status) + ")");
  }
  if (t.hasUd) {
    // For uncompressed 7-bit text the length counts septets, not octets, so it can exceed the
    // number of octets in the hex: 10 septets are 70 bits and fill 9 octets.
    const bool septets = t.dcs.alphabet == Alphabet::kGsm7 && !t.dcs.compressed;
    AppendField(out, "User data",
                std::to_string(t.udl) + (septets ? " septets" : " octets") + ", " + ToHex(t.ud));
  }
  if (t.hasUdh) {
    AppendField(out, "Header", std::to_string(t.udhl) + " octets");
    for (const UdhElement& e : t.udh) {
      AppendField(out, "  IE " + HexByte(e.iei), e.data.empty() ? "(empty)" : ToHex(e.data));
    }
  }
  if (t.hasConcat) {
    AppendField(out, "Concat",
                "reference " + std::to_string(t.concat.ref) + " (" +
                    std::to_string(t.concat.refBits) + "-bit), part " +
                    std::to_string(t.concat.seq) + " of " + std::to_string(t.concat.total));
  }
  if (t.hasPorts) {
    AppendField(out, "Ports",
                "destination " + std::to_string(t.ports.dest) + ", source " +
                    std::to_string(t.ports.src) + " (" + std::to_string(t.ports.bits) + "-bit)");
  }
  // Without decoded text the payload is shown as hex, less the header; the "User data" line above
  // has the header octets in it.
  if (t.hasText) {
    std::string q;
    AppendQuotedText(&q, t.text);
    AppendField(out, "Text", q);
  } else if (t.hasUd) {
    AppendField(out, t.dcs.compressed ? "Compressed" : "Data", PayloadHex(t));
  }
  if (t.trailing > 0) {
    AppendField(out, "Trailing", std::to_string(t.trailing) + " octets after the user data");
  }
  // What the library's own parser found, set beside the fields decoded here so that the two can be
  // compared.
  AppendField(out, "Library",
              std::string("SMSC ") + lib.smsc + ", TPDU " + lib.tpdu + ", class " +
                  std::to_string(lib.smsClass));
}

// Each top-level key is written for every message, with null where the type or the message lacks
// the field, so readers can rely on a fixed set. tpduOnly is not passed in, so "smsc" is there in
// that mode too.
void RenderJson(const Tpdu& t, bool smscPresent, const Address& smsc, const LibraryView& lib,
                std::string* out) {
  JsonWriter w(out);
  w.BeginObject();
  if (smscPresent) {
    AddressJson(w, "smsc", smsc);
  } else {
    w.NullField("smsc");
  }
  w.Key("type").Plain(TpduTypeName(t.type)).Field("first_octet", t.firstOctet);
  FlagsJson(w, t);
  if (t.mr >= 0) {
    w.Field("mr", t.mr);
  } else {
    w.NullField("mr");
  }
  AddressJson(w, "address", t.address);
  if (t.hasPid) {
    w.Field("pid", t.pid);
  } else {
    w.NullField("pid");
  }
  DcsJson(w, t);
  TimeJson(w, "timestamp", t.scts, t.type != TpduType::kSubmit);
  ValidityJson(w, t);
  TimeJson(w, "discharge_time", t.dt, t.type == TpduType::kStatusReport);
  if (t.type == TpduType::kStatusReport) {
    w.Key("status").BeginObject().Field("value", t.status);
    w.Field("meaning", StatusMeaning(t.status)).EndObject();
  } else {
    w.NullField("status");
  }
  if (t.hasUd) {
    w.Field("udl", t.udl);
  } else {
    w.NullField("udl");
  }
  if (t.hasUdh) {
    w.Key("udh").BeginArray();
    // A header without elements gives an empty array, which differs from the null of a message
    // without a header.
    for (const UdhElement& e : t.udh) {
      w.BeginObject().Field("iei", e.iei).Key("data_hex").Hex(e.data.data(), e.data.size());
      w.EndObject();
    }
    w.EndArray();
  } else {
    w.NullField("udh");
  }
  if (t.hasConcat) {
    w.Key("concat").BeginObject().Field("ref", t.concat.ref).Field("total", t.concat.total);
    w.Field("seq", t.concat.seq).Field("ref_bits", t.concat.refBits).EndObject();
  } else {
    w.NullField("concat");
  }
  if (t.hasPorts) {
    w.Key("ports").BeginObject().Field("dest", t.ports.dest).Field("src", t.ports.src);
    w.Field("bits", t.ports.bits).EndObject();
  } else {
    w.NullField("ports");
  }
  if (t.hasText) {
    w.Field("text", t.text);
  } else {
    w.NullField("text");
  }
  if (t.hasUd) {
    // All the user data, header included, even when "text" is present.
    w.Key("user_data_hex").Hex(t.ud.data(), t.ud.size());
  } else {
    w.NullField("user_data_hex");
  }
  w.Field("trailing_octets", static_cast<long long>(t.trailing));
  // This class is the library's, repeated in "library" below; the one read from the DCS here is
  // dcs.class.
  w.Field("class", lib.smsClass);
  w.Key("library").BeginObject().Key("smsc").Plain(lib.smsc).Key("tpdu").Plain(lib.tpdu);
  w.Field("class", lib.smsClass).EndObject();
  w.EndObject();
}

// Works in a fixed order: check the length, convert, verify the conversion, check the SMSC length,
// split, decode, render. Nothing is appended to *out before the last step, so a failure leaves
// only *error set.
bool DecodeSms(bool tpduOnly, bool json, std::string_view input, std::string* out,
               std::string* error) {
  // A TPDU alone goes to the library behind an empty SMSC field, as the RIL
  // passes a message that names no SMSC.
  const size_t room = static_cast<size_t>(Pdu::kMaxLength) - (tpduOnly ? 1 : 0);
  // With --tpdu the limit is one octet lower, because the "00" put in front below takes an octet
  // of the PDU too.
  if (!CheckHexLength(input, room, error)) return false;
  // One buffer and one field set for the whole log.
  static thread_local std::string hex;
  // assign and append can reuse the string's storage from the last call on this thread. The "00"
  // becomes a length octet of zero, an empty SMSC field.
  hex.assign(tpduOnly ? "00" : "");
  hex.append(input.data(), input.size());
  Pdu pdu(&hex[0]);
  const unsigned char* raw = pdu.m_data;
  const int size = pdu.m_nLength;
  // Two digits make one octet, so any other size means that part of the text was not converted.
  if (size <= 0 || static_cast<size_t>(size) != hex.size() / 2) {
    *error = "PDU not converted";
    return false;
  }
  // The octet put in front is not in the input, so with --tpdu the comparison starts at the second
  // octet.
  if (!VerifyHexConversion(input, raw + (tpduOnly ? 1 : 0), error)) return false;
  // The library takes a length octet above 11 as an empty SMSC field and
  // splits after it; that would read the SMSC's digits as the TPDU.
  if (raw[0] > kMaxSmscOctets) {
    *error = "SMSC length octet " + std::to_string(raw[0]) + " is above " +
             std::to_string(kMaxSmscOctets);
    return false;
  }
  // The length octet does not count itself, so the field takes raw[0] + 1 octets. With a length of
  // 7 it fills 8: a PDU of 8 octets is refused, while one of 9 leaves a single octet for the TPDU.
  if (raw[0] + 1 >= size) {
    *error = "SMSC field of " + std::to_string(raw[0] + 1) + " octets leaves no TPDU in " +
             std::to_string(size) + " octets";
    return false;
  }

  PduParser parser(&pdu);
  // Both parts are dereferenced below, so each must exist before going on.
  if (parser.m_pSmsc == nullptr || parser.m_pTpdu == nullptr) {
    *error = "the library did not split the PDU";
    return false;
  }
  LibraryView lib;
  const char* smscHex = parser.GetSmsc();
  const char* tpduHex = parser.GetTpdu();
  // A null text leaves the empty default in the view.
  if (smscHex != nullptr) lib.smsc = smscHex;
  if (tpduHex != nullptr) lib.tpdu = tpduHex;
  lib.smsClass = parser.GetSmsClass();

  bool smscPresent = false;
  Address smsc;
  // The decoding starts from the library's split, not from the raw input, so both readings are of
  // the same octets.
  if (!DecodeSmscField(parser.m_pSmsc->m_data, static_cast<size_t>(parser.m_pSmsc->m_nLength),
                       &smscPresent, &smsc, error)) {
    return false;
  }
  // Kept between calls on a thread, so it may hold an earlier message until DecodeTpdu has filled
  // it; it is rendered only after that call succeeds.
  static thread_local Tpdu t;
  if (!DecodeTpdu(parser.m_pTpdu->m_data, static_cast<size_t>(parser.m_pTpdu->m_nLength), &t,
                  error)) {
    return false;
  }
  if (json) {
    RenderJson(t, smscPresent, smsc, lib, out);
  } else {
    RenderText(t, smscPresent, smsc, tpduOnly, lib, out);
  }
  return true;
}

}  // namespace

// Unlike RunOperator, this leaves the last argument of RunInputs at its default. The buffers in
// DecodeSms are per thread, so calls on different threads would not share them, and the lambda
// holds copies of both flags.
int RunSms(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "one PDU at a time (or \"-\")");
  const bool tpduOnly = inv.HasFlag("--tpdu");
  const bool json = inv.json;
  return RunInputs(inv, inv.operands.empty() ? nullptr : &inv.operands[0],
                   [tpduOnly, json](std::string_view in, std::string* out, std::string* error) {
                     return DecodeSms(tpduOnly, json, in, out, error);
                   });
}

}  // namespace cli
