// rilbase cdma-sms run as a process: 3GPP2 C.S0015 transport layer messages
// (the vectors of the library's own CDMA SMS tests and a few more), their
// rejected mutations and every truncated prefix.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "cli_vectors.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;
using cli_vectors::LengthOctetOf;

// A parameter (C.S0015 3.4.3) or a bearer data subparameter (4.5): id,
// length, value.
std::string Parameter(const char* id, const std::string& value) {
  return id + LengthOctetOf(value) + value;
}

// Originating address 310-555-1212 as DTMF digits: digit mode 0, number
// mode 0, 10 digits of 4 bits ("0" sent as 0xA), 6 fill bits.
const std::string kDtmfAddress = "028C6955448480";
// An 8-bit address: digit mode 1, number mode 0, type 1, plan 1, the 11
// characters "14155550100".
const std::string kAsciiAddress = "8885989A189A9A9A9A9818981800";

const std::string kBearerAscii =
    "0003100010"         // message identifier: deliver, id 1
    "0106102C8CBB366F"   // user data: 7-bit ASCII, 5 characters "Hello"
    "0306100615134530";  // message center time stamp
const std::string kBearerLatin1 =
    "0003100020"        // message identifier: deliver, id 2
    "010640231B0B3748"  // user data: Latin-1, "caf\xE9"
    "0D0102";           // language indicator: French
const std::string kBearerUcs2 =
    "0003100030"        // message identifier: deliver, id 3
    "010620127B02CBE8"  // user data: Unicode, U+4F60 U+597D
    "0306100615134530"  // message center time stamp
    "0D0106";           // language indicator: Chinese
const std::string kBearerGsm7 =
    "0003212340"         // message identifier: submit, id 0x1234, no header
    "010648248D26F280";  // user data: GSM 7-bit, "Hi", escape, 0x65 (euro)

// C.S0015 4.5.1 and 4.5.2: with the header indicator set, the user data
// starts with a TS 23.040 user data header, which NUM_FIELDS counts.
const std::string kIdWithHeader = Parameter("00", "100428");  // deliver, id 0x42, header
const std::string kBearerLatinConcat =
    kIdWithHeader +
    Parameter("01", "404028001838100A4348");  // Latin-1, 8 fields: 050003 070201, "Hi"
const std::string kBearerAsciiConcat =
    kIdWithHeader +
    Parameter("01", "106028001838100A465D9B3780");  // 7-bit ASCII, 12 fields: the header
                                                    // (7 with its fill bit), "Hello"
const std::string kBearerUcs2Concat =
    kIdWithHeader +
    Parameter("01", "202828001838100802400348");  // Unicode, 5 fields: header (3), "Hi"
const std::string kBearerPorts =
    kIdWithHeader +
    Parameter("01", "00483028205C211F800810");  // octets, 9: 06 0504 0B84 23F0, 0102

// The subparameters that read as fields (C.S0015 4.5.4, 4.5.9-4.5.15).
const std::string kBearerFields = Parameter("00", "100010") +        // deliver, id 1
                                  Parameter("01", "102C8CBB366F") +  // "Hello"
                                  Parameter("03", "100615134530") +  // 2010-06-15 13:45:30
                                  Parameter("08", "80") +            // priority: urgent
                                  Parameter("09", "40") +            // privacy: restricted
                                  Parameter("0B", "03") +            // 3 voice mails
                                  Parameter("0D", "01") +            // language: English
                                  Parameter("0E", "03AAA890D0");     // call-back 5551210

// A WMT deliver as the modem hands it over, the parameters one per entry.
std::vector<std::string> WmtDeliver(const std::string& bearer) {
  return {"00",                           // SMS point-to-point
          Parameter("00", "1002"),        // teleservice: 4098, WMT
          Parameter("02", kDtmfAddress),  // originating address
          Parameter("06", "FC"),          // bearer reply option: sequence 63
          Parameter("08", bearer)};       // bearer data
}

const std::vector<std::string> kBroadcast = {
    "01",                     // SMS broadcast
    Parameter("01", "1000"),  // category: presidential alert
    Parameter("08", "0003100040")};
const std::vector<std::string> kSubmitGsm7 = {
    "00", Parameter("00", "1002"), Parameter("02", kAsciiAddress),
    Parameter("03", "00250510"),  // originating subaddress: type 0, even, 2 digits 0x50 0x51
    Parameter("08", kBearerGsm7)};

std::string Concatenated(const std::vector<std::string>& parts) {
  std::string s;
  for (const auto& p : parts) s += p;
  return s;
}

struct Vector {
  const char* name;
  std::vector<std::string> parts;
  std::vector<std::string> expect;
};

const std::vector<Vector>& Vectors() {
  static const std::vector<Vector> v = {
      {"WMT, 7-bit ASCII",
       WmtDeliver(kBearerAscii),
       {"\"encoding\": \"ascii7\", \"text\": \"Hello\""}},
      {"WMT, Latin-1",
       WmtDeliver(kBearerLatin1),
       {"\"id\": 2, \"header\": false}", "\"encoding\": \"latin1\", \"text\": \"caf\xC3\xA9\"",
        "{\"id\": 13, \"name\": \"language indicator\", \"length\": 1, \"hex\": \"02\"}"}},
      {"WMT, UCS2",
       WmtDeliver(kBearerUcs2),
       {"\"encoding\": \"ucs2\", \"text\": \"\xE4\xBD\xA0\xE5\xA5\xBD\""}},
      {"broadcast",
       kBroadcast,
       {"\"message_type\": \"broadcast\"", "\"teleservice\": 0", "\"service_category\": 4096",
        "\"digits\": \"\"", "\"encoding\": null, \"text\": null"}},
      {"submit, 8-bit address, subaddress, GSM 7-bit",
       kSubmitGsm7,
       {"\"address\": {\"digit_mode\": 1, \"number_mode\": 0, \"number_type\": 1, "
        "\"number_plan\": 1, \"digits\": \"14155550100\"}",
        "\"subaddress\": {\"type\": 0, \"odd\": 0, \"digits_hex\": \"5051\"}",
        "\"message_id\": {\"type\": 2, \"type_name\": \"submit\", \"id\": 4660, \"header\": "
        "false}",
        "\"encoding\": \"gsm7\", \"text\": \"Hi\xE2\x82\xAC\""}},
      {"WMT, header, Latin-1",
       WmtDeliver(kBearerLatinConcat),
       {"\"message_id\": {\"type\": 1, \"type_name\": \"deliver\", \"id\": 66, \"header\": true}",
        "\"udh\": [{\"iei\": 0, \"data_hex\": \"070201\"}], \"concat\": {\"ref\": 7, "
        "\"total\": 2, \"seq\": 1, \"ref_bits\": 8}, \"ports\": null",
        "\"encoding\": \"latin1\", \"text\": \"Hi\""}},
      {"WMT, header, 7-bit ASCII",
       WmtDeliver(kBearerAsciiConcat),
       {"\"concat\": {\"ref\": 7, \"total\": 2, \"seq\": 1, \"ref_bits\": 8}",
        "\"encoding\": \"ascii7\", \"text\": \"Hello\""}},
      {"WMT, header, Unicode",
       WmtDeliver(kBearerUcs2Concat),
       {"\"concat\": {\"ref\": 7, \"total\": 2, \"seq\": 1, \"ref_bits\": 8}",
        "\"encoding\": \"ucs2\", \"text\": \"Hi\""}},
      {"WMT, header, ports",
       WmtDeliver(kBearerPorts),
       {"\"concat\": null, \"ports\": {\"dest\": 2948, \"src\": 9200, \"bits\": 16}",
        "\"encoding\": \"octet\", \"text\": null"}},
      {"WMT, subparameters as fields",
       WmtDeliver(kBearerFields),
       {"\"message_center_time\": \"2010-06-15T13:45:30\", \"callback_number\": {\"digit_mode\": "
        "0, "
        "\"number_type\": 0, \"number_plan\": 0, \"digits\": \"5551210\"}, \"voicemail_count\": 3, "
        "\"priority\": \"urgent\", \"privacy\": \"restricted\", \"language\": \"english\", "
        "\"warnings\": []"}},
  };
  return v;
}

class CliCdma : public testing::Test {
 protected:
  void SetUp() override { runner_.SetEnv("RILBASE_DATA_ROOT", data_.path()); }
  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return runner_.Run(args, input);
  }

  test_util::TempDir data_{"cli-cdma"};
  cli_test::Runner runner_;
};

TEST_F(CliCdma, DeliverAsJsonHasEveryField) {
  Result r = Run({"cdma-sms", "--json", Concatenated(WmtDeliver(kBearerAscii))});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "{\"message_type\": \"point-to-point\", \"teleservice\": 4098, \"teleservice_name\": "
            "\"CMT-95 messaging\", \"service_category\": null, \"address\": {\"digit_mode\": 0, "
            "\"number_mode\": 0, \"number_type\": 0, \"number_plan\": 0, \"digits\": "
            "\"3105551212\"}, \"subaddress\": null, \"bearer_data_length\": 21, "
            "\"bearer_data_hex\": \"00031000100106102C8CBB366F0306100615134530\", "
            "\"subparameters\": [{\"id\": 0, \"name\": \"message identifier\", \"length\": 3, "
            "\"hex\": \"100010\"}, {\"id\": 1, \"name\": \"user data\", \"length\": 6, \"hex\": "
            "\"102C8CBB366F\"}, {\"id\": 3, \"name\": \"message center time stamp\", \"length\": "
            "6, \"hex\": \"100615134530\"}], \"message_id\": {\"type\": 1, \"type_name\": "
            "\"deliver\", \"id\": 1, \"header\": false}, \"udh\": null, \"concat\": null, "
            "\"ports\": null, \"encoding\": \"ascii7\", \"text\": \"Hello\", "
            "\"message_center_time\": \"2010-06-15T13:45:30\", \"callback_number\": null, "
            "\"voicemail_count\": null, \"priority\": null, \"privacy\": null, \"language\": "
            "null, \"warnings\": []}\n");
}

TEST_F(CliCdma, DeliverAsText) {
  Result r = Run({"cdma-sms", Concatenated(WmtDeliver(kBearerAscii))});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Transport:    point-to-point\n"
            "Teleservice:  4098 (CMT-95 messaging)\n"
            "Category:     none\n"
            "Address:      \"3105551212\" (digit mode 0, number mode 0)\n"
            "Bearer data:  21 octets, 00031000100106102C8CBB366F0306100615134530\n"
            "  0x00:       100010 (message identifier)\n"
            "  0x01:       102C8CBB366F (user data)\n"
            "  0x03:       100615134530 (message center time stamp)\n"
            "Message id:   deliver, id 1\n"
            "Encoding:     ascii7, 5 characters\n"
            "Text:         \"Hello\"\n"
            "MC time:      2010-06-15T13:45:30\n");
}

TEST_F(CliCdma, Vectors) {
  for (const Vector& v : Vectors()) {
    SCOPED_TRACE(v.name);
    Result r = Run({"cdma-sms", "--json", Concatenated(v.parts)});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& part : v.expect) {
      EXPECT_NE(r.out.find(part), std::string::npos) << part << "\nin " << r.out;
    }
  }
}

// A prefix that ends between two parameters is a shorter message; one that
// ends inside a parameter is rejected. All in one process.
TEST_F(CliCdma, EveryTruncatedPrefix) {
  for (const Vector& v : Vectors()) {
    SCOPED_TRACE(v.name);
    const std::string whole = Concatenated(v.parts);
    std::vector<size_t> boundaries;  // octets at the end of each parameter
    size_t at = 0;
    for (const auto& p : v.parts) boundaries.push_back(at += p.size() / 2);
    std::string input;
    for (size_t n = 1; n < whole.size() / 2; n++) input += whole.substr(0, 2 * n) + "\n";
    Result r = Run({"cdma-sms", "--json"}, input);
    std::vector<std::string> out = Lines(r.out);
    ASSERT_EQ(out.size(), whole.size() / 2 - 1);
    for (size_t n = 1; n < whole.size() / 2; n++) {
      const bool between = std::find(boundaries.begin(), boundaries.end(), n) != boundaries.end();
      const std::string& line = out[n - 1];
      EXPECT_EQ(line.rfind("{\"line\": ", 0) == 0, !between) << n << ": " << line;
    }
  }
}

TEST_F(CliCdma, RejectedInputsSayWhyAndPrintNothing) {
  const std::string head = "00" + Parameter("00", "1002");
  const struct {
    std::string hex;
    std::string reason;
  } cases[] = {
      {"02" + Parameter("07", "0100"),
       "transport layer message type 2 (acknowledge) is neither point-to-point nor broadcast"},
      {"05", "transport layer message type 5 is neither point-to-point nor broadcast"},
      {head + "08", "parameter 0x08 has no length"},
      {head + "0805000310", "parameter 0x08 length 5 passes the end (3 octets left)"},
      {head + Parameter("08", "000510001001"),
       "bearer data subparameter 0x00 claims 5 octets, 4 there"},
      {head + Parameter("08", "000310001001"),
       "bearer data has 1 octets after its last subparameter"},
      {head + Parameter("08", "00021000"), "message identifier of 2 octets needs 3"},
      // Five 7-bit characters need 35 bits; 27 follow the count.
      {head + Parameter("08", "0105102C8CBB36"),
       "user data of 5 ascii7 characters needs 35 bits, 27 left"},
      {std::string(2 * 349, '0'), "349 bytes, more than the 348 allowed"},
      {"0", "odd number of hex digits (1)"},
      // Length fields that claim more than their octets hold, named.
      {"00" + Parameter("00", "10"), "teleservice identifier of 1 octet needs 2"},
      {head + Parameter("02", "050C40"), "originating address: 20 digits need 12 octets, 3 there"},
      {head + Parameter("04", "050C40"), "destination address: 20 digits need 12 octets, 3 there"},
      {head + Parameter("03", "0050"), "originating subaddress: 5 digits need 7 octets, 2 there"},
      {head + Parameter("08", Parameter("0E", "0600")),
       "call-back number: 12 digits need 8 octets, 2 there"},
      {head + Parameter("08", Parameter("03", "1006")),
       "message center time stamp of 2 octets needs 6"},
      // A header that runs past the user data.
      {head + Parameter("08", kIdWithHeader + Parameter("01", "404048001838100A4348")),
       "user data header of 10 octets passes the user data (8 octets)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    Result r = Run({"cdma-sms", c.hex});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "rilbase cdma-sms: " + c.reason + "\n");
  }
}

// Octet data has no text; a control character in a text is escaped.
TEST_F(CliCdma, UserDataForms) {
  const std::string head = "00" + Parameter("00", "1002");
  Result octet = Run({"cdma-sms", "--json", head + Parameter("08", "010400155E68")});
  ASSERT_EQ(octet.status, 0) << octet.err;
  EXPECT_NE(octet.out.find("\"encoding\": \"octet\", \"text\": null"), std::string::npos)
      << octet.out;
  // 7-bit ASCII "a", BEL, quote.
  Result ctl = Run({"cdma-sms", "--json", head + Parameter("08", "0105101E10E880")});
  ASSERT_EQ(ctl.status, 0) << ctl.err;
  EXPECT_NE(ctl.out.find("\"text\": \"a\\u0007\\\"\""), std::string::npos) << ctl.out;
  Result text = Run({"cdma-sms", head + Parameter("08", "0105101E10E880")});
  EXPECT_NE(text.out.find("Text:         \"a\\x07\\\"\"\n"), std::string::npos) << text.out;
}

// A message without a teleservice (point-to-point) or without bearer data
// says so, and is still shown.
TEST_F(CliCdma, MissingTeleserviceOrBearerDataIsAWarning) {
  Result noTeleservice = Run({"cdma-sms", "--json", "00" + Parameter("08", kBearerAscii)});
  ASSERT_EQ(noTeleservice.status, 0) << noTeleservice.err;
  EXPECT_NE(noTeleservice.out.find("\"warnings\": [\"no teleservice identifier (parameter 0)\"]"),
            std::string::npos)
      << noTeleservice.out;
  Result noBearer =
      Run({"cdma-sms", "00" + Parameter("00", "1002") + Parameter("02", kDtmfAddress)});
  ASSERT_EQ(noBearer.status, 0) << noBearer.err;
  EXPECT_NE(noBearer.out.find("Warning:      no bearer data (parameter 8)\n"), std::string::npos)
      << noBearer.out;
  // A broadcast has a service category instead of a teleservice.
  EXPECT_NE(Run({"cdma-sms", "--json", Concatenated(kBroadcast)}).out.find("\"warnings\": []"),
            std::string::npos);
}

// The header's elements as the sms command shows them.
TEST_F(CliCdma, TheHeaderAsText) {
  Result r = Run({"cdma-sms", Concatenated(WmtDeliver(kBearerLatinConcat))});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Message id:   deliver, id 66, header\n"
                       "Header:       5 octets\n"
                       "  IE 0x00:    070201\n"
                       "Concat:       reference 7 (8-bit), part 1 of 2\n"
                       "Encoding:     latin1, 8 characters\n"
                       "Text:         \"Hi\"\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
