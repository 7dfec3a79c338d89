// The line-per-input driver shared by the decoding commands: reading lines
// into batches, decoding the batches (on a few threads for a long input),
// writing the results in their order.

#include "inputs.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "json.h"

namespace cli {

namespace {

class StdinSource : public ByteSource {
 public:
  // What standard input is does not change: asked once.
  explicit StdinSource(Io& io) : io_(io), stream_(io.InputIsStream()) {}
  long Read(char* buf, size_t n) override { return io_.Read(buf, n); }
  bool IsStream() const override { return stream_; }

 private:
  Io& io_;
  bool stream_;
};

class FileSource : public ByteSource {
 public:
  FileSource(int fd, bool stream) : fd_(fd), stream_(stream) {}
  ~FileSource() override { close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  long Read(char* buf, size_t n) override {
    for (;;) {
      const ssize_t r = read(fd_, buf, n);
      if (r < 0 && errno == EINTR) continue;
      return static_cast<long>(r);
    }
  }
  bool IsStream() const override { return stream_; }

 private:
  int fd_;
  bool stream_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenSource(Io& io, const std::string& path, std::string* error) {
  if (path == "-") return std::unique_ptr<ByteSource>(new StdinSource(io));
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int e = fd < 0 ? errno : EISDIR;
    if (fd >= 0) close(fd);
    std::string name;
    AppendEscapedText(&name, path.substr(0, 256));
    *error = "cannot read " + name + " (" + strerror(e) + ")";
    return nullptr;
  }
  return std::unique_ptr<ByteSource>(new FileSource(fd, !S_ISREG(st.st_mode)));
}

bool NamesInputFile(const std::string& operand) {
  struct stat st;
  return !operand.empty() && operand != "-" && stat(operand.c_str(), &st) == 0 &&
         !S_ISDIR(st.st_mode);
}

void TrimLine(std::string_view* s) {
  while (!s->empty() && (s->back() == '\r' || s->back() == ' ' || s->back() == '\t')) {
    s->remove_suffix(1);
  }
  while (!s->empty() && (s->front() == ' ' || s->front() == '\t')) s->remove_prefix(1);
}

bool LineReader::Next(std::string_view* line, bool* tooLong) {
  *tooLong = false;
  bool skipping = false;
  for (;;) {
    const size_t nl = std::string_view(buf_).find('\n', pos_);
    if (nl != std::string_view::npos) {
      const size_t start = pos_;
      pos_ = nl + 1;
      if (skipping || nl - start > kMaxLine) {
        *line = std::string_view();
        *tooLong = true;
        return true;
      }
      *line = std::string_view(buf_.data() + start, nl - start);
      return true;
    }
    if (buf_.size() - pos_ > kMaxLine) {
      // Drop what is held of this line and read on to its end.
      skipping = true;
      buf_.clear();
      pos_ = 0;
    }
    if (eof_) {
      if (pos_ == buf_.size()) {
        if (!skipping) return false;
        *line = std::string_view();
        *tooLong = true;
        return true;
      }
      const size_t start = pos_;
      pos_ = buf_.size();
      if (skipping || buf_.size() - start > kMaxLine) {
        *line = std::string_view();
        *tooLong = true;
        return true;
      }
      *line = std::string_view(buf_.data() + start, buf_.size() - start);
      return true;
    }
    Fill();
  }
}

bool LineReader::WouldWait() const {
  return !eof_ && source_.IsStream() &&
         std::string_view(buf_).find('\n', pos_) == std::string_view::npos;
}

void LineReader::Fill() {
  // Keep the unread part of the line, then append a block.
  if (pos_ > 0) {
    buf_.erase(0, pos_);
    pos_ = 0;
  }
  const size_t old = buf_.size();
  buf_.resize(old + kBlock);
  const long n = source_.Read(&buf_[old], kBlock);
  if (n <= 0) {
    buf_.resize(old);
    eof_ = true;
    failed_ = n < 0;
    return;
  }
  buf_.resize(old + static_cast<size_t>(n));
}

namespace {

// A run of input lines and what decoding them gave, in order.
struct Batch {
  struct Line {
    size_t number;  // in the input, blank lines counted
    size_t offset;  // into text
    size_t length;
    bool tooLong;
  };
  std::string text;
  std::vector<Line> lines;
  bool separateFirst = false;  // a text result came before this batch
  std::string out;
  std::string err;
  bool rejected = false;
  std::exception_ptr failure;

  void Clear() {
    text.clear();
    lines.clear();
    out.clear();
    err.clear();
    rejected = false;
    failure = nullptr;
  }
};

// Lines per batch: large enough that a thread is worth starting, small
// enough that a short input never starts one.
const size_t kBatchLines = 2048;
const unsigned kMaxWorkers = 4;

// The processors this process may run on (taskset, cgroups), which the
// hardware count does not see.
unsigned UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const unsigned hw = std::thread::hardware_concurrency();
  return hw == 0 ? 1 : hw;
}

// Reading: the non-blank lines of the input into batches.
class BatchReader {
 public:
  explicit BatchReader(ByteSource& source) : reader_(source) {}

  // Fills up to `want` batches; false when the input is at its end and no
  // batch got a line. From a stream, a batch with lines in it is handed on
  // rather than wait for the rest.
  bool Fill(std::vector<Batch>& batches, size_t want, size_t* used) {
    *used = 0;
    std::string_view line;
    bool tooLong = false;
    while (*used < want && !end_) {
      Batch& b = batches[*used];
      b.Clear();
      b.separateFirst = results_ > 0;
      while (b.lines.size() < kBatchLines) {
        if (!b.lines.empty() && reader_.WouldWait()) {
          waiting_ = true;
          break;
        }
        if (!reader_.Next(&line, &tooLong)) {
          end_ = true;
          break;
        }
        number_++;
        TrimLine(&line);
        if (line.empty() && !tooLong) continue;
        b.lines.push_back(Batch::Line{number_, b.text.size(), line.size(), tooLong});
        b.text.append(line.data(), line.size());
      }
      results_ += b.lines.size();
      if (!b.lines.empty()) ++*used;
      if (waiting_) {
        waiting_ = false;
        break;
      }
    }
    return *used > 0;
  }
  bool failed() const { return reader_.failed(); }

 private:
  LineReader reader_;
  size_t number_ = 0;
  size_t results_ = 0;
  bool end_ = false;
  bool waiting_ = false;
};

// Decoding: one line to its result or its rejection, appended to `out`
// (and the rejection to `err`); true when it was rejected.
bool DecodeLine(const std::string& name, bool json, const Decoder& decode, std::string_view text,
                size_t number, bool tooLong, bool separate, std::string* out, std::string* err,
                std::string* error) {
  if (!json && separate) *out += "\n";
  const size_t mark = out->size();
  error->clear();
  bool ok = false;
  if (tooLong) {
    *error = "line longer than " + std::to_string(kMaxLine) + " bytes";
  } else {
    ok = decode(text, out, error);
  }
  if (!ok) {
    out->resize(mark);
    const std::string n = std::to_string(number);
    if (json) {
      JsonWriter w(out);
      w.BeginObject().Field("line", static_cast<long long>(number)).Field("error", *error);
      w.EndObject();
    } else {
      *out += "line " + n + ": error: ";
      AppendQuotedText(out, *error);
      *out += "\n";
    }
    *err += "rilbase " + name + ": line " + n + ": " + *error + "\n";
  }
  if (json) *out += "\n";
  return !ok;
}

void DecodeBatch(const std::string& name, bool json, const Decoder& decode, Batch* b) {
  try {
    std::string error;
    for (size_t i = 0; i < b->lines.size(); i++) {
      const Batch::Line& l = b->lines[i];
      if (DecodeLine(name, json, decode, std::string_view(b->text.data() + l.offset, l.length),
                     l.number, l.tooLong, i > 0 || b->separateFirst, &b->out, &b->err, &error)) {
        b->rejected = true;
      }
    }
  } catch (...) {
    b->failure = std::current_exception();
  }
}

// One thread: each line decoded where the reader holds it, its result
// written at once; from a stream, shown before the reader waits.
bool DecodeInPlace(Invocation& inv, ByteSource& source, const Decoder& decode, LineReader* reader) {
  std::string_view line;
  bool tooLong = false;
  size_t number = 0;
  size_t results = 0;
  bool rejected = false;
  std::string error;
  while (reader->Next(&line, &tooLong)) {
    number++;
    TrimLine(&line);
    if (line.empty() && !tooLong) continue;
    rejected = DecodeLine(inv.name, inv.json, decode, line, number, tooLong, results > 0,
                          &inv.out.buf(), &inv.err.buf(), &error) ||
               rejected;
    results++;
    inv.out.Settle();
    inv.err.Settle();
    if (source.IsStream() && reader->WouldWait()) {
      inv.out.Flush();
      inv.err.Flush();
    }
  }
  return rejected;
}

// Up to kMaxWorkers batches side by side; when no thread can be started,
// the batches left are decoded here.
void DecodeBatches(const Invocation& inv, const Decoder& decode, std::vector<Batch>& batches,
                   size_t used) {
  std::vector<std::thread> threads;
  threads.reserve(used);
  size_t started = 1;
  try {
    for (; started < used; started++) {
      threads.emplace_back(DecodeBatch, std::cref(inv.name), inv.json, std::cref(decode),
                           &batches[started]);
    }
  } catch (const std::system_error&) {
  }
  DecodeBatch(inv.name, inv.json, decode, &batches[0]);
  for (size_t i = started; i < used; i++) DecodeBatch(inv.name, inv.json, decode, &batches[i]);
  for (std::thread& t : threads) t.join();
}

// Writing: the batches' results in their order; from a stream, at once.
bool WriteBatches(Invocation& inv, std::vector<Batch>& batches, size_t used, bool stream) {
  bool rejected = false;
  for (size_t i = 0; i < used; i++) {
    Batch& b = batches[i];
    if (b.failure) std::rethrow_exception(b.failure);
    inv.out.Append(b.out);
    inv.err.Append(b.err);
    rejected = rejected || b.rejected;
  }
  if (stream) {
    inv.out.Flush();
    inv.err.Flush();
  }
  return rejected;
}

int DecodeOne(Invocation& inv, const std::string& operand, const Decoder& decode) {
  std::string error;
  std::string result;
  if (!decode(operand, &result, &error)) {
    inv.Error(error);
    return Finish(inv, kExitRejected);
  }
  inv.out.Append(result);
  if (inv.json) inv.out.Append("\n");
  return Finish(inv, kExitOk);
}

}  // namespace

int RunInputs(Invocation& inv, const std::string* operand, const Decoder& decode, bool parallel) {
  if (operand != nullptr && *operand != "-" && !NamesInputFile(*operand)) {
    return DecodeOne(inv, *operand, decode);
  }
  std::string error;
  std::unique_ptr<ByteSource> source = OpenSource(inv.io, operand ? *operand : "-", &error);
  if (!source) {
    inv.Error(error);
    return Finish(inv, kExitRejected);
  }
  const unsigned workers = parallel ? std::min(UsableCpus(), kMaxWorkers) : 1;
  bool rejected = false;
  bool failed = false;
  if (workers == 1) {
    LineReader reader(*source);
    rejected = DecodeInPlace(inv, *source, decode, &reader);
    failed = reader.failed();
  } else {
    std::vector<Batch> batches(workers);
    BatchReader reader(*source);
    size_t used = 0;
    while (reader.Fill(batches, workers, &used)) {
      DecodeBatches(inv, decode, batches, used);
      rejected = WriteBatches(inv, batches, used, source->IsStream()) || rejected;
    }
    failed = reader.failed();
  }
  if (failed) {
    inv.Error("cannot read " +
              std::string(operand && *operand != "-" ? "the input file" : "standard input"));
    rejected = true;
  }
  return Finish(inv, rejected ? kExitRejected : kExitOk);
}

}  // namespace cli
