// rilbase sms: a GSM SMS PDU as the RIL carries it, split by the library's
// PduParser and its TPDU read field by field.

#include "sms.h"

#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "codec.h"
#include "json.h"
#include "smsdata.h"
#include "tpdu.h"

namespace cli {

namespace {

// TS 24.011 8.2.5.1: the SMSC address value is at most 11 octets.
const int kMaxSmscOctets = 11;

// The leading space lets the caller chain calls without separators: bit 2 of 0x04 under the name
// MMS gives " MMS=1".
std::string Flag(const char* name, int firstOctet, int bit) {
  return std::string(" ") + name + "=" + (((firstOctet >> bit) & 1) != 0 ? "1" : "0");
}

// The flag names depend on the message type because the same bit means different things in each. A
// deliver with first octet 0x04 reads MTI=0 MMS=1 LP=0 SRI=0 UDHI=0 RP=0; the bits are printed
// raw, without saying what a 1 stands for.
std::string FirstOctetText(const Tpdu& t) {
  const int fo = t.firstOctet;
  std::string s = HexByte(fo) + " (MTI=" + std::to_string(fo & 3);
  switch (t.type) {
    case TpduType::kDeliver:
      s += Flag("MMS", fo, 2) + Flag("LP", fo, 3) + Flag("SRI", fo, 5);
      break;
    case TpduType::kSubmit:
      // In a submit, bits 3 and 4 form one two-bit number rather than two flags: 0x11 shifted
      // right by 3 and masked with 3 gives VPF=2.
      s += Flag("RD", fo, 2) + " VPF=" + std::to_string((fo >> 3) & 3) + Flag("SRR", fo, 5);
      break;
    case TpduType::kStatusReport:
      s += Flag("MMS", fo, 2) + Flag("LP", fo, 3) + Flag("SRQ", fo, 5);
      break;
  }
  s += Flag("UDHI", fo, 6);
  // A status report has no reply path bit, so bit 7 is left out for it here and in FlagsValue.
  if (t.type != TpduType::kStatusReport) s += Flag("RP", fo, 7);
  return s + ")";
}

// The flags object of a first octet; TP-MTI 3 is never decoded.
std::string FlagsValue(int fo) {
  // The object is built from the octet alone, without the Tpdu, so that CachedValue can call this
  // with plain numbers. That is why the type is taken from the two low bits again. For 0x44 the
  // result has mms and udhi true and lp, sri and rp false.
  std::string out;
  auto bit = [fo](int b) { return ((fo >> b) & 1) != 0; };
  JsonWriter w(&out);
  w.BeginObject();
  switch (fo & 3) {
    case 0:  // deliver
      w.Field("mms", bit(2)).Field("lp", bit(3)).Field("sri", bit(5));
      break;
    case 1:  // submit
      w.Field("rd", bit(2)).Field("vpf", (fo >> 3) & 3).Field("srr", bit(5));
      break;
    // Octets with both low bits set also land here when CachedValue fills its table, since it asks
    // for a value for each number from 0 to 255.
    default:  // status report
      w.Field("mms", bit(2)).Field("lp", bit(3)).Field("srq", bit(5));
      break;
  }
  w.Field("udhi", bit(6));
  if ((fo & 3) != 2) w.Field("rp", bit(7));
  w.EndObject();
  return out;
}

// A value for each of the 256 octets, written once: the flags and the
// coding scheme are the same few objects over and over in a log.
template <std::string (*Make)(int)>
const std::string& CachedValue(int octet) {
  // Each Make function has its own instantiation and so its own table, filled on the first call;
  // C++ makes that initialisation safe between threads. The table is not changed afterwards, so
  // the returned reference stays good. Make must depend on nothing but the octet, or the first
  // answer would be kept for later messages too.
  static const std::vector<std::string> values = [] {
    std::vector<std::string> v;
    for (int i = 0; i < 256; i++) v.push_back(Make(i));
    return v;
  }();
  return values[static_cast<size_t>(octet & 0xFF)];
}

// The cached string is a finished JSON object, so it goes in with Raw; writing it as a string
// would quote it.
void FlagsJson(JsonWriter& w, const Tpdu& t) {
  w.Key("flags").Raw(CachedValue<FlagsValue>(t.firstOctet));
}

// Like FlagsValue, this works from the octet alone so that it can be cached. It decodes the octet
// afresh instead of taking the message's Dcs.
std::string DcsValue(int value) {
  const Dcs d = DecodeDcs(value);
  std::string out;
  JsonWriter w(&out);
  w.BeginObject().Field("value", d.value).Key("group").Plain(d.group);
  w.Key("alphabet").Plain(AlphabetName(d.alphabet));
  // A negative class means that the coding scheme names none; class 0 is a real class and must be
  // written as a number.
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
  return out;
}

// The cache is looked up by the octet value, so everything in the "dcs" object has to follow from
// that octet. A message without a coding scheme gets null and does not reach the table.
void DcsJson(JsonWriter& w, const Tpdu& t) {
  if (!t.hasDcs) {
    w.NullField("dcs");
    return;
  }
  w.Key("dcs").Raw(CachedValue<DcsValue>(t.dcs.value));
}

// Digits print as they are; an alphanumeric address is text from outside.
std::string AddressText(const Address& a) {
  std::string s;
  // Bits 4 to 6 of the type of address are the type of number, and 5 means alphanumeric. 0xD0
  // gives 0xD, masked to 5, so the name is quoted; 0x91 gives 9, masked to 1, so the digits are
  // copied.
  if (((a.toa >> 4) & 7) == 5) {
    AppendQuotedText(&s, a.number);
  } else {
    s = a.number;
  }
  return s + " (type of address " + HexByte(a.toa) + ")";
}

// The key is taken as an array reference so that its length is part of the type when it is handed
// to Key; a plain char pointer will not match this template.
template <size_t N>
void AddressJson(JsonWriter& w, const char (&key)[N], const Address& a) {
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
  s += d.msgClass >= 0 ? ", class " + std::to_string(d.msgClass) : std::string(", no class");
  if (d.mwi) s += std::string(", ") + d.mwiKind + " waiting " + (d.mwiActive ? "on" : "off");
  return s + ")";
}

// A time stamp that does not decode still shows its raw octets here, while TimeJson writes null
// for it.
std::string TimeText(const TimeStamp& ts) {
  return ts.valid ? ts.iso : "invalid (" + ToHex(ts.raw, sizeof(ts.raw)) + ")";
}

// `present` says whether the message type has this field at all. A field that is absent and one
// that holds no valid time both come out as null.
template <size_t N>
void TimeJson(JsonWriter& w, const char (&key)[N], const TimeStamp& ts, bool present) {
  if (present && ts.valid) {
    w.Key(key).Plain(ts.iso);
  } else {
    w.NullField(key);
  }
}

// There is no default label, so a compiler that checks enum switches can point out a format added
// later. The return at the end serves kNone.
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

// An absolute period carries a time stamp and the other formats a duration, which may be empty.
// SmsText does not call this for kNone.
std::string ValidityText(const Validity& vp) {
  std::string s = std::string(ValidityFormat(vp.format)) + " " + vp.hex;
  if (vp.format == Validity::kAbsolute) return s + " (" + TimeText(vp.absolute) + ")";
  return s + " (" + (vp.duration.empty() ? "no period" : vp.duration) + ")";
}

void ValidityJson(JsonWriter& w, const Tpdu& t) {
  // A validity period belongs to a submit, so the type is tested before the format is looked at.
  if (t.type != TpduType::kSubmit || t.vp.format == Validity::kNone) {
    w.NullField("validity");
    return;
  }
  const Validity& vp = t.vp;
  w.Key("validity").BeginObject().Field("format", ValidityFormat(vp.format)).Field("hex", vp.hex);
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
  // The key is written for each format, but it holds a time just for the absolute one and is null
  // otherwise.
  TimeJson(w, "time", vp.absolute, vp.format == Validity::kAbsolute);
  w.EndObject();
}

// The user data after the header: the 8-bit payload.
std::string PayloadHex(const Tpdu& t) {
  // The header length does not count its own octet, hence the extra 1: a header of length 5 takes
  // 6 octets, and the payload starts at index 6.
  const size_t skip = t.hasUdh ? static_cast<size_t>(t.udh.udhl) + 1 : 0;
  // Sizes are unsigned, so a header reaching past the user data would make the subtraction wrap to
  // a huge length. The comparison guards that case and gives an empty string.
  return skip <= t.ud.size() ? ToHex(t.ud.data() + skip, t.ud.size() - skip) : std::string();
}

// Language 0 means that no shift was asked for. With neither shift set the result is empty, and
// UdhText then leaves its line out.
std::string ShiftText(const UdhInfo& u) {
  std::string s;
  if (u.lockingShift > 0) s = std::string("locking ") + Gsm7LanguageName(u.lockingShift);
  if (u.singleShift > 0) {
    if (!s.empty()) s += ", ";
    s += std::string("single ") + Gsm7LanguageName(u.singleShift);
  }
  return s;
}

template <size_t N>
void LanguageJson(JsonWriter& w, const char (&key)[N], int language) {
  if (language > 0) {
    w.Key(key).Plain(Gsm7LanguageName(language));
  } else {
    w.NullField(key);
  }
}

// Octets [offset, offset + n) of the PDU as the library holds it (with the
// empty SMSC field in front of a TPDU alone) in hex.
template <size_t N>
void PduHex(JsonWriter& w, const char (&key)[N], const SmsMessage& m, size_t offset, size_t n) {
  // `digits` covers what the caller gave, while `raw` may start with one added octet. For a TPDU
  // alone of 20 octets there are 40 digits and 21 raw octets, so 40 + 2 equals 42 and raw offset 1
  // maps to digit 0. If the sums differ, or the range starts at the added octet, which has no
  // digits, the hex is written from `raw`.
  const size_t lead = m.tpduOnly ? 1 : 0;
  if (m.digits.size() + 2 * lead == 2 * m.raw.size() && offset >= lead) {
    const std::string_view digits = m.digits.substr(2 * (offset - lead), 2 * n);
    if (m.digitsUpper) {
      w.Key(key).Plain(digits);
    } else {
      w.Key(key).UpperHex(digits);
    }
  } else {
    w.Key(key).Hex(m.raw.data() + offset, n);
  }
}

}  // namespace

// The reference points into `m`, so it must not be used after `m` is decoded into again or
// destroyed.
const Address& SmsPeer(const SmsMessage& m) { return m.tpdu.address; }

void SmsText(const SmsMessage& m, std::string* out) {
  const Tpdu& t = m.tpdu;
  // For a TPDU alone the line is dropped, because the input could not name an SMSC. An SMSC field
  // that was given but is empty is shown as "none".
  if (!m.tpduOnly) {
    AppendField(out, "SMSC", m.smscPresent ? AddressText(m.smsc) : "none (the RIL's own)");
  }
  AppendField(out, "Type", TpduTypeName(t.type));
  AppendField(out, "First octet", FirstOctetText(t));
  if (t.mr >= 0) AppendField(out, "Reference", std::to_string(t.mr));
  // The label is picked by the numeric value of the type, so the order must match TpduType:
  // deliver, submit, status report. A new type needs a label here, or the index runs past the
  // array.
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
    // The length field counts septets for uncompressed GSM 7-bit text and octets otherwise, while
    // the hex beside it is in octets. Ten septets are 70 bits and so fill 9 octets.
    const bool septets = t.dcs.alphabet == Alphabet::kGsm7 && !t.dcs.compressed;
    AppendField(out, "User data",
                std::to_string(t.udl) + (septets ? " septets" : " octets") + ", " + ToHex(t.ud));
  }
  if (t.hasUdh) UdhText(t.udh, out);
  // Decoded text is quoted because it comes from outside. Without text, the octets after the
  // header are shown in hex, labelled by whether the coding scheme says they are compressed.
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
  for (const std::string& warning : t.udh.warnings) AppendField(out, "Warning", warning);
  // These are the library's own split and class, printed beside the tool's reading so that the two
  // can be compared. Both slices come from `raw`, which for a TPDU alone includes the empty SMSC
  // octet put in front.
  AppendField(out, "Library",
              "SMSC " + ToHex(m.raw.data(), m.libSmscOctets) + ", TPDU " +
                  ToHex(m.raw.data() + m.libSmscOctets, m.libTpduOctets) + ", class " +
                  std::to_string(m.libClass));
}

// The set of top-level keys is the same for every message type; a field the message lacks is
// written as null instead of being skipped. A new field should keep to this, so that readers need
// not test for missing keys.
void SmsJsonFields(JsonWriter& w, const SmsMessage& m) {
  const Tpdu& t = m.tpdu;
  if (m.smscPresent) {
    AddressJson(w, "smsc", m.smsc);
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
  UdhJson(w, t.hasUdh, t.udh);
  LanguageJson(w, "locking_shift", t.udh.lockingShift);
  LanguageJson(w, "single_shift", t.udh.singleShift);
  if (t.hasText) {
    w.Field("text", t.text);
  } else {
    w.NullField("text");
  }
  if (t.hasUd) {
    // The user data ends the TPDU but for the octets after it.
    const size_t end = m.libSmscOctets + m.libTpduOctets - t.trailing;
    // Offsets count from the start of `raw`, SMSC field included. With 8 SMSC octets, 30 TPDU
    // octets and 2 trailing, `end` is 36, and 10 octets of user data start at 26.
    PduHex(w, "user_data_hex", m, end - t.ud.size(), t.ud.size());
  } else {
    w.NullField("user_data_hex");
  }
  w.Field("trailing_octets", static_cast<long long>(t.trailing));
  // The class the coding scheme gives (TS 23.038 4), none for most groups.
  if (t.hasDcs && t.dcs.msgClass >= 0) {
    w.Field("class", t.dcs.msgClass);
  } else {
    w.NullField("class");
  }
  w.Key("warnings").BeginArray();
  for (const std::string& warning : t.udh.warnings) w.String(warning);
  w.EndArray();
  w.Key("library").BeginObject();
  // For a TPDU alone this range starts at the added octet, so PduHex takes it from `raw` and not
  // from the caller's digits.
  PduHex(w, "smsc", m, 0, m.libSmscOctets);
  PduHex(w, "tpdu", m, m.libSmscOctets, m.libTpduOctets);
  // This class is what the library's parser answered. The "class" key above comes from the tool's
  // own reading of the coding scheme, and the two may differ.
  w.Field("class", m.libClass).EndObject();
}

void UdhText(const UdhInfo& u, std::string* out) {
  AppendField(out, "Header", std::to_string(u.udhl) + " octets");
  for (const UdhElement& e : u.elements) {
    // An element holds an offset and a length into the header's octets, not a copy of its data, so
    // `u.octets` must still be the buffer it was parsed from.
    AppendField(out, "  IE " + HexByte(e.iei),
                e.length == 0 ? "(empty)" : ToHex(u.octets.data() + e.offset, e.length));
  }
  if (u.hasConcat) {
    AppendField(out, "Concat",
                "reference " + std::to_string(u.concat.ref) + " (" +
                    std::to_string(u.concat.refBits) + "-bit), part " +
                    std::to_string(u.concat.seq) + " of " + std::to_string(u.concat.total));
  }
  if (u.hasPorts) {
    AppendField(out, "Ports",
                "destination " + std::to_string(u.ports.dest) + ", source " +
                    std::to_string(u.ports.src) + " (" + std::to_string(u.ports.bits) + "-bit)");
  }
  const std::string shift = ShiftText(u);
  if (!shift.empty()) AppendField(out, "Shift tables", shift);
}

// `present` governs the "udh" key alone; "concat" and "ports" follow their own flags. A header
// with no elements gives an empty array, which differs from the null for no header.
void UdhJson(JsonWriter& w, bool present, const UdhInfo& u) {
  if (present) {
    w.Key("udh").BeginArray();
    for (const UdhElement& e : u.elements) {
      w.BeginObject().Field("iei", e.iei).Key("data_hex").Hex(u.octets.data() + e.offset, e.length);
      w.EndObject();
    }
    w.EndArray();
  } else {
    w.NullField("udh");
  }
  if (u.hasConcat) {
    w.Key("concat").BeginObject().Field("ref", u.concat.ref).Field("total", u.concat.total);
    w.Field("seq", u.concat.seq).Field("ref_bits", u.concat.refBits).EndObject();
  } else {
    w.NullField("concat");
  }
  if (u.hasPorts) {
    w.Key("ports").BeginObject().Field("dest", u.ports.dest).Field("src", u.ports.src);
    w.Field("bits", u.ports.bits).EndObject();
  } else {
    w.NullField("ports");
  }
}

bool DecodeSmsPdu(const unsigned char* pdu, size_t size, bool tpduOnly, SmsMessage* m,
                  std::string* error) {
  // The message may be reused from an earlier call, so the old digits are dropped before anything
  // can fail. They would otherwise point into an input that may be gone. A caller that has digits
  // sets them after this returns.
  m->tpduOnly = tpduOnly;
  m->digits = std::string_view();
  m->smscPresent = false;
  // A TPDU alone goes to the library behind an empty SMSC field, as the RIL
  // passes a message that names no SMSC.
  const size_t lead = tpduOnly ? 1 : 0;
  // The added octet counts towards the library's limit, so a TPDU alone may be one octet shorter
  // than a whole PDU.
  if (size + lead > static_cast<size_t>(Pdu::kMaxLength)) {
    *error = std::to_string(size) + " bytes, more than the " +
             std::to_string(Pdu::kMaxLength - lead) + " allowed";
    return false;
  }
  m->raw.resize(size + lead);
  if (tpduOnly) m->raw[0] = 0;
  // The guard keeps memcpy from being called with a null pointer, which is undefined even for a
  // length of zero.
  if (size > 0) memcpy(m->raw.data() + lead, pdu, size);
  // The pointer is taken after the resize, which may move the buffer.
  const unsigned char* raw = m->raw.data();
  const size_t total = m->raw.size();
  if (total == 0) {
    *error = "no hex digits";
    return false;
  }
  // The library takes a length octet above 11 as an empty SMSC field and
  // splits after it; that would read the SMSC's digits as the TPDU.
  if (raw[0] > kMaxSmscOctets) {
    *error = "SMSC length octet " + std::to_string(raw[0]) + " is above " +
             std::to_string(kMaxSmscOctets);
    return false;
  }
  // The length octet does not count itself, and at least one octet must be left for the TPDU. A
  // length of 7 uses 8 octets, so the PDU needs 9 or more. A TPDU alone with no octets also ends
  // here, as 0 + 1 equals its total of 1.
  if (static_cast<size_t>(raw[0]) + 1 >= total) {
    *error = "SMSC field of " + std::to_string(raw[0] + 1) + " octets leaves no TPDU in " +
             std::to_string(total) + " octets";
    return false;
  }

  Pdu whole(reinterpret_cast<char*>(m->raw.data()), static_cast<int>(total));
  PduParser parser(&whole);
  if (parser.m_pSmsc == nullptr || parser.m_pTpdu == nullptr) {
    *error = "the library did not split the PDU";
    return false;
  }
  m->libSmscOctets = static_cast<size_t>(parser.m_pSmsc->m_nLength);
  m->libTpduOctets = static_cast<size_t>(parser.m_pTpdu->m_nLength);
  m->libClass = parser.GetSmsClass();
  size_t smscOctets = 0;
  // The tool reads the SMSC and the TPDU from the slices the library cut, so its fields rest on
  // the library's split. Either step puts the reason in `error` when it fails.
  if (!DecodeSmscField(parser.m_pSmsc->m_data, m->libSmscOctets, &m->smscPresent, &m->smsc,
                       &smscOctets, error)) {
    return false;
  }
  return DecodeTpdu(parser.m_pTpdu->m_data, m->libTpduOctets, &m->tpdu, error);
}

namespace {

bool DecodeSms(bool tpduOnly, bool json, std::string_view input, std::string* out,
               std::string* error) {
  // One buffer and one message for the whole log.
  static thread_local Bytes bytes;
  static thread_local SmsMessage m;
  // This is the limit DecodeSmsPdu applies too, less the one octet it adds for a TPDU alone.
  const size_t room = static_cast<size_t>(Pdu::kMaxLength) - (tpduOnly ? 1 : 0);
  bool small = true;
  if (!ParseHex(input, room, &bytes, error, &small)) return false;
  if (!DecodeSmsPdu(bytes.data(), bytes.size(), tpduOnly, &m, error)) return false;
  // The input can stand for the hex fields just when it is two characters for each octet; with
  // anything else in it, positions would not line up. The view refers to the caller's input, so it
  // is good for the rendering below and no longer.
  m.digits = input.size() == 2 * bytes.size() ? input : std::string_view();
  m.digitsUpper = !small;
  if (json) {
    JsonWriter w(out);
    w.BeginObject();
    SmsJsonFields(w, m);
    w.EndObject();
  } else {
    SmsText(m, out);
  }
  return true;
}

}  // namespace

int RunSms(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "one PDU at a time (or \"-\")");
  const bool tpduOnly = inv.HasFlag("--tpdu");
  const bool json = inv.json;
  // The flags are captured by value, so each input is decoded with the same settings. A null
  // operand tells RunInputs that none was given.
  return RunInputs(inv, inv.operands.empty() ? nullptr : &inv.operands[0],
                   [tpduOnly, json](std::string_view in, std::string* out, std::string* error) {
                     return DecodeSms(tpduOnly, json, in, out, error);
                   });
}

}  // namespace cli
