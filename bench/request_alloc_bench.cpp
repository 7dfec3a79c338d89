// What the system allocator alone costs a request of each kind: the
// allocations and releases of one request (construct, encode, clone, delete
// both, as request_bench times them) are recorded once, in order and with
// their sizes, and then replayed against the allocator with nothing else
// around them. Beside BM_Request/<kind> of request_bench this tells the
// allocator's share of a request from the library's own. Each kind's row
// also counts the allocations and their bytes.
//
// The recording replaces malloc and friends in this program only (glibc
// lets a program do so); the replay calls glibc's own functions directly.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "request_kinds.h"

#ifndef __GLIBC__
#error "the allocation recording needs glibc's __libc_malloc and friends"
#endif

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace {

// One step of a request's use of the allocator: a block of `size` bytes
// taken (as block `id`), or block `id` released.
struct Step {
  bool take;
  size_t size;
  int id;
};

struct Recording {
  std::vector<Step> steps;
  int blocks = 0;
  size_t bytes = 0;
};

// Set while one request is recorded; the recording's own containers are
// grown with it cleared.
bool gRecording = false;
Recording* gInto = nullptr;
std::unordered_map<void*, int>* gLive = nullptr;

void Took(void* p, size_t size) {
  if (!gRecording || p == nullptr) return;
  gRecording = false;
  (*gLive)[p] = gInto->blocks;
  gInto->steps.push_back({true, size, gInto->blocks++});
  gInto->bytes += size;
  gRecording = true;
}

void Released(void* p) {
  if (!gRecording || p == nullptr) return;
  gRecording = false;
  auto it = gLive->find(p);
  // Blocks taken before the recording are not the request's.
  if (it != gLive->end()) {
    gInto->steps.push_back({false, 0, it->second});
    gLive->erase(it);
  }
  gRecording = true;
}

}  // namespace

extern "C" void* malloc(size_t size) {
  void* p = __libc_malloc(size);
  Took(p, size);
  return p;
}

extern "C" void* calloc(size_t count, size_t size) {
  void* p = __libc_calloc(count, size);
  Took(p, count * size);
  return p;
}

extern "C" void* realloc(void* old, size_t size) {
  Released(old);
  void* p = __libc_realloc(old, size);
  Took(p, size);
  return p;
}

extern "C" void free(void* p) {
  Released(p);
  __libc_free(p);
}

namespace {

// The steps of one request of `kind` with the payload of `variant`; only
// blocks that the request also releases (a request keeps nothing).
Recording Record(const soak::Kind& kind, int variant, soak::Payload* payloads) {
  // Warm: the first requests may fill the library's caches (the log ring of
  // the host platform, static tables).
  for (int i = 0; i < 3; i++) kind.RunUnchecked(variant, payloads, 1);
  Recording all;
  all.steps.reserve(1024);
  std::unordered_map<void*, int> live;
  live.reserve(1024);
  gInto = &all;
  gLive = &live;
  gRecording = true;
  kind.RunUnchecked(variant, payloads, 1);
  gRecording = false;
  std::vector<bool> released(static_cast<size_t>(all.blocks), false);
  for (const Step& s : all.steps) {
    if (!s.take) released[static_cast<size_t>(s.id)] = true;
  }
  Recording kept;
  kept.blocks = all.blocks;
  for (const Step& s : all.steps) {
    if (!released[static_cast<size_t>(s.id)]) continue;
    kept.steps.push_back(s);
    if (s.take) kept.bytes += s.size;
  }
  return kept;
}

struct Prepared {
  std::string name;
  Recording variant[soak::kVariants];
  double takes = 0;  // per request, over the variants
  double bytes = 0;
};

void BM_AllocFloor(benchmark::State& state, const Prepared* p) {
  std::vector<void*> block(64);
  int v = 0;
  for (auto _ : state) {
    const Recording& r = p->variant[v];
    if (block.size() < static_cast<size_t>(r.blocks)) block.resize(static_cast<size_t>(r.blocks));
    for (const Step& s : r.steps) {
      if (s.take) {
        block[static_cast<size_t>(s.id)] = __libc_malloc(s.size);
        benchmark::DoNotOptimize(block[static_cast<size_t>(s.id)]);
      } else {
        __libc_free(block[static_cast<size_t>(s.id)]);
      }
    }
    v = v + 1 < soak::kVariants ? v + 1 : 0;
  }
  state.counters["allocs"] = p->takes;
  state.counters["bytes"] = p->bytes;
}

}  // namespace

int main(int argc, char** argv) {
  static std::vector<Prepared> prepared;
  for (const auto& kind : soak::AllKinds()) {
    Prepared p;
    p.name = kind->name();
    soak::Payload payloads[soak::kVariants];
    for (int v = 0; v < soak::kVariants; v++) kind->Build(v, soak::kValid, &payloads[v]);
    for (int v = 0; v < soak::kVariants; v++) {
      p.variant[v] = Record(*kind, v, payloads);
      for (const Step& s : p.variant[v].steps) p.takes += s.take ? 1 : 0;
      p.bytes += static_cast<double>(p.variant[v].bytes);
    }
    p.takes /= soak::kVariants;
    p.bytes /= soak::kVariants;
    prepared.push_back(std::move(p));
  }
  for (const Prepared& p : prepared) {
    benchmark::RegisterBenchmark(("BM_AllocFloor/" + p.name).c_str(), BM_AllocFloor, &p)
        ->MinTime(0.2);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
