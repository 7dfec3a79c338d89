// The cost of a log call site: dropped, and emitted into the capture files,
// beside spdlog writing the same line to a file.

#include <benchmark/benchmark.h>
#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "build.h"
#include "platform_testing.h"
#include "rillog.h"
#include "rillogcapture.h"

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
BENCHMARK(BM_EmptyLoop);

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
BENCHMARK(BM_LogDropped);

// One emitted line with only the capture sink on, measured on the calling
// thread while the reader drains into a real file.
void BM_LogCapture(benchmark::State& state) {
  if (CRilLog::m_pRilLogCapture == nullptr) InitFacade("2");
  if (CRilLog::m_pRilLogCapture == nullptr) {
    state.SkipWithError("capture did not start");
    return;
  }
  CRilLog::m_logLevel = RIL_LOG_VERBOSE;
  int i = 0;
  for (auto _ : state) {
    RIL_LOGC(RIL_LOG_CAT_DATA_SETUP, RIL_LOG_INFO, kLine, i, i + 1);
    i++;
  }
}
BENCHMARK(BM_LogCapture);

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
BENCHMARK(BM_SpdlogSyncFlush);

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
BENCHMARK(BM_SpdlogAsync);

}  // namespace

BENCHMARK_MAIN();
