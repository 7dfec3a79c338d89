// rilbase cdma-sms: a 3GPP2 C.S0015 SMS transport layer message, parsed by
// the library into RIL_CDMA_SMS_Message; its bearer data subparameters as
// the library lists them, read with its bit stream.

#include "cdma.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cdmasmsdata.h"
#include "cli.h"
#include "codec.h"
#include "json.h"
#include "sms.h"
#include "tpdu.h"

namespace cli {

namespace {

// C.S0015 4.5.2 / C.R1001 Table 9.1-1: user data encodings.
enum Encoding {
  // The values are the 5-bit MSG_ENCODING codes as ReadUserData reads them, and they also index
  // the name table of EncodingName, so both must stay in the same order.
  kOctet = 0,
  kIs91 = 1,
  kAscii7 = 2,
  kIa5 = 3,
  kUnicode = 4,
  kShiftJis = 5,
  kKorean = 6,
  kLatinHebrew = 7,
  kLatin = 8,
  kGsm7 = 9,
  kGsmDcs = 10,
};

// C.S0015 Table 4.5-1: the subparameters read into fields.
enum Subparameter : unsigned char {
  // Ids left out here, such as 0x02, are not decoded into fields; they still appear by name and as
  // hex in the subparameter list of both outputs.
  kSubMessageId = 0x00,
  kSubUserData = 0x01,
  kSubMcTimeStamp = 0x03,
  kSubPriority = 0x08,
  kSubPrivacy = 0x09,
  kSubNumberOfMessages = 0x0B,
  kSubLanguage = 0x0D,
  kSubCallBack = 0x0E,
};

const char* EncodingName(int e) {
  static const char* const kNames[] = {"octet",  "is-91",     "ascii7", "ia5",
                                       "ucs2",   "shift-jis", "korean", "latin-hebrew",
                                       "latin1", "gsm7",      "gsm-dcs"};
  // The field is five bits wide, so a message can carry 11 to 31 here; the range check keeps those
  // out of the table.
  return e >= 0 && e <= 10 ? kNames[e] : "reserved";
}

// TSB-58 teleservice identifiers.
const char* TeleserviceName(int id) {
  switch (id) {
    case 4096:
      return "CMT-91";
    case 4097:
      return "CPT-95 paging";
    case 4098:
      return "CMT-95 messaging";
    case 4099:
      return "VMN-95 voice mail notification";
    case 4100:
      return "WAP";
    case 4101:
      return "WEMT enhanced messaging";
    case 4102:
      return "SCPT service category programming";
    case 4103:
      return "CATPT card application toolkit";
    case 0:
      return "none";
    default:
      // The callers print the number beside this name, so an unlisted identifier can still be told
      // from another.
      return "other";
  }
}

// C.S0015 Table 4.5-1.
const char* SubparameterName(int id) {
  static const char* const kNames[] = {"message identifier",
                                       "user data",
                                       "user response code",
                                       "message center time stamp",
                                       "validity period, absolute",
                                       "validity period, relative",
                                       "deferred delivery time, absolute",
                                       "deferred delivery time, relative",
                                       "priority indicator",
                                       "privacy indicator",
                                       "reply option",
                                       "number of messages",
                                       "alert on message delivery",
                                       "language indicator",
                                       "call-back number",
                                       "message display mode",
                                       "multiple encoding user data",
                                       "message deposit index",
                                       "service category program data",
                                       "service category program results",
                                       "message status",
                                       "TP-failure cause",
                                       "enhanced VMN",
                                       "enhanced VMN ack"};
  // The bound comes from the table's own size, so appending a name extends the range by itself.
  // The position is the id: the entry at 0x0E is "call-back number", and the last one answers to
  // 0x17.
  return id >= 0 && id < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[id]
                                                                              : "reserved";
}

// C.S0015 Table 4.5.1-1.
const char* MessageTypeName(int t) {
  static const char* const kNames[] = {"reserved",     "deliver",        "submit",
                                       "cancellation", "delivery-ack",   "user-ack",
                                       "read-ack",     "deliver-report", "submit-report"};
  // MESSAGE_TYPE has four bits, so 9 to 15 can arrive and share the name of type 0.
  return t >= 0 && t <= 8 ? kNames[t] : "reserved";
}

// C.S0015 Table 3.4.3-1, for messages.
const char* ParameterName(int id) {
  static const char* const kNames[] = {
      "teleservice identifier", "service category",    "originating address",
      "originating subaddress", "destination address", "destination subaddress",
      "bearer reply option",    "cause codes",         "bearer data"};
  return id >= 0 && id <= 8 ? kNames[id] : "undefined parameter";
}

// C.S0015 4.5.9, 4.5.10; C.R1001 Table 9.2-1.
const char* PriorityName(int p) {
  static const char* const kNames[] = {"normal", "interactive", "urgent", "emergency"};
  // The mask keeps the index inside the four names, but it would also turn the -1 of an absent
  // field into 3, "emergency". Callers therefore test for a negative value first, as OptionalName
  // and CdmaText do; the same holds for PrivacyName.
  return kNames[p & 3];
}
const char* PrivacyName(int p) {
  static const char* const kNames[] = {"not-restricted", "restricted", "confidential", "secret"};
  return kNames[p & 3];
}
const char* LanguageName(int l) {
  static const char* const kNames[] = {"unknown",  "english", "french",  "spanish",
                                       "japanese", "korean",  "chinese", "hebrew"};
  // Unlike priority and privacy, the language is a whole octet, so values above 7 are possible and
  // need a range check instead of a mask.
  return l >= 0 && l <= 7 ? kNames[l] : "reserved";
}

std::string Octets(size_t n) { return std::to_string(n) + (n == 1 ? " octet" : " octets"); }

// A value under the library's bit stream, which reads from a buffer it may
// write: a copy of at most 255 bytes.
class Bits {
 public:
  // The stream keeps the pointer; the bytes are in place before it reads.
  Bits(const unsigned char* value, size_t len)
      : stream_(copy_, static_cast<unsigned char>(len < sizeof(copy_) ? len : sizeof(copy_))) {
    // Bytes past the 255th are dropped, matching the length given to the stream, which is passed
    // as an unsigned char. Since the stream points into copy_, a copied Bits would go on reading
    // the buffer of the object it was copied from.
    for (size_t i = 0; i < len && i < sizeof(copy_); i++) copy_[i] = value[i];
  }
  // Bits not yet read. The cast to an unsigned type relies on the index never passing the limit.
  size_t Left() const { return static_cast<size_t>(stream_.m_nBitLimit - stream_.m_nBitIndex); }
  // Callers check Left() first: the stream answers 0 when bits are short.
  unsigned int Read(unsigned char bits) { return stream_.Read(bits); }
  // Up to 32 bits, most significant first.
  unsigned int ReadWide(size_t bits) {
    // Reads in steps of up to eight bits, shifting earlier ones up: 13 bits are read as 8 and then
    // 5. Callers also use it to skip ahead and ignore the result; for more than 32 bits the oldest
    // simply shift out, while the stream still advances by the full count.
    unsigned int v = 0;
    while (bits > 0) {
      const unsigned char n = static_cast<unsigned char>(bits > 8 ? 8 : bits);
      v = (v << n) | Read(n);
      bits -= n;
    }
    return v;
  }

 private:
  unsigned char copy_[255] = {};
  CBitwiseInputStream stream_;
};

// C.S0015 4.5.1: MESSAGE_TYPE (4), MESSAGE_ID (16), HEADER_IND (1), 3
// reserved bits.
bool ReadMessageId(const unsigned char* v, size_t len, CdmaMessageId* m, std::string* error) {
  // The three fields take 4 + 16 + 1 = 21 bits, hence three octets. For example 10 00 18 gives
  // type 1 (deliver), id 1 and the header bit set. That bit later decides how ReadUserData treats
  // the start of the user data.
  Bits bits(v, len);
  if (bits.Left() < 21) {
    *error = "message identifier of " + Octets(len) + " needs 3";
    return false;
  }
  m->present = true;
  m->type = static_cast<int>(bits.Read(4));
  m->id = static_cast<int>(bits.ReadWide(16));
  m->header = bits.Read(1) != 0;
  return true;
}

// The bits of one character of the encoding; 0 for the encodings whose text
// is not shown (their value is listed).
size_t CharBits(int encoding) {
  // The 0 of the default case is a signal and not a width: ReadUserData takes it to mean that
  // there is no text to decode. Code that needs to step over fields must use FieldBits, which
  // never gives 0.
  switch (encoding) {
    case kAscii7:
    case kIa5:
    case kGsm7:
      return 7;
    case kLatin:
      return 8;
    case kUnicode:
      return 16;
    default:
      return 0;
  }
}

// The width of a field of NUM_FIELDS: a character, or an octet for the
// encodings the tool shows as data.
size_t FieldBits(int encoding) {
  const size_t bits = CharBits(encoding);
  return bits != 0 ? bits : 8;
}

// C.S0015 4.5.2: MSG_ENCODING (5), MESSAGE_TYPE (8, for IS-91 and the GSM
// data coding scheme), NUM_FIELDS (8), then the fields. With HEADER_IND set
// the fields begin with a user data header as TS 23.040 9.2.3.24 lays it
// out, and NUM_FIELDS counts it in fields as TP-UDL does: the text starts
// at the first field after the header.
bool ReadUserData(const unsigned char* v, size_t len, bool header, CdmaUserData* u,
                  std::string* error) {
  Bits bits(v, len);
  // 13 bits are the 5 of the encoding and the 8 of the count, the shortest layout. The encodings
  // with an extra type octet are checked again below, once the encoding is known.
  if (bits.Left() < 13) {
    *error = "user data of " + Octets(len) + " has no character count";
    return false;
  }
  u->present = true;
  u->encoding = static_cast<int>(bits.Read(5));
  if (u->encoding == kIs91 || u->encoding == kGsmDcs) {
    // Five bits are already consumed, so 16 more are needed here: the type octet and the count. In
    // this layout the fields start at bit 21 instead of bit 13.
    if (bits.Left() < 16) {
      *error = std::string(EncodingName(u->encoding)) + " user data has no character count";
      return false;
    }
    u->is91Type = static_cast<int>(bits.Read(8));
  }
  u->fields = static_cast<int>(bits.Read(8));
  // This returns before the length check because the count cannot be turned into bits without
  // knowing the character width. hasText stays false, so the outputs show the encoding but no
  // text.
  if (u->encoding == kIs91) return true;  // its own character sets; the value is listed
  const size_t width = FieldBits(u->encoding);
  const size_t fieldBits = width * static_cast<size_t>(u->fields);
  // Besides rejecting a cut message, this bounds the payload buffer below: a stream holds at most
  // 255 octets, so the fields that pass cannot fill more than that.
  if (bits.Left() < fieldBits) {
    *error = "user data of " + std::to_string(u->fields) + " " + EncodingName(u->encoding) +
             (CharBits(u->encoding) != 0 ? " characters" : " fields") + " needs " +
             std::to_string(fieldBits) + " bits, " + std::to_string(bits.Left()) + " left";
    return false;
  }
  size_t textFields = static_cast<size_t>(u->fields);
  if (header) {
    // The fields as octets, the header's first.
    unsigned char payload[255] = {};
    // Rounded down, since seven-bit fields need not end on an octet: 10 characters are 70 bits,
    // which give 8 whole octets and leave 6 bits out of this view.
    const size_t octets = fieldBits / 8;
    // A second stream reads the octets, so that the first one stays at the first field and can
    // later skip the header in whole fields. The copy starts from the beginning of the value and
    // has to pass the same 13 or 21 bits again.
    Bits copy(v, len);
    copy.ReadWide(u->encoding == kGsmDcs ? 21 : 13);
    for (size_t i = 0; i < octets; i++) payload[i] = static_cast<unsigned char>(copy.Read(8));
    // The first octet counts the header octets after itself, hence the + 1. With no octets at all
    // the result is 1, which is above 0 and so ends in the error below rather than in reading a
    // header that is not there.
    const size_t headerOctets = octets > 0 ? static_cast<size_t>(payload[0]) + 1 : 1;
    if (headerOctets > octets) {
      *error = "user data header of " + Octets(headerOctets) + " passes the user data (" +
               Octets(octets) + ")";
      return false;
    }
    // Set before the header is parsed, and the parse failing fails the whole message, so a caller
    // that got true can rely on udh whenever this flag is set.
    u->hasUdh = true;
    if (!ReadUdh(payload, octets, &u->udh, error)) return false;
    // Rounded up, because the text starts on a field boundary. A header of 6 octets is 48 bits:
    // with 7-bit characters (48 + 6) / 7 = 7 fields, one fill bit included; with 8-bit ones 6
    // fields; with 16-bit ones 3.
    const size_t headerFields = (headerOctets * 8 + width - 1) / width;
    if (headerFields > textFields) {
      *error = "user data header of " + Octets(headerOctets) + " passes the user data (" +
               std::to_string(u->fields) + " fields)";
      return false;
    }
    // Moves the main stream past the header and its fill bits; textFields drops by the same
    // number, so the loops below read exactly the characters that remain.
    bits.ReadWide(headerFields * width);
    textFields -= headerFields;
  }
  // Placed after the header block on purpose of order: a header in front of octet data is still
  // parsed and shown, although the data after it gets no text.
  if (CharBits(u->encoding) == 0) return true;  // no text for the other encodings
  std::vector<unsigned char> chars;
  // One septet per byte, as unpacked values. The tables for the conversion come from udh, so the
  // header has to be parsed before this point.
  if (u->encoding == kGsm7) {
    for (size_t i = 0; i < textFields; i++)
      chars.push_back(static_cast<unsigned char>(bits.Read(7)));
    Gsm7SeptetsToUtf8(chars.data(), chars.size(), &u->text, u->udh.Tables());
  } else {
    // ASCII and Latin-1 are the first code points of Unicode: all three as
    // UCS2.
    for (size_t i = 0; i < textFields; i++) {
      // Characters go in as big-endian pairs. A 16-bit character is read as two octets, high one
      // first; a narrower one gets a zero high octet, so the ASCII letter 0x41 becomes 00 41.
      if (width == 16) {
        chars.push_back(static_cast<unsigned char>(bits.Read(8)));
        chars.push_back(static_cast<unsigned char>(bits.Read(8)));
      } else {
        chars.push_back(0);
        chars.push_back(static_cast<unsigned char>(bits.Read(static_cast<unsigned char>(width))));
      }
    }
    if (!Ucs2ToUtf8(chars.data(), chars.size(), &u->text)) {
      *error = "text not decoded";
      return false;
    }
  }
  // Set last, so a failed conversion leaves it false. An empty text still sets it, which lets the
  // outputs tell "no characters" from "not shown as text".
  u->hasText = true;
  return true;
}

// Two BCD digits, or -1.
int Bcd2(unsigned char b) {
  // Each half must be a decimal digit: 0x25 gives 25, while 0x2A gives -1 because its low half is
  // 10. Valid results run from 0 to 99, so the negative value cannot be mistaken for one.
  const int hi = b >> 4;
  const int lo = b & 0x0F;
  return hi <= 9 && lo <= 9 ? hi * 10 + lo : -1;
}

// C.S0015 4.5.4: YEAR, MONTH, DAY, HOURS, MINUTES, SECONDS, two BCD digits
// each, in the message center's local time; years 96-99 are 1996-1999.
std::string McTime(const unsigned char* v) {
  // Reads six octets without a length of its own; ReadSubparameters checks for them before the
  // call. An empty string means the octets form no date, and the caller turns that into a warning.
  int f[6];
  for (int i = 0; i < 6; i++) {
    f[i] = Bcd2(v[i]);
    if (f[i] < 0) return "";
  }
  // No lower bound is needed for hours, minutes and seconds, as negative results have already
  // returned. The day is held to 1 to 31 whatever the month.
  if (f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > 31 || f[3] > 23 || f[4] > 59 || f[5] > 59) {
    return "";
  }
  char buf[64];
  // 24 03 07 09 30 00 becomes 2024-03-07T09:30:00, and a year of 99 becomes 1999. No zone is
  // written, because the value does not carry one.
  snprintf(buf, sizeof(buf), "%04d-%02d-%02dT%02d:%02d:%02d",
           f[0] >= 96 ? 1900 + f[0] : 2000 + f[0], f[1], f[2], f[3], f[4], f[5]);
  return buf;
}

// DTMF digits (C.S0005 Table 2.7.1.3.2.4-4): 10 is "0", 11 "*", 12 "#".
char DtmfDigit(unsigned d) {
  static const char kDtmf[] = "?1234567890*#???";
  // The mask keeps the index within the 16 entries. Codes 0 and 13 to 15 have no digit and show as
  // "?", so the string keeps one character per digit sent.
  return kDtmf[d & 0x0F];
}

// C.S0015 4.5.15: DIGIT_MODE (1), NUMBER_TYPE (3) and NUMBER_PLAN (4) with
// digit mode 1, NUM_FIELDS (8), the digits (4 bits DTMF or 8 bits ASCII).
bool ReadCallBack(const unsigned char* v, size_t len, CdmaCallBack* c, std::string* error) {
  Bits bits(v, len);
  const char* field = "call-back number";
  if (bits.Left() < 1) {
    *error = std::string(field) + " of " + Octets(len) + " has no digit mode";
    return false;
  }
  c->digitMode = static_cast<int>(bits.Read(1));
  // The whole header including the mode bit: 9 bits for DTMF, 16 for ASCII, where type and plan
  // are added.
  size_t headerBits = 1 + 8 + (c->digitMode != 0 ? 7 : 0);
  // The mode bit has been read already, so 1 is added back to compare against the full header
  // size.
  if (bits.Left() + 1 < headerBits) {
    *error = std::string(field) + " of " + Octets(len) + " has no digit count";
    return false;
  }
  if (c->digitMode != 0) {
    c->numberType = static_cast<int>(bits.Read(3));
    c->numberPlan = static_cast<int>(bits.Read(4));
  }
  const size_t count = bits.Read(8);
  const size_t width = c->digitMode != 0 ? 8 : 4;
  // The octets needed, rounded up. Ten DTMF digits take 9 + 40 = 49 bits, so 7 octets; ten ASCII
  // digits take 16 + 80 = 96 bits, so 12. Spare bits after the last digit are accepted.
  const size_t need = (headerBits + count * width + 7) / 8;
  if (need > len) {
    *error = std::string(field) + ": " + std::to_string(count) + " digits need " + Octets(need) +
             ", " + std::to_string(len) + " there";
    return false;
  }
  // Set after the size check, so a number whose digits are cut off is never reported as present. A
  // count of zero passes and gives an empty digit string.
  c->present = true;
  for (size_t i = 0; i < count; i++) {
    const unsigned d = bits.Read(static_cast<unsigned char>(width));
    c->digits.push_back(width == 8 ? static_cast<char>(d) : DtmfDigit(d));
  }
  return true;
}

// An address or subaddress parameter (C.S0015 3.4.3.3, 3.4.3.4) whose digit
// count its octets cannot hold: the library would read the missing digits
// as zeros.
bool CheckAddress(int id, const unsigned char* v, size_t len, std::string* error) {
  // The two kinds differ in header layout, digit width and limit. A subaddress has a fixed header
  // and 8-bit digits; in an address two mode bits decide both. Each branch leaves the header size
  // in headerBits for the shared checks below.
  const bool subaddress =
      id == CDMA_SMS_PARAM_ORIGINATING_SUBADDRESS || id == CDMA_SMS_PARAM_DESTINATION_SUBADDRESS;
  Bits bits(v, len);
  size_t headerBits = 0;
  size_t width = 8;
  if (subaddress) {
    headerBits = 3 + 1 + 8;  // TYPE, ODD, NUM_FIELDS
  } else if (bits.Left() >= 2) {
    const unsigned digitMode = bits.Read(1);
    const unsigned numberMode = bits.Read(1);
    headerBits = 2 + 8;
    // Type is 3 bits and is there for 8-bit digits; the plan adds 4 more when the number mode is
    // 0. The headers thus come to 10, 17 or 13 bits.
    if (digitMode != 0) headerBits += numberMode == 0 ? 7 : 3;
    width = digitMode != 0 ? 8 : 4;
    // Skips type and plan, if there are any, so that the stream stands at the digit count: 10 is
    // the two mode bits plus the 8 of the count itself. This may run before the length is known to
    // suffice, since the stream answers 0 when short and the check below then rejects the
    // parameter.
    bits.ReadWide(headerBits - 10);
  } else {
    headerBits = 10;
  }
  const std::string field = ParameterName(id);
  if (len * 8 < headerBits) {
    *error = field + " of " + Octets(len) + " has no digit count";
    return false;
  }
  if (subaddress) bits.ReadWide(4);
  const size_t count = bits.Read(8);
  // Ten 4-bit digits after a 10-bit header make 50 bits, so 7 octets; four subaddress digits make
  // 12 + 32 = 44 bits, so 6.
  const size_t need = (headerBits + count * width + 7) / 8;
  if (need > len) {
    *error = field + ": " + std::to_string(count) + " digits need " + Octets(need) + ", " +
             std::to_string(len) + " there";
    return false;
  }
  const size_t max = subaddress ? RIL_CDMA_SMS_SUBADDRESS_MAX : RIL_CDMA_SMS_ADDRESS_MAX;
  // Even when the octets are all there, the digits must fit the fixed array of the library's
  // message; a longer number is an error here rather than a shortened one.
  if (count > max) {
    *error = field + " of " + std::to_string(count) + " digits is above the " +
             std::to_string(max) + " the message holds";
    return false;
  }
  return true;
}

// The parameters' bounds (C.S0015 3.4): id, length, value, and what each
// length field claims. The library stops at a parameter that runs past the
// end and keeps what it read; a decoder says so instead.
bool CheckParameters(const unsigned char* data, size_t size, CdmaMessage* m, std::string* error) {
  // Starts after the message type octet. The size must be at least 1, or the subtraction would
  // wrap; DecodeCdmaSmsOctets rejects empty input before it calls this.
  Cursor c(data + 1, size - 1);
  while (c.Left() > 0) {
    unsigned char id = 0;
    unsigned char len = 0;
    const unsigned char* value = nullptr;
    // Inside the loop at least one octet is left, so the id can be read and what fails here is the
    // length.
    if (!c.Byte(&id) || !c.Byte(&len)) {
      *error = "parameter " + HexByte(id) + " has no length";
      return false;
    }
    const size_t left = c.Left();
    if (!c.Bytes(len, &value)) {
      *error = "parameter " + HexByte(id) + " length " + std::to_string(len) + " passes the end (" +
               std::to_string(left) + " octets left)";
      return false;
    }
    switch (id) {
      case CDMA_SMS_PARAM_TELESERVICE_ID:
      case CDMA_SMS_PARAM_SERVICE_CATEGORY:
        if (len < 2) {
          *error = std::string(ParameterName(id)) + " of " + Octets(len) + " needs 2";
          return false;
        }
        // Presence is recorded apart from the value, because an identifier of 0 in the parsed
        // message would not show whether the parameter was sent. The warning about a missing
        // teleservice rests on this flag.
        if (id == CDMA_SMS_PARAM_TELESERVICE_ID) m->hasTeleservice = true;
        break;
      case CDMA_SMS_PARAM_ORIGINATING_ADDRESS:
      case CDMA_SMS_PARAM_ORIGINATING_SUBADDRESS:
      case CDMA_SMS_PARAM_DESTINATION_ADDRESS:
      case CDMA_SMS_PARAM_DESTINATION_SUBADDRESS:
        // A zero-length address is let through without a check, so it counts as empty and not as
        // malformed.
        if (len > 0 && !CheckAddress(id, value, len, error)) return false;
        break;
      case CDMA_SMS_PARAM_BEARER_DATA:
        // Kept once set, so a later empty bearer data parameter does not undo an earlier one with
        // content.
        m->hasBearerData = m->hasBearerData || len > 0;
        break;
      case CDMA_SMS_PARAM_BEARER_REPLY_OPTION:
      case CDMA_SMS_PARAM_CAUSE_CODES:
        break;
      default:
        // An unknown id is no error: its length was valid, so the walk can go on behind it.
        m->warnings.push_back("undefined parameter " + HexByte(id) + " skipped");
        break;
    }
  }
  return true;
}

std::string AddressDigits(const RIL_CDMA_SMS_Address& a) {
  // The count is capped at the size of the digit array, so the loop stays inside it whatever the
  // structure says. The digit mode decides whether an element is a character already or a DTMF
  // code to translate.
  const size_t n =
      a.number_of_digits < RIL_CDMA_SMS_ADDRESS_MAX ? a.number_of_digits : RIL_CDMA_SMS_ADDRESS_MAX;
  std::string s;
  for (size_t i = 0; i < n; i++) {
    const unsigned char d = a.digits[i];
    if (a.digit_mode == RIL_CDMA_SMS_DIGIT_MODE_8_BIT) {
      s.push_back(static_cast<char>(d));  // ASCII characters
    } else {
      s.push_back(DtmfDigit(d));
    }
  }
  return s;
}

// The subparameters read into fields, each at its first occurrence as the
// library's own search finds them.
bool ReadSubparameters(CdmaMessage* m, std::string* error) {
  // One flag per possible id octet. The first pass fills all fields but the user data, which waits
  // for the second pass, because the header indicator may stand in a message identifier that comes
  // later in the bearer data.
  bool seen[256] = {};
  const unsigned char* bearer = m->msg.aBearerData;
  for (const CdmaSubparameter& sp : m->subs) {
    if (seen[sp.id]) continue;
    seen[sp.id] = true;
    const unsigned char* v = bearer + sp.offset;
    const size_t len = sp.length;
    // A minimum only: extra octets are accepted and ignored. It sets the error itself, so the
    // cases just return.
    auto need = [&](size_t n, const char* name) {
      if (len >= n) return true;
      *error = std::string(name) + " of " + Octets(len) + " needs " + std::to_string(n);
      return false;
    };
    switch (sp.id) {
      case kSubMessageId:
        if (!ReadMessageId(v, len, &m->id, error)) return false;
        break;
      case kSubUserData:
        break;  // after the identifier, which says whether a header comes
      case kSubMcTimeStamp:
        if (!need(6, "message center time stamp")) return false;
        m->mcTime = McTime(v);
        if (m->mcTime.empty()) {
          // An impossible date costs a warning and leaves the field empty, whereas a value that is
          // too short fails the message.
          m->warnings.push_back("message center time stamp " + ToHex(v, 6) + " is not a date");
        }
        break;
      case kSubPriority:
        if (!need(1, "priority indicator")) return false;
        // The value sits in the top two bits: 0x80 gives 2, "urgent". The result is 0 to 3, so it
        // never collides with the -1 for absent.
        m->priority = v[0] >> 6;
        break;
      case kSubPrivacy:
        if (!need(1, "privacy indicator")) return false;
        m->privacy = v[0] >> 6;
        break;
      case kSubNumberOfMessages:
        if (!need(1, "number of messages")) return false;
        // 0x03 gives 3. For octets that are not BCD the -1 from Bcd2 is also the mark for an
        // absent field, so the count is left out of the output and the warning is what remains.
        m->voiceMail = Bcd2(v[0]);
        if (m->voiceMail < 0) {
          m->warnings.push_back("number of messages " + HexByte(v[0]) + " is not two BCD digits");
        }
        break;
      case kSubLanguage:
        if (!need(1, "language indicator")) return false;
        m->language = v[0];
        break;
      case kSubCallBack:
        if (!ReadCallBack(v, len, &m->callBack, error)) return false;
        break;
      default:
        break;
    }
  }
  for (const CdmaSubparameter& sp : m->subs) {
    if (sp.id == kSubUserData) {
      // Returning here takes the first user data and passes over later ones, in line with the rule
      // of the first pass. Without a message identifier no header is assumed.
      return ReadUserData(bearer + sp.offset, sp.length, m->id.present && m->id.header, &m->ud,
                          error);
    }
  }
  if (m->id.header) m->warnings.push_back("the header indicator is set, but there is no user data");
  return true;
}

// Writes the name, or null for a negative value, so the key is there either way and the name
// functions never see the -1.
void OptionalName(JsonWriter& w, const char* key, int value, const char* (*name)(int)) {
  if (value >= 0) {
    w.Key(key).Plain(name(value));
  } else {
    w.NullField(key);
  }
}

}  // namespace

// Meaningful after a successful decode, as the address comes from the library's parsed message.
std::string CdmaPeer(const CdmaMessage& m) { return AddressDigits(m.msg.sAddress); }

bool DecodeCdmaSmsOctets(const unsigned char* data, size_t size, CdmaMessage* m,
                         std::string* error) {
  // The caller may hand in a message used before, so everything that is set conditionally is
  // cleared first, with -1 for the absent numbers. msg is not cleared: it is replaced once the
  // library has parsed the input, so after a false return the structure must not be used.
  m->transport = 0;
  m->hasTeleservice = false;
  m->hasBearerData = false;
  m->subs.clear();
  m->id = CdmaMessageId();
  m->ud = CdmaUserData();
  m->mcTime.clear();
  m->callBack = CdmaCallBack();
  m->voiceMail = m->priority = m->privacy = m->language = -1;
  m->warnings.clear();
  if (size == 0) {
    *error = "no hex digits";
    return false;
  }
  if (size > static_cast<size_t>(MAX_CDMA_SMS_MSG_SIZE)) {
    *error = std::to_string(size) + " bytes, more than the " +
             std::to_string(MAX_CDMA_SMS_MSG_SIZE) + " allowed";
    return false;
  }
  m->transport = data[0];
  if (m->transport != CDMA_SMS_POINT_TO_POINT && m->transport != CDMA_SMS_BROADCAST) {
    *error = "transport layer message type " + std::to_string(m->transport) +
             (m->transport == CDMA_SMS_ACKNOWLEDGE ? " (acknowledge)" : "") +
             " is neither point-to-point nor broadcast";
    return false;
  }
  // Runs before the library sees the data, so that lengths and digit counts which do not add up
  // become errors with a reason. It also sets the two presence flags used for the warnings below.
  if (!CheckParameters(data, size, m, error)) return false;

  // The size fits a short because it was checked against the maximum above.
  CCdmaSmsMessage msg(const_cast<unsigned char*>(data), static_cast<short>(size));
  if (msg.GetRilCdmaSmsMsg() == nullptr) {
    *error = "the library did not parse the message";
    return false;
  }
  // Copied out, since msg is a local object. The listing below must run on this copy, as its value
  // pointers are turned into offsets from this copy's bearer data.
  m->msg = *msg.GetRilCdmaSmsMsg();
  // Every subparameter whole, and nothing after the last one.
  size_t used = 0;
  for (const auto& sp : CCdmaSmsMessage::ListSubparameters(m->msg)) {
    if (sp.length != sp.claimed) {
      *error = "bearer data subparameter " + HexByte(sp.id) + " claims " +
               std::to_string(sp.claimed) + " octets, " + std::to_string(sp.length) + " there";
      return false;
    }
    // An offset is stored instead of a pointer, so the entry remains right when the whole
    // CdmaMessage is copied elsewhere.
    m->subs.push_back(CdmaSubparameter{sp.id, static_cast<size_t>(sp.value - m->msg.aBearerData),
                                       static_cast<size_t>(sp.length)});
    // Two octets for id and length plus the value. A message identifier of 3 octets and a priority
    // of 1 add up to 5 + 3 = 8, which must equal the bearer data length.
    used += 2 + sp.length;
  }
  const size_t bearerLen =
      static_cast<size_t>(m->msg.uBearerDataLen < 0 ? 0 : m->msg.uBearerDataLen);
  if (used != bearerLen) {
    *error = "bearer data has " + std::to_string(bearerLen - used) +
             " octets after its last subparameter";
    return false;
  }
  // A broadcast is not expected to name a teleservice, so the warning is for point-to-point
  // messages.
  if (m->transport == CDMA_SMS_POINT_TO_POINT && !m->hasTeleservice) {
    m->warnings.push_back("no teleservice identifier (parameter 0)");
  }
  if (!m->hasBearerData) m->warnings.push_back("no bearer data (parameter 8)");
  return ReadSubparameters(m, error);
}

// Writes into an object that the caller has opened and will close, so the fields can be combined
// with others. Missing values are written as null rather than dropped, which keeps the set of keys
// the same for each message.
void CdmaJsonFields(JsonWriter& w, const CdmaMessage& d) {
  const RIL_CDMA_SMS_Message& m = d.msg;
  w.Key("message_type").Plain(d.transport == CDMA_SMS_BROADCAST ? "broadcast" : "point-to-point");
  w.Field("teleservice", m.uTeleserviceID);
  w.Key("teleservice_name").Plain(TeleserviceName(m.uTeleserviceID));
  if (m.bIsServicePresent != 0) {
    w.Field("service_category", m.uServicecategory);
  } else {
    w.NullField("service_category");
  }
  const RIL_CDMA_SMS_Address& a = m.sAddress;
  w.Key("address").BeginObject().Field("digit_mode", a.digit_mode);
  w.Field("number_mode", a.number_mode).Field("number_type", a.number_type);
  w.Field("number_plan", a.number_plan).Field("digits", AddressDigits(a)).EndObject();
  const RIL_CDMA_SMS_Subaddress& sub = m.sSubAddress;
  if (sub.number_of_digits > 0) {
    const size_t n = sub.number_of_digits < RIL_CDMA_SMS_SUBADDRESS_MAX
                         ? sub.number_of_digits
                         : RIL_CDMA_SMS_SUBADDRESS_MAX;
    w.Key("subaddress").BeginObject().Field("type", sub.subaddressType);
    w.Field("odd", static_cast<int>(sub.odd)).Key("digits_hex").Hex(sub.digits, n).EndObject();
  } else {
    w.NullField("subaddress");
  }
  w.Field("bearer_data_length", m.uBearerDataLen);
  w.Key("bearer_data_hex")
      .Hex(m.aBearerData, static_cast<size_t>(m.uBearerDataLen < 0 ? 0 : m.uBearerDataLen));
  w.Key("subparameters").BeginArray();
  for (const auto& sp : d.subs) {
    w.BeginObject().Field("id", sp.id).Key("name").Plain(SubparameterName(sp.id));
    w.Field("length", static_cast<int>(sp.length))
        .Key("hex")
        .Hex(m.aBearerData + sp.offset, sp.length)
        .EndObject();
  }
  w.EndArray();
  if (d.id.present) {
    w.Key("message_id").BeginObject().Field("type", d.id.type);
    w.Key("type_name").Plain(MessageTypeName(d.id.type)).Field("id", d.id.id);
    w.Field("header", d.id.header).EndObject();
  } else {
    w.NullField("message_id");
  }
  UdhJson(w, d.ud.hasUdh, d.ud.udh);
  if (d.ud.present) {
    w.Key("encoding").Plain(EncodingName(d.ud.encoding));
  } else {
    w.NullField("encoding");
  }
  if (d.ud.hasText) {
    w.Field("text", d.ud.text);
  } else {
    w.NullField("text");
  }
  if (!d.mcTime.empty()) {
    w.Key("message_center_time").Plain(d.mcTime);
  } else {
    w.NullField("message_center_time");
  }
  if (d.callBack.present) {
    w.Key("callback_number").BeginObject().Field("digit_mode", d.callBack.digitMode);
    w.Field("number_type", d.callBack.numberType).Field("number_plan", d.callBack.numberPlan);
    w.Field("digits", d.callBack.digits).EndObject();
  } else {
    w.NullField("callback_number");
  }
  if (d.voiceMail >= 0) {
    w.Field("voicemail_count", d.voiceMail);
  } else {
    w.NullField("voicemail_count");
  }
  OptionalName(w, "priority", d.priority, PriorityName);
  OptionalName(w, "privacy", d.privacy, PrivacyName);
  OptionalName(w, "language", d.language, LanguageName);
  w.Key("warnings").BeginArray();
  for (const std::string& warning : d.warnings) w.String(warning);
  // The header's own warnings follow those of the message in the same array; CdmaText keeps the
  // same order.
  for (const std::string& warning : d.ud.udh.warnings) w.String(warning);
  w.EndArray();
}

// Unlike the JSON form, this leaves out the lines for optional parts that are absent.
void CdmaText(const CdmaMessage& d, std::string* out) {
  const RIL_CDMA_SMS_Message& m = d.msg;
  AppendField(out, "Transport", d.transport == CDMA_SMS_BROADCAST ? "broadcast" : "point-to-point");
  AppendField(out, "Teleservice",
              std::to_string(m.uTeleserviceID) + " (" + TeleserviceName(m.uTeleserviceID) + ")");
  AppendField(out, "Category",
              m.bIsServicePresent != 0 ? std::to_string(m.uServicecategory) : "none");
  const RIL_CDMA_SMS_Address& a = m.sAddress;
  std::string addr;
  AppendQuotedText(&addr, AddressDigits(a));
  // The parenthesis opened here is closed where the field is appended. Type is added for 8-bit
  // digits, and plan when the number mode also calls for it, the same cases in which CheckAddress
  // counts their bits.
  addr += " (digit mode " + std::to_string(a.digit_mode) + ", number mode " +
          std::to_string(a.number_mode);
  if (a.digit_mode == RIL_CDMA_SMS_DIGIT_MODE_8_BIT) {
    addr += ", type " + std::to_string(a.number_type);
    if (a.number_mode == RIL_CDMA_SMS_NUMBER_MODE_NOT_DATA_NETWORK) {
      addr += ", plan " + std::to_string(a.number_plan);
    }
  }
  AppendField(out, "Address", a.number_of_digits > 0 ? addr + ")" : std::string("none"));
  const RIL_CDMA_SMS_Subaddress& sub = m.sSubAddress;
  if (sub.number_of_digits > 0) {
    const size_t n = sub.number_of_digits < RIL_CDMA_SMS_SUBADDRESS_MAX
                         ? sub.number_of_digits
                         : RIL_CDMA_SMS_SUBADDRESS_MAX;
    AppendField(out, "Subaddress",
                ToHex(sub.digits, n) + " (type " + std::to_string(sub.subaddressType) + ", odd " +
                    std::to_string(sub.odd) + ")");
  }
  const size_t bearerLen = static_cast<size_t>(m.uBearerDataLen < 0 ? 0 : m.uBearerDataLen);
  AppendField(out, "Bearer data",
              std::to_string(bearerLen) + " octets, " + ToHex(m.aBearerData, bearerLen));
  for (const auto& sp : d.subs) {
    AppendField(
        out, "  " + HexByte(sp.id),
        (sp.length > 0 ? ToHex(m.aBearerData + sp.offset, sp.length) : std::string("(empty)")) +
            " (" + SubparameterName(sp.id) + ")");
  }
  if (d.id.present) {
    AppendField(out, "Message id",
                std::string(MessageTypeName(d.id.type)) + ", id " + std::to_string(d.id.id) +
                    (d.id.header ? ", header" : ""));
  }
  if (d.ud.hasUdh) UdhText(d.ud.udh, out);
  if (d.ud.present) {
    // The number is NUM_FIELDS as sent, so it includes the fields taken by a user data header:
    // with a 6-octet header and 7-bit characters it is 7 more than the characters of the text.
    AppendField(out, "Encoding",
                std::string(EncodingName(d.ud.encoding)) + ", " + std::to_string(d.ud.fields) +
                    " characters");
  }
  if (d.ud.hasText) {
    std::string q;
    AppendQuotedText(&q, d.ud.text);
    AppendField(out, "Text", q);
  }
  if (!d.mcTime.empty()) AppendField(out, "MC time", d.mcTime);
  if (d.callBack.present) {
    std::string q;
    AppendQuotedText(&q, d.callBack.digits);
    AppendField(out, "Call-back", q);
  }
  if (d.voiceMail >= 0) AppendField(out, "Voice mail", std::to_string(d.voiceMail) + " waiting");
  if (d.priority >= 0) AppendField(out, "Priority", PriorityName(d.priority));
  if (d.privacy >= 0) AppendField(out, "Privacy", PrivacyName(d.privacy));
  if (d.language >= 0) AppendField(out, "Language", LanguageName(d.language));
  for (const std::string& warning : d.warnings) AppendField(out, "Warning", warning);
  for (const std::string& warning : d.ud.udh.warnings) AppendField(out, "Warning", warning);
}

namespace {

bool DecodeCdmaSms(bool json, std::string_view input, std::string* out, std::string* error) {
  // Both objects are kept per thread and reused from one input to the next; DecodeCdmaSmsOctets
  // clears the message state at its start, which is what makes the reuse work.
  static thread_local Bytes bytes;
  static thread_local CdmaMessage m;
  // The order matters: the octets are decoded only if the hex was valid. Output is written after
  // both have succeeded, so a failed input leaves an error and nothing in out.
  if (!ParseHex(input, MAX_CDMA_SMS_MSG_SIZE, &bytes, error) ||
      !DecodeCdmaSmsOctets(bytes.data(), bytes.size(), &m, error)) {
    return false;
  }
  if (json) {
    JsonWriter w(out);
    w.BeginObject();
    CdmaJsonFields(w, m);
    w.EndObject();
  } else {
    CdmaText(m, out);
  }
  return true;
}

}  // namespace

int RunCdmaSms(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "one message at a time (or \"-\")");
  const bool json = inv.json;
  // A null pointer stands for no operand given. The lambda holds its own copy of the json flag and
  // does one input per call.
  return RunInputs(inv, inv.operands.empty() ? nullptr : &inv.operands[0],
                   [json](std::string_view in, std::string* out, std::string* error) {
                     return DecodeCdmaSms(json, in, out, error);
                   });
}

}  // namespace cli
