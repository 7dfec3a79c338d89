// The cost of a log call site: dropped, and emitted into the capture files
// (from one thread and from four), beside spdlog writing the same line to a
// file; and how long an emitted line takes to reach the capture file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "build.h"
#include "device_path.h"
#include "platform_testing.h"
#include "rillog.h"
#include "rillogcapture.h"
#include "systemproperty.h"

namespace {

// About 100 characters once formatted.
const char kLine[] =
    "[SetupDataCallRequestData] encode: cid %d apn internet.example protocol IPV4V6 auth %d";

std::string DataRoot() {
  const char* root = getenv("RILBASE_DATA_ROOT");
  if (root && *root) return root;
  static std::string dir = [] {
    char tmpl[] = "/tmp/rilbase-bench-XXXXXX";
    std::string d = mkdtemp(tmpl) ? tmpl : "/tmp";
    setenv("RILBASE_DATA_ROOT", d.c_str(), 1);
    return d;
  }();
  return dir;
}

void InitFacade(const char* logMask) {
  DataRoot();
  host_platform::SetProperty("persist.vendor.ril.log_mask", logMask);
  // Two large files keep the ring small on disk however long the run.
  host_platform::SetProperty("persist.vendor.ril.log.chunk_size", "10485760");
  host_platform::SetProperty("persist.vendor.ril.log.num_file", "2");
  Build::IS_USER = false;
  CRilLog::InitRilLog();
}

void BM_EmptyLoop(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(i);
    i++;
    benchmark::ClobberMemory();
  }
}
// The figures compared are medians of five runs.
BENCHMARK(BM_EmptyLoop)->Repetitions(5)->ReportAggregatesOnly(true);

// Below the threshold: the three static loads and a branch. The memory
// clobber makes the compiler reload the statics on every iteration, as a
// call site in the daemon would.
void BM_LogDropped(benchmark::State& state) {
  InitFacade("1");
  CRilLog::m_logLevel = RIL_LOG_WARNING;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(i);
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_VERBOSE, kLine, i, i + 1);
    i++;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LogDropped)->Repetitions(5)->ReportAggregatesOnly(true);

// The facade with only the capture sink on, once for every thread of a run.
bool CaptureRunning() {
  static const bool running = [] {
    if (CRilLog::m_pRilLogCapture == nullptr) InitFacade("2");
    return CRilLog::m_pRilLogCapture != nullptr;
  }();
  CRilLog::m_logLevel = RIL_LOG_VERBOSE;
  return running;
}

// One emitted line, measured on the calling thread while the reader drains
// into a real file.
void BM_LogCapture(benchmark::State& state) {
  if (!CaptureRunning()) {
    state.SkipWithError("capture did not start");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_INFO, kLine, i, i + 1);
    i++;
  }
}
BENCHMARK(BM_LogCapture)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LogCapture)->Threads(4)->Repetitions(5)->ReportAggregatesOnly(true);

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The line of BM_LogCapture with the time of its call at the end.
const char kProbe[] =
    "[SetupDataCallRequestData] encode: cid %d apn internet.example protocol IPV4V6 probe %lld";
const char kProbeMark[] = " probe ";

// Follows the capture files as the reader writes them (woken by inotify)
// and records, for every probe line, the time from its call to the moment
// it could be read from the file.
class CaptureFollower {
 public:
  // Room for `lines` delays is taken up front: growing the list while
  // following would stall the follower, and every line waiting meanwhile
  // would be counted late.
  explicit CaptureFollower(size_t lines) : start_(NowNs()) {
    delays_.reserve(lines);
    dir_ = device_path("/data/vendor/radio/cur");
    index_ = SystemProperty::GetInt("vendor.ril.log.last_index", 0);
    struct stat st;
    if (stat(FileName(index_).c_str(), &st) == 0) {
      inode_ = st.st_ino;
      offset_ = st.st_size;  // earlier lines are not ours
    }
    inotify_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    inotify_add_watch(inotify_, dir_.c_str(), IN_MODIFY);
    thread_ = std::thread([this] { Follow(); });
  }
  ~CaptureFollower() {
    if (thread_.joinable()) thread_.join();
    close(inotify_);
  }

  // Ends once the probe called at `lastCall` has been seen (or after ten
  // seconds); the delays in microseconds, sorted.
  std::vector<double> Finish(long long lastCall) {
    giveUp_ = NowNs() + 10LL * 1000 * 1000 * 1000;
    lastCall_ = lastCall;
    thread_.join();
    std::sort(delays_.begin(), delays_.end());
    return delays_;
  }

 private:
  std::string FileName(int index) const { return dir_ + "/rild.log." + std::to_string(index); }

  void Follow() {
    while (seen_ < lastCall_.load() && NowNs() < giveUp_.load()) {
      struct pollfd pfd = {inotify_, POLLIN, 0};
      poll(&pfd, 1, 10);
      char events[4096];
      while (read(inotify_, events, sizeof(events)) > 0) {
      }
      ReadNew();
      // The reader sets the index once it has finished the file before.
      int index = SystemProperty::GetInt("vendor.ril.log.last_index", 0);
      if (index != index_) {
        ReadNew();
        index_ = index;
        ReadNew();
      }
    }
  }

  void ReadNew() {
    int fd = open(FileName(index_).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // Each lap of the ring, and the first start, make a new file.
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_ino != inode_) {
      inode_ = st.st_ino;
      offset_ = 0;
    }
    char buf[1 << 16];
    ssize_t n;
    while ((n = pread(fd, buf, sizeof(buf), offset_)) > 0) {
      const long long now = NowNs();
      offset_ += n;
      partial_.append(buf, static_cast<size_t>(n));
      size_t start = 0, nl;
      while ((nl = partial_.find('\n', start)) != std::string::npos) {
        Parse(partial_.data() + start, nl - start, now);
        start = nl + 1;
      }
      partial_.erase(0, start);
    }
    close(fd);
  }

  void Parse(const char* line, size_t length, long long now) {
    const size_t markLen = sizeof(kProbeMark) - 1;
    size_t digits = 0;
    while (digits < length && isdigit(static_cast<unsigned char>(line[length - 1 - digits]))) {
      digits++;
    }
    if (digits == 0 || length < digits + markLen) return;
    const char* mark = line + length - digits - markLen;
    if (memcmp(mark, kProbeMark, markLen) != 0) return;
    long long call = strtoll(mark + markLen, nullptr, 10);
    if (call < start_) return;
    delays_.push_back(static_cast<double>(now - call) / 1000.0);
    if (call > seen_) seen_ = call;
  }

  const long long start_;
  std::string dir_;
  int index_;
  ino_t inode_ = 0;
  off_t offset_ = 0;
  int inotify_;
  std::string partial_;
  std::vector<double> delays_;
  long long seen_ = 0;
  std::atomic<long long> lastCall_{LLONG_MAX};
  std::atomic<long long> giveUp_{LLONG_MAX};
  std::thread thread_;
};

// The delay from the call to the line being readable in the capture file,
// with lines coming as fast as one thread can log them.
void BM_LogCaptureLatency(benchmark::State& state) {
  if (!CaptureRunning()) {
    state.SkipWithError("capture did not start");
    return;
  }
  CaptureFollower follower(static_cast<size_t>(state.max_iterations));
  int i = 0;
  long long call = 0;
  for (auto _ : state) {
    call = NowNs();
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_INFO, kProbe, i, call);
    i++;
  }
  std::vector<double> delays = follower.Finish(call);
  if (delays.size() != static_cast<size_t>(i)) {
    state.SkipWithError("not every probe line reached the file");
    return;
  }
  state.counters["p50_us"] = delays[delays.size() / 2];
  state.counters["p99_us"] = delays[delays.size() * 99 / 100];
}
BENCHMARK(BM_LogCaptureLatency);

std::shared_ptr<spdlog::logger> MakeSyncLogger() {
  auto logger = spdlog::basic_logger_mt("sync", DataRoot() + "/spdlog-sync.log", true);
  logger->set_pattern("%m-%d %H:%M:%S.%f\t%P\t%t\t%v");
  logger->flush_on(spdlog::level::trace);  // the capture's durability: a flush per line
  return logger;
}

void BM_SpdlogSyncFlush(benchmark::State& state) {
  static std::shared_ptr<spdlog::logger> logger = MakeSyncLogger();
  int i = 0;
  for (auto _ : state) {
    logger->info(
        "[SetupDataCallRequestData] encode: cid {} apn internet.example protocol IPV4V6 auth {}", i,
        i + 1);
    i++;
  }
}
BENCHMARK(BM_SpdlogSyncFlush)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpdlogSyncFlush)->Threads(4)->Repetitions(5)->ReportAggregatesOnly(true);

std::shared_ptr<spdlog::logger> MakeAsyncLogger() {
  spdlog::init_thread_pool(8192, 1);
  auto logger = spdlog::basic_logger_mt<spdlog::async_factory>(
      "async", DataRoot() + "/spdlog-async.log", true);
  logger->set_pattern("%m-%d %H:%M:%S.%f\t%P\t%t\t%v");
  return logger;
}

void BM_SpdlogAsync(benchmark::State& state) {
  static std::shared_ptr<spdlog::logger> logger = MakeAsyncLogger();
  int i = 0;
  for (auto _ : state) {
    logger->info(
        "[SetupDataCallRequestData] encode: cid {} apn internet.example protocol IPV4V6 auth {}", i,
        i + 1);
    i++;
  }
}
BENCHMARK(BM_SpdlogAsync)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpdlogAsync)->Threads(4)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
