// The command dispatch of rilbase run as a process: help for every
// command, exit codes, --data-root, long lines and a standard output that
// cannot be written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;

const char kHello[] = "07917283010010F5040BC87238880900F10000993092516195800AE8329BFD4697D9EC37";

class CliDispatch : public testing::Test {
 protected:
  void SetUp() override { runner_.SetEnv("RILBASE_DATA_ROOT", data_.path()); }
  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return runner_.Run(args, input);
  }

  test_util::TempDir data_{"cli-dispatch"};
  cli_test::Runner runner_;
};

TEST_F(CliDispatch, EveryCommandHasHelp) {
  const char* const commands[] = {"log",      "sms",  "ussd", "cdma-sms", "gsm7", "base64", "bcd",
                                  "sim-name", "imsi", "mcc",  "operator", "ts25", "capture"};
  Result general = Run({"--help"});
  EXPECT_EQ(general.status, 0);
  for (const char* c : commands) {
    SCOPED_TRACE(c);
    // Listed in the general help, and with a help of its own.
    EXPECT_NE(general.out.find(std::string("\n  ") + c + " "), std::string::npos);
    for (const char* form : {"--help", "-h"}) {
      Result r = Run({c, form});
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.out.rfind(std::string("Usage: rilbase ") + c + " ", 0), 0u) << r.out;
      EXPECT_NE(r.out.find("Exit status: 0 success, 1 an input was rejected, 2 usage error."),
                std::string::npos);
    }
    // --help wins over anything else on the line.
    EXPECT_EQ(Run({c, "--bogus", "--help"}).status, 0);
    EXPECT_EQ(Run({"help", c}).out, Run({c, "--help"}).out);
  }
}

TEST_F(CliDispatch, UsageErrorsExitTwoWithNothingOnStandardOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"sms", "--frobnicate"},
      {"capture", "cat", "--since"},
      {"gsm7"},
      {"base64", "rot13", "00"},
      {"capture", "tail"},
      {"ussd"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
  EXPECT_EQ(Run({"frobnicate"}).err,
            "rilbase: unknown command 'frobnicate'\nTry 'rilbase --help'.\n");
  EXPECT_EQ(Run({"sms", "--frobnicate"}).err,
            "rilbase sms: unknown option '--frobnicate'\nTry 'rilbase sms --help'.\n");
  // A value given to a flag is named as such.
  EXPECT_EQ(Run({"sms", "--json=1", kHello}).err,
            "rilbase sms: option '--json' takes no value (--json, not --json=1)\n"
            "Try 'rilbase sms --help'.\n");
  EXPECT_EQ(Run({"log", "--json=true"}).status, 2);
}

TEST_F(CliDispatch, Version) {
  Result r = Run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("rilbase ") + RILBASE_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

// The manual page covers every command the tool has, each with its own
// section, and is installed with the tool.
TEST_F(CliDispatch, TheManualPageCoversEveryCommand) {
  const std::string page = test_util::ReadFile(RILBASE_MAN_PAGE);
  ASSERT_FALSE(page.empty());
  Result general = Run({"--help"});
  size_t at = general.out.find("Commands:\n");
  ASSERT_NE(at, std::string::npos);
  size_t commands = 0;
  for (const std::string& line : Lines(general.out.substr(at))) {
    if (line.compare(0, 2, "  ") != 0 || line.compare(0, 3, "   ") == 0) continue;
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    if (name.compare(0, 2, "--") == 0) continue;
    SCOPED_TRACE(name);
    commands++;
    std::string roff;  // a hyphen in a name is "\-"
    for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find("\n.SS " + roff + "\n"), std::string::npos);
    // Every option of the command's help is in the page.
    for (const std::string& help : Lines(Run({name, "--help"}).out)) {
      const size_t dash = help.find("  --");
      if (dash == std::string::npos) continue;
      const std::string option =
          help.substr(dash + 2, help.find_first_of(" =", dash + 2) - dash - 2);
      EXPECT_NE(page.find("\\-\\-" + option.substr(2)), std::string::npos) << option;
    }
  }
  EXPECT_EQ(commands, 13u);
}

TEST_F(CliDispatch, InstallPutsTheToolAndItsManualPage) {
  test_util::TempDir prefix("cli-dispatch-prefix");
  const std::string command = std::string(RILBASE_CMAKE) + " --install " + RILBASE_BUILD_DIR +
                              " --component rilbase_tool --prefix " + prefix.path() +
                              " >/dev/null 2>&1";
  ASSERT_EQ(system(command.c_str()), 0) << command;
  EXPECT_TRUE(test_util::Exists(prefix.path() + "/bin/rilbase"));
  EXPECT_EQ(test_util::ReadFile(prefix.path() + "/share/man/man1/rilbase.1"),
            test_util::ReadFile(RILBASE_MAN_PAGE));
}

TEST_F(CliDispatch, DataRootOption) {
  test_util::TempDir other("cli-dispatch-root");
  test_util::WriteFile(data_.path() + "/rild", "not a directory");
  // The option's root is read, not the environment's.
  Result r = Run({"--data-root", other.path(), "operator", "202", "01"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Run({"operator", "202", "01"}).status, 1);
  EXPECT_EQ(Run({"--data-root=" + other.path(), "operator", "202", "01"}).out, r.out);
  EXPECT_EQ(Run({"--data-root", other.path() + "/none", "ts25", "dump"}).err,
            "rilbase ts25 dump: no data root " + other.path() +
                "/none (No such file or directory): --data-root names the directory that stands "
                "for /data/vendor\n");
  EXPECT_EQ(Run({"--data-root"}).status, 2);
  EXPECT_EQ(Run({"--data-root="}).status, 2);
}

// A line too long to hold is one rejected input; the lines after it go on.
TEST_F(CliDispatch, ALineTooLongIsRejectedAndTheRunGoesOn) {
  const std::string input =
      std::string(kHello) + "\n" + std::string((1 << 20) + 10, '0') + "\n" + kHello + "\n";
  Result r = Run({"sms", "--json"}, input);
  EXPECT_EQ(r.status, 1);
  std::vector<std::string> out = Lines(r.out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1], "{\"line\": 2, \"error\": \"line longer than 1048576 bytes\"}");
  EXPECT_EQ(out[0], out[2]);
}

// A log long enough to be decoded by several threads comes out as one
// thread would write it: in order, each rejected line with its number, the
// text results separated at batch boundaries too.
TEST_F(CliDispatch, ALongLogKeepsItsOrder) {
  const std::string submit = "0011000B916407281553F80000AA0AE8329BFD4697D9EC37";
  const std::string goodJson[2] = {Run({"sms", "--json", kHello}).out,
                                   Run({"sms", "--json", submit}).out};
  const std::string goodText[2] = {Run({"sms", kHello}).out, Run({"sms", submit}).out};
  std::string input, json, text, err;
  size_t results = 0;
  for (size_t i = 1; i <= 3 * 2048 + 100; i++) {
    if (i % 777 == 0) {
      input += "\n";  // blank: no result, but counted
      continue;
    }
    if (!text.empty() || results > 0) text += "\n";
    results++;
    if (i % 1000 == 0) {
      input += "zz\n";
      json += "{\"line\": " + std::to_string(i) +
              ", \"error\": \"not a hex digit: 'z' at offset 0\"}\n";
      text += "line " + std::to_string(i) + ": error: \"not a hex digit: 'z' at offset 0\"\n";
      err += "rilbase sms: line " + std::to_string(i) + ": not a hex digit: 'z' at offset 0\n";
      continue;
    }
    input += (i % 2 ? kHello : submit) + std::string("\n");
    json += goodJson[i % 2 ? 0 : 1];
    text += goodText[i % 2 ? 0 : 1];
  }
  Result r = Run({"sms", "--json"}, input);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out == json) << "JSON output differs";
  EXPECT_EQ(r.err, err);
  Result t = Run({"sms"}, input);
  EXPECT_EQ(t.status, 1);
  EXPECT_TRUE(t.out == text) << "text output differs";
}

// Output that cannot be written is never a success.
TEST_F(CliDispatch, UnwritableOutputFails) {
  runner_.SetStdout("/dev/full");
  Result one = Run({"sms", kHello});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, "rilbase sms: cannot write standard output\n");
  Result many = Run({"ts25", "dump"});
  EXPECT_EQ(many.status, 1);
  EXPECT_NE(many.err.find("cannot write standard output"), std::string::npos);
}

}  // namespace
