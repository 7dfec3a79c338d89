// rilbase log run as a process over radio logs as the radio buffer, the
// capture files and AT traces write them: messages found wherever they
// stand, the parts of concatenated messages put back together (out of
// order, one missing, one repeated), candidates that do not decode, and
// the results of a pipe written as they are found.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "cli_vectors.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;
using cli_vectors::AsciiSeptets;
using cli_vectors::LengthOctetOf;
using cli_vectors::OctetUserData;
using cli_vectors::SeptetUserData;
using cli_vectors::Utf8;

const std::string kSmsc = "07917283010010F5";  // +27381000015
const std::string kScts = "99309251619580";
const std::string kFrom = "0B915155214365F7";   // +15551234567
const std::string kOther = "0B915155674523F1";  // +15557654321

// An SMS-DELIVER with a user data header: SMSC field, first octet (TP-UDHI,
// TP-MMS), originator, PID, DCS, time stamp, then the user data.
std::string DeliverWithHeader(const std::string& from, const std::string& dcs,
                              const std::string& ud) {
  return kSmsc + "44" + from + "00" + dcs + kScts + ud;
}

// Part `part` of `total` of a GSM 7-bit message, 8-bit reference `ref`.
std::string Gsm7Part(int ref, int total, int part, const std::string& text) {
  return DeliverWithHeader(
      kFrom, "00",
      SeptetUserData({0x05, 0x00, 0x03, static_cast<unsigned char>(ref),
                      static_cast<unsigned char>(total), static_cast<unsigned char>(part)},
                     AsciiSeptets(text)));
}

// Part of a UCS2 message, 16-bit reference 0x1234, the text as UCS2 hex.
std::string Ucs2Part(const std::string& from, int total, int part, const std::string& ucs2) {
  return DeliverWithHeader(
      from, "08",
      OctetUserData("060804"
                    "1234" +
                    cli_vectors::Octet(total) + cli_vectors::Octet(part) + ucs2));
}

// "07 91 72 ...": the octets one blank apart.
std::string Spaced(const std::string& hex) {
  std::string s;
  for (size_t i = 0; i < hex.size(); i += 2) s += (i > 0 ? " " : "") + hex.substr(i, 2);
  return s;
}

// A CDMA SMS deliver (C.S0015) from 3105551212 whose user data carries a
// concatenation header: Latin-1 "Hi" as part 1 of 2, "!" as part 2.
std::string CdmaPart(const std::string& userData) {
  const std::string bearer =
      "0003100428"  // message identifier: deliver, id 0x42, header
      "01" +
      LengthOctetOf(userData) + userData;
  return "00"                        // point-to-point
         "00021002"                  // teleservice 4098
         "0207028C69554484800601FC"  // originating address, bearer reply option
         "08" +
         LengthOctetOf(bearer) + bearer;
}

const std::string kHelloTpdu =
    "040BC87238880900F1000099309251619580"
    "0AE8329BFD4697D9EC37";
const std::string kSubmitTpdu =
    "11000B916407281553F80000AA"
    "0AE8329BFD4697D9EC37";

std::string Threadtime(const std::string& time, const std::string& tag, const std::string& msg) {
  std::string t = tag;
  t.resize(8, ' ');
  return "01-15 " + time + "  1234  1256 D " + t + ": " + msg;
}

// The radio log of the tests and, one a line, what each record starts with
// and holds.
struct Expected {
  std::string prefix;             // the record's first keys
  std::vector<std::string> keys;  // more of it
};

std::vector<std::string> RadioLog() {
  const std::string b1 = Ucs2Part(kOther, 3, 1, "004F006E0065");          // "One"
  const std::string b3 = Ucs2Part(kOther, 3, 3, "00540068007200650065");  // "Three"
  return {
      Threadtime("10:23:45.001", "RILJ", "[UNSL]< UNSOL_RESPONSE_NEW_SMS"),            // 1
      Threadtime("10:23:45.002", "RIL", "pdu=" + Gsm7Part(0x21, 3, 2, "part two ")),   // 2
      Threadtime("10:23:45.003", "RIL", "pdu=" + Gsm7Part(0x21, 3, 1, "part one ")),   // 3
      Threadtime("10:23:45.004", "RIL", "pdu=" + Gsm7Part(0x21, 3, 2, "part two ")),   // 4
      Threadtime("10:23:45.005", "RIL", "pdu=" + Gsm7Part(0x21, 3, 3, "part three")),  // 5
      "01-15 10:23:46.000 D/RIL     ( 1234): " + Spaced(b1),                           // 6
      // The pair of a character beyond the BMP split over two parts.
      "D/RIL     ( 1234): " + Ucs2Part(kFrom, 2, 1, "0048D83D"),                      // 7
      "D/RIL     ( 1234): " + Ucs2Part(kFrom, 2, 2, "DE000021"),                      // 8
      "AT< +CMT: ," + std::to_string(kHelloTpdu.size() / 2),                          // 9
      "AT< " + kSmsc + kHelloTpdu,                                                    // 10
      "AT> AT+CMGS=" + std::to_string(kSubmitTpdu.size() / 2),                        // 11
      "AT> 00" + kSubmitTpdu + "1A",                                                  // 12
      "AT< +CUSD: 0,\"E8329BFD06\",15",                                               // 13
      "01-15 10:23:47.100 D/AT      ( 1234): +CMT: ,99",                              // 14
      "01-15 10:23:47.101 D/AT      ( 1234): " + kSmsc + kHelloTpdu,                  // 15
      Threadtime("10:23:47.200", "RIL", "pdu=" + Gsm7Part(0x22, 2, 0, "zero")),       // 16
      "01-15 10:23:47.300001\t1234\t1256\tcdma " + CdmaPart("404028001838100A4348"),  // 17
      "01-15 10:23:47.300002\t1234\t1256\tcdma " + CdmaPart("403828001838101108"),    // 18
      Threadtime("10:23:48.000", "RIL", "pdu=" + b3),                                 // 19
      Threadtime("10:23:48.001", "RILJ", "signal: rssi=-71 ber=99 0x1a2b"),           // 20
  };
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

const std::vector<Expected>& ExpectedRecords() {
  static const std::vector<Expected> e = {
      {"{\"line\": 2, \"time\": \"01-15 10:23:45.002\", \"tag\": \"RIL\", \"kind\": \"sms\", "
       "\"context\": \"hex\", \"smsc_field\": true",
       {"\"seq\": 2", "\"text\": \"part two \""}},
      {"{\"line\": 3, \"time\": \"01-15 10:23:45.003\"", {"\"seq\": 1", "\"warnings\": []"}},
      {"{\"line\": 4,", {"\"warnings\": [\"part 2 of 3 (reference 33) again: first at line 2\"]"}},
      {"{\"line\": 5,", {"\"seq\": 3"}},
      {"{\"line\": 5, \"time\": \"01-15 10:23:45.005\", \"tag\": \"RIL\", \"kind\": \"concat\", "
       "\"of\": \"sms\", \"address\": \"+15551234567\", \"ref\": 33, \"ref_bits\": 8, \"total\": "
       "3, "
       "\"parts\": [3, 2, 5], \"text\": \"part one part two part three\", \"complete\": true, "
       "\"missing\": [], \"duplicates\": [{\"part\": 2, \"line\": 4}]}",
       {}},
      {"{\"line\": 6, \"time\": \"01-15 10:23:46.000\", \"tag\": \"RIL\", \"kind\": \"sms\"",
       {"\"ref_bits\": 16", "\"text\": \"One\""}},
      {"{\"line\": 7, \"time\": null, \"tag\": \"RIL\", \"kind\": \"sms\"", {"\"seq\": 1"}},
      {"{\"line\": 8, \"time\": null, \"tag\": \"RIL\", \"kind\": \"sms\"", {"\"seq\": 2"}},
      {"{\"line\": 8, \"time\": null, \"tag\": \"RIL\", \"kind\": \"concat\", \"of\": \"sms\", "
       "\"address\": \"+15551234567\", \"ref\": 4660, \"ref_bits\": 16, \"total\": 2, \"parts\": "
       "[7, 8], \"text\": \"H" +
           Utf8(0x1F600) + "!\", \"complete\": true",
       {}},
      {"{\"line\": 10, \"time\": null, \"tag\": null, \"kind\": \"sms\", \"context\": \"+CMT\", "
       "\"smsc_field\": true, \"smsc\": {\"type\": 145, \"number\": \"+27381000015\"}",
       {"\"text\": \"hellohello\""}},
      {"{\"line\": 12, \"time\": null, \"tag\": null, \"kind\": \"sms\", \"context\": \"AT+CMGS\", "
       "\"smsc_field\": true, \"smsc\": null, \"type\": \"submit\"",
       {"\"text\": \"hellohello\""}},
      {"{\"line\": 13, \"time\": null, \"tag\": null, \"kind\": \"ussd\", \"context\": \"+CUSD\", "
       "\"mode\": 0, \"dcs\": 15, \"alphabet\": \"gsm7\", \"language\": null, \"text\": \"hello\", "
       "\"data_hex\": null}",
       {}},
      {"{\"line\": 15, \"time\": \"01-15 10:23:47.101\", \"tag\": \"AT\", \"kind\": \"sms\", "
       "\"context\": \"+CMT\", \"error\": \"the length field says 99 octets of TPDU; the PDU has "
       "36\"}",
       {}},
      {"{\"line\": 16,",
       {"\"concat\": null",
        "\"warnings\": [\"concatenation element of part 0 of 2 (reference 34) is invalid: not "
        "grouped\"]"}},
      {"{\"line\": 17, \"time\": \"01-15 10:23:47.300001\", \"tag\": null, \"kind\": \"cdma-sms\", "
       "\"context\": \"hex\", \"message_type\": \"point-to-point\"",
       {"\"seq\": 1", "\"text\": \"Hi\""}},
      {"{\"line\": 18,", {"\"seq\": 2", "\"text\": \"!\""}},
      {"{\"line\": 18, \"time\": \"01-15 10:23:47.300002\", \"tag\": null, \"kind\": \"concat\", "
       "\"of\": \"cdma-sms\", \"address\": \"3105551212\", \"ref\": 7, \"ref_bits\": 8, \"total\": "
       "2, "
       "\"parts\": [17, 18], \"text\": \"Hi!\", \"complete\": true",
       {}},
      {"{\"line\": 19, \"time\": \"01-15 10:23:48.000\"", {"\"seq\": 3"}},
      // At the end of the file: the message with a part missing.
      {"{\"line\": 19, \"time\": \"01-15 10:23:48.000\", \"tag\": \"RIL\", \"kind\": \"concat\", "
       "\"of\": \"sms\", \"address\": \"+15557654321\", \"ref\": 4660, \"ref_bits\": 16, "
       "\"total\": "
       "3, \"parts\": [6, null, 19], \"text\": \"OneThree\", \"complete\": false, "
       "\"missing\": [2], \"duplicates\": []}",
       {}},
  };
  return e;
}

class CliLog : public testing::Test {
 protected:
  void SetUp() override { runner_.SetEnv("RILBASE_DATA_ROOT", data_.path()); }
  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return runner_.Run(args, input);
  }

  test_util::TempDir data_{"cli-log"};
  cli_test::Runner runner_;
};

TEST_F(CliLog, FindsEveryMessageOfARadioLog) {
  const std::string file = data_.path() + "/radio.log";
  test_util::WriteFile(file, Joined(RadioLog()));
  Result r = Run({"log", "--json", file});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> records = Lines(r.out);
  const std::vector<Expected>& expected = ExpectedRecords();
  ASSERT_EQ(records.size(), expected.size()) << r.out;
  for (size_t i = 0; i < records.size(); i++) {
    SCOPED_TRACE(records[i]);
    EXPECT_EQ(records[i].rfind(expected[i].prefix, 0), 0u) << expected[i].prefix;
    for (const std::string& key : expected[i].keys) {
      EXPECT_NE(records[i].find(key), std::string::npos) << key;
    }
  }
  // Standard input gives the same.
  EXPECT_EQ(Run({"log", "--json", "-"}, Joined(RadioLog())).out, r.out);
}

TEST_F(CliLog, TextRecords) {
  Result r = Run({"log"}, Joined(RadioLog()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("line 2  01-15 10:23:45.002  RIL  sms (hex)\n"
                       "SMSC:         +27381000015 (type of address 0x91)\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nline 5  01-15 10:23:45.005  RIL  concat\n"
                       "Message:      sms from \"+15551234567\", reference 33 (8-bit), 3 parts, "
                       "complete\n"
                       "Parts:        1 at line 3, 2 at line 2, 3 at line 5\n"
                       "Duplicates:   2 at line 4\n"
                       "Text:         \"part one part two part three\"\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(
      r.out.find("\nline 15  01-15 10:23:47.101  AT  sms (+CMT)\n"
                 "Error:        \"the length field says 99 octets of TPDU; the PDU has 36\"\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Missing:      2\n"), std::string::npos);
}

// Each file is a log of its own: its line numbers, its groups; "file" says
// which.
TEST_F(CliLog, SeveralFiles) {
  const std::string a = data_.path() + "/a.log";
  const std::string b = data_.path() + "/b.log";
  test_util::WriteFile(a, "pdu=" + Gsm7Part(1, 2, 1, "first ") + "\n");
  test_util::WriteFile(b, "noise\npdu=" + Gsm7Part(1, 2, 2, "second") + "\n");
  Result r = Run({"log", "--json", a, b, data_.path() + "/missing.log"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "rilbase log: cannot read " + data_.path() +
                       "/missing.log (No such file or directory)\n");
  const std::vector<std::string> records = Lines(r.out);
  ASSERT_EQ(records.size(), 4u) << r.out;
  EXPECT_EQ(records[0].rfind("{\"line\": 1, \"time\": null, \"tag\": null, \"file\": \"" + a +
                                 "\", \"kind\": \"sms\"",
                             0),
            0u);
  EXPECT_NE(records[1].find("\"kind\": \"concat\""), std::string::npos);
  EXPECT_NE(records[1].find("\"missing\": [2]"), std::string::npos);
  EXPECT_EQ(records[2].rfind("{\"line\": 2, \"time\": null, \"tag\": null, \"file\": \"" + b, 0),
            0u);
  EXPECT_NE(records[3].find("\"missing\": [1]"), std::string::npos);
}

// What is not a message gives nothing; a run of hex that no reading takes
// whole gives its reason once.
TEST_F(CliLog, NoiseAndCandidates) {
  Result quiet = Run({"log", "--json"},
                     "D/RILJ    ( 1234): [0042]> GET_CURRENT_CALLS\n"
                     "iccid 89014103211118510720 imei 490154203237518\n"
                     "deadbeefcafe words0123456789abcdef0123456789abcdefxyz\n"
                     "\n");
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
  Result candidate = Run({"log", "--json"}, "hash 0123456789abcdef0123456789abcdef\n");
  EXPECT_EQ(candidate.status, 0);
  EXPECT_EQ(Lines(candidate.out).size(), 1u) << candidate.out;
  EXPECT_EQ(candidate.out.rfind("{\"line\": 1, \"time\": null, \"tag\": null, \"kind\": \"sms\", "
                                "\"context\": \"hex\", \"error\": \"",
                                0),
            0u)
      << candidate.out;
}

// A part of the same number and another text is another message under a
// reference used before: the first goes out as it stands, and the second
// is grouped anew.
TEST_F(CliLog, AReferenceUsedAgainStartsANewMessage) {
  Result r = Run({"log", "--json"},
                 Joined({"pdu=" + Gsm7Part(9, 2, 1, "old "), "pdu=" + Gsm7Part(9, 2, 1, "new "),
                         "pdu=" + Gsm7Part(9, 2, 2, "end")}));
  const std::vector<std::string> records = Lines(r.out);
  ASSERT_EQ(records.size(), 5u) << r.out;
  EXPECT_NE(records[2].find("\"kind\": \"concat\""), std::string::npos) << records[2];
  EXPECT_NE(records[2].find("\"parts\": [1, null], \"text\": \"old \", \"complete\": false"),
            std::string::npos)
      << records[2];
  EXPECT_NE(records[4].find("\"parts\": [2, 3], \"text\": \"new end\", \"complete\": true"),
            std::string::npos)
      << records[4];
}

// However many messages wait for parts, the oldest goes out as incomplete
// when too many do, at once, and memory stays bounded.
TEST_F(CliLog, TheOldestWaitingMessageGoesOutWhenTooManyWait) {
  std::vector<std::string> lines;
  for (int i = 0; i <= 4096; i++) {
    lines.push_back("pdu=" + DeliverWithHeader(kFrom, "00",
                                               SeptetUserData({0x06, 0x08, 0x04,
                                                               static_cast<unsigned char>(i >> 8),
                                                               static_cast<unsigned char>(i), 2, 1},
                                                              AsciiSeptets("x"))));
  }
  Result r = Run({"log", "--json"}, Joined(lines));
  const std::vector<std::string> records = Lines(r.out);
  ASSERT_EQ(records.size(), 2u * 4097u) << r.out.substr(0, 2000);
  // The first group out, right after the part that pushed it.
  EXPECT_EQ(
      records[4097].rfind("{\"line\": 1, \"time\": null, \"tag\": null, \"kind\": \"concat\"", 0),
      0u)
      << records[4097];
}

// From a pipe each result is written when it is found, not when the input
// ends: adb logcat | rilbase log - works live.
TEST_F(CliLog, APipeGetsEachResultAtOnce) {
  std::vector<std::string> argv = cli_test::SplitEmulator(RILBASE_CLI_EMULATOR);
  argv.push_back(RILBASE_CLI_PATH);
  argv.insert(argv.end(), {"log", "--json", "-"});
  int in[2], out[2];
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  const std::string root = "RILBASE_DATA_ROOT=" + data_.path();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(&a[0]);
    cargv.push_back(nullptr);
    putenv(const_cast<char*>(root.c_str()));
    execvp(cargv[0], cargv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  signal(SIGPIPE, SIG_IGN);
  const std::string line = "pdu=" + kSmsc + kHelloTpdu + "\n";
  ASSERT_EQ(write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  // The record comes while the input is still open.
  std::string got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p = {out[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(out[0], buf, sizeof(buf));
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(got.rfind("{\"line\": 1, \"time\": null, \"tag\": null, \"kind\": \"sms\"", 0), 0u)
      << got;
  close(in[1]);
  char buf[4096];
  while (read(out[0], buf, sizeof(buf)) > 0) {
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
