#include "smsdata.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "build.h"
#include "rillog.h"
#include "test_util.h"

namespace {

using Bytes = std::vector<unsigned char>;

using test_util::FromHex;

// An SMS-DELIVER as received (3GPP TS 23.040 9.2.2.1), SMSC field first.
const char kSmsc[] =
    "07"             // SMSC field: 7 octets follow
    "91"             // type of address: international, ISDN
    "7283010010F5";  // +27381000015, F filler
// These parts make 1 + 1 + 1 + 6 + 1 = 10 octets, so the coding scheme that follows sits at index
// 10. The short TPDU test relies on that position.
const char kTpduHead[] =
    "04"            // first octet: SMS-DELIVER, no more messages
    "0B"            // TP-OA: 11 digits
    "C8"            // type of address
    "7238880900F1"  // 27838890001, F filler
    "00";           // TP-PID
// TP-DCS (default alphabet, no class) goes between head and tail.
const char kTpduTail[] =
    "99309251619580"       // TP-SCTS
    "0A"                   // TP-UDL: 10 septets
    "E8329BFD4697D9EC37";  // "hellohello", TS 23.038 packing

// The result is 10 + 1 + 17 = 28 bytes, the length the tests below expect. A dcs of other than two
// hex digits would shift the tail and break that count.
std::string Tpdu(const char* dcs = "00") { return std::string(kTpduHead) + dcs + kTpduTail; }

// Building a std::string from a null pointer is undefined, so null gets a visible text. It also
// keeps a null result distinct from an empty one in comparisons.
std::string Hex(const char* text) { return text != nullptr ? text : "(null)"; }

class SmsTest : public testing::Test {
 protected:
  // IS_USER is shared by the whole process and is not put back afterwards. Lines are cleared last,
  // so whatever the setup itself logs is not counted by a test.
  void SetUp() override {
    Build::IS_USER = false;
    CRilLog::InitRilLog();
    host_platform::ClearLogLines();
  }
  // Copies the captured lines as priority and text pairs, so a result taken before a later clear
  // stays usable.
  static std::vector<std::pair<int, std::string>> Lines() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& l : host_platform::LogLines()) out.emplace_back(l.priority, l.text);
    return out;
  }
};

// Objects that own raw pointers and are not meant to be copied.
static_assert(!std::is_copy_constructible<SmsCenter>::value, "");
static_assert(!std::is_copy_assignable<SmsCenter>::value, "");
static_assert(!std::is_copy_constructible<SmsMessage>::value, "");
static_assert(!std::is_copy_assignable<SmsMessage>::value, "");
static_assert(!std::is_copy_constructible<GsmSmsMessage>::value, "");
static_assert(!std::is_copy_assignable<SimSmsMessage>::value, "");
// Its Pdu is the taker's: a copy would hand the same one out twice.
static_assert(!std::is_copy_constructible<SmsAcknowledgePdu>::value, "");
static_assert(!std::is_copy_assignable<SmsAcknowledgePdu>::value, "");
static_assert(!std::is_copy_constructible<PduParser>::value, "");
static_assert(!std::is_copy_assignable<PduParser>::value, "");

// ---- Pdu

TEST(Pdu, FromHexText) {
  struct Case {
    std::string text;
    int length;
  };
  // Lengths are in bytes, half the number of digits: 488 digits give 244. Text that is too long or
  // odd is refused whole and leaves length 0; it is not cut to fit.
  const Case cases[] = {
      {std::string(488, 'a'), 244},  // the largest TPDU
      {std::string(490, 'a'), 0},    // one byte too many
      {"ABC", 0},                    // odd
      {"", 0},
      {Tpdu(), 28},
  };
  for (const Case& c : cases) {
    // The constructor takes a writable char*, hence the copy. For the empty string &text[0] points
    // at the terminator, so that case passes "" and not null.
    std::string text = c.text;
    Pdu pdu(&text[0]);
    EXPECT_EQ(c.length, pdu.m_nLength) << c.text.size();
    EXPECT_EQ(c.length == 0, pdu.ToHexString() == nullptr) << c.text.size();
  }
  Pdu none(static_cast<char*>(nullptr));
  EXPECT_EQ(0, none.m_nLength);

  std::string lower = "00ab7f";
  Pdu pdu(&lower[0]);
  // The text is rebuilt from the bytes, so lower case input comes back in upper case.
  char* hex = pdu.ToHexString();
  EXPECT_STREQ("00AB7F", hex);
  EXPECT_EQ(hex, pdu.ToHexString());  // cached

  std::string next = "0102";
  // The return value is the new length in bytes. New data must also drop the cached text, or
  // ToHexString would still answer 00AB7F.
  EXPECT_EQ(2, pdu.SetRawData(&next[0]));
  EXPECT_STREQ("0102", pdu.ToHexString());
  EXPECT_EQ(0, pdu.m_data[2]);  // the old third byte is cleared
  EXPECT_EQ(0, pdu.SetRawData(nullptr));
  EXPECT_EQ(nullptr, pdu.ToHexString());
}

TEST(Pdu, FromRawBytes) {
  // One byte more than the limit, so the call with 245 still points at that many readable bytes.
  std::vector<char> raw(245, 0x11);
  EXPECT_EQ(244, Pdu(raw.data(), 244).m_nLength);
  EXPECT_EQ(1, Pdu(raw.data(), 1).m_nLength);
  EXPECT_EQ(0, Pdu(raw.data(), 245).m_nLength);
  EXPECT_EQ(0, Pdu(raw.data(), 0).m_nLength);
  EXPECT_EQ(0, Pdu(raw.data(), -1).m_nLength);
  EXPECT_EQ(0, Pdu(nullptr, 4).m_nLength);
}

TEST(Pdu, CopiesAreDeepAndDropTheCache) {
  std::string text = "0A0B0C";
  Pdu a(&text[0]);
  ASSERT_NE(nullptr, a.ToHexString());

  Pdu b(a);
  EXPECT_EQ(3, b.m_nLength);
  // The copy starts without cached text and builds its own on request. Sharing the pointer would
  // tie both objects to one buffer.
  EXPECT_EQ(nullptr, b.m_pHex);
  EXPECT_STREQ("0A0B0C", b.ToHexString());
  EXPECT_NE(a.m_pHex, b.m_pHex);

  std::string other = "FF";
  Pdu c(&other[0]);
  ASSERT_NE(nullptr, c.ToHexString());
  // The target already has FF cached, so an assignment that replaced only the bytes would keep
  // returning the old text.
  c = a;
  EXPECT_EQ(nullptr, c.m_pHex);
  EXPECT_STREQ("0A0B0C", c.ToHexString());

  // Assigning through a reference avoids the compiler's self-assignment warning. The bytes must
  // survive even though source and target are the same object.
  Pdu& self = c;
  c = self;
  EXPECT_STREQ("0A0B0C", c.ToHexString());
}

// ---- SmsCenter

TEST(SmsCenter, FromHexText) {
  struct Case {
    const char* text;
    int length;
    const char* hex;
  };
  // Null and "" differ: null gives the one-byte field 00, while "" leaves length 0 and no text.
  // The longest field is 12 bytes, a length octet of 0B and the 11 that follow; one byte more is
  // replaced by 00.
  const Case cases[] = {
      {nullptr, 1, "00"},  // no SMSC: the empty field
      {"", 0, nullptr},
      {"ABC", 0, nullptr},
      {"07917283010010F5", 8, "07917283010010F5"},
      {"0B91112233445566778899AA", 12, "0B91112233445566778899AA"},  // 24 characters
      {"0C91112233445566778899AABB", 1, "00"},                       // 26: ignored
  };
  for (const Case& c : cases) {
    std::string text = c.text != nullptr ? c.text : "";
    SmsCenter smsc(c.text != nullptr ? &text[0] : static_cast<char*>(nullptr));
    EXPECT_EQ(c.length, smsc.m_nLength) << Hex(c.text);
    EXPECT_EQ(Hex(c.hex), Hex(smsc.ToHexString())) << Hex(c.text);
    EXPECT_EQ(0, smsc.m_nReserved);
  }
}

class SmsCenterRaw : public SmsTest {};

TEST_F(SmsCenterRaw, LengthOctetAgainstTheCallersLength) {
  struct Case {
    const char* raw;
    int len;
    int length;
    const char* hex;
    int logPriority;  // 0: nothing logged
  };
  // The caller's length decides how many bytes are kept, and the length octet is only compared
  // with it. With 5 bytes, four follow the octet that claims 7, so the five are kept with a
  // warning. 13 exceeds the 12-byte field and gives 00 with an error, while zero and negative
  // lengths give 00 without a line.
  const Case cases[] = {
      {"07917283010010F5", 8, 8, "07917283010010F5", 0},
      {"07917283010010F5", 5, 5, "0791728301", ANDROID_LOG_WARN},  // octet claims 7 of 4
      {"07917283010010F5", 13, 1, "00", ANDROID_LOG_ERROR},
      {"00", 1, 1, "00", 0},
      // A length octet of 0xF0 is 240, not a negative count.
      {"F0917283010010F5", 8, 8, "F0917283010010F5", ANDROID_LOG_WARN},
      {"FF91", 2, 2, "FF91", ANDROID_LOG_WARN},
      {"07", 0, 1, "00", 0},
      {"07", -3, 1, "00", 0},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    Bytes raw = FromHex(c.raw);
    // Padding to 13 keeps the longest case inside the buffer. The 0x55 bytes would show up in the
    // hex text if more than the given length were copied.
    raw.resize(13, 0x55);
    SmsCenter smsc(reinterpret_cast<char*>(raw.data()), c.len);
    EXPECT_EQ(c.length, smsc.m_nLength) << c.raw << " " << c.len;
    EXPECT_EQ(c.hex, Hex(smsc.ToHexString())) << c.raw << " " << c.len;
    auto lines = Lines();
    if (c.logPriority == 0) {
      EXPECT_TRUE(lines.empty()) << c.raw << " " << c.len;
    } else {
      ASSERT_EQ(1u, lines.size()) << c.raw << " " << c.len;
      EXPECT_EQ("invalid SCA length.", lines[0].second);
      EXPECT_EQ(c.logPriority, lines[0].first);
    }
  }
  SmsCenter none(static_cast<char*>(nullptr), 4);
  EXPECT_EQ(1, none.m_nLength);
}

TEST(SmsCenter, CopyAndDefaultSmsc) {
  // A default object has length 0 and no text, unlike one built from a null pointer, which holds
  // the single octet 00.
  SmsCenter empty;
  EXPECT_EQ(0, empty.m_nLength);
  EXPECT_EQ(nullptr, empty.ToHexString());

  std::string text = "07917283010010F5";
  SmsCenter src(&text[0]);
  ASSERT_NE(nullptr, src.ToHexString());
  SmsCenter copy(&src);
  EXPECT_EQ(8, copy.m_nLength);
  EXPECT_EQ(nullptr, copy.m_pHex);
  EXPECT_STREQ("07917283010010F5", copy.ToHexString());
  SmsCenter fromNull(static_cast<SmsCenter*>(nullptr));
  EXPECT_EQ(1, fromNull.m_nLength);

  // The answer follows from the length alone. At 0 or 1 there is at most a length octet and no
  // address, so the radio's own SMSC applies; from 2 on the field counts as given.
  const std::pair<int, bool> cases[] = {{0, true}, {1, true}, {2, false}, {12, false}};
  for (const auto& c : cases) {
    SmsCenter s;
    s.m_nLength = c.first;
    EXPECT_EQ(c.second, s.UseRilSmsc()) << c.first;
  }
}

// ---- GsmSmsMessage and SimSmsMessage

TEST(GsmSmsMessage, Encode) {
  std::string smsc = kSmsc;
  std::string tpdu = Tpdu();
  // The payload is two string pointers, SMSC first and TPDU second, and its length must be exactly
  // two pointers. Refused calls leave the object without a PDU.
  char* payload[2] = {&smsc[0], &tpdu[0]};
  char* data = reinterpret_cast<char*>(payload);

  GsmSmsMessage msg(MakeRequestWord(0x15, 25), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(65535, msg.m_nReserved);
  EXPECT_EQ(-1, msg.m_nReserved0);
  EXPECT_EQ(-1, msg.m_nReserved1);
  EXPECT_EQ(-1, msg.encode(nullptr, sizeof(payload)));
  EXPECT_EQ(-1, msg.encode(data, sizeof(char*)));
  EXPECT_EQ(-1, msg.encode(data, 3 * sizeof(char*)));
  EXPECT_EQ(nullptr, msg.m_pPdu);

  ASSERT_EQ(0, msg.encode(data, sizeof(payload)));
  EXPECT_FALSE(msg.m_pSmsc->UseRilSmsc());
  EXPECT_EQ(8 + 28, msg.GetLength());
  EXPECT_EQ(std::string(kSmsc) + tpdu, Hex(msg.ToHexString()));

  // The raw form is checked byte by byte as well: the 8 SMSC bytes and the 28 of the TPDU must lie
  // next to each other with no gap.
  Bytes expected = FromHex(std::string(kSmsc) + tpdu);
  EXPECT_EQ(0, memcmp(expected.data(), msg.GetRawByte(), expected.size()));

  // A second encode replaces what the first built.
  payload[0] = nullptr;
  ASSERT_EQ(0, msg.encode(data, sizeof(payload)));
  EXPECT_TRUE(msg.m_pSmsc->UseRilSmsc());
  EXPECT_EQ("00" + tpdu, Hex(msg.ToHexString()));
}

TEST(GsmSmsMessage, CombinedTextNeedsBothParts) {
  std::string empty;
  std::string tpdu = Tpdu();
  std::string bad = "ABC";
  struct Case {
    char* smsc;
    char* tpdu;
    const char* combined;
  };
  const Case cases[] = {
      {&empty[0], &tpdu[0], nullptr},  // SMSC length 0
      {nullptr, &bad[0], nullptr},     // empty TPDU
      {nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    char* payload[2] = {c.smsc, c.tpdu};
    GsmSmsMessage msg(1, nullptr, REQ_TYPE_NONE);
    // Encode succeeds although a part is unusable. The failure shows only later, as a null
    // combined text, so callers have to check that.
    ASSERT_EQ(0, msg.encode(reinterpret_cast<char*>(payload), sizeof(payload)));
    EXPECT_EQ(nullptr, msg.ToHexString());
  }
}

TEST(GsmSmsMessage, CopyFromPointerIsDeep) {
  std::string smsc = kSmsc;
  std::string tpdu = Tpdu();
  char* payload[2] = {&smsc[0], &tpdu[0]};
  // The token is just a non-null address, so the null token in the copy proves that it was not
  // taken over.
  auto src = std::make_unique<GsmSmsMessage>(MakeRequestWord(0x16, 25), &smsc, REQ_TYPE_NONE);
  ASSERT_EQ(0, src->encode(reinterpret_cast<char*>(payload), sizeof(payload)));
  // Values unlike the defaults show what is carried over: m_nReserved arrives as 7, while
  // m_nReserved0 is back at -1 in the copy.
  src->m_nReserved = 7;
  src->m_nReserved0 = 3;

  GsmSmsMessage copy(src.get());
  EXPECT_EQ(0xff, copy.mHalVer);  // request word -1
  EXPECT_EQ(0xffffff, copy.m_nReq);
  EXPECT_EQ(nullptr, copy.m_pToken);
  EXPECT_EQ(7, copy.m_nReserved);
  EXPECT_EQ(-1, copy.m_nReserved0);
  ASSERT_NE(nullptr, copy.m_pSmsc);
  ASSERT_NE(nullptr, copy.m_pPdu);
  EXPECT_NE(src->m_pSmsc, copy.m_pSmsc);
  EXPECT_NE(src->m_pPdu, copy.m_pPdu);
  // The source goes first, so a copy that shared its buffers would now be reading freed memory.
  src.reset();
  EXPECT_EQ(std::string(kSmsc) + tpdu, Hex(copy.ToHexString()));

  GsmSmsMessage blank(MakeRequestWord(0x16, 25), nullptr, REQ_TYPE_NONE);
  GsmSmsMessage blankCopy(&blank);
  EXPECT_EQ(nullptr, blankCopy.m_pSmsc);
  EXPECT_EQ(nullptr, blankCopy.m_pPdu);
  GsmSmsMessage fromNull(static_cast<GsmSmsMessage*>(nullptr));
  EXPECT_EQ(0, fromNull.GetLength());
}

// A copy reports what its source reports, whatever SMSC field the source
// was given: the copy takes the field's bytes and length as they are.
TEST(GsmSmsMessage, CopyReportsWhatItsSourceReports) {
  std::string tpdu = Tpdu();
  const char* smscs[] = {
      kSmsc,
      nullptr,   // the empty address field, "00"
      "",        // SMSC length 0: no combined text
      "0591",    // the length octet claims more than the field has
      "0091A1",  // the length octet claims less than the field has
  };
  // A copy that took its size from the length octet would go wrong on the last two: 0591 holds 2
  // bytes but would claim 6, and 0091A1 holds 3 but would claim 1.
  for (const char* smscText : smscs) {
    SCOPED_TRACE(smscText == nullptr ? "(null)" : smscText);
    std::string smsc = smscText == nullptr ? "" : smscText;
    char* payload[2] = {smscText == nullptr ? nullptr : &smsc[0], &tpdu[0]};
    GsmSmsMessage src(MakeRequestWord(0x16, 25), nullptr, REQ_TYPE_NONE);
    ASSERT_EQ(0, src.encode(reinterpret_cast<char*>(payload), sizeof(payload)));
    GsmSmsMessage copy(&src);
    ASSERT_NE(nullptr, copy.m_pSmsc);
    EXPECT_EQ(src.m_pSmsc->m_nLength, copy.m_pSmsc->m_nLength);
    EXPECT_EQ(src.GetLength(), copy.GetLength());
    EXPECT_EQ(src.m_pSmsc->UseRilSmsc(), copy.m_pSmsc->UseRilSmsc());
    EXPECT_EQ(Hex(src.m_pSmsc->ToHexString()), Hex(copy.m_pSmsc->ToHexString()));
    EXPECT_EQ(Hex(src.ToHexString()), Hex(copy.ToHexString()));
  }
}

TEST(SimSmsMessage, Encode) {
  std::string smsc = kSmsc;
  std::string tpdu = Tpdu();
  // Here the TPDU comes before the SMSC, the reverse of the two-pointer payload of GsmSmsMessage.
  RIL_SMS_WriteArgs args = {1, &tpdu[0], &smsc[0]};
  char* data = reinterpret_cast<char*>(&args);

  SimSmsMessage msg(MakeRequestWord(0x15, 63), nullptr, REQ_TYPE_NONE);
  EXPECT_EQ(-1, msg.m_nStatus);
  EXPECT_EQ(-1, msg.encode(nullptr, sizeof(args)));
  EXPECT_EQ(-1, msg.encode(data, 0));
  // Shorter than the structure: its pointers are not there to read.
  EXPECT_EQ(-1, msg.encode(data, sizeof(args) - 1));
  // A refused payload changes nothing, so the status still has its initial -1.
  EXPECT_EQ(-1, msg.m_nStatus);

  ASSERT_EQ(0, msg.encode(data, sizeof(args)));
  EXPECT_EQ(1, msg.m_nStatus);
  EXPECT_EQ(0, msg.m_nReserved0);
  EXPECT_EQ(-1, msg.m_nReserved);
  EXPECT_EQ(std::string(kSmsc) + tpdu, Hex(msg.ToHexString()));

  RIL_SMS_WriteArgs noSmsc = {0, &tpdu[0], nullptr};
  SimSmsMessage msg2(MakeRequestWord(0x15, 63), nullptr, REQ_TYPE_NONE);
  ASSERT_EQ(0, msg2.encode(reinterpret_cast<char*>(&noSmsc), sizeof(noSmsc)));
  EXPECT_TRUE(msg2.m_pSmsc->UseRilSmsc());
}

// ---- Acknowledgements

TEST(SmsAcknowledge, Encode) {
  SmsAcknowledge byValue(1, 0xD3);
  EXPECT_EQ(1, byValue.m_nSuccess);
  EXPECT_EQ(0xD3, byValue.m_nCause);
  EXPECT_EQ(0xff, byValue.mHalVer);
  SmsAcknowledge blank;
  EXPECT_EQ(-1, blank.m_nSuccess);
  EXPECT_EQ(-1, blank.m_nCause);

  SmsAcknowledge ack(MakeRequestWord(0x15, 37), nullptr, REQ_TYPE_NONE);
  // The payload is exactly two ints, success then cause. The third gives the refused 12-byte call
  // real memory behind it.
  int values[3] = {0, 0xD3, 9};
  EXPECT_EQ(-1, ack.encode(reinterpret_cast<char*>(values), 4));
  EXPECT_EQ(-1, ack.encode(reinterpret_cast<char*>(values), 12));
  EXPECT_EQ(-1, ack.encode(nullptr, 8));
  EXPECT_EQ(-1, ack.m_nSuccess);
  ASSERT_EQ(0, ack.encode(reinterpret_cast<char*>(values), 8));
  EXPECT_EQ(0, ack.m_nSuccess);
  EXPECT_EQ(0xD3, ack.m_nCause);
}

TEST(SmsAcknowledgePdu, Encode) {
  std::string tpdu = "0000";
  struct Case {
    const char* flag;
    int success;
  };
  // The flag arrives as text and is kept as its character code, so "0" gives 48 and not 0; a test
  // for non-zero would take it for success. A null flag leaves -1, yet encode still succeeds and
  // the PDU is built.
  const Case cases[] = {{"1", 49}, {"0", 48}, {nullptr, -1}};
  for (const Case& c : cases) {
    std::string flag = c.flag != nullptr ? c.flag : "";
    char* payload[2] = {c.flag != nullptr ? &flag[0] : nullptr, &tpdu[0]};
    SmsAcknowledgePdu ack(MakeRequestWord(0x15, 106), nullptr, REQ_TYPE_NONE);
    EXPECT_EQ(nullptr, ack.m_pPdu);
    EXPECT_EQ(-1, ack.encode(reinterpret_cast<char*>(payload), sizeof(char*)));
    ASSERT_EQ(0, ack.encode(reinterpret_cast<char*>(payload), sizeof(payload)));
    EXPECT_EQ(c.success, ack.m_nSuccess);
    ASSERT_NE(nullptr, ack.m_pPdu);
    EXPECT_EQ(2, ack.m_pPdu->m_nLength);
    delete ack.m_pPdu;  // the taker releases it
  }
}

// ---- PduParser

class PduParserTest : public SmsTest {};

TEST_F(PduParserTest, SplitsAndClassifies) {
  struct Case {
    const char* dcs;
    int smsClass;
    const char* log;
  };
  // 0x12 has bit 4 set and 2 in its low bits, so class 2; 0x03 has low bits but not bit 4, so
  // none. Class 0 and no class both return 0, and only the log line separates them.
  const Case cases[] = {
      // Bit 4 set: the class is in bits 1-0; clear: no class.
      {"00", 0, "SMS Class: No Class"}, {"12", 2, "SMS Class: 2"}, {"F1", 1, "SMS Class: 1"},
      {"10", 0, "SMS Class: 0"},        {"13", 3, "SMS Class: 3"}, {"03", 0, "SMS Class: No Class"},
  };
  for (const Case& c : cases) {
    host_platform::ClearLogLines();
    std::string text = std::string(kSmsc) + Tpdu(c.dcs);
    Pdu pdu(&text[0]);
    // The constructor does the whole job. The length octet 07 puts 1 + 7 = 8 bytes into the SMSC
    // field, and the other 28 become the TPDU.
    PduParser parser(&pdu);
    EXPECT_EQ(c.smsClass, parser.GetSmsClass()) << c.dcs;
    EXPECT_STREQ(kSmsc, parser.GetSmsc());
    EXPECT_EQ(Tpdu(c.dcs), Hex(parser.GetTpdu()));
    auto lines = Lines();
    ASSERT_EQ(1u, lines.size()) << c.dcs;
    EXPECT_EQ(c.log, lines[0].second);
    EXPECT_EQ(ANDROID_LOG_VERBOSE, lines[0].first);
  }
}

TEST_F(PduParserTest, EmptyAndOddSmscFields) {
  PduParser none(nullptr);
  Pdu empty;
  PduParser fromEmpty(&empty);
  for (PduParser* p : {&none, &fromEmpty}) {
    EXPECT_EQ(nullptr, p->GetSmsc());
    EXPECT_EQ(nullptr, p->GetTpdu());
    EXPECT_EQ(0, p->GetSmsClass());
    EXPECT_EQ(0, p->ParseTpdu());
  }
  auto lines = Lines();
  // Two lines for two parsers: asking again through ParseTpdu without a TPDU returns 0 and adds no
  // line.
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("PDU length is 0", lines[0].second);
  EXPECT_EQ(ANDROID_LOG_WARN, lines[0].first);

  // A length octet of 12 cannot be an SMSC field: split after it.
  host_platform::ClearLogLines();
  std::string text = "0C" + Tpdu("12");
  Pdu pdu(&text[0]);
  PduParser parser(&pdu);
  EXPECT_STREQ("00", parser.GetSmsc());
  EXPECT_EQ(Tpdu("12"), Hex(parser.GetTpdu()));
  EXPECT_EQ(2, parser.GetSmsClass());
  lines = Lines();
  // The class line follows in the log, so the number of lines is not fixed here; the error must be
  // the first.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("invalid SCA length.", lines[0].second);
  EXPECT_EQ(ANDROID_LOG_ERROR, lines[0].first);

  // No SMSC of its own.
  std::string noSmsc = "00" + Tpdu("11");
  Pdu pdu2(&noSmsc[0]);
  PduParser parser2(&pdu2);
  EXPECT_STREQ("00", parser2.GetSmsc());
  EXPECT_EQ(1, parser2.GetSmsClass());
}

// The coding scheme must lie inside the TPDU's valid bytes.
TEST_F(PduParserTest, ShortTpduHasNoClass) {
  std::string text = std::string(kSmsc) + Tpdu("12");
  Pdu pdu(&text[0]);
  PduParser parser(&pdu);
  ASSERT_EQ(2, parser.GetSmsClass());
  // Same bytes, but the TPDU ends right before its coding scheme.
  parser.m_pTpdu->m_nLength = 10;
  // Length 10 covers indexes 0 to 9, just short of the coding scheme at 10. The byte is still in
  // the buffer, so this shows that the length is what counts.
  EXPECT_EQ(0, parser.ParseTpdu());
  parser.m_pTpdu->m_nLength = 11;
  EXPECT_EQ(2, parser.ParseTpdu());

  // Every truncation of the PDU: the class is read only once the coding
  // scheme is there.
  Bytes full = FromHex(text);
  for (size_t len = 1; len <= full.size(); len++) {
    // An exact-size copy puts the end of the heap block at the cut, so a read past it cannot
    // quietly find the real next byte.
    Bytes prefix(full.begin(), full.begin() + len);
    Pdu cut(reinterpret_cast<char*>(prefix.data()), static_cast<int>(len));
    PduParser p(&cut);
    // With 8 SMSC bytes and 11 of the TPDU, 19 is the first length that includes the coding
    // scheme. Up to 18 the answer is 0, also where the cut falls inside the SMSC field.
    EXPECT_EQ(len >= 8 + 11 ? 2 : 0, p.GetSmsClass()) << "length " << len;
  }
}

}  // namespace
