#pragma once

// Runs the rilbase executable as a process, the way a user does: arguments,
// standard input, and what comes back on standard output, standard error
// and as exit status. On a cross build it runs under the emulator the build
// names (qemu-arm), as the tests themselves do.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace cli_test {

struct Result {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// "a|b|c" to {"a", "b", "c"}; empty for "".
inline std::vector<std::string> SplitEmulator(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < s.size()) {
    size_t bar = s.find('|', start);
    if (bar == std::string::npos) bar = s.size();
    parts.push_back(s.substr(start, bar - start));
    start = bar + 1;
  }
  return parts;
}

class Runner {
 public:
  // Environment entries ("KEY=value") that replace or add to the test's own.
  void SetEnv(const std::string& key, const std::string& value) {
    for (auto& kv : env_) {
      if (kv.first == key) {
        kv.second = value;
        return;
      }
    }
    env_.emplace_back(key, value);
  }

  // Standard output goes to this file instead of coming back.
  void SetStdout(const std::string& path) { stdoutPath_ = path; }

  Result Run(const std::vector<std::string>& args, const std::string& input = "") const {
    std::vector<std::string> argv = SplitEmulator(RILBASE_CLI_EMULATOR);
    argv.push_back(RILBASE_CLI_PATH);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(&a[0]);
    cargv.push_back(nullptr);

    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; e++) {
      std::string entry = *e;
      bool replaced = false;
      for (const auto& kv : env_) {
        if (entry.compare(0, kv.first.size() + 1, kv.first + "=") == 0) replaced = true;
      }
      if (!replaced) envStrings.push_back(entry);
    }
    for (const auto& kv : env_) envStrings.push_back(kv.first + "=" + kv.second);
    std::vector<char*> cenv;
    for (auto& e : envStrings) cenv.push_back(&e[0]);
    cenv.push_back(nullptr);

    Result r;
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe: " << strerror(errno);
      return r;
    }
    pid_t pid = fork();
    if (pid == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      if (!stdoutPath_.empty()) {
        int fd = open(stdoutPath_.c_str(), O_WRONLY);
        if (fd < 0) _exit(126);
        dup2(fd, STDOUT_FILENO);
      }
      execve(cargv[0], cargv.data(), cenv.data());
      // The emulator is looked up on the PATH.
      execvpe(cargv[0], cargv.data(), cenv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
      ADD_FAILURE() << "fork: " << strerror(errno);
      close(in[1]);
      close(out[0]);
      close(err[0]);
      return r;
    }
    // Feed standard input while draining both outputs, so that neither side
    // blocks on a full pipe.
    signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    int inFd = in[1];
    // A write never blocks: the tool may answer before it has read all of
    // its input, and its answers must be read meanwhile.
    fcntl(inFd, F_SETFL, fcntl(inFd, F_GETFL) | O_NONBLOCK);
    if (input.empty()) {
      close(inFd);
      inFd = -1;
    }
    int fds[2] = {out[0], err[0]};
    std::string* sinks[2] = {&r.out, &r.err};
    while (fds[0] >= 0 || fds[1] >= 0) {
      pollfd p[3];
      int n = 0;
      for (int i = 0; i < 2; i++) {
        if (fds[i] >= 0) p[n++] = {fds[i], POLLIN, 0};
      }
      if (inFd >= 0) p[n++] = {inFd, POLLOUT, 0};
      if (poll(p, static_cast<nfds_t>(n), -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int k = 0; k < n; k++) {
        if (p[k].revents == 0) continue;
        if (p[k].fd == inFd) {
          ssize_t w = write(inFd, input.data() + written, input.size() - written);
          if (w > 0) written += static_cast<size_t>(w);
          if (w < 0 && (errno == EAGAIN || errno == EINTR)) continue;
          if (w < 0 || written == input.size()) {
            close(inFd);
            inFd = -1;
          }
          continue;
        }
        for (int i = 0; i < 2; i++) {
          if (p[k].fd != fds[i]) continue;
          char buf[65536];
          ssize_t got = read(fds[i], buf, sizeof(buf));
          if (got > 0) {
            sinks[i]->append(buf, static_cast<size_t>(got));
          } else if (got == 0 || errno != EINTR) {
            close(fds[i]);
            fds[i] = -1;
          }
        }
      }
    }
    if (inFd >= 0) close(inFd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
  }

 private:
  std::vector<std::pair<std::string, std::string>> env_;
  std::string stdoutPath_;
};

// Lines of a text, without their newlines; a last line without one counts.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

}  // namespace cli_test
