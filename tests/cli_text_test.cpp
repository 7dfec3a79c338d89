// The text commands of rilbase run as a process: ussd, gsm7, base64, bcd and
// sim-name on the vectors of 3GPP TS 23.038 and RFC 4648, and their
// rejected inputs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;

struct Case {
  std::vector<std::string> args;
  std::string out;  // the whole of standard output
};

std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) line += a + " ";
  return line;
}

class CliText : public testing::Test {
 protected:
  void SetUp() override { runner_.SetEnv("RILBASE_DATA_ROOT", data_.path()); }
  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return runner_.Run(args, input);
  }

  void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Joined(c.args));
      Result r = Run(c.args);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.out, c.out);
    }
  }

  // Rejected: exit 1, nothing on standard output, one line saying why.
  void ExpectRejected(const std::vector<std::vector<std::string>>& cases,
                      const std::vector<std::string>& reasons) {
    ASSERT_EQ(cases.size(), reasons.size());
    for (size_t i = 0; i < cases.size(); i++) {
      SCOPED_TRACE(Joined(cases[i]));
      Result r = Run(cases[i]);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, reasons[i]);
    }
  }

  test_util::TempDir data_{"cli-text"};
  cli_test::Runner runner_;
};

// USSD by coding group (TS 23.038 5).
TEST_F(CliText, Ussd) {
  auto json = [](int dcs, const char* alphabet, const char* language, const std::string& text,
                 const char* data) {
    return "{\"dcs\": " + std::to_string(dcs) + ", \"alphabet\": \"" + alphabet +
           "\", \"language\": " + (language ? "\"" + std::string(language) + "\"" : "null") +
           ", \"text\": " + (data ? "null" : "\"" + text + "\"") +
           ", \"data_hex\": " + (data ? "\"" + std::string(data) + "\"" : "null") + "}\n";
  };
  ExpectAll({
      {{"ussd", "--json", "0x0F", "E8329BFD06"}, json(15, "gsm7", nullptr, "hello", nullptr)},
      {{"ussd", "--json", "15", "E8329BFD06"}, json(15, "gsm7", nullptr, "hello", nullptr)},
      // The language group names the language: 01 is English.
      {{"ussd", "--json", "0x01", "E8329BFD06"}, json(1, "gsm7", "en", "hello", nullptr)},
      // UCS2: "A" and CYRILLIC CAPITAL A.
      {{"ussd", "--json", "0x48", "00410410"}, json(72, "ucs2", nullptr, "A\xD0\x90", nullptr)},
      // 8-bit data is shown as hex, not as text.
      {{"ussd", "--json", "0x44", "414243"}, json(68, "8bit", nullptr, "", "414243")},
      {{"ussd", "--json", "0xF4", "FF41"}, json(244, "8bit", nullptr, "", "FF41")},
      // F0: GSM 7-bit (bit 2 clear), whatever the library reads.
      {{"ussd", "--json", "0xF0", "E8329BFD06"}, json(240, "gsm7", nullptr, "hello", nullptr)},
      // Escape then 0x65 is the euro sign; escape then 0x41, which the
      // extension table lacks, is the A of the default alphabet (6.2.1.1);
      // an escape at the end is a space.
      {{"ussd", "--json", "0x0F", "9B32"}, json(15, "gsm7", nullptr, "\xE2\x82\xAC", nullptr)},
      {{"ussd", "--json", "0x0F", "9B20"}, json(15, "gsm7", nullptr, "A", nullptr)},
      {{"ussd", "--json", "0x0F", "E10D"}, json(15, "gsm7", nullptr, "a ", nullptr)},
      // 6.1.2.3.1: seven characters leave seven spare bits, which carry a CR
      // that is padding; a CR the text ends in is written twice.
      {{"ussd", "--json", "0x0F", "61F1985C369F1B"}, json(15, "gsm7", nullptr, "abcdefg", nullptr)},
      {{"ussd", "--json", "0x0F", "61F1985C36371A"},
       json(15, "gsm7", nullptr, "abcdef\\r", nullptr)},
      // 0x10: the text starts with its language and a CR; 0x11: two GSM
      // characters of language in two octets, then UCS2.
      {{"ussd", "--json", "0x10", "4567039D06"}, json(16, "gsm7", "EN", "hi", nullptr)},
      {{"ussd", "--json", "0x11", "45270048"}, json(17, "ucs2", "EN", "H", nullptr)},
      {{"ussd", "0x0F", "E8329BFD06"}, "DCS:          0x0F (gsm7)\nText:         \"hello\"\n"},
      {{"ussd", "0x44", "414243"}, "DCS:          0x44 (8bit)\nData:         414243\n"},
  });
  ExpectRejected(
      {{"ussd", "0xE0", "41"},
       {"ussd", "0x48", "0041041000"},
       {"ussd", "15", std::string(322, 'A')}},
      {"rilbase ussd: DCS 0xE0 with 1 octets not decoded (a refused scheme, or UCS2 of odd "
       "length)\n",
       "rilbase ussd: DCS 0x48 with 5 octets not decoded (a refused scheme, or UCS2 of odd "
       "length)\n",
       "rilbase ussd: 161 bytes, more than the 160 allowed\n"});
  for (const char* dcs : {"256", "abc", "0x100", ""}) {
    Result r = Run({"ussd", dcs, "41"});
    EXPECT_EQ(r.status, 2) << dcs;
  }
}

TEST_F(CliText, Gsm7PackAndUnpack) {
  ExpectAll({
      // The packing example of TS 23.038 6.1.2.1.1.
      {{"gsm7", "pack", "--json", "hellohello"},
       "{\"septets\": 10, \"hex\": \"E8329BFD4697D9EC37\"}\n"},
      {{"gsm7", "unpack", "--json", "E8329BFD4697D9EC37"},
       "{\"septets\": 10, \"text\": \"hellohello\"}\n"},
      // Extension characters take an escape each.
      {{"gsm7", "pack", "--json", "[x]"}, "{\"septets\": 5, \"hex\": \"1B1E7EE303\"}\n"},
      {{"gsm7", "unpack", "--json", "1B1E7EE303"}, "{\"septets\": 5, \"text\": \"[x]\"}\n"},
      // Seven septets: CR fills the spare bits (6.1.2.3.1), and is
      // dropped again unless the count is given.
      {{"gsm7", "pack", "--json", "abcdefg"}, "{\"septets\": 7, \"hex\": \"61F1985C369F1B\"}\n"},
      {{"gsm7", "unpack", "--json", "61F1985C369F1B"}, "{\"septets\": 7, \"text\": \"abcdefg\"}\n"},
      {{"gsm7", "unpack", "--json", "--septets", "8", "61F1985C369F1B"},
       "{\"septets\": 8, \"text\": \"abcdefg\\r\"}\n"},
      {{"gsm7", "unpack", "--septets=4", "--json", "E8329BFD4697D9EC37"},
       "{\"septets\": 4, \"text\": \"hell\"}\n"},
      {{"gsm7", "pack", "hellohello"}, "Septets:      10\nPacked:       E8329BFD4697D9EC37\n"},
  });
  ExpectRejected({{"gsm7", "pack", "`"},
                  {"gsm7", "pack", "caf\xE2\x80\xA2"},
                  {"gsm7", "pack", "--locking", "turkish", "\xC3\x98"},
                  {"gsm7", "unpack", "--septets", "11", "E8329BFD4697D9EC37"}},
                 {"rilbase gsm7 pack: '`' (U+0060) at offset 0 is not in the GSM 7-bit default "
                  "alphabet or its extension table\n",
                  "rilbase gsm7 pack: U+2022 at offset 3 is not in the GSM 7-bit default alphabet "
                  "or its extension table\n",
                  "rilbase gsm7 pack: U+00D8 at offset 0 is not in the turkish locking or default "
                  "single shift table\n",
                  "rilbase gsm7 unpack: 9 octets hold 10 septets, not 11\n"});
  EXPECT_EQ(Run({"gsm7", "unpack", "--septets", "x", "00"}).status, 2);
  EXPECT_EQ(Run({"gsm7", "pack", "--septets", "3", "abc"}).status, 2);
  EXPECT_EQ(Run({"gsm7", "shift", "abc"}).status, 2);
  EXPECT_EQ(Run({"gsm7", "pack", "--locking", "spanish", "abc"}).status, 2);
  EXPECT_EQ(Run({"gsm7", "pack", "--single", "klingon", "abc"}).status, 2);
}

// Every character of the default alphabet and of its extension table
// (TS 23.038 6.2.1, 6.2.1.1) packs, and unpacks to itself; the small c with
// cedilla is taken for 0x09, which 23.038 draws as a capital.
TEST_F(CliText, Gsm7PacksTheWholeDefaultAlphabet) {
  const char* const kDefault =
      "@\xC2\xA3$\xC2\xA5\xC3\xA8\xC3\xA9\xC3\xB9\xC3\xAC\xC3\xB2\xC3\x87\n\xC3\x98\xC3\xB8\r"
      "\xC3\x85\xC3\xA5\xCE\x94_\xCE\xA6\xCE\x93\xCE\x9B\xCE\xA9\xCE\xA0\xCE\xA8\xCE\xA3\xCE\x98"
      "\xCE\x9E\xC3\x86\xC3\xA6\xC3\x9F\xC3\x89 !\"#\xC2\xA4%&'()*+,-./0123456789:;<=>?"
      "\xC2\xA1"
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\x84\xC3\x96\xC3\x91\xC3\x9C\xC2\xA7\xC2\xBF"
      "abcdefghijklmnopqrstuvwxyz\xC3\xA4\xC3\xB6\xC3\xB1\xC3\xBC\xC3\xA0";
  const char* const kExtension = "\x0C^{}\\[~]|\xE2\x82\xAC";
  Result whole = Run({"gsm7", "pack", "--json", kDefault});
  ASSERT_EQ(whole.status, 0) << whole.err;
  // One septet each: the 127 codes but the escape.
  EXPECT_EQ(whole.out.rfind("{\"septets\": 127, \"hex\": \"", 0), 0u) << whole.out;
  Result ext = Run({"gsm7", "pack", "--json", kExtension});
  ASSERT_EQ(ext.status, 0) << ext.err;
  EXPECT_EQ(ext.out, "{\"septets\": 20, \"hex\": \"1BC586B2416D529BD786B7E96D7C1BE0A60C\"}\n");
  for (const std::string& text : {std::string(kDefault), std::string(kExtension)}) {
    Result packed = Run({"gsm7", "pack", "--json", text});
    const size_t at = packed.out.find("\"hex\": \"");
    ASSERT_NE(at, std::string::npos);
    const std::string hex = packed.out.substr(at + 8, packed.out.size() - at - 11);
    const size_t count = std::stoul(packed.out.substr(packed.out.find(": ") + 2));
    Result unpacked = Run({"gsm7", "unpack", "--septets", std::to_string(count), hex});
    std::string quoted;
    for (unsigned char c : text) {
      if (c == '"' || c == '\\') {
        quoted += '\\';
        quoted += static_cast<char>(c);
      } else if (c == '\n') {
        quoted += "\\n";
      } else if (c == '\r') {
        quoted += "\\r";
      } else if (c == 0x0C) {
        quoted += "\\x0c";
      } else {
        quoted += static_cast<char>(c);
      }
    }
    EXPECT_EQ(unpacked.out,
              "Septets:      " + std::to_string(count) + "\nText:         \"" + quoted + "\"\n");
  }
  EXPECT_EQ(Run({"gsm7", "pack", "\xC3\xA7"}).out, Run({"gsm7", "pack", "\xC3\x87"}).out);
}

// Pack then unpack, 1 to 100 characters with extension characters among
// them, so that every septet count modulo 8 comes with an escape at its end
// as well as without: one process each way, one line per text.
TEST_F(CliText, Gsm7RoundTrip) {
  const std::string alphabet = "Hello, World! {brackets} [x] ~|^ \\ $@ 0123456789";
  std::vector<std::string> texts;
  std::string packInput;
  for (size_t n = 1; n <= 100; n++) {
    std::string t;
    for (size_t i = 0; i < n; i++) t.push_back(alphabet[(n * 7 + i) % alphabet.size()]);
    // Leading or trailing blanks would be trimmed from a line.
    if (t.front() == ' ') t.front() = 'x';
    if (t.back() == ' ') t.back() = 'y';
    texts.push_back(t);
    packInput += t + "\n";
  }
  Result packed = Run({"gsm7", "pack", "--json"}, packInput);
  ASSERT_EQ(packed.status, 0) << packed.err;
  std::vector<std::string> lines = Lines(packed.out);
  ASSERT_EQ(lines.size(), texts.size());
  std::string unpackInput;
  for (const auto& l : lines) {
    const size_t at = l.find("\"hex\": \"");
    ASSERT_NE(at, std::string::npos) << l;
    unpackInput += l.substr(at + 8, l.size() - at - 10) + "\n";
  }
  Result unpacked = Run({"gsm7", "unpack", "--json"}, unpackInput);
  ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  lines = Lines(unpacked.out);
  ASSERT_EQ(lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); i++) {
    std::string escaped;
    for (char c : texts[i]) {
      if (c == '\\')
        escaped += "\\\\";
      else
        escaped.push_back(c);
    }
    EXPECT_NE(lines[i].find("\"text\": \"" + escaped + "\"}"), std::string::npos)
        << texts[i] << "\n"
        << lines[i];
  }
}

// The test vectors of RFC 4648 section 10, both ways.
TEST_F(CliText, Base64) {
  const struct {
    const char* hex;
    const char* base64;
  } vectors[] = {
      {"66", "Zg=="},           {"666F", "Zm8="},           {"666F6F", "Zm9v"},
      {"666F6F62", "Zm9vYg=="}, {"666F6F6261", "Zm9vYmE="}, {"666F6F626172", "Zm9vYmFy"},
  };
  for (const auto& v : vectors) {
    SCOPED_TRACE(v.hex);
    Result e = Run({"base64", "encode", "--json", v.hex});
    EXPECT_EQ(e.out, std::string("{\"base64\": \"") + v.base64 + "\"}\n") << e.err;
    Result d = Run({"base64", "decode", "--json", v.base64});
    EXPECT_EQ(d.out, "{\"length\": " + std::to_string(strlen(v.hex) / 2) + ", \"hex\": \"" + v.hex +
                         "\"}\n")
        << d.err;
  }
  ExpectRejected({{"base64", "decode", "Zg"},
                  {"base64", "decode", "Zg=A"},
                  {"base64", "decode", "===="},
                  {"base64", "decode", "Zm 9"},
                  {"base64", "decode", ""},
                  {"base64", "encode", "6"}},
                 {"rilbase base64 decode: Base64 text of 2 characters is not whole groups of 4\n",
                  "rilbase base64 decode: not a Base64 character: '=' at offset 2\n",
                  "rilbase base64 decode: not a Base64 character: '=' at offset 0\n",
                  "rilbase base64 decode: not a Base64 character: ' ' at offset 2\n",
                  "rilbase base64 decode: no Base64 text\n",
                  "rilbase base64 encode: odd number of hex digits (1)\n"});
}

// TS 24.008 10.5.4.7 digits, low nibble first: A to E are *, #, a, b and c,
// and F, the end mark, ends them.
TEST_F(CliText, Bcd) {
  ExpectAll({
      {{"bcd", "--json", "2143F5"}, "{\"digits\": \"12345\"}\n"},
      {{"bcd", "--json", "21F354"}, "{\"digits\": \"123\"}\n"},
      {{"bcd", "--json", "21A3"}, "{\"digits\": \"123*\"}\n"},
      {{"bcd", "--json", "BADCFE"}, "{\"digits\": \"*#abc\"}\n"},
      {{"bcd", "--json", "2F"}, "{\"digits\": \"\"}\n"},
      {{"bcd", "--json", "F2"}, "{\"digits\": \"2\"}\n"},
      {{"bcd", "2143F5"}, "Digits:       12345\n"},
  });
  ExpectRejected({{"bcd", "21G3"}}, {"rilbase bcd: not a hex digit: 'G' at offset 2\n"});
}

TEST_F(CliText, SimNames) {
  ExpectAll({
      // EF PNN name, TS 24.008 10.5.3.5a: GSM 7-bit "Test" with 4
      // spare bits, and UCS2 "Te".
      {{"sim-name", "--json", "84D4F29C0E"},
       "{\"coding\": \"gsm7\", \"add_ci\": false, \"spare_bits\": 4, \"text\": "
       "\"Test\"}\n"},
      {{"sim-name", "--json", "9800540065"},
       "{\"coding\": \"ucs2\", \"add_ci\": true, \"spare_bits\": 0, \"text\": "
       "\"Te\"}\n"},
      // Seven octets hold eight septets unless seven bits are spare.
      {{"sim-name", "--json", "8761F1985C369F01"},
       "{\"coding\": \"gsm7\", \"add_ci\": false, \"spare_bits\": 7, \"text\": "
       "\"abcdefg\"}\n"},
      {{"sim-name", "--json", "8061F1985C369F01"},
       "{\"coding\": \"gsm7\", \"add_ci\": false, \"spare_bits\": 0, \"text\": "
       "\"abcdefg@\"}\n"},
      {{"sim-name", "--pb", "--json", "5400650073007400"},
       "{\"coding\": \"ucs2le\", \"text\": \"Test\"}\n"},
      {{"sim-name", "84D4F29C0E"}, "Coding:       gsm7, 4 spare bits\nName:         \"Test\"\n"},
  });
  ExpectRejected({{"sim-name", "A041"},
                  {"sim-name", "90004100"},
                  {"sim-name", "--pb", "410042"},
                  {"sim-name", "84" + std::string(258, '0')}},
                 {"rilbase sim-name: coding scheme 2 is neither GSM 7-bit (0) nor UCS2 (1)\n",
                  "rilbase sim-name: UCS2 name of odd length (3 octets)\n",
                  "rilbase sim-name: UCS2 name of odd length (3 octets)\n",
                  "rilbase sim-name: 130 bytes, more than the 129 allowed\n"});
}

}  // namespace
