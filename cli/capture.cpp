// rilbase capture: the log capture files in ring order, oldest first, so
// that a rotated log reads as one stream.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "dataroot.h"
#include "device_path.h"
#include "json.h"
#include "rillogcapture.h"
#include "systemproperty.h"
#include "textutils.h"

namespace cli {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

struct CaptureFile {
  int order = 0;
  int index = 0;
  std::string name;  // "rild.log.3"
  std::string path;  // as the device names it
  long long size = 0;
  bool current = false;
};

// The capture configuration as the library loads it (RilLogCapture's
// LoadConfigs, without the directory it makes), and the files of the
// current directory in ring order: the one after the last written first, the
// last written ("vendor.ril.log.last_index") last.
class Capture {
 public:
  bool Open(Invocation& inv) {
    if (!CheckDataRoot(inv)) return false;
    dir_ = RilLogCapture::GetValidBaseDirectory() + "/cur";
    const int files = SystemProperty::GetInt("persist.vendor.ril.log.num_file",
                                             static_cast<int>(RilLogCapture::kMaxFiles));
    files_ = files >= 1 && files <= static_cast<int>(RilLogCapture::kMaxFiles)
                 ? files
                 : static_cast<int>(RilLogCapture::kMaxFiles);
    const int last = SystemProperty::GetInt("vendor.ril.log.last_index", 0);
    last_ = static_cast<unsigned int>(last) > static_cast<unsigned int>(files_) ? 0 : last;
    // Nothing under the data root is followed: not the directory, not a file.
    const std::string host = device_path(dir_);
    dirFd_ = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd_ < 0) {
      const int e = errno;
      std::string name;
      AppendEscapedText(&name, host);
      inv.Error("no capture directory " + name + " (" + dir_ + " on the device): " + strerror(e));
      return false;
    }
    return true;
  }
  Capture() = default;
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  ~Capture() {
    if (dirFd_ >= 0) close(dirFd_);
  }

  int files() const { return files_; }
  int last() const { return last_; }

  // The ring from index `first` (or the oldest, for -1) to the last.
  std::vector<CaptureFile> List(Invocation& inv, int first) {
    const int n = files();
    const int lastIndex = last();
    std::vector<int> order;
    if (first < 0) {
      for (int k = 1; k <= n; k++) order.push_back((lastIndex + k) % n);
      // An index equal to the ring size is used as it stands.
      if (lastIndex >= n) order.push_back(lastIndex);
    } else {
      for (int i = first;; i = (i + 1) % n) {
        order.push_back(i);
        if (i == lastIndex || static_cast<int>(order.size()) >= n) break;
      }
    }
    std::vector<CaptureFile> out;
    for (int index : order) {
      CaptureFile f;
      f.index = index;
      f.name = "rild.log." + std::to_string(index);
      f.path = dir_ + "/" + f.name;
      f.current = index == lastIndex;
      struct stat st;
      if (fstatat(dirFd_, f.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (!S_ISREG(st.st_mode)) {
        inv.Error(f.name + " is not a regular file; skipped");
        continue;
      }
      f.size = static_cast<long long>(st.st_size);
      f.order = static_cast<int>(out.size()) + 1;
      out.push_back(f);
    }
    return out;
  }

  // The file opened for reading, or -1; a link is refused, not followed.
  int OpenFile(const CaptureFile& f) {
    return openat(dirFd_, f.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }

 private:
  std::string dir_;
  int files_ = 0;
  int last_ = 0;
  int dirFd_ = -1;
};

int Ls(Invocation& inv, Capture& cap) {
  for (const CaptureFile& f : cap.List(inv, -1)) {
    std::string& out = inv.out.buf();
    if (inv.json) {
      JsonWriter w(&out);
      w.BeginObject().Field("order", f.order).Field("index", f.index).Field("name", f.name);
      w.Field("path", device_path(f.path)).Field("size", f.size).Field("current", f.current);
      w.EndObject();
    } else {
      out += std::to_string(f.order) + "\t" + f.name + "\t" + std::to_string(f.size) + " bytes" +
             (f.current ? "\t(current)" : "");
    }
    out += "\n";
    inv.out.Settle();
  }
  return kExitOk;
}

// One line of the output: in JSON the text and the index of the file it
// began in, else the text with what could steer a terminal escaped.
void EmitLine(Invocation& inv, int index, std::string_view text, bool newline) {
  std::string& out = inv.out.buf();
  if (inv.json) {
    JsonWriter w(&out);
    w.BeginObject().Field("index", index).Field("text", text).EndObject();
    out += "\n";
  } else {
    AppendEscapedText(&out, text);
    if (newline) out += "\n";
  }
  inv.out.Settle();
}

int Cat(Invocation& inv, Capture& cap, int first) {
  bool failed = false;
  std::string pending;  // a line that goes on in the next file
  int pendingIndex = -1;
  std::vector<char> block(1 << 16);
  for (const CaptureFile& f : cap.List(inv, first)) {
    Fd fd(cap.OpenFile(f));
    struct stat st;
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
      inv.Error("cannot read " + f.name);
      failed = true;
      continue;
    }
    for (;;) {
      ssize_t n = read(fd.get(), block.data(), block.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        inv.Error("cannot read " + f.name + " (" + strerror(errno) + ")");
        failed = true;
        break;
      }
      if (n == 0) break;
      std::string_view data(block.data(), static_cast<size_t>(n));
      while (!data.empty()) {
        const size_t nl = data.find('\n');
        if (pending.empty() && pendingIndex < 0) pendingIndex = f.index;
        if (nl == std::string_view::npos) {
          pending.append(data.data(), data.size());
          break;
        }
        pending.append(data.data(), nl);
        EmitLine(inv, pendingIndex, pending, true);
        pending.clear();
        pendingIndex = -1;
        data.remove_prefix(nl + 1);
      }
    }
  }
  // A last line without its newline stays without one.
  if (pendingIndex >= 0) EmitLine(inv, pendingIndex, pending, false);
  return failed ? kExitRejected : kExitOk;
}

}  // namespace

int RunCapture(Invocation& inv) {
  if (inv.operands.empty()) return UsageError(inv, "missing cat or ls");
  const std::string mode = inv.operands[0];
  inv.name = "capture " + mode.substr(0, 16);
  if (mode != "cat" && mode != "ls") return UsageError(inv, "expected cat or ls");
  if (inv.operands.size() > 1) return UsageError(inv, "too many arguments");
  int since = -1;
  if (const std::string* v = inv.Option("--since")) {
    if (mode != "cat") return UsageError(inv, "--since is for cat");
    since = TextUtils::ParseInt(*v);
    if (since == TextUtils::kInvalidInt) return UsageError(inv, "--since needs a file index");
  }
  Capture cap;
  if (!cap.Open(inv)) {
    inv.err.Flush();
    return kExitRejected;
  }
  if (since >= cap.files() && since != cap.last()) {
    return UsageError(inv, "--since " + std::to_string(since) + " is outside the ring of " +
                               std::to_string(cap.files()) + " files");
  }
  int code = mode == "ls" ? Ls(inv, cap) : Cat(inv, cap, since);
  if (!inv.out.Flush()) {
    inv.Error("cannot write standard output");
    code = kExitRejected;
  }
  inv.err.Flush();
  return code;
}

}  // namespace cli
