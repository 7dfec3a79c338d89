// rilbase sms, run as a process: published and annotated PDUs (3GPP TS
// 23.040 9.2), their rejected mutations and every truncated prefix, and the
// line-per-input mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;

// The SMS-DELIVER of the classic GSM 03.40 PDU walk-throughs: "hellohello"
// from 27838890001 through SMSC +27381000015.
const std::string kHelloSmsc =
    "07"             // SMSC field: 7 octets follow
    "91"             // type of address: international, ISDN
    "7283010010F5";  // +27381000015, F filler
const std::string kHelloDeliver = kHelloSmsc +
                                  "04"                   // SMS-DELIVER, TP-MMS (no more messages)
                                  "0B"                   // TP-OA: 11 digits
                                  "C8"                   // type of address: subscriber, national
                                  "7238880900F1"         // 27838890001
                                  "00"                   // TP-PID
                                  "00"                   // TP-DCS: GSM 7-bit, no class
                                  "99309251619580"       // TP-SCTS 99-03-29 15:16:59, +8 quarters
                                  "0A"                   // TP-UDL: 10 septets
                                  "E8329BFD4697D9EC37";  // "hellohello"

// Its SMS-SUBMIT counterpart of the same walk-throughs, with a relative
// validity period.
const std::string kHelloSubmit =
    "00"                   // no SMSC field: the RIL's own
    "11"                   // SMS-SUBMIT, TP-VPF relative
    "00"                   // TP-MR
    "0B"                   // TP-DA: 11 digits
    "91"                   // international
    "6407281553F8"         // +46708251358
    "00"                   // TP-PID
    "00"                   // TP-DCS
    "AA"                   // TP-VP: 170 = 4 days
    "0A"                   // TP-UDL: 10 septets
    "E8329BFD4697D9EC37";  // "hellohello"

const std::string kOa =
    "0B"             // 11 digits
    "91"             // international
    "5155214365F7";  // +15551234567
const std::string kScts = "99309251619580";

// UCS2 text with a quote, a line feed and a character beyond the BMP (a
// surrogate pair).
const std::string kUcs2Deliver = kHelloSmsc + "04" + kOa +
                                 "00"  // TP-PID
                                 "08"  // TP-DCS: UCS2
                                 + kScts +
                                 "16"                // TP-UDL: 22 octets
                                 "0073006100790020"  // "say "
                                 "0022006800690022"  // "\"hi\""
                                 "000A"              // LF
                                 "D83DDE00";         // U+1F600

// Part 1 of 2 of a concatenated GSM 7-bit message, 8-bit reference.
const std::string kConcat8 = kHelloSmsc + "44"  // SMS-DELIVER, TP-UDHI, TP-MMS
                             + kOa + "0000" + kScts +
                             "0C"           // TP-UDL: 12 septets (7 for the header)
                             "05"           // TP-UDHL
                             "0003"         // IEI 0: concatenation, 8-bit reference
                             "2A0201"       // reference 42, 2 parts, part 1
                             "D06536FB0D";  // "hello" after one fill bit

// Part 2 of 3 of a concatenated UCS2 message, 16-bit reference.
const std::string kConcat16 =
    "00"
    "40"  // SMS-DELIVER, TP-UDHI
    + kOa + "0008" + kScts +
    "0B"         // TP-UDL: 11 octets
    "06"         // TP-UDHL
    "0804"       // IEI 8: concatenation, 16-bit reference
    "12340302"   // reference 0x1234, 3 parts, part 2
    "00480069";  // "Hi"

// 8-bit data to a 16-bit application port (a WAP push port).
const std::string kPorts =
    "00"
    "40" +
    kOa +
    "00"
    "04"  // TP-DCS: 8-bit data
    + kScts +
    "09"        // TP-UDL: 9 octets
    "06"        // TP-UDHL
    "0504"      // IEI 5: application ports, 16-bit
    "0B8423F0"  // destination 2948, source 9200
    "0102";     // the data

// An SMS-STATUS-REPORT without parameter indicator.
const std::string kStatusReport = kHelloSmsc +
                                  "06"  // SMS-STATUS-REPORT, TP-MMS
                                  "2A"  // TP-MR 42
                                  + kOa + kScts +
                                  "99309251710080"  // TP-DT 15:17:00
                                  "00";             // TP-ST: received by the SME

// An alphanumeric originator: "Sender" in GSM 7-bit (9.1.2.5).
const std::string kAlphanumeric = kHelloSmsc +
                                  "04"
                                  "0B"            // 11 semi-octets
                                  "D0"            // alphanumeric
                                  "D3B29B5C9603"  // "Sender"
                                  "0000" +
                                  kScts + "0AE8329BFD4697D9EC37";

std::string Mutated(std::string pdu, size_t octet, int delta) {
  const std::string hex = pdu.substr(2 * octet, 2);
  const int v = (std::stoi(hex, nullptr, 16) + delta) & 0xFF;
  char buf[3];
  snprintf(buf, sizeof(buf), "%02X", v);
  pdu.replace(2 * octet, 2, buf);
  return pdu;
}

class CliSms : public testing::Test {
 protected:
  void SetUp() override { runner_.SetEnv("RILBASE_DATA_ROOT", data_.path()); }
  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return runner_.Run(args, input);
  }

  test_util::TempDir data_{"cli-sms"};
  cli_test::Runner runner_;
};

TEST_F(CliSms, DeliverAsJsonHasEveryField) {
  Result r = Run({"sms", "--json", kHelloDeliver});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "{\"smsc\": {\"type\": 145, \"number\": \"+27381000015\"}, \"type\": \"deliver\", "
            "\"first_octet\": 4, \"flags\": {\"mms\": true, \"lp\": false, \"sri\": false, "
            "\"udhi\": false, \"rp\": false}, \"mr\": null, \"address\": {\"type\": 200, "
            "\"number\": \"27838890001\"}, \"pid\": 0, \"dcs\": {\"value\": 0, \"group\": "
            "\"general\", \"alphabet\": \"gsm7\", \"class\": null, \"compressed\": false, "
            "\"mwi\": null}, \"timestamp\": \"1999-03-29T15:16:59+02:00\", \"validity\": null, "
            "\"discharge_time\": null, \"status\": null, \"udl\": 10, \"udh\": null, "
            "\"concat\": null, \"ports\": null, \"text\": \"hellohello\", \"user_data_hex\": "
            "\"E8329BFD4697D9EC37\", \"trailing_octets\": 0, \"class\": 0, \"library\": "
            "{\"smsc\": \"07917283010010F5\", \"tpdu\": "
            "\"040BC87238880900F10000993092516195800AE8329BFD4697D9EC37\", \"class\": 0}}\n");
}

TEST_F(CliSms, DeliverAsText) {
  Result r = Run({"sms", kHelloDeliver});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "SMSC:         +27381000015 (type of address 0x91)\n"
            "Type:         deliver\n"
            "First octet:  0x04 (MTI=0 MMS=1 LP=0 SRI=0 UDHI=0 RP=0)\n"
            "Originating:  27838890001 (type of address 0xC8)\n"
            "PID:          0x00\n"
            "DCS:          0x00 (general, gsm7, no class)\n"
            "Timestamp:    1999-03-29T15:16:59+02:00\n"
            "User data:    10 septets, E8329BFD4697D9EC37\n"
            "Text:         \"hellohello\"\n"
            "Library:      SMSC 07917283010010F5, TPDU "
            "040BC87238880900F10000993092516195800AE8329BFD4697D9EC37, class 0\n");
}

struct Vector {
  const char* name;
  std::string pdu;
  size_t udlOctet;                  // where TP-UDL stands, for the mutations; 0 when none
  std::vector<std::string> expect;  // parts of the JSON object
};

const std::vector<Vector>& Vectors() {
  static const std::vector<Vector> v = {
      {"hello deliver", kHelloDeliver, 26, {"\"text\": \"hellohello\""}},
      {"submit, relative validity",
       kHelloSubmit,
       14,
       {"\"smsc\": null", "\"type\": \"submit\"", "\"mr\": 0",
        "\"address\": {\"type\": 145, \"number\": \"+46708251358\"}", "\"vpf\": 2",
        "\"validity\": {\"format\": \"relative\", \"hex\": \"AA\", \"relative\": 170, "
        "\"duration\": \"P4D\", \"time\": null}",
        "\"timestamp\": null", "\"text\": \"hellohello\""}},
      {"UCS2 deliver",
       kUcs2Deliver,
       26,
       {"\"alphabet\": \"ucs2\"", "\"address\": {\"type\": 145, \"number\": \"+15551234567\"}",
        // The pair becomes the one character U+1F600, in four octets.
        "\"text\": \"say \\\"hi\\\"\\n\xF0\x9F\x98\x80\""}},
      {"concatenated, 8-bit reference",
       kConcat8,
       26,
       {"\"udhi\": true", "\"udh\": [{\"iei\": 0, \"data_hex\": \"2A0201\"}]",
        "\"concat\": {\"ref\": 42, \"total\": 2, \"seq\": 1, \"ref_bits\": 8}",
        "\"text\": \"hello\"", "\"udl\": 12"}},
      {"concatenated, 16-bit reference",
       kConcat16,
       19,
       {"\"concat\": {\"ref\": 4660, \"total\": 3, \"seq\": 2, \"ref_bits\": 16}",
        "\"text\": \"Hi\""}},
      {"application ports, 8-bit data",
       kPorts,
       19,
       {"\"ports\": {\"dest\": 2948, \"src\": 9200, \"bits\": 16}", "\"alphabet\": \"8bit\"",
        "\"text\": null", "\"user_data_hex\": \"0605040B8423F00102\""}},
      {"status report",
       kStatusReport,
       0,
       {"\"type\": \"status-report\"", "\"mr\": 42", "\"pid\": null", "\"dcs\": null",
        "\"timestamp\": \"1999-03-29T15:16:59+02:00\"",
        "\"discharge_time\": \"1999-03-29T15:17:00+02:00\"",
        "\"status\": {\"value\": 0, \"meaning\": \"received by the SME\"}", "\"text\": null"}},
      {"alphanumeric originator",
       kAlphanumeric,
       26,
       {"\"address\": {\"type\": 208, \"number\": \"Sender\"}", "\"text\": \"hellohello\""}},
  };
  return v;
}

TEST_F(CliSms, PublishedAndAnnotatedVectors) {
  for (const Vector& v : Vectors()) {
    SCOPED_TRACE(v.name);
    Result r = Run({"sms", "--json", v.pdu});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(Lines(r.out).size(), 1u);
    for (const std::string& part : v.expect) {
      EXPECT_NE(r.out.find(part), std::string::npos) << part << "\nin " << r.out;
    }
  }
}

// Every prefix that stops inside a field is rejected, each on its own line,
// in one process.
TEST_F(CliSms, EveryTruncatedPrefixIsRejected) {
  for (const Vector& v : Vectors()) {
    SCOPED_TRACE(v.name);
    std::string input;
    const size_t octets = v.pdu.size() / 2;
    for (size_t n = 1; n < octets; n++) input += v.pdu.substr(0, 2 * n) + "\n";
    Result r = Run({"sms", "--json", "-"}, input);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> out = Lines(r.out);
    std::vector<std::string> err = Lines(r.err);
    ASSERT_EQ(out.size(), octets - 1);
    ASSERT_EQ(err.size(), octets - 1);
    for (size_t i = 0; i < out.size(); i++) {
      const std::string line = std::to_string(i + 1);
      EXPECT_EQ(out[i].rfind("{\"line\": " + line + ", \"error\": \"", 0), 0u) << out[i];
      EXPECT_EQ(err[i].rfind("rilbase sms: line " + line + ": ", 0), 0u) << err[i];
    }
  }
}

TEST_F(CliSms, UserDataLengthOneMoreThanHeldIsRejected) {
  for (const Vector& v : Vectors()) {
    if (v.udlOctet == 0) continue;
    SCOPED_TRACE(v.name);
    Result r = Run({"sms", Mutated(v.pdu, v.udlOctet, +1)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("rilbase sms: TP-UDL "), std::string::npos) << r.err;
  }
}

// One septet less leaves an octet after the user data: read, and counted.
TEST_F(CliSms, OctetsAfterTheUserDataAreCounted) {
  Result r = Run({"sms", "--json", Mutated(kHelloDeliver, 26, -1)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"text\": \"hellohell\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"trailing_octets\": 1"), std::string::npos) << r.out;
}

TEST_F(CliSms, RejectedInputsSayWhyAndPrintNothing) {
  const std::string head = kHelloSmsc + "04" + kOa;
  const struct {
    std::string pdu;
    std::string reason;
  } cases[] = {
      {"0", "odd number of hex digits (1)"},
      {"", "no hex digits"},
      {"07917283010010G5", "not a hex digit: 'G' at offset 14"},
      {std::string(490, '0'), "245 bytes, more than the 244 allowed"},
      // The library would take this field as empty and read its digits as
      // the TPDU.
      {"0C" + kHelloDeliver.substr(2), "SMSC length octet 12 is above 11"},
      {kHelloSmsc, "SMSC field of 8 octets leaves no TPDU in 8 octets"},
      {kHelloSmsc + "03", "TP-MTI 3 is reserved"},
      {kHelloSmsc + "0415", "TP-OA length 21 is above 20 digits"},
      {head + "0000" + kScts + "A1", "TP-UDL 161 is above 160 septets"},
      {head + "0008" + kScts + "8D", "TP-UDL 141 is above 140 octets"},
      {head + "0008" + kScts + "03004100", "UCS2 text has an odd length (3 octets)"},
      {kHelloSmsc + "44" + kOa + "0000" + kScts + "02" + "0500",
       "TP-UDHL 5 passes the user data (2 octets)"},
      {kHelloSmsc + "44" + kOa + "0004" + kScts + "04" + "030003" + "00",
       "user data header element 0x00 length 3 passes the header (1 octets left)"},
      // A header of 3 octets takes 4 septets.
      {kHelloSmsc + "44" + kOa + "0000" + kScts + "03" + "02" + "0100",
       "TP-UDL 3 septets is shorter than the header (4 septets)"},
      {kHelloSmsc + "44" + kOa + "0000" + kScts + "00", "TP-UDHI is set but TP-UDL is 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdu);
    Result r = Run({"sms", c.pdu});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "rilbase sms: " + c.reason + "\n");
  }
}

TEST_F(CliSms, TpduWithoutSmscField) {
  const std::string tpdu = kHelloSubmit.substr(2);
  Result r = Run({"sms", "--tpdu", "--json", tpdu});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"smsc\": null"), std::string::npos);
  EXPECT_NE(r.out.find("\"number\": \"+46708251358\""), std::string::npos);
  // The library is shown the TPDU behind an empty SMSC field.
  EXPECT_NE(r.out.find("\"library\": {\"smsc\": \"00\", \"tpdu\": \"" + tpdu + "\""),
            std::string::npos)
      << r.out;
}

// The time zone's sign is bit 3 of its first semi-octet (9.2.3.11); an
// impossible date keeps the message but gives no time stamp.
TEST_F(CliSms, TimeStamps) {
  const struct {
    std::string scts;
    std::string expect;
  } cases[] = {
      {"99309251619580", "\"timestamp\": \"1999-03-29T15:16:59+02:00\""},
      {"9930925161958A", "\"timestamp\": \"1999-03-29T15:16:59-07:00\""},
      {"52111071000023", "\"timestamp\": \"2025-11-01T17:00:00+08:00\""},
      {"99319251619580", "\"timestamp\": null"},  // month 13
      {"993092516195F0", "\"timestamp\": null"},  // time zone digit F
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scts);
    Result r = Run({"sms", "--json", kHelloSmsc + "04" + kOa + "0000" + c.scts + "00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.expect), std::string::npos) << r.out;
  }
}

// TP-VP in its three forms (9.2.3.12), the relative one at each step.
TEST_F(CliSms, ValidityPeriods) {
  const std::string da = "0B916407281553F8";
  const struct {
    std::string firstOctet;
    std::string vp;
    std::string expect;
  } cases[] = {
      {"11", "00", "\"relative\": 0, \"duration\": \"PT5M\""},
      {"11", "8F", "\"relative\": 143, \"duration\": \"PT12H\""},
      {"11", "90", "\"relative\": 144, \"duration\": \"PT12H30M\""},
      {"11", "A7", "\"relative\": 167, \"duration\": \"PT24H\""},
      {"11", "A8", "\"relative\": 168, \"duration\": \"P2D\""},
      {"11", "C4", "\"relative\": 196, \"duration\": \"P30D\""},
      {"11", "C5", "\"relative\": 197, \"duration\": \"P5W\""},
      {"11", "FF", "\"relative\": 255, \"duration\": \"P63W\""},
      {"19", "99309251619580",
       "\"validity\": {\"format\": \"absolute\", \"hex\": \"99309251619580\", \"relative\": "
       "null, \"duration\": null, \"time\": \"1999-03-29T15:16:59+02:00\"}"},
      {"09", "01A70000000000",
       "\"format\": \"enhanced\", \"hex\": \"01A70000000000\", "
       "\"relative\": 167, \"duration\": \"PT24H\""},
      {"09", "021E0000000000",
       "\"format\": \"enhanced\", \"hex\": \"021E0000000000\", "
       "\"relative\": null, \"duration\": \"PT30S\""},
      {"09", "03214365000000", "\"relative\": null, \"duration\": \"PT12H34M56S\""},
      {"01", "", "\"validity\": null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstOctet + " " + c.vp);
    Result r = Run({"sms", "--json", "00" + c.firstOctet + "00" + da + "0000" + c.vp + "00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.expect), std::string::npos) << r.out;
  }
}

// Coding groups of TS 23.038 4, and the library's class beside ours.
TEST_F(CliSms, DataCodingSchemes) {
  const struct {
    std::string dcs;
    std::string expect;
  } cases[] = {
      {"10",
       "\"dcs\": {\"value\": 16, \"group\": \"general\", \"alphabet\": \"gsm7\", "
       "\"class\": 0, \"compressed\": false, \"mwi\": null}"},
      {"12", "\"class\": 2, \"compressed\": false, \"mwi\": null}"},
      {"F1",
       "\"dcs\": {\"value\": 241, \"group\": \"data-coding\", \"alphabet\": \"gsm7\", "
       "\"class\": 1"},
      {"F5", "\"alphabet\": \"8bit\", \"class\": 1"},
      {"C8",
       "\"group\": \"mwi-discard\", \"alphabet\": \"gsm7\", \"class\": null, "
       "\"compressed\": false, \"mwi\": {\"active\": true, \"kind\": \"voicemail\"}}"},
      {"24", "\"alphabet\": \"8bit\", \"class\": null, \"compressed\": true"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dcs);
    Result r = Run({"sms", "--json", kHelloSmsc + "04" + kOa + "00" + c.dcs + kScts + "00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.expect), std::string::npos) << r.out;
  }
  // Only bit 4 counts for the library: 0x12 is class 2 for both readings.
  Result r = Run({"sms", "--json", kHelloSmsc + "04" + kOa + "0012" + kScts + "00"});
  EXPECT_NE(r.out.find("\"class\": 2, \"library\""), std::string::npos) << r.out;
}

// Decoded text never reaches the output raw: control characters are
// escaped, and a surrogate half without its partner becomes U+FFFD.
TEST_F(CliSms, DecodedTextIsEscaped) {
  const std::string pdu = kHelloSmsc + "04" + kOa + "0008" + kScts +
                          "08"
                          "0007"   // BEL
                          "D800"   // a high surrogate alone
                          "0041"   // "A"
                          "005C";  // backslash
  Result json = Run({"sms", "--json", pdu});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"text\": \"\\u0007\xEF\xBF\xBD"
                          "A\\\\\""),
            std::string::npos)
      << json.out;
  Result text = Run({"sms", pdu});
  EXPECT_NE(text.out.find("Text:         \"\\x07\xEF\xBF\xBD"
                          "A\\\\\"\n"),
            std::string::npos)
      << text.out;
}

TEST_F(CliSms, LinesGiveOneResultEachInOrder) {
  const std::string input = kHelloDeliver + "\n" +           // line 1
                            "\n" +                           // line 2: blank, skipped
                            "  " + kStatusReport + "\r\n" +  // line 3: blanks and CR LF
                            "zz\n" +                         // line 4: rejected
                            kHelloSubmit;                    // line 5: no final newline
  Result r = Run({"sms", "--json"}, input);
  EXPECT_EQ(r.status, 1);
  std::vector<std::string> out = Lines(r.out);
  ASSERT_EQ(out.size(), 4u) << r.out;
  EXPECT_NE(out[0].find("\"text\": \"hellohello\""), std::string::npos);
  EXPECT_NE(out[1].find("\"type\": \"status-report\""), std::string::npos);
  EXPECT_EQ(out[2], "{\"line\": 4, \"error\": \"not a hex digit: 'z' at offset 0\"}");
  EXPECT_NE(out[3].find("\"type\": \"submit\""), std::string::npos);
  EXPECT_EQ(r.err, "rilbase sms: line 4: not a hex digit: 'z' at offset 0\n");

  // Text results are separated by a blank line; a clean run exits 0.
  Result text = Run({"sms", "-"}, kHelloDeliver + "\n" + kHelloDeliver + "\n");
  EXPECT_EQ(text.status, 0) << text.err;
  Result one = Run({"sms", kHelloDeliver});
  EXPECT_EQ(text.out, one.out + "\n" + one.out);

  Result rejectedText = Run({"sms"}, "00\n");
  EXPECT_EQ(rejectedText.status, 1);
  EXPECT_EQ(rejectedText.out,
            "line 1: error: \"SMSC field of 1 octets leaves no TPDU in 1 octets\"\n");
}

TEST_F(CliSms, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"sms", "--bogus", kHelloDeliver},
      {"sms", kHelloDeliver, kHelloDeliver},
      {"sms", "--tpdu=1", kHelloDeliver},
  };
  for (const auto& args : cases) {
    Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Try 'rilbase sms --help'."), std::string::npos) << r.err;
  }
  Result help = Run({"sms", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: rilbase sms", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
}

}  // namespace
