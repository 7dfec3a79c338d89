#include "tpdu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codec.h"

namespace cli {

namespace {

// TS 23.040 9.2.3.16: at most 140 octets of user data, 160 septets.
const int kMaxUdOctets = 140;
// The same space as 140 octets: 160 * 7 = 1120 bits.
const int kMaxUdSeptets = 160;
// 9.1.2.5: an address value of at most 10 octets, 20 semi-octets.
const int kMaxAddressDigits = 20;
// 9.2.3.11: TP-SCTS, TP-DT and the absolute TP-VP are seven octets.
const size_t kTimeStampOctets = 7;

// 9.1.2.5 type of number.
const int kTonInternational = 1;
// Under this type the address value is packed GSM 7-bit text, not digits.
const int kTonAlphanumeric = 5;

// Takes bits 6-4 of the type-of-address octet: 0x91 gives 1 (international), 0xD0 gives 5
// (alphanumeric), 0x81 gives 0.
int TypeOfNumber(int toa) { return (toa >> 4) & 7; }

std::string Need(const char* field, size_t need, size_t left) {
  return std::string(field) + " needs " + std::to_string(need) + " octet" + (need == 1 ? "" : "s") +
         ", " + std::to_string(left) + " left";
}

// A read of one octet can fail only when none is left, so the message states 0 without asking the
// cursor. *v is left alone on failure.
bool ReadByte(Cursor& c, const char* field, int* v, std::string* error) {
  unsigned char b = 0;
  if (!c.Byte(&b)) {
    *error = Need(field, 1, 0);
    return false;
  }
  *v = b;
  return true;
}

// The message takes c.Left() after the failed read, so it relies on Bytes leaving the cursor where
// it was when it fails.
bool ReadBytes(Cursor& c, const char* field, size_t n, const unsigned char** p,
               std::string* error) {
  if (!c.Bytes(n, p)) {
    *error = Need(field, n, c.Left());
    return false;
  }
  return true;
}

bool ReadAddress(Cursor& c, const char* field, Address* out, std::string* error) {
  int digits = 0;
  if (!ReadByte(c, field, &digits, error)) return false;
  if (digits > kMaxAddressDigits) {
    *error = std::string(field) + " length " + std::to_string(digits) + " is above " +
             std::to_string(kMaxAddressDigits) + " digits";
    return false;
  }
  if (!ReadByte(c, field, &out->toa, error)) return false;
  const size_t octets = (static_cast<size_t>(digits) + 1) / 2;
  const unsigned char* p = nullptr;
  if (!ReadBytes(c, field, octets, &p, error)) return false;
  const int ton = TypeOfNumber(out->toa);
  if (ton == kTonAlphanumeric) {
    // 9.1.2.5: the length counts the semi-octets of the packed text.
    const size_t septets = static_cast<size_t>(digits) * 4 / 7;
    if (!Gsm7ToUtf8(p, octets, 0, septets, &out->number)) {
      *error = std::string(field) + " alphanumeric address not decoded";
      return false;
    }
    return true;
  }
  out->number = ton == kTonInternational ? "+" : "";
  AppendSemiOctetDigits(p, static_cast<size_t>(digits), &out->number);
  return true;
}

// The two semi-octets of an octet, low nibble first (9.1.2.3), as a decimal
// number, or -1.
int SwappedDigits(unsigned char octet) {
  const int first = octet & 0x0F;
  const int second = octet >> 4;
  return first <= 9 && second <= 9 ? first * 10 + second : -1;
}

// 9.2.3.11: semi-octets, low nibble first; the time zone in quarter hours
// with its sign in bit 3 of the first (tens) semi-octet.
TimeStamp ReadTimeStamp(const unsigned char* p) {
  TimeStamp ts;
  memcpy(ts.raw, p, kTimeStampOctets);
  int v[6];
  for (size_t i = 0; i < 6; i++) {
    v[i] = SwappedDigits(p[i]);
    if (v[i] < 0) return ts;
  }
  const int tens = p[6] & 0x0F;
  const int units = p[6] >> 4;
  if (units > 9) return ts;
  const int quarters = (tens & 7) * 10 + units;
  const bool west = (tens & 8) != 0;
  const int yy = v[0], month = v[1], day = v[2], hour = v[3], minute = v[4], second = v[5];
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
    return ts;
  }
  // Two digits of year: the century of the years in service.
  const int year = yy >= 90 ? 1900 + yy : 2000 + yy;
  // All fields are in range, so the text has its fixed 25 characters.
  char* o = ts.iso;
  auto two = [&o](int v) {
    *o++ = static_cast<char>('0' + v / 10);
    *o++ = static_cast<char>('0' + v % 10);
  };
  two(year / 100);
  two(year % 100);
  *o++ = '-';
  two(month);
  *o++ = '-';
  two(day);
  *o++ = 'T';
  two(hour);
  *o++ = ':';
  two(minute);
  *o++ = ':';
  two(second);
  *o++ = west ? '-' : '+';
  two(quarters * 15 / 60);
  *o++ = ':';
  two(quarters * 15 % 60);
  *o = '\0';
  ts.valid = true;
  return ts;
}

// 90 gives "PT1H30M" and 60 gives "PT1H". A value of 0 would give a bare "PT", but
// RelativeDuration never passes less than 5.
std::string Minutes(int minutes) {
  std::string s = "PT";
  if (minutes >= 60) s += std::to_string(minutes / 60) + "H";
  if (minutes % 60 != 0) s += std::to_string(minutes % 60) + "M";
  return s;
}

// 9.2.3.12.1.
std::string RelativeDuration(int vp) {
  // Steps of 5 minutes up to 143 (12 hours), of 30 minutes up to 167 (24 hours), of a day up to
  // 196, then of a week. So 144 is "PT12H30M", 168 is "P2D", 196 is "P30D" and 197 is "P5W".
  if (vp <= 143) return Minutes((vp + 1) * 5);
  if (vp <= 167) return Minutes(12 * 60 + (vp - 143) * 30);
  if (vp <= 196) return "P" + std::to_string(vp - 166) + "D";
  return "P" + std::to_string(vp - 192) + "W";
}

// 9.2.3.12.3: functionality indicator octets (bit 7: another follows), then
// the validity in the form bits 2-0 of the first name; the rest of the seven
// octets fill.
void ReadEnhancedValidity(const unsigned char* p, Validity* vp) {
  Cursor c(p, kTimeStampOctets);
  unsigned char fi = 0;
  unsigned char more = 0;
  if (!c.Byte(&fi)) return;
  more = fi;
  while ((more & 0x80) != 0 && c.Byte(&more)) {
  }
  unsigned char v = 0;
  const unsigned char* hms = nullptr;
  switch (fi & 0x07) {
    case 1:  // relative, as TP-VP of 9.2.3.12.1
      if (c.Byte(&v)) {
        vp->relative = v;
        vp->duration = RelativeDuration(v);
      }
      break;
    case 2:  // relative, seconds
      if (c.Byte(&v)) vp->duration = "PT" + std::to_string(v) + "S";
      break;
    case 3: {  // relative, hours minutes seconds in semi-octets
      if (!c.Bytes(3, &hms)) break;
      const int h = SwappedDigits(hms[0]), m = SwappedDigits(hms[1]), s = SwappedDigits(hms[2]);
      if (h < 0 || m < 0 || s < 0) break;
      vp->duration =
          "PT" + std::to_string(h) + "H" + std::to_string(m) + "M" + std::to_string(s) + "S";
      break;
    }
    default:  // 0: no validity period; 4-7 reserved
      break;
  }
}

// `vpf` is the two-bit format from the first octet of the message. It fixes how many octets are
// consumed: one for relative, seven for enhanced and absolute, none otherwise. A wrong count here
// would shift the user data that follows.
bool ReadValidity(Cursor& c, int vpf, Validity* vp, std::string* error) {
  const unsigned char* p = nullptr;
  switch (vpf) {
    case 2: {  // relative
      int v = 0;
      if (!ReadByte(c, "TP-VP", &v, error)) return false;
      vp->format = Validity::kRelative;
      vp->relative = v;
      vp->duration = RelativeDuration(v);
      const unsigned char octet = static_cast<unsigned char>(v);
      vp->hex = ToHex(&octet, 1);
      return true;
    }
    case 1:  // enhanced
      if (!ReadBytes(c, "TP-VP", kTimeStampOctets, &p, error)) return false;
      vp->format = Validity::kEnhanced;
      vp->hex = ToHex(p, kTimeStampOctets);
      // Returns no result on purpose of the layout: the seven octets are already consumed, so a
      // form it cannot interpret does not stop the decoding, and `hex` still shows the octets.
      ReadEnhancedValidity(p, vp);
      return true;
    case 3:  // absolute
      if (!ReadBytes(c, "TP-VP", kTimeStampOctets, &p, error)) return false;
      vp->format = Validity::kAbsolute;
      vp->hex = ToHex(p, kTimeStampOctets);
      vp->absolute = ReadTimeStamp(p);
      return true;
    default:
      vp->format = Validity::kNone;
      return true;
  }
}

bool ReadUserData(Cursor& c, bool udhi, Tpdu* t, std::string* error) {
  if (!ReadByte(c, "TP-UDL", &t->udl, error)) return false;
  t->hasUd = true;
  const bool septets = t->dcs.alphabet == Alphabet::kGsm7 && !t->dcs.compressed;
  const int limit = septets ? kMaxUdSeptets : kMaxUdOctets;
  if (t->udl > limit) {
    *error = "TP-UDL " + std::to_string(t->udl) + " is above " + std::to_string(limit) +
             (septets ? " septets" : " octets");
    return false;
  }
  const size_t octets =
      septets ? (static_cast<size_t>(t->udl) * 7 + 7) / 8 : static_cast<size_t>(t->udl);
  const unsigned char* ud = nullptr;
  if (!c.Bytes(octets, &ud)) {
    *error = "TP-UDL " + std::to_string(t->udl) + (septets ? " septets" : " octets") + " needs " +
             std::to_string(octets) + " octets, " + std::to_string(c.Left()) + " left";
    return false;
  }
  t->ud.assign(ud, ud + octets);
  t->trailing = c.Left();

  size_t headerOctets = 0;
  if (udhi) {
    if (octets == 0) {
      *error = "TP-UDHI is set but TP-UDL is 0";
      return false;
    }
    t->hasUdh = true;
    if (!ReadUdh(ud, octets, &t->udh, error)) return false;
    headerOctets = static_cast<size_t>(t->udh.udhl) + 1;
  }
  if (t->dcs.compressed || t->dcs.alphabet == Alphabet::k8bit) return true;

  if (septets) {
    // The text starts at the septet boundary after the header and its fill
    // bits (9.2.3.24).
    const size_t headerSeptets = (headerOctets * 8 + 6) / 7;
    if (headerSeptets > static_cast<size_t>(t->udl)) {
      *error = "TP-UDL " + std::to_string(t->udl) + " septets is shorter than the header (" +
               std::to_string(headerSeptets) + " septets)";
      return false;
    }
    if (!Gsm7ToUtf8(ud, octets, headerSeptets, static_cast<size_t>(t->udl) - headerSeptets,
                    &t->text, t->udh.Tables())) {
      *error = "GSM 7-bit text not decoded";
      return false;
    }
  } else {
    const size_t textOctets = octets - headerOctets;
    if (textOctets % 2 != 0) {
      *error = "UCS2 text has an odd length (" + std::to_string(textOctets) + " octets)";
      return false;
    }
    if (!Ucs2ToUtf8(ud + headerOctets, textOctets, &t->text)) {
      *error = "UCS2 text not decoded";
      return false;
    }
  }
  t->hasText = true;
  return true;
}

// Each flag is set as soon as its octet is read, so after a failure at TP-DCS the result still
// shows a valid TP-PID.
bool ReadPidDcs(Cursor& c, Tpdu* t, std::string* error) {
  if (!ReadByte(c, "TP-PID", &t->pid, error)) return false;
  t->hasPid = true;
  int dcs = 0;
  if (!ReadByte(c, "TP-DCS", &dcs, error)) return false;
  t->hasDcs = true;
  t->dcs = DecodeDcs(dcs);
  return true;
}

bool ReadTimeStampField(Cursor& c, const char* field, TimeStamp* ts, std::string* error) {
  const unsigned char* p = nullptr;
  if (!ReadBytes(c, field, kTimeStampOctets, &p, error)) return false;
  *ts = ReadTimeStamp(p);
  return true;
}

// The && chain keeps the fields in message order and stops at the first that fails. Bit 6 of the
// first octet says that the user data begins with a header.
bool ReadDeliver(Cursor& c, Tpdu* t, std::string* error) {
  return ReadAddress(c, "TP-OA", &t->address, error) && ReadPidDcs(c, t, error) &&
         ReadTimeStampField(c, "TP-SCTS", &t->scts, error) &&
         ReadUserData(c, (t->firstOctet & 0x40) != 0, t, error);
}

// Bits 4-3 of the first octet give the validity format. For example, 0x11 is a submit with format
// 2 (relative) and no header; 0x51 is the same with a header.
bool ReadSubmit(Cursor& c, Tpdu* t, std::string* error) {
  return ReadByte(c, "TP-MR", &t->mr, error) && ReadAddress(c, "TP-DA", &t->address, error) &&
         ReadPidDcs(c, t, error) && ReadValidity(c, (t->firstOctet >> 3) & 3, &t->vp, error) &&
         ReadUserData(c, (t->firstOctet & 0x40) != 0, t, error);
}

// 9.2.2.3: the parameter indicator and what it announces are optional.
bool ReadStatusReport(Cursor& c, Tpdu* t, std::string* error) {
  if (!ReadByte(c, "TP-MR", &t->mr, error) || !ReadAddress(c, "TP-RA", &t->address, error) ||
      !ReadTimeStampField(c, "TP-SCTS", &t->scts, error) ||
      !ReadTimeStampField(c, "TP-DT", &t->dt, error) || !ReadByte(c, "TP-ST", &t->status, error)) {
    return false;
  }
  // A report may end after the status; the optional fields then keep their values from Reset.
  if (c.Left() == 0) return true;
  if (!ReadByte(c, "TP-PI", &t->pi, error)) return false;
  // Further indicator octets (bit 7) carry only reserved bits.
  int more = t->pi;
  // Reads past the extension octets without changing t->pi, whose first octet alone decides what
  // follows. If the octets run out here, that is not an error.
  while ((more & 0x80) != 0 && c.Left() > 0) {
    if (!ReadByte(c, "TP-PI", &more, error)) return false;
  }
  if ((t->pi & 0x01) != 0 && !ReadByte(c, "TP-PID", &t->pid, error)) return false;
  t->hasPid = (t->pi & 0x01) != 0;
  // TP-PID and TP-DCS are announced by separate bits, so ReadPidDcs, which expects both, cannot be
  // used here.
  if ((t->pi & 0x02) != 0) {
    int dcs = 0;
    if (!ReadByte(c, "TP-DCS", &dcs, error)) return false;
    t->hasDcs = true;
    t->dcs = DecodeDcs(dcs);
  }
  // ReadUserData sets `trailing` itself; without user data it is counted below.
  if ((t->pi & 0x04) != 0) return ReadUserData(c, (t->firstOctet & 0x40) != 0, t, error);
  t->trailing = c.Left();
  return true;
}

}  // namespace

void UdhInfo::Reset() {
  udhl = 0;
  octets.clear();
  elements.clear();
  hasConcat = false;
  concat = Concat();
  hasPorts = false;
  ports = Ports();
  singleShift = -1;
  lockingShift = -1;
  warnings.clear();
}

Gsm7Tables UdhInfo::Tables() const {
  Gsm7Tables tables;
  if (singleShift > 0) tables.single = singleShift;
  if (lockingShift > 0) tables.locking = lockingShift;
  return tables;
}

namespace {

// 9.2.3.24.1 and .8: part 0, a total of 0 or a part above the total is not
// a concatenation the receiver can put together.
void ReadConcat(const unsigned char* p, size_t len, UdhInfo* u) {
  const bool wide = len == 4;
  const int ref = wide ? (p[0] << 8) | p[1] : p[0];
  const int total = p[wide ? 2 : 1];
  const int seq = p[wide ? 3 : 2];
  if (total == 0 || seq == 0 || seq > total) {
    u->warnings.push_back("concatenation element of part " + std::to_string(seq) + " of " +
                          std::to_string(total) + " (reference " + std::to_string(ref) +
                          ") is invalid: not grouped");
    return;
  }
  u->hasConcat = true;
  u->concat = Concat{ref, total, seq, wide ? 16 : 8};
}

void ReadShift(unsigned char iei, const unsigned char* p, size_t len, UdhInfo* u) {
  const bool locking = iei == kIeiLockingShift;
  const char* what = locking ? "locking shift" : "single shift";
  const int language = len == 1 ? p[0] : -1;
  if (language < 1 || Gsm7LanguageName(language) == nullptr ||
      (locking && !Gsm7HasLockingShift(language))) {
    u->warnings.push_back(
        std::string("national language ") + what + " element " +
        (len == 1 ? "names language " + std::to_string(p[0]) + ", which has no such table"
                  : "of " + std::to_string(len) + " octets") +
        ": the default table is used");
    return;
  }
  (locking ? u->lockingShift : u->singleShift) = language;
}

}  // namespace

bool ReadUdh(const unsigned char* ud, size_t size, UdhInfo* u, std::string* error) {
  u->Reset();
  if (size == 0) {
    *error = "no user data header length";
    return false;
  }
  u->udhl = ud[0];
  if (static_cast<size_t>(u->udhl) + 1 > size) {
    *error = "TP-UDHL " + std::to_string(u->udhl) + " passes the user data (" +
             std::to_string(size) + " octets)";
    return false;
  }
  u->octets.assign(ud + 1, ud + 1 + u->udhl);
  Cursor c(u->octets.data(), u->octets.size());
  while (c.Left() > 0) {
    unsigned char iei = 0;
    unsigned char len = 0;
    const unsigned char* p = nullptr;
    if (!c.Byte(&iei) || !c.Byte(&len)) {
      *error = "user data header element " + HexByte(iei) + " has no length";
      return false;
    }
    if (!c.Bytes(len, &p)) {
      *error = "user data header element " + HexByte(iei) + " length " + std::to_string(len) +
               " passes the header (" + std::to_string(c.Left()) + " octets left)";
      return false;
    }
    u->elements.push_back(UdhElement{iei, static_cast<size_t>(p - u->octets.data()), len});
    // An element of the wrong length is ignored; a repeated one counts by
    // its last occurrence.
    if ((iei == kIeiConcat8 && len == 3) || (iei == kIeiConcat16 && len == 4)) {
      ReadConcat(p, len, u);
    } else if (iei == kIeiPorts8 && len == 2) {
      u->hasPorts = true;
      u->ports = Ports{p[0], p[1], 8};
    } else if (iei == kIeiPorts16 && len == 4) {
      u->hasPorts = true;
      u->ports = Ports{(p[0] << 8) | p[1], (p[2] << 8) | p[3], 16};
    } else if (iei == kIeiSingleShift || iei == kIeiLockingShift) {
      ReadShift(iei, p, len, u);
    }
  }
  return true;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a type is added.
const char* TpduTypeName(TpduType type) {
  switch (type) {
    case TpduType::kDeliver:
      return "deliver";
    case TpduType::kSubmit:
      return "submit";
    case TpduType::kStatusReport:
      return "status-report";
  }
  return "";
}

const char* AlphabetName(Alphabet a) {
  switch (a) {
    case Alphabet::kGsm7:
      return "gsm7";
    case Alphabet::k8bit:
      return "8bit";
    case Alphabet::kUcs2:
      return "ucs2";
  }
  return "";
}

// TS 23.038 4: coding groups by the upper bits.
Dcs DecodeDcs(int value) {
  Dcs d;
  d.value = value & 0xFF;
  const int group = d.value >> 4;
  static const Alphabet kByBits[4] = {Alphabet::kGsm7, Alphabet::k8bit, Alphabet::kUcs2,
                                      Alphabet::kGsm7};  // 11: reserved, read as GSM 7-bit
  static const char* const kMwiKinds[4] = {"voicemail", "fax", "email", "other"};
  // Groups 0 to 7 share one layout: bit 5 compression, bits 3-2 alphabet, and bits 1-0 a class
  // that counts only if bit 4 is set. So 0x08 is UCS2 without a class, and 0x11 is GSM 7-bit of
  // class 1.
  if (group <= 0x7) {
    d.group = group <= 0x3 ? "general" : "automatic-deletion";
    d.compressed = (d.value & 0x20) != 0;
    d.alphabet = kByBits[(d.value >> 2) & 3];
    if ((d.value & 0x10) != 0) d.msgClass = d.value & 3;
  } else if (group <= 0xB) {
    d.group = "reserved";  // read as GSM 7-bit
  } else if (group <= 0xE) {
    d.group = group == 0xC ? "mwi-discard" : "mwi-store";
    d.alphabet = group == 0xE ? Alphabet::kUcs2 : Alphabet::kGsm7;
    d.mwi = true;
    // Bit 3 switches the waiting indication on or off and bits 1-0 name its kind: 0xC8 is
    // voicemail on, 0xC0 voicemail off.
    d.mwiActive = (d.value & 0x08) != 0;
    d.mwiKind = kMwiKinds[d.value & 3];
  } else {
    d.group = "data-coding";
    // One bit chooses the alphabet here, and the class is always present: 0xF5 is 8-bit data of
    // class 1.
    d.alphabet = (d.value & 0x04) != 0 ? Alphabet::k8bit : Alphabet::kGsm7;
    d.msgClass = d.value & 3;
  }
  return d;
}

void AppendSemiOctetDigits(const unsigned char* data, size_t digits, std::string* out) {
  static const char kDigits[] = "0123456789*#abcF";
  char o[2 * 128];
  while (digits > 0) {
    const size_t n = std::min(digits, sizeof(o));
    for (size_t i = 0; i + 1 < n; i += 2) {
      const unsigned char octet = data[i / 2];
      o[i] = kDigits[octet & 0x0F];
      o[i + 1] = kDigits[octet >> 4];
    }
    if (n % 2 != 0) o[n - 1] = kDigits[data[n / 2] & 0x0F];
    out->append(o, n);
    data += n / 2;
    digits -= n;
  }
}

bool DecodeSmscField(const unsigned char* data, size_t size, bool* present, Address* out,
                     size_t* used, std::string* error) {
  *present = false;
  Cursor c(data, size);
  unsigned char len = 0;
  if (!c.Byte(&len)) {
    *error = "no SMSC field";
    return false;
  }
  const unsigned char* value = nullptr;
  if (!c.Bytes(len, &value)) {
    *error = Need("SMSC field", static_cast<size_t>(len) + 1, size);
    return false;
  }
  *used = static_cast<size_t>(len) + 1;
  if (len == 0) return true;
  *present = true;
  Cursor v(value, len);
  unsigned char toa = 0;
  const unsigned char* bcd = nullptr;
  if (!v.Byte(&toa) || !v.Bytes(v.Left(), &bcd)) return false;
  out->toa = toa;
  // Digits two per octet; an odd count ends in an F filler.
  const size_t octets = static_cast<size_t>(len) - 1;
  size_t digits = 2 * octets;
  if (digits > 0 && (bcd[octets - 1] >> 4) == 0xF) digits--;
  out->number = TypeOfNumber(out->toa) == kTonInternational ? "+" : "";
  AppendSemiOctetDigits(bcd, digits, &out->number);
  return true;
}

void Tpdu::Reset() {
  type = TpduType::kDeliver;
  firstOctet = 0;
  mr = -1;
  address.toa = 0;
  address.number.clear();
  hasPid = false;
  pid = 0;
  hasDcs = false;
  dcs = Dcs();
  // A time stamp counts only when valid; the strings keep what they hold.
  scts.valid = false;
  dt.valid = false;
  vp.format = Validity::kNone;
  vp.relative = -1;
  vp.duration.clear();
  vp.absolute.valid = false;
  vp.hex.clear();
  status = -1;
  pi = -1;
  hasUd = false;
  udl = 0;
  ud.clear();
  hasUdh = false;
  udh.Reset();
  hasText = false;
  text.clear();
  trailing = 0;
}

bool DecodeTpdu(const unsigned char* data, size_t size, Tpdu* t, std::string* error) {
  t->Reset();
  Cursor c(data, size);
  if (!ReadByte(c, "first octet", &t->firstOctet, error)) return false;
  // The two low bits do not tell the direction of the message. Values 0 and 2 are read as DELIVER
  // and STATUS-REPORT, not as DELIVER-REPORT and COMMAND, which use the same values the other way.
  switch (t->firstOctet & 3) {
    case 0:
      t->type = TpduType::kDeliver;
      return ReadDeliver(c, t, error);
    case 1:
      t->type = TpduType::kSubmit;
      return ReadSubmit(c, t, error);
    case 2:
      t->type = TpduType::kStatusReport;
      return ReadStatusReport(c, t, error);
    default:
      *error = "TP-MTI 3 is reserved";
      return false;
  }
}

// Exact codes are matched first, then the ranges left to the service centre. What remains, such as
// 0x03, 0x26 or anything from 0x80 up, is "reserved".
const char* StatusMeaning(int st) {
  switch (st) {
    case 0x00:
      return "received by the SME";
    case 0x01:
      return "forwarded, delivery not confirmed";
    case 0x02:
      return "replaced by the SC";
    case 0x20:
      return "temporary error, still trying: congestion";
    case 0x21:
      return "temporary error, still trying: SME busy";
    case 0x22:
      return "temporary error, still trying: no response from SME";
    case 0x23:
      return "temporary error, still trying: service rejected";
    case 0x24:
      return "temporary error, still trying: quality of service not available";
    case 0x25:
      return "temporary error, still trying: error in SME";
    case 0x40:
      return "permanent error: remote procedure error";
    case 0x41:
      return "permanent error: incompatible destination";
    case 0x42:
      return "permanent error: connection rejected by SME";
    case 0x43:
      return "permanent error: not obtainable";
    case 0x44:
      return "permanent error: quality of service not available";
    case 0x45:
      return "permanent error: no interworking available";
    case 0x46:
      return "permanent error: validity period expired";
    case 0x47:
      return "permanent error: deleted by originating SME";
    case 0x48:
      return "permanent error: deleted by SC administration";
    case 0x49:
      return "permanent error: message does not exist";
    case 0x60:
      return "temporary error, no more tries: congestion";
    case 0x61:
      return "temporary error, no more tries: SME busy";
    case 0x62:
      return "temporary error, no more tries: no response from SME";
    case 0x63:
      return "temporary error, no more tries: service rejected";
    case 0x64:
      return "temporary error, no more tries: quality of service not available";
    case 0x65:
      return "temporary error, no more tries: error in SME";
    default:
      break;
  }
  if (st >= 0x10 && st <= 0x1F) return "completed: SC specific";
  if (st >= 0x30 && st <= 0x3F) return "temporary error, still trying: SC specific";
  if (st >= 0x50 && st <= 0x5F) return "permanent error: SC specific";
  if (st >= 0x70 && st <= 0x7F) return "temporary error, no more tries: SC specific";
  return "reserved";
}

}  // namespace cli
