// The cost of one request as the daemon handles it (construct, encode,
// clone, delete both; every field is read back and compared once, before
// the timed requests) for every request payload
// kind, beside a memcpy of the same payload bytes as the floor; first with
// the facade silent, then logging at the verbose level into the capture.
// The summary lines give the median and the largest cost over the kinds.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "build.h"
#include "request_kinds.h"
#include "rillog.h"
#include "systemproperty.h"

namespace {

// A kind's valid payloads, one for each variant: the timed requests take
// them in turn, as the soak does.
struct Prepared {
  const soak::Kind* kind;
  soak::Payload payload[soak::kVariants];
};

std::vector<Prepared>& AllPrepared() {
  static std::vector<Prepared> all = [] {
    std::vector<Prepared> out;
    for (const auto& kind : soak::AllKinds()) {
      Prepared p{kind.get(), {}};
      for (int v = 0; v < soak::kVariants; v++) kind->Build(v, soak::kValid, &p.payload[v]);
      out.push_back(std::move(p));
    }
    return out;
  }();
  return all;
}

void StartCapture() {
  static const bool started = [] {
    const char* root = getenv("RILBASE_DATA_ROOT");
    if (root == nullptr || *root == '\0') {
      static char tmpl[] = "/tmp/rilbase-bench-XXXXXX";
      setenv("RILBASE_DATA_ROOT", mkdtemp(tmpl) ? tmpl : "/tmp", 1);
    }
    SystemProperty::Set("persist.vendor.ril.log_mask", 2);
    SystemProperty::Set("persist.vendor.ril.log.chunk_size", 10485760);
    SystemProperty::Set("persist.vendor.ril.log.num_file", 2);
    Build::IS_USER = false;
    CRilLog::InitRilLog();
    return CRilLog::m_pRilLogCapture != nullptr;
  }();
  (void)started;
}

void BM_Request(benchmark::State& state, size_t index, bool logged) {
  if (logged) StartCapture();
  Prepared& p = AllPrepared()[index];
  // Read back once; the timed requests are the daemon's work alone.
  for (int v = 0; v < soak::kVariants; v++) {
    soak::Outcome out = soak::RunRequest(*p.kind, v, soak::kValid, p.payload[v]);
    if (out.mismatches != 0 || out.encodeFailed) {
      state.SkipWithError(out.field);
      return;
    }
  }
  // Requests in batches: the kind's dispatch is paid once a batch.
  constexpr benchmark::IterationCount kBatch = 64;
  int v = 0;
  while (state.KeepRunningBatch(kBatch)) v = p.kind->RunUnchecked(v, p.payload, kBatch);
}

void BM_Memcpy(benchmark::State& state, size_t index) {
  Prepared& p = AllPrepared()[index];
  std::vector<char> to(p.payload[0].length + 1);
  for (auto _ : state) {
    memcpy(to.data(), p.payload[0].data, p.payload[0].length);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * p.payload[0].length);
}

// Collects the per-request times for the summary.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const double ns = run.GetAdjustedRealTime();
      if (name.compare(0, 11, "BM_Request/") == 0) quiet_[name.substr(11)] = ns;
      if (name.compare(0, 17, "BM_RequestLogged/") == 0) logged_[name.substr(17)] = ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Summary() const {
    Print("capture off", quiet_);
    Print("verbose logging, capture on", logged_);
  }

 private:
  static void Print(const char* what, const std::map<std::string, double>& times) {
    if (times.empty()) return;
    std::vector<std::pair<double, std::string>> sorted;
    for (const auto& t : times) sorted.emplace_back(t.second, t.first);
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median =
        n % 2 ? sorted[n / 2].first : (sorted[n / 2 - 1].first + sorted[n / 2].first) / 2;
    printf("request cost, %s: median %.0f ns over %zu kinds, largest %.0f ns (%s)\n", what, median,
           n, sorted.back().first, sorted.back().second.c_str());
  }
  std::map<std::string, double> quiet_, logged_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto& prepared = AllPrepared();
  for (size_t i = 0; i < prepared.size(); i++) {
    const std::string& name = prepared[i].kind->name();
    benchmark::RegisterBenchmark(("BM_Memcpy/" + name).c_str(), BM_Memcpy, i);
    benchmark::RegisterBenchmark(("BM_Request/" + name).c_str(), BM_Request, i, false);
  }
  for (size_t i = 0; i < prepared.size(); i++) {
    benchmark::RegisterBenchmark(("BM_RequestLogged/" + prepared[i].kind->name()).c_str(),
                                 BM_Request, i, true);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summary();
  benchmark::Shutdown();
  return 0;
}
