// The rilbase command dispatch: the input's first line is the argument list
// (split at spaces), the rest is standard input; output goes nowhere. A
// result or a rejection, never a crash or a hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_memory_io.h"

using fuzz::MemoryIo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The TS.25 database and the capture files of this run live in a
  // directory of its own.
  char dir[] = "/tmp/rilbase-cli-fuzz-XXXXXX";
  if (mkdtemp(dir) != nullptr) setenv("RILBASE_DATA_ROOT", dir, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* nl = static_cast<const uint8_t*>(memchr(data, '\n', size));
  const size_t head = nl != nullptr ? static_cast<size_t>(nl - data) : size;
  std::vector<std::string> args = {"rilbase"};
  std::string word;
  for (size_t i = 0; i <= head && args.size() < 9; i++) {
    if (i == head || data[i] == ' ') {
      if (!word.empty()) args.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const size_t rest = nl != nullptr ? head + 1 : size;
  MemoryIo io(data + rest, size - rest);
  cli::Main(static_cast<int>(args.size()), argv.data(), io);
  return 0;
}
