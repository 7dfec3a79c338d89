#pragma once

// Where a command's inputs come from: standard input or a file, read as
// lines in large blocks.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli.h"

namespace cli {

// A line longer than this is rejected without being held.
const size_t kMaxLine = 1 << 20;

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes: the count, 0 at the end, -1 on error.
  virtual long Read(char* buf, size_t n) = 0;
  // A pipe or a terminal, which a reader should not wait on for more than
  // it has when it has something to show.
  virtual bool IsStream() const = 0;
};

// The file `path` or, for "-", standard input; null with the reason when
// the file cannot be opened.
std::unique_ptr<ByteSource> OpenSource(Io& io, const std::string& path, std::string* error);

// True when an operand names something to read (a file, a pipe, a device),
// not a directory: such an operand is read as a file of inputs, one a line.
bool NamesInputFile(const std::string& operand);

// Lines of a source, read in large blocks.
class LineReader {
 public:
  explicit LineReader(ByteSource& source) : source_(source) {}

  // The next line without its newline; false at the end of the input. A
  // line longer than kMaxLine comes back empty with *tooLong set. The view
  // stays valid until the next call.
  bool Next(std::string_view* line, bool* tooLong);
  // True when the next line is not yet read in and the source is a stream:
  // a caller with results in hand shows them before it asks.
  bool WouldWait() const;
  bool failed() const { return failed_; }

 private:
  void Fill();

  static const size_t kBlock = 1 << 16;
  ByteSource& source_;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};

// Blanks and a CR at the ends of a line.
void TrimLine(std::string_view* s);

}  // namespace cli
