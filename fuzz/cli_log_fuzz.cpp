// rilbase log over a radio log the input makes: its first byte chooses JSON
// or text output, the rest is the log on standard input. A result, a
// reason or nothing for every line, never a crash or a hang, and no
// allocation from a length in the log.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "cli_memory_io.h"

using fuzz::MemoryIo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<std::string> args = {"rilbase", "log", "-"};
  if ((data[0] & 1) != 0) args.push_back("--json");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  MemoryIo io(data + 1, size - 1);
  cli::Main(static_cast<int>(args.size()), argv.data(), io);
  return 0;
}
