// Capture into real files under a data root of each test's own.

#include "rillogcapture.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "build.h"
#include "device_path.h"
#include "rillog.h"
#include "systemproperty.h"
#include "test_util.h"

// Every umask() call made while this binary runs. The library must make
// none: for that moment every other thread of the daemon would create files
// with the library's mask instead of its own.
std::atomic<int> gUmaskCalls{0};
extern "C" mode_t umask(mode_t mask) noexcept {
  gUmaskCalls++;
  return static_cast<mode_t>(syscall(SYS_umask, mask));
}

namespace {

using test_util::Exists;
using test_util::ReadFile;
using test_util::WriteFile;

// The chunk size when none is configured, which is also the least there is.
const unsigned int kMinChunkSize = RilLogCapture::kMinChunkSize;
const unsigned int kMaxChunkSize = RilLogCapture::kMaxChunkSize;
const unsigned int kMaxFiles = RilLogCapture::kMaxFiles;
// A file runs past its chunk size by up to this many bytes to end the line
// in progress there.
const unsigned int kChunkOverrun = 1022;

// Polls `done` until it holds or `limit` has passed; whether it held. The
// limits are generous, for sanitizer and emulated builds.
template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The descriptors of the process's open pipes.
std::set<int> OpenPipes() {
  std::set<int> pipes;
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return pipes;
  while (struct dirent* e = readdir(fds)) {
    char target[64];
    const ssize_t n = readlinkat(dirfd(fds), e->d_name, target, sizeof(target));
    if (n > 5 && strncmp(target, "pipe:", 5) == 0) pipes.insert(atoi(e->d_name));
  }
  closedir(fds);
  return pipes;
}

// Whether one of the pipes holds all it can take but for a page at most: a
// writer with more than that to write waits in it.
bool PipeIsFull(const std::set<int>& pipes) {
  for (int fd : pipes) {
    const int capacity = fcntl(fd, F_GETPIPE_SZ);
    int held = 0;
    if (capacity > 0 && ioctl(fd, FIONREAD, &held) == 0 && held >= capacity - 4096) return true;
  }
  return false;
}

class CaptureTest : public testing::Test {
 protected:
  void SetUp() override {
    root_.reset(new test_util::TempDir("capture"));
    setenv("RILBASE_DATA_ROOT", root_->path().c_str(), 1);
    host_platform::ClearAllProperties();
    host_platform::ClearLogLines();
  }
  void TearDown() override {
    delete capture_;
    capture_ = nullptr;
    host_platform::ClearAllProperties();
  }

  // The capture base directory under the test's data root, and the path of
  // one capture file of this boot.
  std::string RadioDir() const { return root_->path() + "/radio"; }
  std::string CurFile(int index) const {
    return RadioDir() + "/cur/rild.log." + std::to_string(index);
  }

  // Creates and starts the capture object with the properties set so far.
  void StartCapture() {
    capture_ = RilLogCapture::MakeInstance();
    ASSERT_NE(nullptr, capture_);
    ASSERT_EQ(0, capture_->Start());
  }
  // Deleting the object ends the reader once it has drained the pipe, so
  // everything queued is in the files afterwards.
  void StopCapture() {
    delete capture_;
    capture_ = nullptr;
  }

  static bool RadioLogHas(const std::string& text) {
    for (auto& l : host_platform::LogLines()) {
      if (l.text == text) return true;
    }
    return false;
  }
  static bool WaitForRadioLog(const std::string& text) {
    return WaitUntil([&] { return RadioLogHas(text); });
  }

  std::unique_ptr<test_util::TempDir> root_;
  RilLogCapture* capture_ = nullptr;
};

// A captured line split after its third tab.
struct Captured {
  std::string prefix;
  std::string text;
};
std::vector<Captured> SplitCaptured(const std::string& content) {
  std::vector<Captured> out;
  size_t pos = 0;
  while (pos < content.size()) {
    size_t nl = content.find('\n', pos);
    if (nl == std::string::npos) nl = content.size();
    std::string line = content.substr(pos, nl - pos);
    size_t cut = std::string::npos, from = 0;
    for (int tabs = 0; tabs < 3; tabs++) {
      cut = line.find('\t', from);
      if (cut == std::string::npos) break;
      from = cut + 1;
    }
    if (cut == std::string::npos) {
      out.push_back({"", line});
    } else {
      out.push_back({line.substr(0, cut + 1), line.substr(cut + 1)});
    }
    pos = nl + 1;
  }
  return out;
}

// "MM-DD hh:mm:ss.uuuuuu\tpid\ttid\t"
std::string PrefixPattern() {
  return "\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}\\t" + std::to_string(getpid()) + "\\t" +
         std::to_string(gettid()) + "\\t";
}

TEST_F(CaptureTest, Configuration) {
  struct Case {
    const char* chunk;  // the properties, null when unset
    const char* files;
    unsigned int expectChunk;
    unsigned int expectFiles;
  } cases[] = {
      {nullptr, nullptr, kMinChunkSize, kMaxFiles}, {"4096", "3", kMinChunkSize, 3},
      {"20000000", "0", kMaxChunkSize, kMaxFiles},  {"3000000", "100", 3000000, kMaxFiles},
      {"abc", "-1", kMaxChunkSize, kMaxFiles},      {"1048576", "50", kMinChunkSize, kMaxFiles},
      {"10485760", "1", kMaxChunkSize, 1},
  };
  for (const Case& c : cases) {
    host_platform::ClearAllProperties();
    if (c.chunk) host_platform::SetProperty("persist.vendor.ril.log.chunk_size", c.chunk);
    if (c.files) host_platform::SetProperty("persist.vendor.ril.log.num_file", c.files);
    RilLogCapture capture;
    ASSERT_EQ(0, capture.Init());
    EXPECT_EQ(c.expectChunk, capture.GetChunkSize()) << (c.chunk ? c.chunk : "unset");
    EXPECT_EQ(c.expectFiles, capture.GetNumFiles()) << (c.files ? c.files : "unset");
    EXPECT_TRUE(capture.IsDirectoryReady());
    EXPECT_TRUE(capture.IsFirstStart());
  }
}

TEST_F(CaptureTest, BaseDirectoryMustBeVendorData) {
  struct Case {
    const char* value;
    const char* expect;
  } cases[] = {
      {nullptr, "/data/vendor/radio"},
      {"/data/vendor/radio2", "/data/vendor/radio2"},
      {"/data/vendor", "/data/vendor"},
      {"/data/local/tmp", "/data/vendor/radio"},
      {"/data/vendor_de/radio", "/data/vendor/radio"},   // a sibling, not inside
      {"/data/vendor/../../etc", "/data/vendor/radio"},  // climbs out
      {"/data/vendor/radio/..", "/data/vendor/radio"},
      {"/data/vendor/a..b", "/data/vendor/a..b"},
      {"", "/data/vendor/radio"},
  };
  for (const Case& c : cases) {
    host_platform::ClearAllProperties();
    host_platform::ClearLogLines();
    if (c.value) host_platform::SetProperty("persist.vendor.ril.log.base_dir", c.value);
    EXPECT_EQ(c.expect, RilLogCapture::GetValidBaseDirectory()) << (c.value ? c.value : "unset");
    bool warned =
        RadioLogHas("[RilLogCapture] Base log directory is not vendor_data_file. Use default.");
    EXPECT_EQ(std::string(c.expect) == "/data/vendor/radio" && c.value && *c.value, warned)
        << c.value;
  }
  // The base directory is created (one level) where it is missing.
  host_platform::SetProperty("persist.vendor.ril.log.base_dir", "/data/vendor/radio2");
  RilLogCapture capture;
  ASSERT_EQ(0, capture.Init());
  EXPECT_TRUE(capture.IsDirectoryReady());
  struct stat st;
  ASSERT_EQ(0, stat((root_->path() + "/radio2").c_str(), &st));
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ("/data/vendor/radio2/cur/rild.log.4", capture.GetNextFilename(4));
}

// "MM-DD hh:mm:ss.uuuuuu" of now, in local time.
std::string TimeStampNow() {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm tm;
  localtime_r(&tv.tv_sec, &tm);
  char text[32];
  snprintf(text, sizeof(text), "%02d-%02d %02d:%02d:%02d.%06ld", tm.tm_mon + 1, tm.tm_mday,
           tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long>(tv.tv_usec));
  return text;
}

// The message behind the room for the prefix, as the facade hands it over;
// the message itself must come back unchanged.
int NotifyInPlace(RilLogCapture* capture, const char* message) {
  if (message == nullptr) return capture->notifyNewRilLogInPlace(nullptr, 0);
  std::string buffer(RilLogCapture::kPrefixRoom, '#');
  buffer += message;
  int rc = capture->notifyNewRilLogInPlace(&buffer[0], strlen(message));
  EXPECT_EQ(message, buffer.substr(RilLogCapture::kPrefixRoom));
  return rc;
}

TEST_F(CaptureTest, LineFormat) {
  struct Case {
    const char* message;
    std::vector<std::string> lines;  // texts after the prefix; "" alone: a bare newline
  } cases[] = {
      {"hello", {"hello"}},         {"x\r\n", {"x"}},           {"a\nb", {"a", "b"}},
      {"a\r\nb\n\n", {"a\r", "b"}}, {"in\rline", {"in\rline"}}, {"a\n\nb", {"a", "", "b"}},
  };
  struct EntryPoint {
    const char* name;
    int (*notify)(RilLogCapture*, const char*);
  } entries[] = {
      {"notifyNewRilLog", [](RilLogCapture* c, const char* m) { return c->notifyNewRilLog(m); }},
      {"notifyNewRilLogInPlace", NotifyInPlace},
  };
  for (const EntryPoint& entry : entries) {
    SCOPED_TRACE(entry.name);
    StartCapture();
    const std::string before = TimeStampNow();
    for (const Case& c : cases) ASSERT_EQ(0, entry.notify(capture_, c.message));
    const std::string after = TimeStampNow();
    ASSERT_EQ(0, entry.notify(capture_, ""));
    ASSERT_EQ(0, entry.notify(capture_, "\r\n\r"));
    EXPECT_EQ(-1, entry.notify(capture_, nullptr));
    StopCapture();

    std::vector<Captured> lines = SplitCaptured(ReadFile(CurFile(0)));
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    ASSERT_EQ(expected.size() + 2, lines.size());
    for (size_t i = 0; i < expected.size(); i++) {
      EXPECT_TRUE(std::regex_match(lines[i].prefix, std::regex(PrefixPattern())))
          << lines[i].prefix;
      // The time of the call, to the microsecond.
      const std::string stamp = lines[i].prefix.substr(0, before.size());
      EXPECT_LE(before, stamp);
      EXPECT_GE(after, stamp);
      EXPECT_EQ(expected[i], lines[i].text);
    }
    // The two messages without text are bare newlines.
    EXPECT_EQ("", lines[expected.size()].prefix + lines[expected.size()].text);
    EXPECT_EQ("", lines[expected.size() + 1].prefix + lines[expected.size() + 1].text);
    // All lines of one message share one time stamp ("a\nb" is lines 2 and 3).
    EXPECT_EQ(lines[2].prefix, lines[3].prefix);
  }
}

TEST_F(CaptureTest, FirstStartMovesCurToPrev) {
  WriteFile(RadioDir() + "/dummy", "");
  mkdir(RadioDir().c_str(), 0775);
  mkdir((RadioDir() + "/cur").c_str(), 0775);
  mkdir((RadioDir() + "/prev").c_str(), 0775);
  mkdir((RadioDir() + "/prev/sub").c_str(), 0775);
  WriteFile(CurFile(0), "last boot\n");
  WriteFile(CurFile(9), "last boot, file 9\n");
  WriteFile(RadioDir() + "/prev/rild.log.0", "two boots ago\n");
  WriteFile(RadioDir() + "/prev/sub/deep", "deep\n");
  // Links out of the tree, to a directory and to a file: removed, never
  // followed, so what they point to keeps its contents.
  const std::string outside = root_->path() + "/outside";
  mkdir(outside.c_str(), 0775);
  WriteFile(outside + "/kept", "outside file\n");
  WriteFile(root_->path() + "/mine", "my file\n");
  ASSERT_EQ(0, symlink(outside.c_str(), (RadioDir() + "/prev/dirlink").c_str()));
  ASSERT_EQ(0, symlink((root_->path() + "/mine").c_str(), (RadioDir() + "/prev/filelink").c_str()));

  StartCapture();
  ASSERT_EQ(0, capture_->notifyNewRilLog("this boot"));
  StopCapture();

  EXPECT_EQ("last boot\n", ReadFile(RadioDir() + "/prev/rild.log.0"));
  EXPECT_EQ("last boot, file 9\n", ReadFile(RadioDir() + "/prev/rild.log.9"));
  EXPECT_FALSE(Exists(RadioDir() + "/prev/sub"));
  EXPECT_FALSE(Exists(RadioDir() + "/prev/dirlink"));
  EXPECT_FALSE(Exists(RadioDir() + "/prev/filelink"));
  EXPECT_EQ("outside file\n", ReadFile(outside + "/kept"));
  EXPECT_EQ("my file\n", ReadFile(root_->path() + "/mine"));
  EXPECT_FALSE(Exists(CurFile(9)));
  EXPECT_NE(std::string::npos, ReadFile(CurFile(0)).find("\tthis boot\n"));
  EXPECT_EQ(0, SystemProperty::GetInt("vendor.ril.log.last_index"));
  struct stat st;
  ASSERT_EQ(0, stat(CurFile(0).c_str(), &st));
  EXPECT_EQ(0644u, st.st_mode & 0777);
  ASSERT_EQ(0, stat((RadioDir() + "/cur").c_str(), &st));
  EXPECT_EQ(0775u, st.st_mode & 0777);
}

// A "prev" that is a link to a directory elsewhere: the link goes, the
// directory it names stays as it was, and the last boot's files move to a
// real "prev" instead of being truncated.
TEST_F(CaptureTest, FirstStartUnlinksPrevLink) {
  const std::string elsewhere = root_->path() + "/elsewhere";
  mkdir(elsewhere.c_str(), 0775);
  mkdir((elsewhere + "/sub").c_str(), 0775);
  WriteFile(elsewhere + "/other", "not ours\n");
  WriteFile(elsewhere + "/sub/deep", "not ours either\n");
  mkdir(RadioDir().c_str(), 0775);
  mkdir((RadioDir() + "/cur").c_str(), 0775);
  WriteFile(CurFile(0), "last boot\n");
  ASSERT_EQ(0, symlink(elsewhere.c_str(), (RadioDir() + "/prev").c_str()));

  StartCapture();
  ASSERT_EQ(0, capture_->notifyNewRilLog("this boot"));
  StopCapture();

  EXPECT_EQ("not ours\n", ReadFile(elsewhere + "/other"));
  EXPECT_EQ("not ours either\n", ReadFile(elsewhere + "/sub/deep"));
  struct stat st;
  ASSERT_EQ(0, lstat((RadioDir() + "/prev").c_str(), &st));
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ("last boot\n", ReadFile(RadioDir() + "/prev/rild.log.0"));
  EXPECT_NE(std::string::npos, ReadFile(CurFile(0)).find("\tthis boot\n"));
}

// When the last boot's "cur" cannot be moved away (here "prev" keeps a FIFO,
// which the tree removal leaves alone), its files are not written over.
TEST_F(CaptureTest, FirstStartKeepsCurThatCannotMove) {
  mkdir(RadioDir().c_str(), 0775);
  mkdir((RadioDir() + "/cur").c_str(), 0775);
  mkdir((RadioDir() + "/prev").c_str(), 0775);
  ASSERT_EQ(0, mkfifo((RadioDir() + "/prev/fifo").c_str(), 0644));
  WriteFile(CurFile(0), "last boot\n");

  StartCapture();
  ASSERT_TRUE(WaitForRadioLog("[RilLogCapture] Stop reader"));
  EXPECT_EQ(-1, capture_->notifyNewRilLog("this boot"));
  StopCapture();

  EXPECT_EQ("last boot\n", ReadFile(CurFile(0)));
  EXPECT_TRUE(RadioLogHas("[RilLogCapture] Failed to remove directory(/data/vendor/radio/prev)"));
}

// A link where a capture file belongs is removed, never its target, and a
// regular file takes its place: when resuming (append) and when the ring
// moves on to the next file (a fresh file, which also leaves the file of a
// hard link alone).
TEST_F(CaptureTest, CaptureFileLinksAreReplaced) {
  const std::string target = root_->path() + "/target";
  mkdir(RadioDir().c_str(), 0775);

  struct Case {
    const char* name;
    bool resume;  // a restart resuming in file 2; otherwise a ring of 2 files moving to file 1
    int linked;
    bool hard;
  } cases[] = {
      {"resume", true, 2, false},
      {"next file", false, 1, false},
      {"next file, hard link", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_util::RemoveTree(RadioDir() + "/cur");
    mkdir((RadioDir() + "/cur").c_str(), 0775);
    host_platform::ClearAllProperties();
    host_platform::SetProperty("vendor.ril.reset_count", "1");
    host_platform::SetProperty("vendor.ril.log.last_index", c.resume ? "2" : "0");
    host_platform::SetProperty("persist.vendor.ril.log.num_file", c.resume ? "5" : "2");
    WriteFile(target, "precious\n");
    unlink(CurFile(c.linked).c_str());
    if (c.hard) {
      ASSERT_EQ(0, link(target.c_str(), CurFile(c.linked).c_str()));
    } else {
      ASSERT_EQ(0, symlink(target.c_str(), CurFile(c.linked).c_str()));
    }

    StartCapture();
    ASSERT_EQ(0, capture_->notifyNewRilLog("line"));
    if (!c.resume) {
      // Past the first chunk, so that the reader opens file 1.
      const std::string fill(1000, 'f');
      for (size_t sent = 0; sent <= kMinChunkSize; sent += fill.size()) {
        ASSERT_EQ(0, capture_->notifyNewRilLog(fill.c_str()));
      }
      ASSERT_EQ(0, capture_->notifyNewRilLog("in file 1"));
    }
    StopCapture();

    EXPECT_EQ("precious\n", ReadFile(target).substr(0, 100));
    struct stat st;
    ASSERT_EQ(0, lstat(CurFile(c.linked).c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(1u, st.st_nlink);
    EXPECT_EQ(0644u, st.st_mode & 0777);
    EXPECT_NE(std::string::npos,
              ReadFile(CurFile(c.linked)).find(c.resume ? "\tline\n" : "\tin file 1\n"));
  }
}

// With a umask that would take the modes away, the capture's directories
// and files get theirs all the same, and the process umask never changes.
TEST_F(CaptureTest, ModesWithoutTouchingTheUmask) {
  const mode_t saved = static_cast<mode_t>(syscall(SYS_umask, 077));
  gUmaskCalls = 0;
  StartCapture();  // creates the base directory, "cur" and file 0
  ASSERT_EQ(0, capture_->notifyNewRilLog("line"));
  StopCapture();
  const int calls = gUmaskCalls;
  const mode_t during = static_cast<mode_t>(syscall(SYS_umask, saved));

  EXPECT_EQ(0, calls);
  EXPECT_EQ(077u, during);
  struct Case {
    std::string path;
    mode_t mode;
  } cases[] = {{RadioDir(), 0775}, {RadioDir() + "/cur", 0775}, {CurFile(0), 0644}};
  for (const Case& c : cases) {
    struct stat st;
    ASSERT_EQ(0, lstat(c.path.c_str(), &st)) << c.path;
    EXPECT_EQ(c.mode, st.st_mode & 0777) << c.path;
  }
}

// A failed write (here the file size limit, as at a full disk) stops the
// reader with one line saying why; writers then get -1 at once, and the
// Android log goes on.
TEST_F(CaptureTest, FailedWriteStopsTheReader) {
  struct Limit {
    Limit() {
      getrlimit(RLIMIT_FSIZE, &saved);
      oldHandler = signal(SIGXFSZ, SIG_IGN);
      struct rlimit small = saved;
      small.rlim_cur = 8192;
      setrlimit(RLIMIT_FSIZE, &small);
    }
    ~Limit() {
      setrlimit(RLIMIT_FSIZE, &saved);
      signal(SIGXFSZ, oldHandler);
    }
    struct rlimit saved;
    void (*oldHandler)(int);
  };
  const std::string why = "[RilLogCapture] Failed to write log file(File too large)";
  host_platform::SetProperty("persist.vendor.ril.log_mask", "3");
  bool savedUser = Build::IS_USER;
  Build::IS_USER = false;
  {
    Limit limit;
    CRilLog::InitRilLog();
    capture_ = CRilLog::m_pRilLogCapture;
    ASSERT_NE(nullptr, capture_);
    for (int i = 0; i < 300; i++) RIL_LOG(RIL_LOG_INFO, "before %d %080d", i, 0);
    EXPECT_TRUE(WaitForRadioLog("[RilLogCapture] Stop reader"));
    for (int i = 0; i < 1000; i++) {
      RIL_LOG(RIL_LOG_INFO, "after %d", i);
      ASSERT_EQ(-1, capture_->notifyNewRilLog("nobody reads this"));
    }
  }
  Build::IS_USER = savedUser;
  CRilLog::m_pRilLogCapture = nullptr;
  CRilLog::m_bInitialized = false;

  int reasons = 0;
  for (const std::string& text : test_util::LogTexts()) reasons += text == why;
  EXPECT_EQ(1, reasons);
  EXPECT_TRUE(RadioLogHas("after 999"));
  struct stat st;
  ASSERT_EQ(0, stat(CurFile(0).c_str(), &st));
  EXPECT_LE(st.st_size, 8192);
}

TEST_F(CaptureTest, RestartResumesInLastFile) {
  host_platform::SetProperty("vendor.ril.reset_count", "2");
  host_platform::SetProperty("vendor.ril.log.last_index", "7");
  mkdir(RadioDir().c_str(), 0775);
  mkdir((RadioDir() + "/cur").c_str(), 0775);
  mkdir((RadioDir() + "/prev").c_str(), 0775);
  WriteFile(RadioDir() + "/prev/rild.log.1", "kept\n");
  // Nearly a whole chunk already: the next message completes it.
  std::string before(kMinChunkSize - 60, 'o');
  before += "\n";
  WriteFile(CurFile(7), before);

  StartCapture();
  EXPECT_FALSE(capture_->IsFirstStart());
  ASSERT_EQ(0, capture_->notifyNewRilLog("after restart"));
  // Wait until the reader has moved on to the next file.
  for (int i = 0; i < 5000 && !Exists(CurFile(8)); i++) {
    ASSERT_EQ(0, capture_->notifyNewRilLog("next"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  StopCapture();

  std::string resumed = ReadFile(CurFile(7));
  ASSERT_EQ(0u, resumed.find(before + "--------- resume from rild crash(2)\n"));
  EXPECT_NE(std::string::npos, resumed.find("\tafter restart\n"));
  EXPECT_TRUE(Exists(CurFile(8)));
  EXPECT_EQ("kept\n", ReadFile(RadioDir() + "/prev/rild.log.1"));  // nothing moved
  EXPECT_EQ(8, SystemProperty::GetInt("vendor.ril.log.last_index"));
  const std::string marker = "--------- resume from rild crash(2)\n";
  EXPECT_TRUE(RadioLogHas("Resume logging index=7 fileSize=" +
                          std::to_string(before.size() + marker.size())));
}

TEST_F(CaptureTest, ResumeIndexBounds) {
  host_platform::SetProperty("persist.vendor.ril.log.num_file", "5");
  RilLogCapture capture;
  ASSERT_EQ(0, capture.Init());
  struct Case {
    const char* last;
    int expect;
  } cases[] = {{"3", 3}, {"5", 5}, {"6", 0}, {"junk", 0}, {nullptr, 0}};
  for (const Case& c : cases) {
    host_platform::ClearProperty("vendor.ril.log.last_index");
    if (c.last) host_platform::SetProperty("vendor.ril.log.last_index", c.last);
    EXPECT_EQ(c.expect, capture.GetResumeIndex()) << (c.last ? c.last : "unset");
  }
}

TEST_F(CaptureTest, RingOfFilesWrapsAndTruncates) {
  host_platform::SetProperty("persist.vendor.ril.log.num_file", "3");
  StartCapture();
  // 3.5 chunks: files 0, 1, 2, then 0 again.
  const std::string text(1000, 'r');
  size_t sent = 0;
  int n = 0;
  while (sent < kMinChunkSize * 3 + kMinChunkSize / 2) {
    ASSERT_EQ(0, capture_->notifyNewRilLog((std::to_string(n++) + text).c_str()));
    sent += text.size() + 60;
  }
  StopCapture();

  for (int i = 0; i < 3; i++) {
    ASSERT_TRUE(Exists(CurFile(i)));
  }
  EXPECT_FALSE(Exists(CurFile(3)));
  struct stat st;
  for (int i = 1; i < 3; i++) {
    ASSERT_EQ(0, stat(CurFile(i).c_str(), &st));
    EXPECT_GE(static_cast<size_t>(st.st_size), kMinChunkSize);
    EXPECT_LE(static_cast<size_t>(st.st_size), kMinChunkSize + kChunkOverrun);
  }
  // File 0 was truncated when the ring came round: it holds the latest lines.
  ASSERT_EQ(0, stat(CurFile(0).c_str(), &st));
  EXPECT_LT(static_cast<size_t>(st.st_size), kMinChunkSize);
  std::string last = ReadFile(CurFile(0));
  EXPECT_NE(std::string::npos, last.find("\t" + std::to_string(n - 1) + text + "\n"));
  EXPECT_EQ(std::string::npos, last.find("\t0" + text + "\n"));
  EXPECT_EQ(0, SystemProperty::GetInt("vendor.ril.log.last_index"));
}

// A file ends at the chunk size, or at the end of the line in progress when
// that comes within kChunkOverrun bytes more; a longer line goes on in the
// next file.
// Either way the files in turn hold every line once and in order.
TEST_F(CaptureTest, FilesEndAtLineEndsNearTheChunkSize) {
  const size_t kChunk = kMinChunkSize;
  // "MM-DD hh:mm:ss.uuuuuu\tpid\ttid\t"
  const size_t prefix =
      22 + std::to_string(getpid()).size() + 1 + std::to_string(gettid()).size() + 1;
  struct Case {
    const char* name;
    size_t last;  // length of the line that crosses the chunk size
    bool atLineEnd;
  } cases[] = {{"short lines", 100, true}, {"a long line across", 5000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_platform::ClearAllProperties();
    host_platform::SetProperty("persist.vendor.ril.log.num_file", "5");
    StartCapture();
    std::vector<std::string> sent;
    size_t bytes = 0;
    // Short lines up to 100 bytes before the chunk size, then lines of the
    // case's length across it.
    while (bytes < kChunk + 0x10000) {
      const size_t length = bytes + prefix + 201 < kChunk - 100 ? 200 : c.last;
      std::string text = std::to_string(sent.size()) + " ";
      text.resize(length, 'w');
      ASSERT_EQ(0, capture_->notifyNewRilLog(text.c_str()));
      sent.push_back(text);
      bytes += prefix + text.size() + 1;
    }
    StopCapture();

    const std::string first = ReadFile(CurFile(0));
    if (c.atLineEnd) {
      EXPECT_GE(first.size(), kChunk);
      EXPECT_LE(first.size(), kChunk + kChunkOverrun);
      EXPECT_EQ('\n', first.back());
    } else {
      EXPECT_EQ(kChunk, first.size());
    }
    std::vector<Captured> lines = SplitCaptured(first + ReadFile(CurFile(1)));
    EXPECT_FALSE(Exists(CurFile(2)));
    ASSERT_EQ(sent.size(), lines.size());
    for (size_t i = 0; i < sent.size(); i++) ASSERT_EQ(sent[i], lines[i].text) << i;
  }
}

// The file that a new lap of the ring replaces is freed while the capture
// runs: no descriptor of a removed capture file stays open.
TEST_F(CaptureTest, ReplacedFilesAreFreed) {
  auto removedFilesOpen = [this] {
    int open = 0;
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) return -1;
    while (struct dirent* e = readdir(fds)) {
      char target[4096];
      ssize_t n = readlinkat(dirfd(fds), e->d_name, target, sizeof(target));
      if (n <= 0) continue;
      std::string path(target, static_cast<size_t>(n));
      open += path.compare(0, RadioDir().size(), RadioDir()) == 0 &&
              path.find(" (deleted)") != std::string::npos;
    }
    closedir(fds);
    return open;
  };
  host_platform::SetProperty("persist.vendor.ril.log.num_file", "2");
  StartCapture();
  // Two and a half chunks: file 0 is replaced by the third.
  const std::string text(1000, 'z');
  for (size_t sent = 0; sent < kMinChunkSize * 2 + kMinChunkSize / 2; sent += text.size()) {
    ASSERT_EQ(0, capture_->notifyNewRilLog(text.c_str()));
  }
  // The reader may still be moving what was queued: wait until it has come
  // round to file 0, which replaces it.
  EXPECT_TRUE(WaitUntil([&] {
    struct stat st;
    return Exists(CurFile(1)) && stat(CurFile(0).c_str(), &st) == 0 &&
           static_cast<size_t>(st.st_size) < kMinChunkSize;
  }));
  for (int i = 0; i < 2000 && removedFilesOpen() > 0; i++) {
    ASSERT_EQ(0, capture_->notifyNewRilLog("tick"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(0, removedFilesOpen());
  StopCapture();
  EXPECT_LT(ReadFile(CurFile(0)).size(), kMinChunkSize);
}

// A line reaches the file while the capture runs, soon after its call: on
// its own, and at the end of a stream of lines.
TEST_F(CaptureTest, LinesReachTheFileWhileCaptureRuns) {
  StartCapture();
  struct Case {
    const char* name;
    int before;  // lines logged just before it
  } cases[] = {{"alone", 0}, {"after a stream", 5000}, {"alone again", 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.before; i++) ASSERT_EQ(0, capture_->notifyNewRilLog("stream"));
    const std::string marker = "marker " + std::to_string(n++);
    ASSERT_EQ(0, capture_->notifyNewRilLog(marker.c_str()));
    // What matters is that the line does not wait for more lines or for the
    // capture to stop.
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadFile(CurFile(0)).find("\t" + marker + "\n") != std::string::npos; },
        std::chrono::seconds(2)));
  }
}

// Short lines wait in memory between drains, and a message too long to
// wait there goes through the pipe; either way the file holds every line
// once, in the order of the calls, while the reader drains as they come.
TEST_F(CaptureTest, ShortAndLongLinesKeepTheirOrder) {
  host_platform::SetProperty("persist.vendor.ril.log.chunk_size", "10485760");
  StartCapture();
  const std::string longText(200 * 1024, 'l');
  std::vector<std::string> sent;
  for (int i = 0; i < 3000; i++) {
    std::string text = std::to_string(i) + (i % 100 == 50 ? " " + longText : " short");
    ASSERT_EQ(0, capture_->notifyNewRilLog(text.c_str()));
    sent.push_back(text);
    if (i % 1000 == 999) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  StopCapture();

  std::vector<Captured> lines = SplitCaptured(ReadFile(CurFile(0)));
  ASSERT_EQ(sent.size(), lines.size());
  for (size_t i = 0; i < sent.size(); i++) ASSERT_EQ(sent[i], lines[i].text) << i;
}

// Lines queued before the reader starts fill the memory that holds them
// and then go on through the pipe: the reader moves the pipe's older lines
// first. A pipe made afresh drops what the old one held; the lines queued
// in memory since, and those after, still reach the file, in order.
TEST_F(CaptureTest, LinesQueuedBeforeTheReaderKeepTheirOrder) {
  for (bool newPipe : {false, true}) {
    SCOPED_TRACE(newPipe ? "pipe made again" : "one pipe");
    const std::set<int> before = OpenPipes();
    capture_ = RilLogCapture::MakeInstance();
    ASSERT_NE(nullptr, capture_);
    // With no reader yet, the pipe must take all that does not wait in
    // memory.
    for (int fd : OpenPipes()) {
      if (before.count(fd) == 0 && fcntl(fd, F_GETPIPE_SZ) < (1 << 20)) {
        GTEST_SKIP() << "pipes of 1 MiB cannot be had";
      }
    }
    const std::string text(1000, 'q');
    for (int i = 0; i < 600; i++) {
      ASSERT_EQ(0, capture_->notifyNewRilLog((std::to_string(i) + " " + text).c_str()));
    }
    if (newPipe) {
      ASSERT_EQ(0, capture_->OpenMessagePipe());
    }
    ASSERT_EQ(0, capture_->notifyNewRilLog("last"));
    ASSERT_EQ(0, capture_->Start());
    StopCapture();

    std::vector<Captured> lines = SplitCaptured(ReadFile(CurFile(0)));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("last", lines.back().text);
    lines.pop_back();
    int first = std::stoi(lines.front().text);
    // Only the lines that waited in the old pipe are gone.
    EXPECT_EQ(newPipe, first > 0) << first;
    for (size_t i = 0; i < lines.size(); i++) {
      ASSERT_EQ(first + static_cast<int>(i), std::stoi(lines[i].text)) << i;
    }
    EXPECT_EQ(600u - static_cast<size_t>(first), lines.size());
  }
}

TEST_F(CaptureTest, ReaderStopsWhenNoFileOpens) {
  // A restart with no "cur" directory: nothing can be opened.
  host_platform::SetProperty("vendor.ril.reset_count", "1");
  mkdir(RadioDir().c_str(), 0775);
  StartCapture();
  ASSERT_TRUE(WaitForRadioLog("[RilLogCapture] Stop reader"));
  EXPECT_TRUE(RadioLogHas("[RilLogCapture] Failed to open new log file."));
  // The pipe is closed: writers get -1 at once instead of blocking.
  for (int i = 0; i < 100000; i++) {
    ASSERT_EQ(-1, capture_->notifyNewRilLog("nobody reads this"));
  }
}

TEST_F(CaptureTest, SingleInstance) {
  RilLogCapture* first = RilLogCapture::MakeInstance();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(nullptr, RilLogCapture::MakeInstance());
  EXPECT_TRUE(RadioLogHas("[RilLogCapture::MakeInstance] already initialized"));
  delete first;
  EXPECT_FALSE(RilLogCapture::m_RilLogIsInited);
  RilLogCapture* second = RilLogCapture::MakeInstance();
  EXPECT_NE(nullptr, second);
  delete second;
}

// A writer blocked on a full pipe while the reader gives up must not
// deadlock either side.
TEST_F(CaptureTest, StopsCleanlyUnderBackPressure) {
  host_platform::SetProperty("vendor.ril.reset_count", "1");
  mkdir(RadioDir().c_str(), 0775);
  const std::set<int> before = OpenPipes();
  capture_ = RilLogCapture::MakeInstance();
  ASSERT_NE(nullptr, capture_);
  std::set<int> pipe;  // the capture's own
  for (int fd : OpenPipes()) {
    if (before.count(fd) == 0) pipe.insert(fd);
  }
  ASSERT_FALSE(pipe.empty());
  std::atomic<bool> done{false};
  std::thread writer([&] {
    std::string big(2 << 20, 'p');  // more than the pipe holds
    while (capture_->notifyNewRilLog(big.c_str()) == 0) {
    }
    done = true;
  });
  // The reader starts once the writer waits on the full pipe.
  EXPECT_TRUE(WaitUntil([&] { return PipeIsFull(pipe); }));
  ASSERT_EQ(0, capture_->Start());  // the reader fails at once and closes
  writer.join();
  EXPECT_TRUE(done);
}

// Several threads through the facade with only the capture sink on: every
// line reaches the files once, whole, never mixed with another.
TEST_F(CaptureTest, ConcurrentLoggingThroughTheFacade) {
  host_platform::SetProperty("persist.vendor.ril.log_mask", "2");
  bool savedUser = Build::IS_USER;
  Build::IS_USER = false;
  CRilLog::InitRilLog();
  Build::IS_USER = savedUser;
  ASSERT_NE(nullptr, CRilLog::m_pRilLogCapture);
  host_platform::ClearLogLines();

  const int kThreads = 6, kLines = 1500;
  const std::string pad(80, '.');
  const std::string huge(100 * 1024, 'h');  // the facade sets no limit
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLines; i++) RIL_LOG(RIL_LOG_INFO, "T%d L%d %s end", t, i, pad.c_str());
      if (t == 0) RIL_LOG(RIL_LOG_INFO, "huge %s end", huge.c_str());
    });
  }
  for (auto& th : threads) th.join();
  for (auto& l : host_platform::LogLines()) {  // the logcat sink is off
    EXPECT_EQ(std::string::npos, l.text.find(" end")) << l.text;
  }
  delete CRilLog::m_pRilLogCapture;
  CRilLog::m_pRilLogCapture = nullptr;
  CRilLog::m_bInitialized = false;

  std::string all;
  for (int i = 0; i < 50 && Exists(CurFile(i)); i++) all += ReadFile(CurFile(i));
  std::regex prefix("\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}\\t" + std::to_string(getpid()) +
                    "\\t\\d+\\t");
  std::regex text("T(\\d+) L(\\d+) \\.{80} end");
  // Each thread's lines come once each and in the order it logged them.
  std::vector<int> next(kThreads, 0);
  int huges = 0;
  for (const Captured& c : SplitCaptured(all)) {
    ASSERT_TRUE(std::regex_match(c.prefix, prefix)) << c.prefix << c.text.substr(0, 100);
    std::smatch m;
    if (c.text == "huge " + huge + " end") {
      huges++;
    } else {
      ASSERT_TRUE(std::regex_match(c.text, m, text)) << c.text.substr(0, 200);
      const int t = std::stoi(m[1]);
      ASSERT_TRUE(t >= 0 && t < kThreads) << c.text;
      ASSERT_EQ(next[t], std::stoi(m[2])) << "thread " << t;
      next[t]++;
    }
  }
  EXPECT_EQ(1, huges);
  for (int t = 0; t < kThreads; t++) EXPECT_EQ(kLines, next[t]) << "thread " << t;
}

TEST(Rmdirs, StopAndContinue) {
  test_util::TempDir dir("rmdirs");
  std::string top = dir.path() + "/top";
  mkdir(top.c_str(), 0775);
  mkdir((top + "/a").c_str(), 0775);
  WriteFile(top + "/a/f", "x");
  WriteFile(top + "/g", "y");
  EXPECT_EQ(0, rmdirs(top.c_str(), 1));
  EXPECT_FALSE(Exists(top));
  // A plain file is unlinked; a missing path fails.
  WriteFile(dir.path() + "/file", "z");
  EXPECT_EQ(0, rmdirs((dir.path() + "/file").c_str(), 0));
  EXPECT_EQ(-1, rmdirs((dir.path() + "/missing").c_str(), 1));
}

}  // namespace
