// rilbase sms, run as a process: published and annotated PDUs (3GPP TS
// 23.040 9.2), their rejected mutations and every truncated prefix, and the
// line-per-input mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "cli_vectors.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;
using cli_vectors::AsciiSeptets;
using cli_vectors::OctetUserData;
using cli_vectors::SeptetUserData;
using cli_vectors::Utf8;

// The SMS-DELIVER of the classic GSM 03.40 PDU walk-throughs: "hellohello"
// from 27838890001 through SMSC +27381000015.
const std::string kHelloSmsc =
    "07"             // SMSC field: 7 octets follow
    "91"             // type of address: international, ISDN
    "7283010010F5";  // +27381000015, F filler
const std::string kHelloHead = kHelloSmsc +
                               "04"               // SMS-DELIVER, TP-MMS (no more messages)
                               "0B"               // TP-OA: 11 digits
                               "C8"               // type of address: subscriber, national
                               "7238880900F1"     // 27838890001
                               "00"               // TP-PID
                               "00"               // TP-DCS: GSM 7-bit, no class
                               "99309251619580";  // TP-SCTS 99-03-29 15:16:59, +8 quarters
const std::string kHelloUd = SeptetUserData("", 10, "E8329BFD4697D9EC37");  // "hellohello"
const std::string kHelloDeliver = kHelloHead + kHelloUd;

// Its SMS-SUBMIT counterpart of the same walk-throughs, with a relative
// validity period.
const std::string kHelloSubmitHead =
    "00"            // no SMSC field: the RIL's own
    "11"            // SMS-SUBMIT, TP-VPF relative
    "00"            // TP-MR
    "0B"            // TP-DA: 11 digits
    "91"            // international
    "6407281553F8"  // +46708251358
    "00"            // TP-PID
    "00"            // TP-DCS
    "AA";           // TP-VP: 170 = 4 days
const std::string kHelloSubmit = kHelloSubmitHead + kHelloUd;

const std::string kOa =
    "0B"             // 11 digits
    "91"             // international
    "5155214365F7";  // +15551234567
const std::string kScts = "99309251619580";

// UCS2 text with a quote, a line feed and a character beyond the BMP (a
// surrogate pair).
const std::string kUcs2Head = kHelloSmsc + "04" + kOa +
                              "00"  // TP-PID
                              "08"  // TP-DCS: UCS2
                              + kScts;
const std::string kUcs2Deliver = kUcs2Head + OctetUserData(
                                                 "0073006100790020"  // "say "
                                                 "0022006800690022"  // "\"hi\""
                                                 "000A"              // LF
                                                 "D83DDE00");        // U+1F600

// Part 1 of 2 of a concatenated GSM 7-bit message, 8-bit reference.
const std::string kConcat8Head = kHelloSmsc + "44"  // SMS-DELIVER, TP-UDHI, TP-MMS
                                 + kOa + "0000" + kScts;
const std::string kConcat8 = kConcat8Head + SeptetUserData(
                                                "05"               // TP-UDHL
                                                "0003"             // IEI 0, 8-bit reference
                                                "2A0201",          // reference 42, 1 of 2
                                                5, "D06536FB0D");  // "hello"

// Part 2 of 3 of a concatenated UCS2 message, 16-bit reference.
const std::string kConcat16Head =
    "00"
    "40"  // SMS-DELIVER, TP-UDHI
    + kOa + "0008" + kScts;
const std::string kConcat16 = kConcat16Head + OctetUserData(
                                                  "06"          // TP-UDHL
                                                  "0804"        // IEI 8, 16-bit reference
                                                  "12340302"    // 0x1234, 2 of 3
                                                  "00480069");  // "Hi"

// 8-bit data to a 16-bit application port (a WAP push port).
const std::string kPortsHead =
    "00"
    "40" +
    kOa +
    "00"
    "04"  // TP-DCS: 8-bit data
    + kScts;
const std::string kPorts = kPortsHead + OctetUserData(
                                            "06"        // TP-UDHL
                                            "0504"      // IEI 5, 16-bit ports
                                            "0B8423F0"  // destination 2948, source 9200
                                            "0102");    // the data

// An SMS-STATUS-REPORT without parameter indicator.
const std::string kStatusReport = kHelloSmsc +
                                  "06"  // SMS-STATUS-REPORT, TP-MMS
                                  "2A"  // TP-MR 42
                                  + kOa + kScts +
                                  "99309251710080"  // TP-DT 15:17:00
                                  "00";             // TP-ST: received by the SME

// An alphanumeric originator: "Sender" in GSM 7-bit (9.1.2.5).
const std::string kAlphanumericHead = kHelloSmsc +
                                      "04"
                                      "0B"            // 11 semi-octets
                                      "D0"            // alphanumeric
                                      "D3B29B5C9603"  // "Sender"
                                      "0000" +
                                      kScts;
const std::string kAlphanumeric = kAlphanumericHead + kHelloUd;

// The PDU with one octet changed by `delta`.
std::string WithOctetChanged(std::string pdu, size_t octet, int delta) {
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
            "\"concat\": null, \"ports\": null, \"locking_shift\": null, \"single_shift\": null, "
            "\"text\": \"hellohello\", \"user_data_hex\": \"E8329BFD4697D9EC37\", "
            "\"trailing_octets\": 0, \"class\": null, \"warnings\": [], \"library\": "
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
  std::string head;                 // the octets before TP-UDL (all of a status report)
  std::string ud;                   // TP-UDL and the user data
  std::vector<std::string> expect;  // parts of the JSON object
  std::string pdu() const { return head + ud; }
};

const std::vector<Vector>& Vectors() {
  static const std::vector<Vector> v = {
      {"hello deliver", kHelloHead, kHelloUd, {"\"text\": \"hellohello\""}},
      {"submit, relative validity",
       kHelloSubmitHead,
       kHelloUd,
       {"\"smsc\": null", "\"type\": \"submit\"", "\"mr\": 0",
        "\"address\": {\"type\": 145, \"number\": \"+46708251358\"}", "\"vpf\": 2",
        "\"validity\": {\"format\": \"relative\", \"hex\": \"AA\", \"relative\": 170, "
        "\"duration\": \"P4D\", \"time\": null}",
        "\"timestamp\": null", "\"text\": \"hellohello\""}},
      {"UCS2 deliver",
       kUcs2Head,
       kUcs2Deliver.substr(kUcs2Head.size()),
       {"\"alphabet\": \"ucs2\"", "\"address\": {\"type\": 145, \"number\": \"+15551234567\"}",
        // The pair becomes the one character U+1F600, in four octets.
        "\"text\": \"say \\\"hi\\\"\\n\xF0\x9F\x98\x80\""}},
      {"concatenated, 8-bit reference",
       kConcat8Head,
       kConcat8.substr(kConcat8Head.size()),
       {"\"udhi\": true", "\"udh\": [{\"iei\": 0, \"data_hex\": \"2A0201\"}]",
        "\"concat\": {\"ref\": 42, \"total\": 2, \"seq\": 1, \"ref_bits\": 8}",
        "\"text\": \"hello\"", "\"udl\": 12"}},
      {"concatenated, 16-bit reference",
       kConcat16Head,
       kConcat16.substr(kConcat16Head.size()),
       {"\"concat\": {\"ref\": 4660, \"total\": 3, \"seq\": 2, \"ref_bits\": 16}",
        "\"text\": \"Hi\""}},
      {"application ports, 8-bit data",
       kPortsHead,
       kPorts.substr(kPortsHead.size()),
       {"\"ports\": {\"dest\": 2948, \"src\": 9200, \"bits\": 16}", "\"alphabet\": \"8bit\"",
        "\"text\": null", "\"user_data_hex\": \"0605040B8423F00102\""}},
      {"status report",
       kStatusReport,
       "",
       {"\"type\": \"status-report\"", "\"mr\": 42", "\"pid\": null", "\"dcs\": null",
        "\"timestamp\": \"1999-03-29T15:16:59+02:00\"",
        "\"discharge_time\": \"1999-03-29T15:17:00+02:00\"",
        "\"status\": {\"value\": 0, \"meaning\": \"received by the SME\"}", "\"text\": null"}},
      {"alphanumeric originator",
       kAlphanumericHead,
       kHelloUd,
       {"\"address\": {\"type\": 208, \"number\": \"Sender\"}", "\"text\": \"hellohello\""}},
  };
  return v;
}

TEST_F(CliSms, PublishedAndAnnotatedVectors) {
  for (const Vector& v : Vectors()) {
    SCOPED_TRACE(v.name);
    Result r = Run({"sms", "--json", v.pdu()});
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
    const std::string pdu = v.pdu();
    const size_t octets = pdu.size() / 2;
    for (size_t n = 1; n < octets; n++) input += pdu.substr(0, 2 * n) + "\n";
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
    if (v.ud.empty()) continue;
    SCOPED_TRACE(v.name);
    Result r = Run({"sms", WithOctetChanged(v.pdu(), v.head.size() / 2, +1)});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("rilbase sms: TP-UDL "), std::string::npos) << r.err;
  }
}

// One septet less leaves an octet after the user data: read, and counted.
TEST_F(CliSms, OctetsAfterTheUserDataAreCounted) {
  Result r = Run({"sms", "--json", WithOctetChanged(kHelloDeliver, kHelloHead.size() / 2, -1)});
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
  EXPECT_NE(r.out.find("\"class\": 2, \"warnings\": [], \"library\": {\"smsc\": "
                       "\"07917283010010F5\", \"tpdu\": \"04"),
            std::string::npos)
      << r.out;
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

// TS 23.038 6.2.1.2.4 and Annex A: a header naming a national language
// locking shift table (IEI 0x25) or single shift table (IEI 0x24) decodes
// the text in that table. One code of each table of every language, from
// the tables of the annex; the escape takes its code from the single shift
// table.
struct ShiftCase {
  int language;
  const char* name;
  int singleCode;  // after an escape
  unsigned int singleChar;
  int lockingCode;  // -1: the language has no locking shift table
  unsigned int lockingChar;
};

const ShiftCase kShiftCases[] = {
    {1, "turkish", 0x63, 0x00E7, 0x1C, 0x015E},    {2, "spanish", 0x55, 0x00DA, -1, 0},
    {3, "portuguese", 0x1F, 0x00CA, 0x15, 0x221E}, {4, "bengali", 0x23, 0x09EF, 0x2D, 0x09A7},
    {5, "gujarati", 0x1D, 0x0AE7, 0x2F, 0x0AA8},   {6, "hindi", 0x26, 0x0951, 0x3D, 0x092A},
    {7, "kannada", 0x1E, 0x0CE8, 0x3D, 0x0CAA},    {8, "malayalam", 0x23, 0x0D6D, 0x3D, 0x0D2A},
    {9, "oriya", 0x1F, 0x0B69, 0x2F, 0x0B28},      {10, "punjabi", 0x20, 0x0A6A, 0x2D, 0x0A27},
    {11, "tamil", 0x20, 0x0BEA, 0x44, 0x0BB0},     {12, "telugu", 0x23, 0x0C6D, 0x2F, 0x0C28},
    {13, "urdu", 0x27, 0x060D, 0x3D, 0x0633},
};

TEST_F(CliSms, NationalLanguageShiftTables) {
  for (const ShiftCase& c : kShiftCases) {
    SCOPED_TRACE(c.name);
    const unsigned char lang = static_cast<unsigned char>(c.language);
    std::vector<unsigned char> udh = {0x03, 0x24, 0x01, lang};  // single shift
    std::vector<unsigned char> septets = {'a', 0x1B, static_cast<unsigned char>(c.singleCode)};
    std::string expect = "a" + Utf8(c.singleChar);
    if (c.lockingCode >= 0) {
      udh = {0x06, 0x24, 0x01, lang, 0x25, 0x01, lang};  // both
      septets.push_back(static_cast<unsigned char>(c.lockingCode));
      expect += Utf8(c.lockingChar);
    }
    Result r = Run({"sms", "--json", kConcat8Head + SeptetUserData(udh, septets)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"text\": \"" + expect + "\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(std::string("\"single_shift\": \"") + c.name + "\""), std::string::npos);
    EXPECT_NE(r.out.find(std::string("\"locking_shift\": ") +
                         (c.lockingCode >= 0 ? "\"" + std::string(c.name) + "\"" : "null")),
              std::string::npos);
  }
}

// The string value of `key` in a JSON object, unescaped (the escapes the
// tool writes: \" \\ \b \f \n \r \t \uXXXX of the BMP).
std::string JsonText(const std::string& json, const std::string& key) {
  const std::string open = "\"" + key + "\": \"";
  size_t i = json.find(open);
  if (i == std::string::npos) return "";
  std::string s;
  for (i += open.size(); i < json.size() && json[i] != '"'; i++) {
    if (json[i] != '\\') {
      s += json[i];
      continue;
    }
    const char e = json[++i];
    switch (e) {
      case 'b':
        s += '\b';
        break;
      case 'f':
        s += '\f';
        break;
      case 'n':
        s += '\n';
        break;
      case 'r':
        s += '\r';
        break;
      case 't':
        s += '\t';
        break;
      case 'u':
        s += Utf8(static_cast<unsigned int>(std::stoul(json.substr(i + 1, 4), nullptr, 16)));
        i += 4;
        break;
      default:
        s += e;
        break;
    }
  }
  return s;
}

// Every code of every table, one PDU a language, reads as gsm7 unpack reads
// it in the same tables; and every character that gives goes through gsm7
// pack and back unchanged.
TEST_F(CliSms, ShiftTableRoundTrips) {
  const std::string replacement = Utf8(0xFFFD);  // codes a table leaves out
  for (const ShiftCase& c : kShiftCases) {
    SCOPED_TRACE(c.name);
    const unsigned char lang = static_cast<unsigned char>(c.language);
    std::vector<unsigned char> septets;
    for (int code = 0; code < 128; code++) {
      if (code == 0x1B) continue;
      septets.push_back(static_cast<unsigned char>(code));
      if (code % 16 == 0) {  // and a sixteenth of them behind an escape
        septets.push_back(0x1B);
        septets.push_back(static_cast<unsigned char>(code));
      }
    }
    std::vector<unsigned char> udh = {0x03, 0x24, 0x01, lang};
    if (c.lockingCode >= 0) udh = {0x06, 0x24, 0x01, lang, 0x25, 0x01, lang};
    Result sms = Run({"sms", "--json", kConcat8Head + SeptetUserData(udh, septets)});
    ASSERT_EQ(sms.status, 0) << sms.err;
    const std::vector<std::string> tables = {"--locking", c.lockingCode >= 0 ? c.name : "default",
                                             "--single", c.name};
    std::vector<std::string> unpack = {"gsm7", "unpack", "--json", "--septets",
                                       std::to_string(septets.size())};
    unpack.insert(unpack.end(), tables.begin(), tables.end());
    unpack.push_back(SeptetUserData({}, septets).substr(2));
    Result unpacked = Run(unpack);
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    const std::string text = JsonText(unpacked.out, "text");
    EXPECT_EQ(JsonText(sms.out, "text"), text);

    std::string defined;
    for (size_t i = 0; i < text.size();) {
      if (text.compare(i, replacement.size(), replacement) == 0) {
        i += replacement.size();
      } else {
        defined += text[i++];
      }
    }
    std::vector<std::string> pack = {"gsm7", "pack", "--json"};
    pack.insert(pack.end(), tables.begin(), tables.end());
    pack.push_back(defined);
    Result packed = Run(pack);
    ASSERT_EQ(packed.status, 0) << packed.err;
    const size_t at = packed.out.find("\"septets\": ");
    ASSERT_NE(at, std::string::npos);
    unpack[4] = std::to_string(std::stoul(packed.out.substr(at + 11)));
    unpack.back() = JsonText(packed.out, "hex");
    Result again = Run(unpack);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(JsonText(again.out, "text"), defined);
  }
}

// 23.038 6.2.1.1: an escape to a code the extension table lacks gives the
// character of the default alphabet (the library would give a space).
TEST_F(CliSms, EscapeToAnUndefinedExtensionGivesTheDefaultCharacter) {
  Result r = Run({"sms", "--json",
                  kHelloHead + SeptetUserData({}, {'x', 0x1B, 'A', 0x1B, 0x65, 0x1B, 0x1B, 'y'})});
  ASSERT_EQ(r.status, 0) << r.err;
  // Escape-A is A, escape-0x65 the euro sign, two escapes a space.
  EXPECT_NE(r.out.find("\"text\": \"xA\xE2\x82\xAC y\""), std::string::npos) << r.out;
}

// The top-level class is the one the DCS gives (TS 23.038 4), null when it
// gives none; the library's reading stays beside it.
TEST_F(CliSms, ClassComesFromTheCodingScheme) {
  const struct {
    std::string pdu;
    std::string cls;
  } cases[] = {
      {kHelloDeliver, "null"},                                    // 00: no class
      {kHelloSmsc + "04" + kOa + "0012" + kScts + "00", "2"},     // 12: class 2
      {kHelloSmsc + "04" + kOa + "00F1" + kScts + "00", "1"},     // F1: class 1
      {kHelloSmsc + "04" + kOa + "00C8" + kScts + "00", "null"},  // MWI group: none
      {"0011000B916407281553F80013AA" + kHelloUd, "3"},           // 13: class 3
      {kHelloSubmit, "null"},  // the library reads a submit as a deliver
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdu);
    Result r = Run({"sms", "--json", c.pdu});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"class\": " + c.cls + ", \"warnings\""), std::string::npos) << r.out;
  }
}

// 9.2.3.24.1: part 0, a total of 0 or a part above the total is no
// concatenation: a warning, and no concat object.
TEST_F(CliSms, AnInvalidConcatenationElementIsAWarning) {
  const struct {
    std::string element;
    std::string warning;
  } cases[] = {
      {"2A0200", "concatenation element of part 0 of 2 (reference 42) is invalid: not grouped"},
      {"2A0001", "concatenation element of part 1 of 0 (reference 42) is invalid: not grouped"},
      {"2A0203", "concatenation element of part 3 of 2 (reference 42) is invalid: not grouped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    Result r = Run(
        {"sms", "--json", kConcat8Head + SeptetUserData("050003" + c.element, 5, "D06536FB0D")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"concat\": null"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"warnings\": [\"" + c.warning + "\"]"), std::string::npos) << r.out;
    Result text =
        Run({"sms", kConcat8Head + SeptetUserData("050003" + c.element, 5, "D06536FB0D")});
    EXPECT_NE(text.out.find("Warning:      " + c.warning + "\n"), std::string::npos) << text.out;
  }
}

// What a line that is not a PDU says: a character that is not a hex digit
// is named before an odd count, and a line of a log says it holds no PDU.
TEST_F(CliSms, ALineThatIsNotHexSaysWhatItIs) {
  const struct {
    std::string input;
    std::string reason;
  } cases[] = {
      {"zzz", "not a hex digit: 'z' at offset 0"},
      {"0791728", "odd number of hex digits (7)"},
      {"01-15 10:23:45.124  1234  1256 D RIL     : PDU " + kHelloDeliver,
       "no PDU in this line (rilbase log finds PDUs in the lines of a log)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Result r = Run({"sms", "-"}, c.input + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "rilbase sms: line 1: " + c.reason + "\n");
  }
  // Octets one blank apart are a PDU.
  std::string spaced;
  for (size_t i = 0; i < kHelloDeliver.size(); i += 2) {
    spaced += (i > 0 ? " " : "") + kHelloDeliver.substr(i, 2);
  }
  EXPECT_EQ(Run({"sms", spaced}).out, Run({"sms", kHelloDeliver}).out);
}

// An operand that names a file is read as a file of PDUs, one a line.
TEST_F(CliSms, AFileOperandIsReadLineByLine) {
  const std::string file = data_.path() + "/pdus.txt";
  test_util::WriteFile(file, kHelloDeliver + "\n\n" + kHelloSubmit + "\nzz\n");
  Result fromFile = Run({"sms", "--json", file});
  Result fromStdin = Run({"sms", "--json", "-"}, kHelloDeliver + "\n\n" + kHelloSubmit + "\nzz\n");
  EXPECT_EQ(fromFile.status, 1);
  EXPECT_EQ(fromFile.out, fromStdin.out);
  EXPECT_EQ(fromFile.err, "rilbase sms: line 4: not a hex digit: 'z' at offset 0\n");
  ASSERT_EQ(Lines(fromFile.out).size(), 3u);
}

}  // namespace
