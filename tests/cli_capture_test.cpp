// rilbase capture run as a process over capture files laid out as the
// library writes them: base/cur/rild.log.<index>, the last written named by
// "vendor.ril.log.last_index".

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "test_util.h"

namespace {

using cli_test::Lines;
using cli_test::Result;

// Gives each test a fresh data root with a ring of four files, and runs the tool against it
// through environment variables. With last index 2 the reading order is 3, 0, 1, 2: it starts one
// past the last written file and wraps at four.
class CliCapture : public testing::Test {
 protected:
  void SetUp() override {
    runner_.SetEnv("RILBASE_DATA_ROOT", data_.path());
    const std::string props = data_.path() + "/test.prop";
    // A ring of four files; index 2 is being written.
    test_util::WriteFile(props,
                         "persist.vendor.ril.log.num_file=4\n"
                         "vendor.ril.log.last_index=2\n");
    runner_.SetEnv("RILBASE_PROPERTIES", props);
    cur_ = data_.path() + "/radio/cur";
    // The parent has to be made first, because mkdir creates one level only.
    mkdir((data_.path() + "/radio").c_str(), 0775);
    mkdir(cur_.c_str(), 0775);
    // The oldest file is 3; a line goes on from it into file 0.
    test_util::WriteFile(cur_ + "/rild.log.3", "line A\nline B, begun in 3");
    test_util::WriteFile(cur_ + "/rild.log.0", " and ended in 0\nline C\n");
    // A link in the ring is never followed.
    test_util::WriteFile(data_.path() + "/outside", "not a capture line\n");
    // The target is an ordinary readable file, so a check that followed links would accept it and
    // print its line.
    symlink((data_.path() + "/outside").c_str(), (cur_ + "/rild.log.1").c_str());
    test_util::WriteFile(cur_ + "/rild.log.2", "line D\n");
    // Not in a ring of four.
    test_util::WriteFile(cur_ + "/rild.log.7", "stale\n");
  }
  Result Run(const std::vector<std::string>& args) { return runner_.Run(args); }

  test_util::TempDir data_{"cli-capture"};
  cli_test::Runner runner_;
  std::string cur_;
};

// Skipping is only a notice: the tests expect it on stderr together with status 0. The text
// carries the cat command's name, so ls needs its own.
const char kLinkSkipped[] = "rilbase capture cat: rild.log.1 is not a regular file; skipped\n";

TEST_F(CliCapture, CatReadsTheRingOldestFirst) {
  Result r = Run({"capture", "cat"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "line A\nline B, begun in 3 and ended in 0\nline C\nline D\n");
  EXPECT_EQ(r.err, kLinkSkipped);
}

// A joined line takes the index of the file it began in, so line B belongs to 3 while line C,
// stored in the same file as line B's end, gets 0.
TEST_F(CliCapture, CatAsJsonKeepsALineSplitAcrossFilesWhole) {
  Result r = Run({"capture", "cat", "--json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"index\": 3, \"text\": \"line A\"}\n"
            "{\"index\": 3, \"text\": \"line B, begun in 3 and ended in 0\"}\n"
            "{\"index\": 0, \"text\": \"line C\"}\n"
            "{\"index\": 2, \"text\": \"line D\"}\n");
}

// Since follows ring order, not the size of the number: from 0 it reads 0 and 2 but leaves out 3,
// which is older. Line B's end therefore appears without its beginning.
TEST_F(CliCapture, CatSinceAnIndex) {
  Result r = Run({"capture", "cat", "--since", "0"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " and ended in 0\nline C\nline D\n");
  EXPECT_EQ(Run({"capture", "cat", "--since=2"}).out, "line D\n");
  // Indexes in a ring of four run from 0 to 3, so 4 is a usage error with status 2, just like text
  // or an option that ls does not take.
  EXPECT_EQ(Run({"capture", "cat", "--since", "4"}).status, 2);
  EXPECT_EQ(Run({"capture", "cat", "--since", "x"}).status, 2);
  EXPECT_EQ(Run({"capture", "ls", "--since", "0"}).status, 2);
}

// The first column counts the files listed, so the skipped link leaves no gap. File 3 has 25
// bytes: 7 for line A with its newline and 18 for the start of line B.
TEST_F(CliCapture, LsListsTheOrder) {
  Result r = Run({"capture", "ls"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1\trild.log.3\t25 bytes\n"
            "2\trild.log.0\t23 bytes\n"
            "3\trild.log.2\t7 bytes\t(current)\n");
  EXPECT_EQ(r.err, "rilbase capture ls: rild.log.1 is not a regular file; skipped\n");
  Result json = Run({"capture", "ls", "--json"});
  // Stops the test here on a wrong count, since index 2 below would otherwise read past the
  // vector.
  ASSERT_EQ(Lines(json.out).size(), 3u);
  EXPECT_EQ(Lines(json.out)[2],
            "{\"order\": 3, \"index\": 2, \"name\": \"rild.log.2\", \"path\": \"" + cur_ +
                "/rild.log.2\", \"size\": 7, \"current\": true}");
}

TEST_F(CliCapture, ACaptureDirectoryThatIsALinkIsNotRead) {
  const std::string elsewhere = data_.path() + "/elsewhere";
  ASSERT_EQ(rename(cur_.c_str(), elsewhere.c_str()), 0);
  ASSERT_EQ(symlink(elsewhere.c_str(), cur_.c_str()), 0);
  Result r = Run({"capture", "cat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The directory on the host, and as the device names it.
  EXPECT_EQ(r.err.rfind("rilbase capture cat: no capture directory " + cur_ +
                            " (/data/vendor/radio/cur on the device): ",
                        0),
            0u)
      << r.err;
}

// What reaches a terminal cannot steer it: control characters, DEL, C1
// controls, bidirectional overrides and bytes that are not UTF-8 are
// escaped; tabs and well-formed text stay.
TEST_F(CliCapture, CatEscapesWhatCouldSteerATerminal) {
  test_util::WriteFile(cur_ + "/rild.log.2",
                       "01-15 10:23:45.123456\t1\t2\tsafe caf\xC3\xA9\n"
                       "esc \x1B[31mred\x07 del \x7F c1 \xC2\x9B rlo \xE2\x80\xAE txt "
                       "isolate \xE2\x81\xA6 bad \xFF\xC3 end\n");
  Result r = Run({"capture", "cat", "--since", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "01-15 10:23:45.123456\t1\t2\tsafe caf\xC3\xA9\n"
            "esc \\x1b[31mred\\x07 del \\x7f c1 \\u009b rlo \\u202e txt isolate \\u2066 bad "
            "\\xff\\xc3 end\n");
}

// cat and ls only read: a missing capture directory or data root is an
// error, and nothing is made.
TEST_F(CliCapture, ReadingMakesNothing) {
  test_util::TempDir empty("cli-capture-empty");
  runner_.SetEnv("RILBASE_DATA_ROOT", empty.path());
  Result noDir = Run({"capture", "ls"});
  EXPECT_EQ(noDir.status, 1);
  EXPECT_EQ(noDir.err.rfind("rilbase capture ls: no capture directory " + empty.path() +
                                "/radio/cur (/data/vendor/radio/cur on the device): No such file "
                                "or directory",
                            0),
            0u)
      << noDir.err;
  EXPECT_FALSE(test_util::Exists(empty.path() + "/radio"));
  const std::string missing = empty.path() + "/missing";
  runner_.SetEnv("RILBASE_DATA_ROOT", missing);
  Result noRoot = Run({"capture", "cat"});
  EXPECT_EQ(noRoot.status, 1);
  EXPECT_EQ(noRoot.err, "rilbase capture cat: no data root " + missing +
                            " (No such file or directory): --data-root names the directory that "
                            "stands for /data/vendor\n");
  EXPECT_FALSE(test_util::Exists(missing));
}

}  // namespace
