// rilbase cdma-sms: a 3GPP2 C.S0015 SMS transport layer message, parsed by
// the library into RIL_CDMA_SMS_Message; its bearer data subparameters as
// the library lists them, the message identifier and the user data read
// with its bit stream.

#include <string>
#include <vector>

#include "cdmasmsdata.h"
#include "cli.h"
#include "codec.h"
#include "json.h"
#include "tpdu.h"

namespace cli {

namespace {

// C.S0015 4.5.2 / C.R1001 Table 9.1-1: user data encodings.
enum Encoding {
  // These are the values of the 5-bit encoding field as ReadUserData reads it, and they also index
  // the table in EncodingName, so they can't be renumbered.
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
};

const char* EncodingName(int e) {
  static const char* const kNames[] = {"octet",  "is-91",     "ascii7", "ia5",
                                       "ucs2",   "shift-jis", "korean", "latin-hebrew",
                                       "latin1", "gsm7",      "gsm-dcs"};
  // Code 10 has a name but no enumerator, so ReadUserData treats it as an encoding without text.
  // The field is 5 bits wide, so 11 to 31 can arrive and must not index the table.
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
  // The bound comes from the table itself, so a name appended at the end extends the range. The
  // table holds ids 0 to 23, while the id octet can go up to 255.
  return id >= 0 && id < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[id]
                                                                              : "reserved";
}

// C.S0015 Table 4.5.1-1.
const char* MessageTypeName(int t) {
  static const char* const kNames[] = {"reserved",     "deliver",        "submit",
                                       "cancellation", "delivery-ack",   "user-ack",
                                       "read-ack",     "deliver-report", "submit-report"};
  // The type is read from 4 bits, so 9 to 15 can occur and fall outside the table.
  return t >= 0 && t <= 8 ? kNames[t] : "reserved";
}

// A subparameter's value under the library's bit stream, which reads from
// a buffer it may write: a copy of at most 255 bytes.
class Bits {
 public:
  // The stream keeps the pointer; the bytes are in place before it reads.
  Bits(const unsigned char* value, unsigned char len) : stream_(copy_, len) {
    // The counter has the same type as len. At the largest length, 255, it stops at 255 before it
    // could wrap to 0, and the last index written is 254, the end of copy_.
    for (unsigned char i = 0; i < len; i++) copy_[i] = value[i];
  }
  size_t Left() const { return static_cast<size_t>(stream_.m_nBitLimit - stream_.m_nBitIndex); }
  // Callers check Left() first: the stream answers 0 when bits are short.
  unsigned int Read(unsigned char bits) { return stream_.Read(bits); }

 private:
  // Declared ahead of stream_ so that the array is already initialised when the stream is
  // constructed on it; members are initialised in declaration order.
  unsigned char copy_[255] = {};
  CBitwiseInputStream stream_;
};

// Filled from the first message identifier subparameter. If the message has none, present stays
// false, and the JSON shows null while the text output leaves the line out.
struct MessageId {
  bool present = false;
  int type = 0;
  int id = 0;
  bool header = false;
};

// present and hasText are separate because user data can be read without yielding text: with an
// encoding such as Shift-JIS the encoding is reported and the text is not.
struct UserData {
  bool present = false;
  int encoding = -1;
  int is91Type = -1;
  int fields = 0;
  bool hasText = false;
  std::string text;
};

// C.S0015 4.5.1: MESSAGE_TYPE (4), MESSAGE_ID (16), HEADER_IND (1), 3
// reserved bits.
bool ReadMessageId(const CCdmaSmsMessage::Subparameter& sp, MessageId* m, std::string* error) {
  Bits bits(sp.value, sp.length);
  // 4 + 16 + 1 bits are read below; the reserved bits are not. 21 bits round up to the 3 octets
  // named in the error, so a value of 2 octets, 16 bits, is rejected.
  if (bits.Left() < 21) {
    *error = "message identifier of " + std::to_string(sp.length) + " octets needs 3";
    return false;
  }
  m->present = true;
  m->type = static_cast<int>(bits.Read(4));
  m->id = static_cast<int>((bits.Read(8) << 8) | bits.Read(8));
  m->header = bits.Read(1) != 0;
  return true;
}

// C.S0015 4.5.2: MSG_ENCODING (5), MESSAGE_TYPE (8, IS-91 only), NUM_FIELDS
// (8), then the characters.
bool ReadUserData(const CCdmaSmsMessage::Subparameter& sp, UserData* u, std::string* error) {
  Bits bits(sp.value, sp.length);
  // 13 bits are the encoding (5) and the character count (8), the least that any encoding needs.
  // One octet is too short and two are enough.
  if (bits.Left() < 13) {
    *error = "user data of " + std::to_string(sp.length) + " octets has no character count";
    return false;
  }
  u->present = true;
  u->encoding = static_cast<int>(bits.Read(5));
  if (u->encoding == kIs91) {
    // The check above did not allow for the extra message type. After the 5-bit encoding, 8 bits
    // of type and 8 of count must remain; a 2-octet value has only 11 left and fails here.
    if (bits.Left() < 16) {
      *error = "IS-91 user data has no character count";
      return false;
    }
    u->is91Type = static_cast<int>(bits.Read(8));
  }
  u->fields = static_cast<int>(bits.Read(8));
  // Bits per character on the wire. It sizes the length check and, for the encodings other than
  // GSM 7-bit, selects how each character is read.
  size_t width = 0;
  switch (u->encoding) {
    case kAscii7:
    case kIa5:
    case kGsm7:
      width = 7;
      break;
    case kLatin:
      width = 8;
      break;
    case kUnicode:
      width = 16;
      break;
    default:
      // This counts as success, and it comes before the length check, so the character count of
      // such an encoding is reported without being compared with the octets that are there.
      return true;  // no text for the other encodings; the value is listed
  }
  // The length is compared in bits because characters need not start on an octet. The value 10 14
  // 8D 20 reads as encoding 2 and count 2, which needs 14 bits of the 19 left: 1001000 is "H" and
  // 1101001 is "i". The 5 bits after them are fill and are ignored.
  const size_t need = width * static_cast<size_t>(u->fields);
  if (bits.Left() < need) {
    *error = "user data of " + std::to_string(u->fields) + " " + EncodingName(u->encoding) +
             " characters needs " + std::to_string(need) + " bits, " + std::to_string(bits.Left()) +
             " left";
    return false;
  }
  // Every character goes through the library's decoders: UCS2 for ASCII,
  // Latin-1 and Unicode (the first two are the first code points of it),
  // the GSM 7-bit alphabet for GSM 7-bit.
  std::vector<unsigned char> chars;
  if (u->encoding == kGsm7) {
    // Each septet goes into an octet of its own, because the bit stream has already done the
    // unpacking.
    for (int i = 0; i < u->fields; i++) chars.push_back(static_cast<unsigned char>(bits.Read(7)));
    if (!Gsm7SeptetsToUtf8(chars.data(), chars.size(), &u->text)) {
      *error = "GSM 7-bit text not decoded";
      return false;
    }
  } else {
    for (int i = 0; i < u->fields; i++) {
      if (width == 16) {
        // The high octet is pushed first, the same order as the zero-extended characters in the
        // other branch. The two reads are separate statements, which fixes which one comes first.
        chars.push_back(static_cast<unsigned char>(bits.Read(8)));
        chars.push_back(static_cast<unsigned char>(bits.Read(8)));
      } else {
        // Widens a 7- or 8-bit character to two octets, so "H" becomes 00 48.
        chars.push_back(0);
        chars.push_back(static_cast<unsigned char>(bits.Read(static_cast<unsigned char>(width))));
      }
    }
    if (!Ucs2ToUtf8(chars.data(), chars.size(), &u->text)) {
      *error = "text not decoded";
      return false;
    }
  }
  // Set only after a decoder has succeeded, so the renderers don't print text from a failed
  // conversion.
  u->hasText = true;
  return true;
}

// The parameters' bounds (C.S0015 3.4): id, length, value. The library
// stops at a parameter that runs past the end and keeps what it read; a
// decoder says so instead.
bool CheckParameters(const Bytes& bytes, std::string* error) {
  // Skips the message type octet, which DecodeCdmaSms has already examined. At least that octet
  // must be there, because size() - 1 would wrap on an empty buffer.
  Cursor c(bytes.data() + 1, bytes.size() - 1);
  while (c.Left() > 0) {
    unsigned char id = 0;
    unsigned char len = 0;
    const unsigned char* value = nullptr;
    // The loop condition ensures an octet for the id, so a failure here means the length octet is
    // missing.
    if (!c.Byte(&id) || !c.Byte(&len)) {
      *error = "parameter " + HexByte(id) + " has no length";
      return false;
    }
    // Taken after the id and length are consumed, so the error gives what was available for the
    // value. For 00 00 02 10, parameter 0 claims 2 octets and 1 is left.
    const size_t left = c.Left();
    if (!c.Bytes(len, &value)) {
      *error = "parameter " + HexByte(id) + " length " + std::to_string(len) + " passes the end (" +
               std::to_string(left) + " octets left)";
      return false;
    }
  }
  return true;
}

// The stated digit count is capped at the size of the digits array, so a larger count in the
// message can't read past it.
std::string AddressDigits(const RIL_CDMA_SMS_Address& a) {
  const size_t n =
      a.number_of_digits < RIL_CDMA_SMS_ADDRESS_MAX ? a.number_of_digits : RIL_CDMA_SMS_ADDRESS_MAX;
  std::string s;
  for (size_t i = 0; i < n; i++) {
    const unsigned char d = a.digits[i];
    if (a.digit_mode == RIL_CDMA_SMS_DIGIT_MODE_8_BIT) {
      s.push_back(static_cast<char>(d));  // ASCII characters
    } else {
      // DTMF digits (C.S0005 Table 2.7.1.3.2.4-4): 10 is "0", 11 "*", 12 "#".
      static const char kDtmf[] = "?1234567890*#???";
      // The mask keeps the index within the 16 characters of the table, and codes that stand for
      // no digit print as "?". The codes 1, 10, 12 give "10#".
      s.push_back(kDtmf[d & 0x0F]);
    }
  }
  return s;
}

struct Decoded {
  int transport = 0;
  // Borrowed from the CCdmaSmsMessage that DecodeCdmaSms keeps as a local. Nothing here frees it,
  // and a Decoded must not be used after that object is gone.
  const RIL_CDMA_SMS_Message* m = nullptr;
  std::vector<CCdmaSmsMessage::Subparameter> subs;
  MessageId id;
  UserData ud;
};

// The top-level keys are the same for each message; a part that is absent is written as null, so a
// reader can tell it from one that is present with the value 0.
void RenderJson(const Decoded& d, std::string* out) {
  const RIL_CDMA_SMS_Message& m = *d.m;
  JsonWriter w(out);
  w.BeginObject();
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
  // The length is signed in the library's struct. A negative one becomes 0 before the cast, which
  // would otherwise turn it into a huge size.
  w.Key("bearer_data_hex")
      .Hex(m.aBearerData, static_cast<size_t>(m.uBearerDataLen < 0 ? 0 : m.uBearerDataLen));
  w.Key("subparameters").BeginArray();
  for (const auto& sp : d.subs) {
    w.BeginObject().Field("id", static_cast<int>(sp.id)).Key("name").Plain(SubparameterName(sp.id));
    w.Field("length", static_cast<int>(sp.length)).Key("hex").Hex(sp.value, sp.length).EndObject();
  }
  w.EndArray();
  if (d.id.present) {
    w.Key("message_id").BeginObject().Field("type", d.id.type);
    w.Key("type_name").Plain(MessageTypeName(d.id.type)).Field("id", d.id.id);
    w.Field("header", d.id.header).EndObject();
  } else {
    w.NullField("message_id");
  }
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
  w.EndObject();
}

// Unlike the JSON, this leaves out the lines for a missing subaddress, message identifier, user
// data or text. Category and address stay and say "none".
void RenderText(const Decoded& d, std::string* out) {
  const RIL_CDMA_SMS_Message& m = *d.m;
  AppendField(out, "Transport", d.transport == CDMA_SMS_BROADCAST ? "broadcast" : "point-to-point");
  AppendField(out, "Teleservice",
              std::to_string(m.uTeleserviceID) + " (" + TeleserviceName(m.uTeleserviceID) + ")");
  AppendField(out, "Category",
              m.bIsServicePresent != 0 ? std::to_string(m.uServicecategory) : "none");
  const RIL_CDMA_SMS_Address& a = m.sAddress;
  // Built with its parenthesis left open, because type and plan are added only in the modes where
  // they apply; the closing one is appended when the field is written.
  std::string addr;
  AppendQuotedText(&addr, AddressDigits(a));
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
    // An empty value gets a visible marker, so that the name in parentheses does not follow a
    // blank.
    AppendField(out, "  " + HexByte(sp.id),
                (sp.length > 0 ? ToHex(sp.value, sp.length) : std::string("(empty)")) + " (" +
                    SubparameterName(sp.id) + ")");
  }
  if (d.id.present) {
    AppendField(out, "Message id",
                std::string(MessageTypeName(d.id.type)) + ", id " + std::to_string(d.id.id) +
                    (d.id.header ? ", header" : ""));
  }
  if (d.ud.present) {
    AppendField(out, "Encoding",
                std::string(EncodingName(d.ud.encoding)) + ", " + std::to_string(d.ud.fields) +
                    " characters");
  }
  if (d.ud.hasText) {
    std::string q;
    AppendQuotedText(&q, d.ud.text);
    AppendField(out, "Text", q);
  }
}

// Rendering is the last step, after the checks on both layers have passed. Each early return
// therefore leaves out as it was, and a new check belongs before the renderers.
bool DecodeCdmaSms(bool json, std::string_view input, std::string* out, std::string* error) {
  Bytes bytes;
  if (!ParseHex(input, MAX_CDMA_SMS_MSG_SIZE, &bytes, error)) return false;
  // Relies on ParseHex returning at least one octet when it succeeds.
  const int transport = bytes[0];
  if (transport != CDMA_SMS_POINT_TO_POINT && transport != CDMA_SMS_BROADCAST) {
    *error = "transport layer message type " + std::to_string(transport) +
             (transport == CDMA_SMS_ACKNOWLEDGE ? " (acknowledge)" : "") +
             " is neither point-to-point nor broadcast";
    return false;
  }
  if (!CheckParameters(bytes, error)) return false;

  CCdmaSmsMessage msg(bytes.data(), static_cast<short>(bytes.size()));
  Decoded d;
  d.transport = transport;
  d.m = msg.GetRilCdmaSmsMsg();
  if (d.m == nullptr) {
    *error = "the library did not parse the message";
    return false;
  }
  d.subs = CCdmaSmsMessage::ListSubparameters(*d.m);
  // Every subparameter whole, and nothing after the last one.
  size_t used = 0;
  // This pass covers the bearer data, one layer below the parameters that CheckParameters walked.
  // There, claimed is the length the subparameter states and length is the number of octets
  // present.
  for (const auto& sp : d.subs) {
    if (sp.length != sp.claimed) {
      *error = "bearer data subparameter " + HexByte(sp.id) + " claims " +
               std::to_string(sp.claimed) + " octets, " + std::to_string(sp.length) + " there";
      return false;
    }
    // The 2 stands for the id and length octets. The bearer data 00 03 10 00 10 01 04 10 14 8D 20
    // adds up to 5 + 6 = 11, its whole length; a twelfth octet belonging to no subparameter would
    // make the sums differ.
    used += 2 + sp.length;
  }
  const size_t bearerLen = static_cast<size_t>(d.m->uBearerDataLen < 0 ? 0 : d.m->uBearerDataLen);
  if (used != bearerLen) {
    *error = "bearer data has " + std::to_string(bearerLen - used) +
             " octets after its last subparameter";
    return false;
  }
  // The first message identifier and user data count, as the library's
  // own search finds them.
  bool seenId = false;
  // Separate flags let a repeated subparameter be passed over: it still appears in the list, but
  // its value is not interpreted and can't replace the first one.
  bool seenUd = false;
  for (const auto& sp : d.subs) {
    if (sp.id == CDMA_SMS_SUBPARAM_MESSAGE_ID && !seenId) {
      seenId = true;
      if (!ReadMessageId(sp, &d.id, error)) return false;
    } else if (sp.id == CDMA_SMS_SUBPARAM_USER_DATA && !seenUd) {
      seenUd = true;
      // A malformed value rejects the whole message, even though the transport layer was readable.
      if (!ReadUserData(sp, &d.ud, error)) return false;
    }
  }
  if (json) {
    RenderJson(d, out);
  } else {
    RenderText(d, out);
  }
  return true;
}

}  // namespace

int RunCdmaSms(Invocation& inv) {
  if (inv.operands.size() > 1) return UsageError(inv, "one message at a time (or \"-\")");
  // Copied so that the lambda holds no reference to the invocation. RunInputs may call it from
  // several threads at once, and DecodeCdmaSms keeps its working state in locals.
  const bool json = inv.json;
  // A null operand makes RunInputs read standard input, one message per line.
  return RunInputs(inv, inv.operands.empty() ? nullptr : &inv.operands[0],
                   [json](std::string_view in, std::string* out, std::string* error) {
                     return DecodeCdmaSms(json, in, out, error);
                   });
}

}  // namespace cli
