// The rilbase executable: the process's own streams around cli::Main, and
// the one option that changes the process, --data-root.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"

namespace {

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

class ProcessIo : public cli::Io {
 public:
  long Read(char* buf, size_t n) override {
    for (;;) {
      ssize_t r = read(STDIN_FILENO, buf, n);
      if (r < 0 && errno == EINTR) continue;
      return static_cast<long>(r);
    }
  }
  bool WriteOut(const char* p, size_t n) override { return WriteAll(STDOUT_FILENO, p, n); }
  bool WriteErr(const char* p, size_t n) override { return WriteAll(STDERR_FILENO, p, n); }
  // A pipe, a terminal or a socket: anything but a file that has an end.
  bool InputIsStream() const override {
    struct stat st;
    return fstat(STDIN_FILENO, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode);
  }
};

}  // namespace

int main(int argc, char** argv) {
  ProcessIo io;
  std::vector<char*> args(argv, argv + argc);
  // --data-root DIR (before the command): where "/data/vendor" lies on a
  // host build. It must be set before the library first maps a path.
  if (args.size() >= 2 && args[1] != nullptr) {
    const char kOption[] = "--data-root";
    const size_t len = sizeof(kOption) - 1;
    const char* value = nullptr;
    size_t drop = 0;
    if (strcmp(args[1], kOption) == 0) {
      if (args.size() < 3) {
        const char msg[] = "rilbase: option '--data-root' needs a value\n";
        io.WriteErr(msg, sizeof(msg) - 1);
        return cli::kExitUsage;
      }
      value = args[2];
      drop = 2;
    } else if (strncmp(args[1], kOption, len) == 0 && args[1][len] == '=') {
      value = args[1] + len + 1;
      drop = 1;
    }
    if (value != nullptr) {
      if (*value == '\0' || setenv("RILBASE_DATA_ROOT", value, 1) != 0) {
        const char msg[] = "rilbase: --data-root needs a directory\n";
        io.WriteErr(msg, sizeof(msg) - 1);
        return cli::kExitUsage;
      }
      args.erase(args.begin() + 1, args.begin() + 1 + static_cast<long>(drop));
    }
  }
  args.push_back(nullptr);
  return cli::Main(static_cast<int>(args.size() - 1), args.data(), io);
}
