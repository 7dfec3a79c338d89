// CDMA SMS transport layer messages (3GPP2 C.S0015) both ways: the bit
// streams, received bytes to RIL_CDMA_SMS_Message, the structure to bytes
// for the modem, and the bearer data subparameter search.

#include <android/log.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "cdmasmsdata.h"
#include "test_util.h"

namespace {

using Bytes = std::vector<unsigned char>;
using test_util::FromHex;

// ---- Vectors, laid out by C.S0015 3.4 (transport layer) and 4.5 (bearer
// data subparameters); encodings and languages by C.R1001 9.1 and 9.2. Hex
// is written with blanks between the fields and bars between the parameters.

// Hex without the blanks and bars.
std::string H(const std::string& spaced) {
  std::string out;
  for (char c : spaced) {
    if (c != ' ' && c != '|') out += c;
  }
  return out;
}

Bytes Raw(const std::string& spaced) { return FromHex(H(spaced)); }

// Originating address 310-555-1212 as DTMF digits (3.4.3.3): digit mode 0,
// number mode 0, 10 digits of 4 bits, '0' sent as 0xA, 6 fill bits.
const char kDtmfAddress[] = "028C6955448480";
const unsigned char kDtmfDigits[] = {3, 1, 10, 5, 5, 5, 1, 2, 1, 2};

// Bearer data: message identifier, 7-bit ASCII "Hello", time stamp.
const char kBearerAscii[] =
    "00 03 100010 "        // Message Identifier: deliver (1), id 1, no header
    "01 06 102C8CBB366F "  // User Data: 7-bit ASCII (2), 5 characters "Hello", 3 fill bits
    "03 06 100615134530";  // MC Time Stamp: 2010-06-15 13:45:30, BCD

// Bearer data: Latin-1 "café" and a language indicator.
const char kBearerLatin1[] =
    "00 03 100020 "        // Message Identifier: deliver, id 2
    "01 06 40231B0B3748 "  // User Data: Latin (8), 4 characters "caf\xE9", 3 fill bits
    "0D 01 02";            // Language Indicator: French

// Bearer data: UCS2 U+4F60 U+597D, a time stamp and a language indicator.
const char kBearerUcs2[] =
    "00 03 100030 "        // Message Identifier: deliver, id 3
    "01 06 20127B02CBE8 "  // User Data: Unicode (4), 2 characters, 3 fill bits
    "03 06 100615134530 "  // MC Time Stamp
    "0D 01 06";            // Language Indicator: Chinese

std::string LenHex(const std::string& spaced) {
  char b[3];
  snprintf(b, sizeof(b), "%02X", static_cast<unsigned int>(H(spaced).size() / 2));
  return b;
}

// A WMT deliver as the modem hands it over; the bearer reply option asks
// for reply sequence 63.
std::string WmtDeliver(const std::string& bearer, const char* replyOption = "06 01 FC") {
  return std::string("00 ")                                   // SMS Point-to-Point
         + "00 02 1002 "                                      // Teleservice Identifier: 4098, WMT
         + "02 " + LenHex(kDtmfAddress) + " " + kDtmfAddress  // Originating Address
         + " " + replyOption                                  // Bearer Reply Option
         + " 08 " + LenHex(bearer) + " " + bearer;            // Bearer Data
}

// A broadcast: a presidential alert (service category 0x1000, C.R1001 9.3.3).
const char kBroadcast[] =
    "01 "                  // SMS Broadcast
    "01 02 1000 "          // Service Category: 4096
    "08 05 00 03 100040";  // Bearer Data: Message Identifier, deliver, id 4

// An 8-bit address: digit mode 1, number mode 0, type 1 (international),
// plan 1 (ISDN), 11 characters "14155550100", 7 fill bits.
const char kAsciiAddress[] = "8885989A189A9A9A9A9818981800";

std::string Describe(const RIL_CDMA_SMS_Message& m) {
  std::ostringstream o;
  o << "ts=" << m.uTeleserviceID << " sp=" << int(m.bIsServicePresent)
    << " sc=" << m.uServicecategory << " addr{" << m.sAddress.digit_mode << ","
    << m.sAddress.number_mode << "," << m.sAddress.number_type << "," << m.sAddress.number_plan
    << ":";
  for (int i = 0; i < m.sAddress.number_of_digits && i < 36; i++) {
    o << " " << int(m.sAddress.digits[i]);
  }
  o << "} sub{" << m.sSubAddress.subaddressType << "," << int(m.sSubAddress.odd) << ":";
  for (int i = 0; i < m.sSubAddress.number_of_digits && i < 36; i++) {
    o << " " << int(m.sSubAddress.digits[i]);
  }
  o << "} bd[" << m.uBearerDataLen << "]";
  for (int i = 0; i < m.uBearerDataLen && i < 255; i++) {
    char b[3];
    snprintf(b, sizeof(b), "%02X", m.aBearerData[i]);
    o << b;
  }
  return o.str();
}

// Every field and every byte of the arrays, the padding between them left
// out (its bytes are not the structure's).
std::string Exact(const RIL_CDMA_SMS_Address& a) {
  std::ostringstream o;
  o << a.digit_mode << "," << a.number_mode << "," << a.number_type << "," << a.number_plan << ","
    << int(a.number_of_digits) << ":";
  for (unsigned char d : a.digits) o << " " << int(d);
  return o.str();
}

std::string Exact(const RIL_CDMA_SMS_Message& m) {
  std::ostringstream o;
  o << m.uTeleserviceID << "," << int(m.bIsServicePresent) << "," << m.uServicecategory << " {"
    << Exact(m.sAddress) << "} {" << m.sSubAddress.subaddressType << "," << int(m.sSubAddress.odd)
    << "," << int(m.sSubAddress.number_of_digits) << ":";
  for (unsigned char d : m.sSubAddress.digits) o << " " << int(d);
  o << "} " << m.uBearerDataLen << ":";
  for (unsigned char b : m.aBearerData) o << " " << int(b);
  return o.str();
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; i++) out += s;
  return out;
}

std::string Hex(const unsigned char* p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; i++) {
    char b[3];
    snprintf(b, sizeof(b), "%02X", p[i]);
    s += b;
  }
  return s;
}

std::string TransportHex(const CCdmaSmsMessage& m) {
  return m.GetTransportLayerMsg() != nullptr
             ? Hex(m.GetTransportLayerMsg(), m.GetTransportLayerMsgLength())
             : "(none)";
}

std::string BearerHex(const RIL_CDMA_SMS_Message& m) {
  return Hex(m.aBearerData, m.uBearerDataLen);
}

CCdmaSmsMessage Parse(const std::string& spaced) {
  // Exactly the message's bytes, so that any overread shows.
  Bytes b = Raw(spaced);
  return CCdmaSmsMessage(b.data(), static_cast<short>(b.size()));
}

RIL_CDMA_SMS_Message Blank() {
  RIL_CDMA_SMS_Message m;
  memset(&m, 0, sizeof(m));
  return m;
}

void SetBearer(RIL_CDMA_SMS_Message* m, const std::string& spaced) {
  Bytes b = Raw(spaced);
  if (!b.empty()) memcpy(m->aBearerData, b.data(), b.size());
  m->uBearerDataLen = static_cast<int>(b.size());
}

void SetDtmf(RIL_CDMA_SMS_Address* a) {
  a->digit_mode = RIL_CDMA_SMS_DIGIT_MODE_4_BIT;
  a->number_mode = RIL_CDMA_SMS_NUMBER_MODE_NOT_DATA_NETWORK;
  a->number_of_digits = sizeof(kDtmfDigits);
  memcpy(a->digits, kDtmfDigits, sizeof(kDtmfDigits));
}

// The structure of the WMT deliver with the given bearer data.
RIL_CDMA_SMS_Message WmtDeliverStructure(const std::string& bearer) {
  RIL_CDMA_SMS_Message m = Blank();
  m.uTeleserviceID = 4098;
  SetDtmf(&m.sAddress);
  SetBearer(&m, bearer);
  return m;
}

// The most a structure can ask for: 36 eight-bit digits with a number plan,
// a subaddress of 36 digits, a service category and `bearerLen` bytes of
// bearer data starting with a deliver's message identifier.
RIL_CDMA_SMS_Message Largest(int bearerLen) {
  RIL_CDMA_SMS_Message m = Blank();
  m.uTeleserviceID = 4098;
  m.uServicecategory = 1;
  m.sAddress.digit_mode = RIL_CDMA_SMS_DIGIT_MODE_8_BIT;
  m.sAddress.number_of_digits = 36;
  memset(m.sAddress.digits, 0xFF, sizeof(m.sAddress.digits));
  m.sSubAddress.number_of_digits = 36;
  memset(m.sSubAddress.digits, 0xFF, sizeof(m.sSubAddress.digits));
  memset(m.aBearerData, 0x5A, sizeof(m.aBearerData));
  SetBearer(&m, "00 03 100010");
  m.uBearerDataLen = bearerLen;
  return m;
}

class CdmaSmsTest : public test_util::VerboseLogTest {
 protected:
  void TearDown() override {
    host_platform::ClearProperty(kNoReplyProperty);
    VerboseLogTest::TearDown();
  }
  static bool Logged(int priority, const std::string& text) {
    for (const auto& l : host_platform::LogLines()) {
      if (l.priority == priority && l.text == text) return true;
    }
    return false;
  }
  static int Count(int priority) {
    int n = 0;
    for (const auto& l : host_platform::LogLines()) n += l.priority == priority;
    return n;
  }
  static constexpr const char* kNoReplyProperty = "persist.vendor.radio.cdma.no_brr_reply";
};

// Raw arrays are owned: a copy is deep or refused.
static_assert(!std::is_copy_assignable<CCdmaSmsMessage>::value, "");

// ---- Bit streams

TEST(CdmaBitStream, ReadsFieldsAcrossByteBoundaries) {
  struct Case {
    const char* hex;
    std::vector<unsigned char> widths;
    std::vector<unsigned char> values;
  };
  const Case cases[] = {
      // The DTMF address: modes, count 10, the digits, the fill.
      {kDtmfAddress,
       {1, 1, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6},
       {0, 0, 10, 3, 1, 10, 5, 5, 5, 1, 2, 1, 2, 0}},
      {"A5", {3, 5}, {5, 5}},
      {"FF00", {7, 2, 7}, {0x7F, 2, 0}},
      {"8001", {1, 8, 7}, {1, 0, 1}},
      {"123456", {8, 8, 8}, {0x12, 0x34, 0x56}},
      {"FFFF", {4, 8, 4}, {0xF, 0xFF, 0xF}},
  };
  for (const Case& c : cases) {
    Bytes b = Raw(c.hex);
    CBitwiseInputStream in(b.data(), static_cast<unsigned char>(b.size()));
    unsigned short at = 0;
    for (size_t i = 0; i < c.widths.size(); i++) {
      EXPECT_EQ(c.values[i], in.Read(c.widths[i])) << c.hex << " field " << i;
      at = static_cast<unsigned short>(at + c.widths[i]);
      EXPECT_EQ(at, in.GetBitIndex()) << c.hex << " field " << i;
    }
  }
}

TEST(CdmaBitStream, ReadFailsWithoutMoving) {
  Bytes b = Raw("A5C3");
  CBitwiseInputStream in(b.data(), 2);
  EXPECT_EQ(0, in.Read(9));  // wider than a byte
  EXPECT_EQ(0, in.GetBitIndex());
  EXPECT_EQ(0x52, in.Read(7));
  EXPECT_EQ(0xE1, in.Read(8));
  EXPECT_EQ(0, in.Read(2));  // one bit left
  EXPECT_EQ(15, in.GetBitIndex());
  EXPECT_EQ(1, in.Read(1));
  EXPECT_EQ(0, in.Read(1));
  EXPECT_EQ(16, in.GetBitIndex());

  CBitwiseInputStream none(nullptr, 4);
  EXPECT_EQ(0, none.Read(1));
  CBitwiseInputStream empty(b.data(), 0);
  EXPECT_EQ(0, empty.Read(1));
  EXPECT_EQ(0, empty.GetBitIndex());
}

// Every capacity from 0 up, with a canary past it: the fields that fit are
// written, the first that does not is refused, nothing lands past the end.
TEST(CdmaBitStream, WriterStopsAtItsLimit) {
  const unsigned char widths[] = {1, 1, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  const unsigned char values[] = {0, 0, 10, 3, 1, 10, 5, 5, 5, 1, 2, 1, 2};
  Bytes full = Raw(kDtmfAddress);
  for (unsigned char cap = 0; cap <= full.size(); cap++) {
    Bytes buf(cap + 1u, 0);
    buf[cap] = 0xA5;  // canary
    CBitwiseOutputStream out(buf.data(), cap);
    unsigned int bits = 0;
    for (size_t i = 0; i < sizeof(widths); i++) {
      bool fits = bits + widths[i] <= 8u * cap;
      EXPECT_EQ(fits, out.Write(widths[i], values[i])) << "capacity " << int(cap) << " field " << i;
      if (!fits) break;
      bits += widths[i];
    }
    EXPECT_EQ(bits, out.GetBitIndex()) << "capacity " << int(cap);
    EXPECT_EQ(0xA5, buf[cap]) << "capacity " << int(cap);
    // What was written is the vector's prefix.
    for (unsigned int bit = 0; bit < bits; bit++) {
      unsigned int mask = 0x80u >> (bit % 8);
      ASSERT_EQ(full[bit / 8] & mask, buf[bit / 8] & mask) << "capacity " << int(cap);
    }
  }
  unsigned char byte = 0;
  CBitwiseOutputStream out(&byte, 1);
  EXPECT_FALSE(out.Write(9, 0xFF));
  EXPECT_TRUE(out.Write(3, 0xFF));  // only the low bits go out
  EXPECT_EQ(0xE0, byte);
  CBitwiseOutputStream none(nullptr, 1);
  EXPECT_FALSE(none.Write(1, 1));
}

TEST(CdmaBitStream, WriteThenReadEveryWidth) {
  unsigned char buf[64] = {};
  CBitwiseOutputStream out(buf, sizeof(buf));
  std::vector<std::pair<unsigned char, unsigned char>> fields;
  unsigned int seed = 7;
  for (int i = 0; i < 56; i++) {
    seed = seed * 1103515245u + 12345u;
    unsigned char width = static_cast<unsigned char>(1 + i % 8);
    unsigned char value = static_cast<unsigned char>((seed >> 16) & ((1u << width) - 1));
    ASSERT_TRUE(out.Write(width, value));
    fields.emplace_back(width, value);
  }
  CBitwiseInputStream in(buf, sizeof(buf));
  for (size_t i = 0; i < fields.size(); i++) {
    EXPECT_EQ(fields[i].second, in.Read(fields[i].first)) << "field " << i;
  }
}

// ---- Transport layer bytes to the structure

TEST_F(CdmaSmsTest, ParsesPublishedShapes) {
  struct Case {
    const char* name;
    std::string hex;
    int teleservice;
    int servicePresent;
    int serviceCategory;
    std::string bearer;
  };
  const Case cases[] = {
      {"WMT, 7-bit ASCII, time stamp", WmtDeliver(kBearerAscii), 4098, 0, 0, kBearerAscii},
      {"WMT, Latin-1, language", WmtDeliver(kBearerLatin1), 4098, 0, 0, kBearerLatin1},
      {"WMT, UCS2, time stamp, language", WmtDeliver(kBearerUcs2), 4098, 0, 0, kBearerUcs2},
      {"broadcast", kBroadcast, 0, 1, 0x1000, "00 03 100040"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCdmaSmsMessage msg = Parse(c.hex);
    ASSERT_NE(nullptr, msg.GetRilCdmaSmsMsg());
    const RIL_CDMA_SMS_Message& m = *msg.GetRilCdmaSmsMsg();
    EXPECT_EQ(c.teleservice, m.uTeleserviceID);
    EXPECT_EQ(c.servicePresent, m.bIsServicePresent);
    EXPECT_EQ(c.serviceCategory, m.uServicecategory);
    EXPECT_EQ(H(c.bearer), BearerHex(m));
    EXPECT_EQ(H(c.hex), TransportHex(msg));  // the bytes are kept as received
  }

  // The DTMF address, digit by digit.
  CCdmaSmsMessage msg = Parse(WmtDeliver(kBearerAscii));
  const RIL_CDMA_SMS_Address& a = msg.GetRilCdmaSmsMsg()->sAddress;
  EXPECT_EQ(RIL_CDMA_SMS_DIGIT_MODE_4_BIT, a.digit_mode);
  EXPECT_EQ(RIL_CDMA_SMS_NUMBER_MODE_NOT_DATA_NETWORK, a.number_mode);
  ASSERT_EQ(sizeof(kDtmfDigits), a.number_of_digits);
  EXPECT_EQ(0, memcmp(kDtmfDigits, a.digits, sizeof(kDtmfDigits)));
  EXPECT_TRUE(Logged(ANDROID_LOG_WARN, "BEARER REPLY OPTION is not supported on AOSP."));
}

TEST_F(CdmaSmsTest, FindsBearerDataSubparameters) {
  struct Case {
    const char* bearer;
    unsigned char id;
    const char* value;  // null: not found
  };
  const Case cases[] = {
      {kBearerAscii, CDMA_SMS_SUBPARAM_MESSAGE_ID, "100010"},
      {kBearerAscii, CDMA_SMS_SUBPARAM_USER_DATA, "102C8CBB366F"},
      {kBearerAscii, CDMA_SMS_SUBPARAM_MC_TIME_STAMP, "100615134530"},
      {kBearerAscii, CDMA_SMS_SUBPARAM_LANGUAGE_INDICATOR, nullptr},
      {kBearerLatin1, CDMA_SMS_SUBPARAM_USER_DATA, "40231B0B3748"},
      {kBearerLatin1, CDMA_SMS_SUBPARAM_LANGUAGE_INDICATOR, "02"},
      {kBearerUcs2, CDMA_SMS_SUBPARAM_USER_DATA, "20127B02CBE8"},
      {kBearerUcs2, CDMA_SMS_SUBPARAM_MC_TIME_STAMP, "100615134530"},
      {kBearerUcs2, CDMA_SMS_SUBPARAM_LANGUAGE_INDICATOR, "06"},
      // A length byte claiming more than the bearer data holds: cut to
      // what follows it.
      {"00 03 100010 01 09 102C8CBB366F", CDMA_SMS_SUBPARAM_USER_DATA, "102C8CBB366F"},
      {"00 FF 10", CDMA_SMS_SUBPARAM_MESSAGE_ID, "10"},
      // Skipping runs past the end.
      {"00 FF 100010 01 01 AA", CDMA_SMS_SUBPARAM_USER_DATA, nullptr},
      // A subparameter is looked at only when a byte follows its header.
      {"00 03 100010 0D 01", CDMA_SMS_SUBPARAM_LANGUAGE_INDICATOR, nullptr},
      {"00 01", CDMA_SMS_SUBPARAM_MESSAGE_ID, nullptr},
      {"", CDMA_SMS_SUBPARAM_MESSAGE_ID, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bearer) + " id " + std::to_string(c.id));
    RIL_CDMA_SMS_Message m = Blank();
    SetBearer(&m, c.bearer);
    // Bytes past the valid ones must never be reported.
    memset(m.aBearerData + m.uBearerDataLen, 0xEE, sizeof(m.aBearerData) - m.uBearerDataLen);
    unsigned char len = 0xCC;
    const unsigned char* value = CCdmaSmsMessage::FindSubparameter(m, c.id, &len);
    if (c.value == nullptr) {
      EXPECT_EQ(nullptr, value);
      EXPECT_EQ(0xCC, len);
      continue;
    }
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(c.value, Hex(value, len));
    EXPECT_LE(value + len, m.aBearerData + m.uBearerDataLen);
  }
}

// The walk a decoder shows: every header in order, values cut to the bytes
// that follow, nothing read past the valid bearer data.
TEST_F(CdmaSmsTest, ListsBearerDataSubparameters) {
  struct Case {
    const char* bearer;
    const char* listing;  // "id:claimed:value" per subparameter
  };
  const Case cases[] = {
      {kBearerAscii, "00:03:100010 01:06:102C8CBB366F 03:06:100615134530"},
      // Duplicates and unknown ids are shown as they come.
      {"00 01 10 7F 00 00 01 20", "00:01:10 7F:00: 00:01:20"},
      // A claim past the end is cut and ends the walk.
      {"00 03 100010 01 09 102C8C", "00:03:100010 01:09:102C8C"},
      // A header alone at the end is listed with no value; half a header is not.
      {"00 03 100010 0D", "00:03:100010"},
      {"00 03 100010 0D 01", "00:03:100010 0D:01:"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bearer);
    RIL_CDMA_SMS_Message m = Blank();
    SetBearer(&m, c.bearer);
    memset(m.aBearerData + m.uBearerDataLen, 0xEE, sizeof(m.aBearerData) - m.uBearerDataLen);
    std::string listing;
    char head[8];
    for (const CCdmaSmsMessage::Subparameter& p : CCdmaSmsMessage::ListSubparameters(m)) {
      EXPECT_LE(p.value + p.length, m.aBearerData + m.uBearerDataLen);
      snprintf(head, sizeof(head), "%02X:%02X:", p.id, p.claimed);
      listing += (listing.empty() ? "" : " ") + std::string(head) + Hex(p.value, p.length);
    }
    EXPECT_EQ(c.listing, listing);
  }
}

// The structure's length field comes from outside: the search keeps to
// the array whatever it says.
TEST_F(CdmaSmsTest, SubparameterSearchKeepsToTheArray) {
  // On the heap, so that a read past the structure shows. The chain of
  // subparameters runs to the last byte of the array and would go on.
  auto m = std::make_unique<RIL_CDMA_SMS_Message>(Blank());
  SetBearer(m.get(), "01 FD");
  memset(m->aBearerData + 2, 0x01, sizeof(m->aBearerData) - 2);
  unsigned char len = 0;
  for (int bearerLen : {255, 256, 100000, -1, -100000, 2}) {
    SCOPED_TRACE(bearerLen);
    m->uBearerDataLen = bearerLen;
    EXPECT_EQ(nullptr, CCdmaSmsMessage::FindSubparameter(*m, 0, &len));
  }
  m->uBearerDataLen = 100000;
  const unsigned char* user = CCdmaSmsMessage::FindSubparameter(*m, 1, &len);
  ASSERT_NE(nullptr, user);
  EXPECT_EQ(253, len);

  // Through the object, over its own structure.
  CCdmaSmsMessage msg = Parse(WmtDeliver(kBearerUcs2));
  unsigned char* lang = msg.GetSubparameterDataFromBearerData(0x0D, &len);
  ASSERT_NE(nullptr, lang);
  EXPECT_EQ("06", Hex(lang, len));
  EXPECT_EQ(nullptr, msg.GetSubparameterDataFromBearerData(0x0D, nullptr));
  CCdmaSmsMessage empty(nullptr, 0);
  EXPECT_EQ(nullptr, empty.GetSubparameterDataFromBearerData(0x0D, &len));
}

TEST_F(CdmaSmsTest, ParameterWalkRules) {
  struct Case {
    const char* name;
    const char* hex;
    int teleservice;
    const char* bearer;
    const char* warning;  // the one level-4 line, or none
  };
  const Case cases[] = {
      {"zero length skipped", "00 | 00 00 | 00 02 1002 | 08 03 000310", 4098, "000310",
       "Skip Parameter ID(0x00). Parameter Length is 0."},
      {"length past the end keeps what came before", "00 | 00 02 1002 | 08 04 000310", 4098, "",
       "Parameter Length(4) for Parameter ID(0x08) is out of bounds."},
      {"id without a length byte", "00 | 00 02 1002 | 08", 4098, "",
       "No Parameter Length for Parameter ID(0x08)."},
      {"undefined id skipped", "00 | 09 02 ABCD | 00 02 1002", 4098, "",
       "Undefined Parameter ID(0x09) is found."},
      {"cause codes skipped", "00 | 07 01 00 | 00 02 1002", 4098, "",
       "CAUSE CODE is not supported on AOSP."},
      // The 16-bit parameters need both bytes.
      {"teleservice of one byte at the end", "00 | 00 01 10", 0, "",
       "Parameter Length(1) for Parameter ID(0x00) is too short."},
      {"teleservice of one byte, then more", "00 | 00 01 10 | 08 03 000310", 0, "000310",
       "Parameter Length(1) for Parameter ID(0x00) is too short."},
      {"service category of one byte at the end", "01 | 00 02 1002 | 01 01 10", 4098, "",
       "Parameter Length(1) for Parameter ID(0x01) is too short."},
      {"a longer teleservice gives its first two bytes", "00 | 00 03 100200", 4098, "", nullptr},
      {"type byte only", "00", 0, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_platform::ClearLogLines();
    CCdmaSmsMessage msg = Parse(c.hex);
    ASSERT_NE(nullptr, msg.GetRilCdmaSmsMsg());
    const RIL_CDMA_SMS_Message& m = *msg.GetRilCdmaSmsMsg();
    EXPECT_EQ(c.teleservice, m.uTeleserviceID);
    EXPECT_EQ(0, m.bIsServicePresent);
    EXPECT_EQ(c.bearer, BearerHex(m));
    EXPECT_EQ(c.warning != nullptr ? 1 : 0, Count(ANDROID_LOG_WARN));
    if (c.warning != nullptr) {
      EXPECT_TRUE(Logged(ANDROID_LOG_WARN, c.warning));
    }
  }
}

TEST_F(CdmaSmsTest, AddressesAndSubaddresses) {
  struct Case {
    const char* name;
    std::string param;  // id, length, value
    RIL_CDMA_SMS_Address address;
    RIL_CDMA_SMS_Subaddress subaddress;
  };
  const Case cases[] = {
      {"8-bit digits: type and plan",
       std::string("02 0E ") + kAsciiAddress,
       {1, 0, 1, 1, 11, {'1', '4', '1', '5', '5', '5', '5', '0', '1', '0', '0'}},
       {}},
      // 1, 1, type 2, 1 character '*', 3 fill bits.
      {"8-bit digits, data network: no plan", "04 03 D00950", {1, 1, 2, 0, 1, {'*'}}, {}},
      // NSAP, even, 2 digits, 4 fill bits.
      {"subaddress", "03 04 00250120", {}, {0, 0, 2, {0x50, 0x12}}},
      {"subaddress, odd, user specified", "05 03 301180", {}, {1, 1, 1, {0x18}}},
      // The digit count claims more than the value holds: the digits read
      // as far as there are bits, the rest as 0.
      {"count past the value", "02 03 0374F0", {0, 0, 0, 0, 13, {0xD, 0x3, 0xC}}, {}},
      {"count of 255 is stored as 36", "02 02 3FC0", {0, 0, 0, 0, 36, {}}, {}},
      {"subaddress count of 200", "03 02 0C80", {}, {0, 0, 36, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCdmaSmsMessage msg = Parse("00 " + c.param);
    ASSERT_NE(nullptr, msg.GetRilCdmaSmsMsg());
    RIL_CDMA_SMS_Message expected = Blank();
    expected.sAddress = c.address;
    expected.sSubAddress = c.subaddress;
    EXPECT_EQ(Describe(expected), Describe(*msg.GetRilCdmaSmsMsg()));
    EXPECT_EQ(Exact(expected), Exact(*msg.GetRilCdmaSmsMsg()));
  }
}

// Originating and destination addresses fill the one address: the later
// one wins, entirely.
TEST_F(CdmaSmsTest, LaterAddressOverwrites) {
  CCdmaSmsMessage msg = Parse(std::string("00 04 0E ") + kAsciiAddress + " 02 07 " + kDtmfAddress);
  RIL_CDMA_SMS_Address expected;
  memset(&expected, 0, sizeof(expected));
  SetDtmf(&expected);
  EXPECT_EQ(Exact(expected), Exact(msg.GetRilCdmaSmsMsg()->sAddress));
}

TEST_F(CdmaSmsTest, OnlyPointToPointAndBroadcastConvert) {
  for (const char* type : {"02", "03", "FF"}) {
    SCOPED_TRACE(type);
    host_platform::ClearLogLines();
    // An acknowledgement: teleservice and cause codes.
    CCdmaSmsMessage msg = Parse(std::string(type) + " 00 02 1002 07 01 00");
    ASSERT_NE(nullptr, msg.GetRilCdmaSmsMsg());
    RIL_CDMA_SMS_Message zero = Blank();
    EXPECT_EQ(Exact(zero), Exact(*msg.GetRilCdmaSmsMsg()));
    EXPECT_NE(nullptr, msg.GetTransportLayerMsg());
    EXPECT_EQ(-1, msg.ConstructRilCdmaSmsMsg());
    EXPECT_TRUE(Logged(ANDROID_LOG_ERROR,
                       "Transport Layer Message type is neither POINT_TO_POINT nor BROADCAST!!!"));
    EXPECT_TRUE(Logged(ANDROID_LOG_ERROR,
                       "Fail to construct RIL_CDMA_SMS_Message from Transport Layer Message."));
  }
}

TEST_F(CdmaSmsTest, LengthOfTheReceivedBytes) {
  Bytes b = Raw(WmtDeliver(kBearerAscii));
  CCdmaSmsMessage none(nullptr, 10);
  CCdmaSmsMessage empty(b.data(), 0);
  CCdmaSmsMessage negative(b.data(), -1);
  for (CCdmaSmsMessage* m : {&none, &empty, &negative}) {
    EXPECT_EQ(nullptr, m->GetTransportLayerMsg());
    EXPECT_EQ(0, m->GetTransportLayerMsgLength());
    EXPECT_EQ(nullptr, m->GetRilCdmaSmsMsg());
    EXPECT_EQ(-1, m->ConstructRilCdmaSmsMsg());
  }
  EXPECT_TRUE(Logged(ANDROID_LOG_ERROR,
                     "Fail to create CCdmaSmsMessage Class from Transport Layer Message!!!"));

  // The first 348 bytes are kept and parsed, and a longer message warns.
  // The bearer data ends at byte 348 exactly; the bearer data after it
  // would replace it if read.
  std::string hex = std::string("00 00 02 1002 02 07 ") + kDtmfAddress + " 07 4B " +
                    Repeat("00", 75)  // cause codes, skipped
                    + " 08 FF 00 03 100010 " + Repeat("AA", 250) + " 08 05 00 03 100020";
  Bytes big = Raw(hex);
  ASSERT_EQ(MAX_CDMA_SMS_MSG_SIZE + 7, static_cast<int>(big.size()));
  big.resize(400, 0x08);
  for (int len : {MAX_CDMA_SMS_MSG_SIZE, MAX_CDMA_SMS_MSG_SIZE + 1, 400}) {
    SCOPED_TRACE(len);
    host_platform::ClearLogLines();
    CCdmaSmsMessage cut(big.data(), static_cast<short>(len));
    EXPECT_EQ(MAX_CDMA_SMS_MSG_SIZE, cut.GetTransportLayerMsgLength());
    ASSERT_NE(nullptr, cut.GetRilCdmaSmsMsg());
    EXPECT_EQ(255, cut.GetRilCdmaSmsMsg()->uBearerDataLen);
    EXPECT_EQ("0003100010", BearerHex(*cut.GetRilCdmaSmsMsg()).substr(0, 10));
    const std::string warning = "Transport Layer Message size(" + std::to_string(len) +
                                ") is longer than MAX_CDMA_SMS_MSG_SIZE(348).";
    EXPECT_EQ(len > MAX_CDMA_SMS_MSG_SIZE, Logged(ANDROID_LOG_WARN, warning));
    EXPECT_EQ(len > MAX_CDMA_SMS_MSG_SIZE, test_util::AnyLineContains("longer than"));
  }
}

// Every prefix of a message parses: each parameter appears once it is
// whole, and nothing past the prefix is read (the bytes are exactly the
// prefix).
TEST_F(CdmaSmsTest, EveryTruncation) {
  Bytes full = Raw(WmtDeliver(kBearerUcs2));
  const size_t teleserviceEnd = 5, addressEnd = 5 + 2 + 7;
  for (size_t len = 1; len <= full.size(); len++) {
    SCOPED_TRACE(len);
    Bytes prefix(full.begin(), full.begin() + len);
    CCdmaSmsMessage msg(prefix.data(), static_cast<short>(len));
    ASSERT_NE(nullptr, msg.GetRilCdmaSmsMsg());
    const RIL_CDMA_SMS_Message& m = *msg.GetRilCdmaSmsMsg();
    EXPECT_EQ(len >= teleserviceEnd ? 4098 : 0, m.uTeleserviceID);
    EXPECT_EQ(len >= addressEnd ? 10 : 0, m.sAddress.number_of_digits);
    EXPECT_EQ(len == full.size() ? H(kBearerUcs2) : "", BearerHex(m));
  }
}

// One length byte off by one either way: the walk stays inside the
// message and keeps the parameters before the changed one.
TEST_F(CdmaSmsTest, OneByteLengthMutations) {
  Bytes full = Raw(WmtDeliver(kBearerLatin1));
  const size_t lengthBytes[] = {2, 6, 15, 18};  // teleservice, address, reply, bearer
  for (size_t at : lengthBytes) {
    for (int delta : {-1, 1}) {
      SCOPED_TRACE(std::to_string(at) + " " + std::to_string(delta));
      Bytes b = full;
      b[at] = static_cast<unsigned char>(b[at] + delta);
      CCdmaSmsMessage msg(b.data(), static_cast<short>(b.size()));
      ASSERT_NE(nullptr, msg.GetRilCdmaSmsMsg());
      const RIL_CDMA_SMS_Message& m = *msg.GetRilCdmaSmsMsg();
      if (at > 2) {
        EXPECT_EQ(4098, m.uTeleserviceID);
      }
      if (at > 6) {
        EXPECT_EQ(10, m.sAddress.number_of_digits);
      }
      EXPECT_LE(m.uBearerDataLen, static_cast<int>(b.size()) - 2);
    }
  }
}

// ---- The structure to transport layer bytes

TEST_F(CdmaSmsTest, BuildsTheModemsForm) {
  RIL_CDMA_SMS_Message deliver = WmtDeliverStructure(kBearerAscii);

  RIL_CDMA_SMS_Message submit = Blank();
  submit.uTeleserviceID = 4098;
  submit.uServicecategory = 0x10002;  // the low 16 bits go out
  submit.sAddress = {1, 0, 1, 1, 3, {'1', '2', '3'}};
  submit.sSubAddress = {0, 1, 2, {0x50, 0x12}};
  SetBearer(&submit, "00 03 212340");  // submit, id 0x1234

  RIL_CDMA_SMS_Message noId = Blank();
  noId.uTeleserviceID = 4098;
  noId.bIsServicePresent = 1;  // with category 0: no parameter
  SetDtmf(&noId.sAddress);
  noId.sAddress.number_of_digits = 3;
  SetBearer(&noId, "01 06 102C8CBB366F");

  RIL_CDMA_SMS_Message otherType = WmtDeliverStructure("00 03 300010");  // message type 3
  otherType.sAddress.number_type = 7;  // neither goes out with 4-bit digits
  otherType.sAddress.number_plan = 15;

  RIL_CDMA_SMS_Message emptyId = WmtDeliverStructure("00 00 01 01 AA");

  RIL_CDMA_SMS_Message negativeBearer = WmtDeliverStructure("");
  negativeBearer.uBearerDataLen = -1;

  RIL_CDMA_SMS_Message manyDigits = Blank();
  manyDigits.sAddress.digit_mode = RIL_CDMA_SMS_DIGIT_MODE_8_BIT;
  manyDigits.sAddress.number_mode = RIL_CDMA_SMS_NUMBER_MODE_DATA_NETWORK;  // no plan
  manyDigits.sAddress.number_of_digits = 200;
  memset(manyDigits.sAddress.digits, 'A', sizeof(manyDigits.sAddress.digits));

  struct Case {
    const char* name;
    const RIL_CDMA_SMS_Message* msg;
    std::string hex;
    const char* warning;
  };
  const std::string dtmf = kDtmfAddress;
  const Case cases[] = {
      // Reply sequence 0 where the network sent 63.
      {"deliver: originating address", &deliver, WmtDeliver(kBearerAscii, "06 01 00"), nullptr},
      {"submit with service category and subaddress", &submit,
       "00 | 00 02 1002 | 01 02 0002 "
       "| 04 06 888198991980 "  // 1, 0, type 1, plan 1, "123", 7 fill bits
       "| 05 04 10250120 "      // NSAP, odd, 2 digits, 4 fill bits
       "| 06 01 00 | 08 05 00 03 212340",
       nullptr},
      {"no message identifier: destination address", &noId,
       "00 | 00 02 1002 | 04 03 00CC68 "  // 3 DTMF digits: 22 bits
       "| 06 01 00 | 08 08 01 06 102C8CBB366F",
       "Message Identifier doesn't exist in Bearer Data!!!"},
      {"unknown message type counts as submit", &otherType,
       "00 | 00 02 1002 | 04 07 " + dtmf + " | 06 01 00 | 08 05 00 03 300010",
       "Message type(03) is neither MESSAGE_TYPE_DELIVER nor MESSAGE_TYPE_SUBMIT."},
      {"empty message identifier counts as submit", &emptyId,
       "00 | 00 02 1002 | 04 07 " + dtmf + " | 06 01 00 | 08 05 00 00 01 01 AA", nullptr},
      {"negative bearer length sends none", &negativeBearer,
       "00 | 00 02 1002 | 04 07 " + dtmf + " | 06 01 00 | 08 00",
       "Message Identifier doesn't exist in Bearer Data!!!"},
      // 1, 1, type 0, 36 characters 'A', 3 fill bits.
      {"more than 36 digits sends 36", &manyDigits,
       "00 | 00 02 0000 | 04 26 C122 " + Repeat("0A", 35) + "08 | 06 01 00 | 08 00", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_platform::ClearLogLines();
    RIL_CDMA_SMS_Message in = *c.msg;
    CCdmaSmsMessage msg(&in);
    EXPECT_EQ(H(c.hex), TransportHex(msg));
    if (c.warning != nullptr) {
      EXPECT_TRUE(Logged(ANDROID_LOG_WARN, c.warning));
    }
    // The structure is kept as given.
    ASSERT_NE(nullptr, msg.GetRilCdmaSmsMsg());
    EXPECT_EQ(Exact(*c.msg), Exact(*msg.GetRilCdmaSmsMsg()));
  }
}

TEST_F(CdmaSmsTest, BearerReplyOptionProperty) {
  const std::pair<const char*, bool> cases[] = {
      {nullptr, true}, {"true", false}, {"TRUE", true}, {"1", true}, {"false", true},
  };
  RIL_CDMA_SMS_Message in = WmtDeliverStructure(kBearerAscii);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first != nullptr ? c.first : "(unset)");
    host_platform::ClearProperty(kNoReplyProperty);
    if (c.first != nullptr) host_platform::SetProperty(kNoReplyProperty, c.first);
    CCdmaSmsMessage msg(&in);
    EXPECT_EQ(H(WmtDeliver(kBearerAscii, c.second ? "06 01 00" : "")), TransportHex(msg));
  }
}

// The largest parameters together pass the modem's 348 bytes: 1 type byte,
// teleservice 4, service category 4, address 2 + 39, subaddress 2 + 38,
// reply option 3 and bearer data 2 + n, 95 + n in all.
TEST_F(CdmaSmsTest, RefusesWhatDoesNotFit) {
  struct Case {
    int bearerLen;
    int length;  // 0: refused
  };
  const Case cases[] = {{252, 347}, {253, 348}, {254, 0}, {255, 0}, {1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bearerLen);
    host_platform::ClearLogLines();
    RIL_CDMA_SMS_Message big = Largest(c.bearerLen);
    CCdmaSmsMessage msg(&big);
    EXPECT_EQ(c.length, msg.GetTransportLayerMsgLength());
    EXPECT_EQ(c.length == 0, msg.GetTransportLayerMsg() == nullptr);
    ASSERT_NE(nullptr, msg.GetRilCdmaSmsMsg());
    if (c.length == 0) {
      int needed = 95 + std::min(c.bearerLen, 255);
      EXPECT_TRUE(Logged(ANDROID_LOG_ERROR, "Transport Layer Message size(" +
                                                std::to_string(needed) +
                                                ") is longer than MAX_CDMA_SMS_MSG_SIZE(348)."));
      EXPECT_EQ(-1, msg.ConstructTransportLayerMsg());
      EXPECT_EQ(nullptr, msg.GetTransportLayerMsg());
      continue;
    }
    // What was built reads back as the same message.
    CCdmaSmsMessage back(msg.GetTransportLayerMsg(),
                         static_cast<short>(msg.GetTransportLayerMsgLength()));
    ASSERT_NE(nullptr, back.GetRilCdmaSmsMsg());
    EXPECT_EQ(c.bearerLen, back.GetRilCdmaSmsMsg()->uBearerDataLen);
    EXPECT_EQ(36, back.GetRilCdmaSmsMsg()->sAddress.number_of_digits);
    EXPECT_EQ(36, back.GetRilCdmaSmsMsg()->sSubAddress.number_of_digits);
  }

  // A rebuild that does not fit keeps the bytes the object had.
  RIL_CDMA_SMS_Message big = Largest(253);
  CCdmaSmsMessage msg(&big);
  ASSERT_EQ(348, msg.GetTransportLayerMsgLength());
  std::string before = TransportHex(msg);
  msg.GetRilCdmaSmsMsg()->uBearerDataLen = 254;
  EXPECT_EQ(-1, msg.ConstructTransportLayerMsg());
  EXPECT_EQ(before, TransportHex(msg));
}

// A structure in canonical form reads back as itself: the fields in their
// ranges, the service flag matching the category, no bits outside a
// field's width.
TEST_F(CdmaSmsTest, StructureRoundTrip) {
  std::vector<RIL_CDMA_SMS_Message> cases;
  cases.push_back(WmtDeliverStructure(kBearerAscii));
  cases.push_back(WmtDeliverStructure(kBearerLatin1));
  cases.push_back(WmtDeliverStructure(kBearerUcs2));
  RIL_CDMA_SMS_Message m = Blank();
  m.uTeleserviceID = 0xFFFF;
  m.bIsServicePresent = 1;
  m.uServicecategory = 0xFFFF;
  m.sAddress = {1, 0, 7, 15, 36, {}};
  for (int i = 0; i < 36; i++) m.sAddress.digits[i] = static_cast<unsigned char>(0x80 + i);
  m.sSubAddress = {7, 1, 20, {}};
  for (int i = 0; i < 20; i++) m.sSubAddress.digits[i] = static_cast<unsigned char>(0xF0 - i);
  SetBearer(&m, "00 03 212340 01 03 100000");
  cases.push_back(m);
  m.sAddress = {1, 1, 5, 0, 1, {'#'}};
  m.sSubAddress = {};
  m.bIsServicePresent = 0;
  m.uServicecategory = 0;
  cases.push_back(m);
  m.sAddress = {0, 1, 0, 0, 36, {}};
  for (int i = 0; i < 36; i++) m.sAddress.digits[i] = static_cast<unsigned char>(i % 16);
  cases.push_back(m);
  cases.push_back(Largest(253));
  cases.back().uServicecategory = 0;             // no flag to match
  memset(cases.back().aBearerData + 253, 0, 2);  // nothing past the length
  cases.push_back(Blank());                      // nothing but the parameters always sent

  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE(i);
    CCdmaSmsMessage built(&cases[i]);
    ASSERT_NE(nullptr, built.GetTransportLayerMsg());
    CCdmaSmsMessage back(built.GetTransportLayerMsg(),
                         static_cast<short>(built.GetTransportLayerMsgLength()));
    ASSERT_NE(nullptr, back.GetRilCdmaSmsMsg());
    EXPECT_EQ(Describe(cases[i]), Describe(*back.GetRilCdmaSmsMsg()));
    EXPECT_EQ(Exact(cases[i]), Exact(*back.GetRilCdmaSmsMsg()));
  }
}

// Received bytes in the form this library builds come back byte for byte.
TEST_F(CdmaSmsTest, TransportRoundTrip) {
  for (const char* bearer : {kBearerAscii, kBearerLatin1, kBearerUcs2}) {
    std::string hex = WmtDeliver(bearer, "06 01 00");
    CCdmaSmsMessage parsed = Parse(hex);
    ASSERT_NE(nullptr, parsed.GetRilCdmaSmsMsg());
    CCdmaSmsMessage rebuilt(parsed.GetRilCdmaSmsMsg());
    EXPECT_EQ(H(hex), TransportHex(rebuilt));
  }
}

TEST_F(CdmaSmsTest, CopiesAreDeep) {
  auto src = std::make_unique<CCdmaSmsMessage>(Parse(WmtDeliver(kBearerUcs2)));
  CCdmaSmsMessage copy(*src);
  ASSERT_NE(nullptr, copy.GetTransportLayerMsg());
  ASSERT_NE(nullptr, copy.GetRilCdmaSmsMsg());
  EXPECT_NE(src->GetTransportLayerMsg(), copy.GetTransportLayerMsg());
  EXPECT_NE(src->GetRilCdmaSmsMsg(), copy.GetRilCdmaSmsMsg());
  std::string expected = Describe(*src->GetRilCdmaSmsMsg());
  src.reset();
  EXPECT_EQ(H(WmtDeliver(kBearerUcs2)), TransportHex(copy));
  EXPECT_EQ(expected, Describe(*copy.GetRilCdmaSmsMsg()));

  // A source missing either form gives an empty copy.
  host_platform::ClearLogLines();
  CCdmaSmsMessage none(nullptr, 0);
  RIL_CDMA_SMS_Message big = Largest(255);
  CCdmaSmsMessage refused(&big);
  ASSERT_EQ(nullptr, refused.GetTransportLayerMsg());
  for (const CCdmaSmsMessage* m : {&none, &refused}) {
    CCdmaSmsMessage empty(*m);
    EXPECT_EQ(nullptr, empty.GetTransportLayerMsg());
    EXPECT_EQ(nullptr, empty.GetRilCdmaSmsMsg());
  }
  EXPECT_TRUE(Logged(ANDROID_LOG_ERROR, "Fail to create CCdmaSmsMessage Class!!!"));

  CCdmaSmsMessage fromNull(static_cast<RIL_CDMA_SMS_Message*>(nullptr));
  EXPECT_EQ(nullptr, fromNull.GetRilCdmaSmsMsg());
  EXPECT_EQ(-1, fromNull.ConstructTransportLayerMsg());
  EXPECT_TRUE(
      Logged(ANDROID_LOG_ERROR, "Fail to create CCdmaSmsMessage Class from CDMA SMS Message!!!"));
}

}  // namespace
