// The request path under the daemon's load: several threads construct,
// encode, read back, clone and delete every request payload kind for a
// long run, with the facade logging at the verbose level into the capture
// files. It counts what was read back wrong, valid payloads refused and
// malformed ones taken, follows the capture files as they are written and
// checks that every line the requests wrote arrives once, whole and in its
// thread's order, and watches the memory held after the first tenth.
//
//   rilbase_soak [--requests N] [--threads T]
// N requests of each kind in all (default 100000), over T threads
// (default 4). The data root is $RILBASE_DATA_ROOT.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(SOAK_ASAN)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) || defined(__BIONIC__)
#include <malloc.h>
#endif

#include "build.h"
#include "request_kinds.h"
#include "requestdata.h"
#include "rillog.h"
#include "systemproperty.h"

namespace {

using soak::Kind;
using soak::Path;
using soak::Payload;

// The capture ring: the largest chunk and as many files as it allows. The
// run's lines must fit in it; files already read are removed, so the disk
// holds about two chunks at any time.
const unsigned int kChunk = 10 * 1024 * 1024;
const unsigned int kFiles = 50;
const uint64_t kRing = static_cast<uint64_t>(kChunk) * kFiles;
const long kGrowthBound = 1024 * 1024;

int gThreads = 4;
long gPerKind = 100000;

// The memory the program holds, read with no request in flight.
//
// The growth bound is on the bytes handed out by the allocator and not
// given back: that is what a leak grows, by what it leaks, and nothing else
// moves it. The resident size is shown beside it but not bounded: it also
// takes in the memory the allocator keeps for reuse (per size class, per
// thread and, under AddressSanitizer, the quarantine of freed blocks, whose
// mix of sizes reaches new highs now and then), the sanitizer's own tables
// (a page of its stream table for each capture file closed), the shadow of
// all these, and the capture's pipe buffer, whose pages are touched as the
// deepest backlog so far grows with the machine's load. None of that is
// held by the requests, and on a busy machine it grows by chance.
struct Memory {
  long heap = -1;      // bytes in use from the allocator; -1 where unknown
  long resident = -1;  // resident set size
};

long HeapInUse() {
#if defined(SOAK_ASAN)
  // The sanitizer's count: freed blocks leave it when freed, not when they
  // leave the quarantine.
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
  // The threads' cached blocks count as in use: read once the workers are
  // gone, which hands their caches back.
  struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);
#elif defined(__BIONIC__)
  struct mallinfo info = mallinfo();
  return static_cast<long>(info.uordblks);
#else
  return -1;
#endif
}

// Read without stdio: a stream would take a page of the sanitizer's table
// for each reading.
long ResidentBytes() {
  int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[128];
  ssize_t n = read(fd, text, sizeof(text) - 1);
  close(fd);
  if (n <= 0) return -1;
  text[n] = '\0';
  long pages = 0, resident = 0;
  return sscanf(text, "%ld %ld", &pages, &resident) == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
}

Memory MemoryNow() {
  Memory m;
  m.heap = HeapInUse();
  m.resident = ResidentBytes();
  return m;
}

void Line(const std::string& text) { CRilLog::Logv(RIL_LOG_VERBOSE, text.c_str()); }

// ---- the requests of one thread, in an order every reader can recompute

struct Step {
  int kind;
  int variant;
  Path path;
};

class Schedule {
 public:
  explicit Schedule(int kinds) : kinds_(kinds) {
    stride_ = kinds / 2 + 1;
    while (Gcd(stride_, kinds) != 1) stride_++;
  }
  long PerThread() const { return (gPerKind + gThreads - 1) / gThreads * kinds_; }
  Step At(int thread, long i) const {
    long round = i / kinds_;
    long pos = i % kinds_;
    Step s;
    s.kind = static_cast<int>((pos * stride_ + round * 7 + thread * 13) % kinds_);
    s.variant = static_cast<int>((round + thread) % soak::kVariants);
    // One request in eight is cut short, one in eight has a lying length.
    long slot = (i + thread) % 8;
    s.path = slot == 3 ? soak::kShort : slot == 6 ? soak::kLying : soak::kValid;
    return s;
  }

 private:
  static long Gcd(long a, long b) { return b == 0 ? a : Gcd(b, a % b); }
  long kinds_;
  long stride_;
};

// ---- following the capture files

class CaptureReader {
 public:
  explicit CaptureReader(std::string dir) : dir_(std::move(dir)) {}

  // The next whole line (without its newline); false when none came within
  // `wait`.
  bool Next(std::string* line, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
      size_t nl = pending_.find('\n', start_);
      if (nl != std::string::npos) {
        line->assign(pending_, start_, nl - start_);
        start_ = nl + 1;
        if (start_ > (1 << 20)) {
          pending_.erase(0, start_);
          start_ = 0;
        }
        return true;
      }
      if (!Fill()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }
  uint64_t bytes() const { return bytes_; }
  int files() const { return files_; }

 private:
  std::string Name(int index) const { return dir_ + "/rild.log." + std::to_string(index); }

  // Reads what the current file has gained; moves to the next file once the
  // capture has moved there. False when nothing new was read.
  bool Fill() {
    if (fd_ < 0) {
      fd_ = open(Name(index_).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) return false;
      files_++;
    }
    if (ReadSome()) return true;
    // The capture opens the next file (and names it in the property) only
    // after it has closed this one: what this one holds is all it will.
    if (SystemProperty::GetInt("vendor.ril.log.last_index", index_) == index_) return false;
    if (ReadSome()) return true;
    close(fd_);
    fd_ = -1;
    unlink(Name(index_).c_str());
    index_ = (index_ + 1) % static_cast<int>(kFiles);
    return true;
  }
  bool ReadSome() {
    char buf[1 << 16];
    ssize_t n = read(fd_, buf, sizeof(buf));
    if (n <= 0) return false;
    pending_.append(buf, static_cast<size_t>(n));
    bytes_ += static_cast<uint64_t>(n);
    return true;
  }

  std::string dir_;
  int index_ = 0;
  int fd_ = -1;
  std::string pending_;
  size_t start_ = 0;
  uint64_t bytes_ = 0;
  int files_ = 0;
};

// "MM-DD hh:mm:ss.uuuuuu\tpid\ttid\ttext": the tid and the text.
bool SplitLine(const std::string& line, long* tid, std::string* text) {
  size_t a = line.find('\t');
  size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
  size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
  if (c == std::string::npos) return false;
  *tid = strtol(line.c_str() + b + 1, nullptr, 10);
  text->assign(line, c + 1, std::string::npos);
  return true;
}

// Lines expected of each kind, variant and path, as one request of it wrote
// them while nothing else ran.
using Expected = std::vector<std::vector<std::string>>;  // [kind*6 + variant*3 + path]
size_t Slot(const Step& s) {
  return static_cast<size_t>(s.kind * soak::kVariants * soak::kPaths + s.variant * soak::kPaths +
                             s.path);
}

std::string Marker(int thread, const char* what) {
  return "soak thread " + std::to_string(thread) + " " + what;
}

// Texts that no line may hold: the passwords, PINs and PUKs of the payloads.
const char* const kSecrets[] = {"secret0", "secret1", "56780", "56781", "12340", "12341"};

struct LineCounts {
  uint64_t checked = 0, lost = 0, garbled = 0, stray = 0, secrets = 0;
  std::string first;
};

// Walks the lines of the capture against what each thread's requests must
// have written.
class Verifier {
 public:
  Verifier(CaptureReader* reader, const Schedule& schedule, const Expected& expected)
      : reader_(reader), schedule_(schedule), expected_(expected), cursors_(gThreads) {}

  // Until every thread's end marker is seen, or nothing comes for `idle`.
  LineCounts Run(std::chrono::seconds idle) {
    std::string line, text;
    int ended = 0;
    while (ended < gThreads && reader_->Next(&line, idle)) {
      long tid;
      if (!SplitLine(line, &tid, &text)) {
        Garbled(line);
        continue;
      }
      for (const char* secret : kSecrets) {
        if (text.find(secret) != std::string::npos) {
          if (counts_.secrets++ == 0) Note("a secret in: " + text);
        }
      }
      // A worker's first line names its thread of the schedule: "start" for
      // the first tenth, "resume" for the rest, on a thread of its own (whose
      // id may be one an ended worker had).
      int t;
      if (sscanf(text.c_str(), "soak thread %d", &t) == 1 && t >= 0 && t < gThreads &&
          (text == Marker(t, "start") || text == Marker(t, "resume"))) {
        Cursor& cur = cursors_[t];
        if (cur.ended || cur.started == (text == Marker(t, "start"))) {
          if (counts_.stray++ == 0) Note("a marker out of turn: " + text);
        } else {
          cur.started = true;
          threads_[tid] = t;
          counts_.checked++;
        }
        continue;
      }
      auto it = threads_.find(tid);
      if (it == threads_.end()) {
        if (counts_.stray++ == 0) Note("a line of no request: " + text);
        continue;
      }
      if (Match(cursors_[it->second], it->second, text)) ended++;
    }
    for (int t = 0; t < gThreads; t++) {
      Cursor& cur = cursors_[t];
      if (!cur.ended) {
        // Whatever was not seen is lost.
        uint64_t missing = 0;
        for (long i = cur.step; i < schedule_.PerThread(); i++) {
          missing += expected_[Slot(schedule_.At(t, i))].size();
        }
        missing = missing + 1 - cur.line;  // the end marker
        counts_.lost += missing;
        Note("thread " + std::to_string(t) + ": the capture ended " + std::to_string(missing) +
             " lines early");
      }
    }
    return counts_;
  }

 private:
  struct Cursor {
    long step = 0;
    size_t line = 0;
    bool started = false;
    bool ended = false;
  };

  // The expected line at the cursor, or null at the end marker.
  const std::string* Want(int t, Cursor& cur) {
    while (cur.step < schedule_.PerThread()) {
      const auto& lines = expected_[Slot(schedule_.At(t, cur.step))];
      if (cur.line < lines.size()) return &lines[cur.line];
      cur.step++;
      cur.line = 0;
    }
    return nullptr;
  }
  void Advance(Cursor& cur) { cur.line++; }

  // True when the line ends the thread.
  bool Match(Cursor& cur, int t, const std::string& text) {
    if (cur.ended) {
      if (counts_.stray++ == 0) Note("a line after its thread ended: " + text);
      return false;
    }
    for (int attempt = 0; attempt < 2; attempt++) {
      const std::string* want = Want(t, cur);
      const std::string end = Marker(t, "end");
      if (want == nullptr ? text == end : text == *want) {
        counts_.checked++;
        if (want == nullptr) {
          cur.ended = true;
          return true;
        }
        Advance(cur);
        return false;
      }
      if (attempt == 0) {
        // One line lost: the next expected one is this line.
        Cursor probe = cur;
        if (Want(t, probe) != nullptr) Advance(probe);
        const std::string* next = Want(t, probe);
        if (next != nullptr ? text == *next : text == end) {
          if (counts_.lost++ == 0) {
            Note("thread " + std::to_string(t) + " lost the line \"" + *want + "\"");
          }
          cur = probe;
          continue;
        }
      }
    }
    Garbled(text);
    if (Want(t, cur) != nullptr) Advance(cur);
    return false;
  }
  void Garbled(const std::string& text) {
    if (counts_.garbled++ == 0) Note("a line not as written: " + text);
  }
  void Note(const std::string& what) {
    if (counts_.first.empty()) counts_.first = what;
  }

  CaptureReader* reader_;
  const Schedule& schedule_;
  const Expected& expected_;
  std::vector<Cursor> cursors_;
  std::map<long, int> threads_;
  LineCounts counts_;
};

// ---- the run

struct KindCounts {
  std::atomic<uint64_t> requests{0}, mismatches{0}, refused{0}, taken{0};
  std::mutex lock;
  std::string firstField;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (strcmp(argv[i], "--requests") == 0) gPerKind = atol(argv[i + 1]);
    if (strcmp(argv[i], "--threads") == 0) gThreads = atoi(argv[i + 1]);
  }
  if (gPerKind < 1 || gThreads < 1) {
    fprintf(stderr, "usage: %s [--requests N] [--threads T]\n", argv[0]);
    return 2;
  }
  const char* root = getenv("RILBASE_DATA_ROOT");
  if (root == nullptr || *root == '\0') {
    fprintf(stderr, "soak: RILBASE_DATA_ROOT must name a directory of the run's own\n");
    return 2;
  }

  // The daemon's start-up: capture only, at the verbose level, a first start.
  SystemProperty::Set("persist.vendor.ril.log_mask", 2);
  SystemProperty::Set("persist.vendor.ril.log.chunk_size", static_cast<int>(kChunk));
  SystemProperty::Set("persist.vendor.ril.log.num_file", static_cast<int>(kFiles));
  SystemProperty::Set("vendor.ril.reset_count", 0);
  Build::IS_USER = false;
  CRilLog::InitRilLog();
  if (CRilLog::m_pRilLogCapture == nullptr) {
    fprintf(stderr, "soak: FAIL: the capture did not start\n");
    return 1;
  }
  CaptureReader reader(std::string(root) + "/radio/cur");

  const auto& kinds = soak::AllKinds();
  const int nk = static_cast<int>(kinds.size());
  Schedule schedule(nk);

  // Every payload, once per thread.
  std::vector<std::vector<Payload>> payloads(static_cast<size_t>(gThreads) + 1);
  for (auto& set : payloads) {
    set.resize(static_cast<size_t>(nk) * soak::kVariants * soak::kPaths);
    for (int k = 0; k < nk; k++) {
      for (int v = 0; v < soak::kVariants; v++) {
        for (int p = 0; p < soak::kPaths; p++) {
          Step s = {k, v, static_cast<Path>(p)};
          kinds[k]->Build(v, s.path, &set[Slot(s)]);
        }
      }
    }
  }

  // What one request of each kind writes, alone.
  Expected expected(payloads[0].size());
  {
    std::vector<Step> order;
    for (int k = 0; k < nk; k++) {
      for (int v = 0; v < soak::kVariants; v++) {
        for (int p = 0; p < soak::kPaths; p++) order.push_back({k, v, static_cast<Path>(p)});
      }
    }
    for (const Step& s : order) {
      Line("soak calibrate " + std::to_string(Slot(s)));
      soak::RunRequest(*kinds[s.kind], s.variant, s.path, payloads[gThreads][Slot(s)]);
    }
    Line("soak calibrate end");
    std::string line, text;
    long tid;
    long slot = -1;
    bool done = false;
    while (!done && reader.Next(&line, std::chrono::seconds(30))) {
      if (!SplitLine(line, &tid, &text)) continue;
      if (text == "soak calibrate end") {
        done = true;
      } else if (text.compare(0, 15, "soak calibrate ") == 0) {
        slot = atol(text.c_str() + 15);
      } else if (slot >= 0 && slot < static_cast<long>(expected.size())) {
        expected[static_cast<size_t>(slot)].push_back(text);
      }
    }
    if (!done) {
      fprintf(stderr, "soak: FAIL: the calibration lines did not reach the capture\n");
      return 1;
    }
  }
  uint64_t linesPerRound = 0;
  for (const auto& lines : expected) linesPerRound += lines.size();
  if (getenv("SOAK_LIST_LINES") != nullptr) {
    for (int k = 0; k < nk; k++) {
      Step valid = {k, 0, soak::kValid}, shortened = {k, 0, soak::kShort},
           lying = {k, 0, soak::kLying};
      printf("soak: %-40s lines %zu %zu %zu\n", kinds[k]->name().c_str(),
             expected[Slot(valid)].size(), expected[Slot(shortened)].size(),
             expected[Slot(lying)].size());
    }
  }

  std::vector<KindCounts> counts(static_cast<size_t>(nk));
  const long perThread = schedule.PerThread();

  LineCounts lineCounts;
  std::thread verifier([&] {
    Verifier v(&reader, schedule, expected);
    lineCounts = v.Run(std::chrono::seconds(60));
  });

  // Each thread's requests from..to of the schedule, on workers of their own.
  auto runWorkers = [&](long from, long to, const char* marker) {
    std::vector<std::thread> workers;
    for (int t = 0; t < gThreads; t++) {
      workers.emplace_back([&, t] {
        Line(Marker(t, marker));
        std::vector<Payload>& mine = payloads[static_cast<size_t>(t)];
        for (long i = from; i < to; i++) {
          Step s = schedule.At(t, i);
          soak::Outcome out = soak::RunRequest(*kinds[s.kind], s.variant, s.path, mine[Slot(s)]);
          KindCounts& kc = counts[static_cast<size_t>(s.kind)];
          kc.requests.fetch_add(1, std::memory_order_relaxed);
          if (out.mismatches > 0 || out.encodeFailed || out.malformedAccepted) {
            kc.mismatches += static_cast<uint64_t>(out.mismatches);
            if (out.encodeFailed) kc.refused++;
            if (out.malformedAccepted) kc.taken++;
            std::lock_guard<std::mutex> lock(kc.lock);
            if (kc.firstField.empty()) {
              kc.firstField =
                  out.encodeFailed ? "valid payload refused"
                  : out.malformedAccepted
                      ? (s.path == soak::kShort ? "short payload taken" : "lying payload taken")
                      : out.field;
            }
          }
        }
        if (to == perThread) Line(Marker(t, "end"));
      });
    }
    for (auto& w : workers) w.join();
  };

  // The first tenth warms up what lives as long as the process (the
  // allocator's, the capture's and the harness's own); the memory held is
  // read after it and at the end, each time with every worker gone, so that
  // no request is in flight and the workers' allocator caches are handed
  // back. The workers then start afresh, as the daemon's threads come and
  // go.
  const long firstTenth = perThread / 10;
  const auto start = std::chrono::steady_clock::now();
  runWorkers(0, firstTenth, "start");
  const auto paused = std::chrono::steady_clock::now();
  const Memory tenth = MemoryNow();
  const auto resumed = std::chrono::steady_clock::now();
  runWorkers(firstTenth, perThread, "resume");
  const double seconds =
      std::chrono::duration<double>(paused - start).count() +
      std::chrono::duration<double>(std::chrono::steady_clock::now() - resumed).count();
  // Once the verifier is done too: a thread's count is moved aside as it
  // ends, and a reading taken meanwhile would miss what it holds (the
  // capture reader's buffer that it grew).
  verifier.join();
  const Memory end = MemoryNow();

  uint64_t requests = 0, mismatches = 0, refused = 0, taken = 0;
  for (int k = 0; k < nk; k++) {
    KindCounts& kc = counts[static_cast<size_t>(k)];
    requests += kc.requests;
    mismatches += kc.mismatches;
    refused += kc.refused;
    taken += kc.taken;
    if (kc.mismatches + kc.refused + kc.taken > 0) {
      printf("soak: %-40s %" PRIu64 " mismatches, %" PRIu64 " refused, %" PRIu64 " taken: %s\n",
             kinds[k]->name().c_str(), static_cast<uint64_t>(kc.mismatches),
             static_cast<uint64_t>(kc.refused), static_cast<uint64_t>(kc.taken),
             kc.firstField.c_str());
    }
  }
  uint64_t minPerKind = UINT64_MAX;
  for (auto& kc : counts) minPerKind = std::min<uint64_t>(minPerKind, kc.requests);
  const double mib = 1024.0 * 1024.0;
  // Where the allocator cannot say, the resident size is all there is.
  const bool heapKnown = tenth.heap >= 0 && end.heap >= 0;
  const long growth = heapKnown ? end.heap - tenth.heap : end.resident - tenth.resident;

  printf("soak: %d kinds, %d threads, %" PRIu64 " requests (at least %" PRIu64
         " of each kind; one in four malformed)\n",
         nk, gThreads, requests, minPerKind);
  printf("soak: %" PRIu64 " mismatches, %" PRIu64 " valid payloads refused, %" PRIu64
         " malformed payloads taken\n",
         mismatches, refused, taken);
  printf("soak: capture: %" PRIu64 " lines checked (%" PRIu64
         " a round of every kind, variant and path), %" PRIu64 " lost, %" PRIu64
         " garbled, %" PRIu64 " stray, %" PRIu64
         " with a secret; %.1f MiB in %d files, ring %.0f MiB\n",
         lineCounts.checked, linesPerRound, lineCounts.lost, lineCounts.garbled, lineCounts.stray,
         lineCounts.secrets, static_cast<double>(reader.bytes()) / mib, reader.files(),
         static_cast<double>(kRing) / mib);
  if (!lineCounts.first.empty()) printf("soak: capture: first: %s\n", lineCounts.first.c_str());
  if (heapKnown) {
    printf(
        "soak: heap in use %.3f MiB after the first tenth, %.3f MiB at the end: growth %.3f MiB "
        "(bound %.0f MiB)\n",
        static_cast<double>(tenth.heap) / mib, static_cast<double>(end.heap) / mib,
        static_cast<double>(growth) / mib, static_cast<double>(kGrowthBound) / mib);
  }
  printf("soak: RSS %.2f MiB after the first tenth, %.2f MiB at the end: growth %.3f MiB%s\n",
         static_cast<double>(tenth.resident) / mib, static_cast<double>(end.resident) / mib,
         static_cast<double>(end.resident - tenth.resident) / mib,
         heapKnown ? " (the allocator's and sanitizer's own, not bounded)" : " (bound 1 MiB)");
  printf("soak: %.0f requests/s (%.1f s)\n", static_cast<double>(requests) / seconds, seconds);

  bool pass = mismatches == 0 && refused == 0 && taken == 0 && lineCounts.lost == 0 &&
              lineCounts.garbled == 0 && lineCounts.stray == 0 && lineCounts.secrets == 0 &&
              tenth.resident > 0 && growth < kGrowthBound && reader.bytes() <= kRing;
  printf("soak: %s\n", pass ? "PASS" : "FAIL");
  fflush(stdout);
  return pass ? 0 : 1;
}
