#pragma once

// The rilbase command-line tool: commands over the library's decoders.
//
// A run reads its arguments, standard input and writes two streams through
// an Io, so that the process (main.cpp), the tests and the fuzz target
// drive the same dispatch. Exit codes: 0 success, 1 an input was rejected
// (or output could not be written), 2 a usage error.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum ExitCode { kExitOk = 0, kExitRejected = 1, kExitUsage = 2 };

class Io {
 public:
  virtual ~Io() = default;
  // Up to n bytes of standard input: the count, 0 at its end, -1 on error.
  virtual long Read(char* buf, size_t n) = 0;
  virtual bool WriteOut(const char* p, size_t n) = 0;
  virtual bool WriteErr(const char* p, size_t n) = 0;
  // Standard input is a pipe or a terminal: results are written as they
  // come rather than when a block is full.
  virtual bool InputIsStream() const { return false; }
};

// A buffered stream over one of the Io's outputs: a whole log is written in
// large blocks, never a write per line.
class Stream {
 public:
  Stream(Io& io, bool err) : io_(io), err_(err) {}
  ~Stream() { Flush(); }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  std::string& buf() { return buf_; }
  void Append(std::string_view s) {
    if (s.size() >= kBlock) {
      // A large piece goes out as it is, behind what is buffered.
      Flush();
      if (!failed_ && !Write(s.data(), s.size())) failed_ = true;
      return;
    }
    buf_.append(s.data(), s.size());
    if (buf_.size() >= kBlock) Flush();
  }
  // Flushes once the buffer is large; call after appending to buf().
  void Settle() {
    if (buf_.size() >= kBlock) Flush();
  }
  bool Flush();
  bool failed() const { return failed_; }

 private:
  bool Write(const char* p, size_t n) { return err_ ? io_.WriteErr(p, n) : io_.WriteOut(p, n); }

  static const size_t kBlock = 1 << 16;
  Io& io_;
  bool err_;
  bool failed_ = false;
  std::string buf_;
};

// One run of a command: its name, options and operands, and the streams.
class Invocation {
 public:
  Invocation(Io& io, std::string command) : io(io), out(io, false), err(io, true), name(command) {}

  bool HasFlag(const char* flag) const;
  // The value of an option that takes one, or null.
  const std::string* Option(const char* option) const;

  // "rilbase <command>: <message>" on standard error.
  void Error(std::string_view message);

  Io& io;
  Stream out;
  Stream err;
  std::string name;  // the command, "sms", "gsm7 pack", ...
  bool json = false;
  std::vector<std::string> flags;                            // "--tpdu"
  std::vector<std::pair<std::string, std::string>> options;  // "--since", "3"
  std::vector<std::string> operands;
};

// Decodes one input into `out` (a text block ending in a newline, or one
// JSON object without newline); false with the reason in `error`, and then
// nothing is appended.
using Decoder = std::function<bool(std::string_view input, std::string* out, std::string* error)>;

// Runs a decoder on the input the operand names: the operand itself, every
// non-empty line of the file it names, or of standard input when it is "-"
// or absent. Returns the exit code. With `parallel`, a long input is decoded
// by a few threads at once (the decoder must then be safe to call from
// several threads); the results keep their order either way.
int RunInputs(Invocation& inv, const std::string* operand, const Decoder& decode,
              bool parallel = true);

// Flushes both streams and returns `code`, or 1 when standard output could
// not be written.
int Finish(Invocation& inv, int code);

// The whole tool: argv[0] is the program name.
int Main(int argc, char** argv, Io& io);

// Command families, each in its own file. A command's run function gets
// its parsed invocation and returns the exit code.
int RunSms(Invocation& inv);
int RunUssd(Invocation& inv);
int RunGsm7(Invocation& inv);
int RunBase64(Invocation& inv);
int RunBcd(Invocation& inv);
int RunSimName(Invocation& inv);
int RunImsi(Invocation& inv);
int RunMcc(Invocation& inv);
int RunOperator(Invocation& inv);
int RunTs25(Invocation& inv);
int RunCapture(Invocation& inv);
int RunCdmaSms(Invocation& inv);
int RunLog(Invocation& inv);

// One line of a text result: the label padded to a column, then the value.
void AppendField(std::string* out, std::string_view label, std::string_view value);

// A usage error: message on standard error with a pointer to --help.
int UsageError(Invocation& inv, std::string_view message);

}  // namespace cli
