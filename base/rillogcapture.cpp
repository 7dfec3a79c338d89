#include "rillogcapture.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <log/log.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "device_path.h"
#include "systemproperty.h"

// The capture reports its own trouble straight to the radio log, never
// through the facade, so that it cannot feed itself.
#define CAPTURE_LOG(prio, ...) __android_log_buf_print(LOG_ID_RADIO, (prio), "RIL", __VA_ARGS__)

bool RilLogCapture::m_RilLogIsInited = false;
const char* RilLogCapture::TAG = "RilLogCapture";

namespace {

const char kDefaultBaseDir[] = "/data/vendor/radio";
const char kVendorData[] = "/data/vendor";
const char kLastIndexProp[] = "vendor.ril.log.last_index";
const char kResetCountProp[] = "vendor.ril.reset_count";
// An index below -1 makes the reader stop before it opens any file.
const int kStopIndex = -2;

// The pipe is enlarged so that the reader can let lines gather and take them
// in one read; the kernel may round the size or refuse it (pipe-max-size,
// the per-user limit), and then a smaller one is asked for.
const int kPipeSize = 1 << 20;
const int kMinPipeSize = 1 << 16;
// While lines keep coming the reader waits this long between drains, so
// that writers find a pipe nobody waits on and wake no one; a line then
// reaches the file within this pause and the time to move one batch.
const std::chrono::microseconds kDrainPause(500);
// Lines staged in memory between two drains; a stream that fills this
// within one pause goes on through the pipe.
const size_t kStageSize = 512 * 1024;
// The blocks of a replaced file are freed this many bytes at a time.
const off_t kReleaseStep = 1 << 20;
// A file is cut at the chunk size, or at the end of the line in progress
// when it ends within this many bytes more.
const size_t kChunkOverrun = 1022;

// The modes the capture tree has always had (umask 002 for directories,
// 022 for files). They are set on the new file itself: the process umask
// belongs to every thread of the daemon and is never changed here.
const mode_t kDirMode = 0775;
const mode_t kFileMode = 0644;

// Nothing inside the base directory is followed: a link there is a name to
// remove, never a way to somewhere else.
const int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class ScopedFd {
 public:
  explicit ScopedFd(int fd) : fd_(fd) {}
  ~ScopedFd() {
    if (fd_ >= 0) close(fd_);
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

std::string LogFileName(int index) { return "rild.log." + std::to_string(index); }

// Opens capture file `name` in the directory `dir` for writing, appended to
// or started afresh. A link where the file belongs is removed, never its
// target, and a regular file takes its place; anything else that is not a
// regular file is refused (the open does not block, so a FIFO cannot hang
// the reader).
//
// A fresh file replaces what an earlier lap left under the name instead of
// truncating it: a hard link there loses only its name, and the old file
// stays open in `*old`, so that the caller frees its blocks a step at a time
// (freeing megabytes at once takes milliseconds).
FILE* OpenCaptureFile(const std::string& dir, const std::string& name, bool append, int* old) {
  ScopedFd dirFd(open(device_path(dir).c_str(), kDirFlags));
  if (dirFd.get() < 0) return nullptr;
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  int fd;
  if (append) {
    fd = openat(dirFd.get(), name.c_str(), flags | O_APPEND, kFileMode);
    if (fd < 0 && errno == ELOOP) {
      if (unlinkat(dirFd.get(), name.c_str(), 0) != 0) return nullptr;
      fd = openat(dirFd.get(), name.c_str(), flags | O_APPEND | O_EXCL, kFileMode);
    }
  } else {
    if (*old >= 0) close(*old);
    *old = openat(dirFd.get(), name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    if (*old >= 0 && (fstat(*old, &st) != 0 || !S_ISREG(st.st_mode))) {
      close(*old);
      *old = -1;
    }
    if (unlinkat(dirFd.get(), name.c_str(), 0) != 0 && errno != ENOENT) return nullptr;
    fd = openat(dirFd.get(), name.c_str(), flags | O_EXCL, kFileMode);
  }
  ScopedFd file(fd);
  struct stat st;
  if (file.get() < 0 || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      fchmod(file.get(), kFileMode) != 0) {
    return nullptr;
  }
  FILE* stream = fdopen(file.get(), append ? "a" : "w");
  if (stream != nullptr) file.release();
  return stream;
}

// Removes every entry of the directory open as `dir` (closed here); -1 at
// the first failure when `stop` is set, else 0.
int RemoveEntries(int dir, int stop) {
  DIR* d = fdopendir(dir);
  if (d == nullptr) {
    close(dir);
    return -1;
  }
  while (struct dirent* entry = readdir(d)) {
    const char* name = entry->d_name;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
    struct stat st;
    if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    int rc;
    if (S_ISLNK(st.st_mode) || S_ISREG(st.st_mode)) {
      rc = unlinkat(dir, name, 0);
    } else if (S_ISDIR(st.st_mode)) {
      // Opened without following: a directory swapped for a link since the
      // status was read fails here instead of being entered.
      int child = openat(dir, name, kDirFlags);
      rc = child >= 0 && RemoveEntries(child, stop) == 0 ? unlinkat(dir, name, AT_REMOVEDIR) : -1;
    } else {
      continue;
    }
    if (stop != 0 && rc == -1) {
      closedir(d);
      return -1;
    }
  }
  closedir(d);
  return 0;
}

// Within the vendor data directory: "/data/vendor" itself or below it, with
// no ".." component that could climb out again.
bool IsVendorDataPath(const std::string& dir) {
  const size_t n = sizeof(kVendorData) - 1;
  if (dir.compare(0, n, kVendorData) != 0) return false;
  if (dir.size() > n && dir[n] != '/') return false;
  size_t pos = 0;
  while ((pos = dir.find("..", pos)) != std::string::npos) {
    bool startsPart = pos == 0 || dir[pos - 1] == '/';
    bool endsPart = pos + 2 == dir.size() || dir[pos + 2] == '/';
    if (startsPart && endsPart) return false;
    pos += 2;
  }
  return true;
}

// Writes every byte of the vector, continuing after partial writes; adds
// what was written to `*written` when given.
bool WriteAll(int fd, struct iovec* iov, int count, size_t* written = nullptr) {
  while (count > 0) {
    int batch = count < IOV_MAX ? count : IOV_MAX;
    ssize_t n = writev(fd, iov, batch);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written != nullptr) *written += static_cast<size_t>(n);
    size_t left = static_cast<size_t>(n);
    while (count > 0 && left >= iov->iov_len) {
      left -= iov->iov_len;
      iov++;
      count--;
    }
    if (count > 0) {
      iov->iov_base = static_cast<char*>(iov->iov_base) + left;
      iov->iov_len -= left;
    }
  }
  return true;
}

// getpid and gettid are system calls on every use; the capture asks on
// every line, so both are remembered as the "%d\t" text of the prefix (the
// pid again after a fork).
struct IdText {
  char text[16];
  size_t length;
};
IdText MakeIdText(pid_t id) {
  IdText t;
  int n = snprintf(t.text, sizeof(t.text), "%d\t", static_cast<int>(id));
  t.length = n > 0 ? static_cast<size_t>(n) : 0;
  return t;
}

IdText gPid = {{}, 0};
const IdText& CachedPid() {
  static bool registered = [] {
    pthread_atfork(nullptr, nullptr, [] { gPid.length = 0; });
    return true;
  }();
  (void)registered;
  if (gPid.length == 0) gPid = MakeIdText(getpid());
  return gPid;
}

const IdText& CachedTid() {
  static thread_local IdText tid = MakeIdText(gettid());
  return tid;
}

char* Append(char* out, const IdText& id) {
  memcpy(out, id.text, id.length);
  return out + id.length;
}

bool WriteNewline(int fd, size_t* written) {
  struct iovec iov = {const_cast<char*>("\n"), 1};
  return WriteAll(fd, &iov, 1, written);
}

}  // namespace

int rmdirs(const char* path, int stop) {
  if (path == nullptr) return -1;
  // A link, even to a directory, is not opened: it is unlinked as a link.
  int dir = open(path, kDirFlags);
  if (dir < 0) return unlink(path);
  if (RemoveEntries(dir, stop) != 0) return -1;
  return rmdir(path);
}

RilLogCapture::RilLogCapture()
    : m_pThread(nullptr),
      m_nRilLogPipeW(-1),
      m_nRilLogPipeR(-1),
      m_nTotalSize(0),
      m_nChunkSize(0),
      m_nNumFiles(0),
      m_nIndex(-1),
      m_pFile(nullptr),
      m_nCurSize(0),
      m_bFirstStart(true),
      m_bDirReady(false) {
  // Without the blocks every line goes through the pipe.
  m_pStage = new (std::nothrow) char[kStageSize];
  m_pTaken = new (std::nothrow) char[kStageSize];
  if (m_pStage != nullptr && m_pTaken != nullptr) m_nStageCap = kStageSize;
}

RilLogCapture::~RilLogCapture() {
  if (m_pThread != nullptr) {
    // Closing the write end ends the reader after it has drained the pipe;
    // it must be gone before its object is.
    {
      std::lock_guard<std::mutex> lock(m_lock);
      if (m_nRilLogPipeW >= 0) {
        close(m_nRilLogPipeW);
        m_nRilLogPipeW = -1;
      }
    }
    m_pThread->Stop();
    delete m_pThread;
    m_pThread = nullptr;
  }
  if (m_nRilLogPipeW >= 0) close(m_nRilLogPipeW);
  if (m_nRilLogPipeR >= 0) close(m_nRilLogPipeR);
  m_nRilLogPipeW = m_nRilLogPipeR = -1;
  if (m_pFile != nullptr) fclose(m_pFile);
  m_pFile = nullptr;
  ReleaseOldFile(true);
  delete[] m_pStage;
  delete[] m_pTaken;
  m_RilLogIsInited = false;
}

RilLogCapture* RilLogCapture::MakeInstance() {
  CAPTURE_LOG(ANDROID_LOG_INFO, "[%s::%s] ++", TAG, "MakeInstance");
  if (m_RilLogIsInited) {
    CAPTURE_LOG(ANDROID_LOG_ERROR, "[%s::%s] already initialized", TAG, "MakeInstance");
    return nullptr;
  }
  RilLogCapture* capture = new RilLogCapture();
  if (capture->OpenMessagePipe() != 0) {
    CAPTURE_LOG(ANDROID_LOG_ERROR, "[%s::%s] Fail to open message pipe", TAG, "Init");
    delete capture;
    return nullptr;
  }
  capture->LoadConfigs();
  m_RilLogIsInited = true;
  CAPTURE_LOG(ANDROID_LOG_INFO, "[%s::%s] --", TAG, "MakeInstance");
  return capture;
}

int RilLogCapture::Init() {
  if (OpenMessagePipe() != 0) {
    CAPTURE_LOG(ANDROID_LOG_ERROR, "[%s::%s] Fail to open message pipe", TAG, "Init");
    return -1;
  }
  LoadConfigs();
  return 0;
}

int RilLogCapture::OpenMessagePipe() {
  CAPTURE_LOG(ANDROID_LOG_INFO, "[%s::%s]", TAG, "OpenMessagePipe");
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_nRilLogPipeW >= 0) {
    CAPTURE_LOG(ANDROID_LOG_ERROR, "[%s::%s] Open command pipe again(m_nRilLogPipeW)", TAG,
                "OpenMessagePipe");
    close(m_nRilLogPipeW);
    m_nRilLogPipeW = -1;
  }
  if (m_nRilLogPipeR >= 0) {
    CAPTURE_LOG(ANDROID_LOG_ERROR, "[%s::%s] Open command pipe again(m_nRilLogPipeR)", TAG,
                "OpenMessagePipe");
    close(m_nRilLogPipeR);
    m_nRilLogPipeR = -1;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    CAPTURE_LOG(ANDROID_LOG_ERROR, "[%s::%s] Command pipe create fail", TAG, "OpenMessagePipe");
    return -1;
  }
  m_nRilLogPipeR = fds[0];
  m_nRilLogPipeW = fds[1];
  // What the old pipe held went with it: the reader must not wait for it
  // in the new one, behind the lines staged since.
  m_nPipeIn = m_nPipeOut = 0;
  int size = -1;
  for (int ask = kPipeSize; size < 0 && ask >= kMinPipeSize; ask /= 2) {
    size = fcntl(fds[1], F_SETPIPE_SZ, ask);
  }
  if (size < 0) size = fcntl(fds[1], F_GETPIPE_SZ);
  m_nPipeSize = size > 0 ? static_cast<size_t>(size) : PIPE_BUF;
  return 0;
}

std::string RilLogCapture::GetValidBaseDirectory() {
  std::string dir = SystemProperty::Get("persist.vendor.ril.log.base_dir", kDefaultBaseDir);
  if (!IsVendorDataPath(dir)) {
    CAPTURE_LOG(ANDROID_LOG_WARN, "[%s] Base log directory is not vendor_data_file. Use default.",
                TAG);
    dir = kDefaultBaseDir;
  }
  return dir;
}

void RilLogCapture::LoadConfigs() {
  m_bFirstStart = SystemProperty::GetInt(kResetCountProp, 0) == 0;
  m_baseDir = GetValidBaseDirectory();
  m_bDirReady = IsDirectoryExists(m_baseDir) || MakeDirectory(m_baseDir);

  // GetInt never answers a negative number; a malformed value reads as
  // INT_MAX and so takes the upper bound.
  int chunk = SystemProperty::GetInt("persist.vendor.ril.log.chunk_size", kMinChunkSize);
  if (chunk < static_cast<int>(kMinChunkSize)) {
    m_nChunkSize = kMinChunkSize;
  } else if (chunk > static_cast<int>(kMaxChunkSize)) {
    m_nChunkSize = kMaxChunkSize;
  } else {
    m_nChunkSize = static_cast<unsigned int>(chunk);
  }
  int files = SystemProperty::GetInt("persist.vendor.ril.log.num_file", kMaxFiles);
  m_nNumFiles = (files >= 1 && files <= static_cast<int>(kMaxFiles))
                    ? static_cast<unsigned int>(files)
                    : kMaxFiles;
  m_nTotalSize = m_nChunkSize * m_nNumFiles;
}

std::string RilLogCapture::GetCurrentLogDir() { return m_baseDir + "/" + "cur"; }

std::string RilLogCapture::GetPreviousLogDir() { return m_baseDir + "/" + "prev"; }

std::string RilLogCapture::GetNextFilename(int index) {
  return GetCurrentLogDir() + "/" + LogFileName(index);
}

FILE* RilLogCapture::GetNextFileHandle(int index) {
  FILE* file = OpenCaptureFile(GetCurrentLogDir(), LogFileName(m_nIndex), false, &m_nOldFileFd);
  if (file != nullptr) SystemProperty::Set(kLastIndexProp, index);
  return file;
}

int RilLogCapture::GetNextIndex() {
  return m_nNumFiles == 0 ? 0 : static_cast<int>((m_nIndex + 1) % m_nNumFiles);
}

int RilLogCapture::GetResumeIndex() {
  int index = SystemProperty::GetInt(kLastIndexProp, 0);
  return static_cast<unsigned int>(index) > m_nNumFiles ? 0 : index;
}

bool RilLogCapture::ResumeFromCrash() {
  m_nIndex = GetResumeIndex();
  m_pFile = OpenCaptureFile(GetCurrentLogDir(), LogFileName(m_nIndex), true, nullptr);
  if (m_pFile == nullptr) return false;
  fprintf(m_pFile, "--------- resume from rild crash(%d)\n",
          SystemProperty::GetInt(kResetCountProp, 0));
  fflush(m_pFile);
  struct stat st;
  size_t size = fstat(fileno(m_pFile), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
  m_nCurSize = static_cast<unsigned int>(size);
  CAPTURE_LOG(ANDROID_LOG_INFO, "Resume logging index=%d fileSize=%zu", m_nIndex, size);
  return true;
}

bool RilLogCapture::MakeDirectory(std::string const& path) {
  const std::string dir = device_path(path);
  bool made = mkdir(dir.c_str(), kDirMode) == 0;
  if (made) {
    // The mode of what was just made, not of a link put in its place since.
    ScopedFd fd(open(dir.c_str(), kDirFlags));
    made = fd.get() >= 0 && fchmod(fd.get(), kDirMode) == 0;
  }
  if (!made) {
    CAPTURE_LOG(ANDROID_LOG_WARN, "[%s] Failed to create directory (%s)", TAG, strerror(errno));
  }
  return made;
}

bool RilLogCapture::IsDirectoryExists(std::string const& path) {
  if (access(device_path(path).c_str(), R_OK | W_OK) == 0) return true;
  CAPTURE_LOG(ANDROID_LOG_WARN, "[%s] Fail to access directory (%s)", TAG, path.c_str());
  return false;
}

int RilLogCapture::Start() {
  if (m_pThread != nullptr) return 0;
  Thread* thread = new Thread(this);
  if (thread->Start() < 0) {
    delete thread;
    return -1;
  }
  m_pThread = thread;
  return 0;
}

void RilLogCapture::StopReader() {
  OnClose();
  CAPTURE_LOG(ANDROID_LOG_INFO, "[%s] Stop reader", TAG);
}

void RilLogCapture::RotateBootDirectories() {
  std::string prev = device_path(GetPreviousLogDir());
  std::string cur = device_path(GetCurrentLogDir());
  struct stat st;
  if (lstat(prev.c_str(), &st) == 0 && rmdirs(prev.c_str(), 1) != 0) {
    CAPTURE_LOG(ANDROID_LOG_WARN, "[%s] Failed to remove directory(%s)", TAG,
                GetPreviousLogDir().c_str());
  }
  if (lstat(cur.c_str(), &st) == 0 && rename(cur.c_str(), prev.c_str()) != 0) {
    CAPTURE_LOG(ANDROID_LOG_WARN, "Failed to rename directory(%s)", GetCurrentLogDir().c_str());
  }
  // A "cur" that cannot be made afresh is either missing or still holds
  // the last boot's files: the reader stops rather than write over them.
  m_nIndex = MakeDirectory(GetCurrentLogDir()) ? 0 : kStopIndex;
}

bool RilLogCapture::OpenCurrentFile() {
  m_pFile = GetNextFileHandle(m_nIndex);
  if (m_pFile != nullptr) return true;
  CAPTURE_LOG(ANDROID_LOG_WARN, "[%s] Failed to open new log file.", TAG);
  return false;
}

size_t RilLogCapture::BytesForCurrentFile(const char* data, size_t size) const {
  size_t room = m_nCurSize < m_nChunkSize ? m_nChunkSize - m_nCurSize : 0;
  if (size <= room) return size;
  size_t window = size - room < kChunkOverrun ? size - room : kChunkOverrun;
  const void* lf = memchr(data + room, '\n', window);
  size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) + 1 : room;
  // A file that is already full when nothing could be taken still gets
  // something, or a chunk size of 0 would never move on.
  return take > 0 || m_nCurSize > 0 ? take : window;
}

bool RilLogCapture::WriteBatch(const char* data, size_t size) {
  while (size > 0) {
    if (m_pFile == nullptr && !OpenCurrentFile()) return false;
    size_t take = BytesForCurrentFile(data, size);
    struct iovec iov = {const_cast<char*>(data), take};
    if (take > 0 && !WriteAll(fileno(m_pFile), &iov, 1)) {
      // A full disk, or a file that cannot grow: writing on would drop every
      // line silently. Closing the pipe lets writers return at once.
      CAPTURE_LOG(ANDROID_LOG_WARN, "[%s] Failed to write log file(%s)", TAG, strerror(errno));
      return false;
    }
    m_nCurSize += static_cast<unsigned int>(take);
    data += take;
    size -= take;
    if (m_nCurSize >= m_nChunkSize) {
      fclose(m_pFile);
      m_pFile = nullptr;
      m_nCurSize = 0;
      m_nIndex = GetNextIndex();
    }
  }
  return true;
}

void RilLogCapture::Run() {
  CAPTURE_LOG(ANDROID_LOG_INFO, "[%s] Start RilLogCapture %d,%d", TAG, m_bDirReady, m_bFirstStart);
  if (m_bDirReady) {
    if (m_bFirstStart) {
      RotateBootDirectories();
    } else {
      ResumeFromCrash();
    }
    CAPTURE_LOG(ANDROID_LOG_INFO, "[%s] Starting with a log index %d", TAG, m_nIndex);
  }

  if (m_nRilLogPipeR < 0 || !m_RilLogIsInited || m_nIndex < -1) {
    StopReader();
    return;
  }

  // One read takes what the pipe holds.
  char fallback[PIPE_BUF];
  size_t capacity = m_nPipeSize > sizeof(fallback) ? m_nPipeSize : sizeof(fallback);
  std::unique_ptr<char[]> batch(new (std::nothrow) char[capacity]);
  char* buffer = batch ? batch.get() : fallback;
  if (!batch) capacity = sizeof(fallback);

  for (;;) {
    if (m_pFile == nullptr && !OpenCurrentFile()) {
      StopReader();
      return;
    }
    // What the pipe holds is older than what is staged: the pipe is
    // counted when the staged block is taken, and moved first.
    size_t staged = 0;
    size_t inPipe = 0;
    {
      std::unique_lock<std::mutex> lock(m_lock, std::defer_lock);
      if (!LockDraining(lock, buffer, capacity)) {
        StopReader();
        return;
      }
      std::swap(m_pStage, m_pTaken);
      staged = m_nStageLen;
      m_nStageLen = 0;
      inPipe = m_nPipeIn - m_nPipeOut;
      // Nothing queued: the next line wakes the reader through the pipe.
      m_bReaderWaits = staged == 0 && inPipe == 0;
    }
    size_t moved = staged + inPipe;
    const auto drained = std::chrono::steady_clock::now();
    if (moved == 0) {
      // A blocking read is the wait for the first line. Once polled, a pipe
      // takes its wake-up lock on every write; a reader asleep in read is
      // woken only by a write into the empty pipe.
      ssize_t n = read(m_nRilLogPipeR, buffer, capacity);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        CAPTURE_LOG(ANDROID_LOG_WARN, "[%s] Failed to read from pipe(%s)", TAG, strerror(errno));
        StopReader();
        return;
      }
      if (n == 0) {
        // Every write end is closed: nothing can arrive any more.
        StopReader();
        return;
      }
      m_nPipeOut += static_cast<size_t>(n);
      if (!WriteBatch(buffer, static_cast<size_t>(n))) {
        StopReader();
        return;
      }
      moved = static_cast<size_t>(n);
    } else if (!DrainPipe(inPipe, buffer, capacity) || !WriteBatch(m_pTaken, staged)) {
      StopReader();
      return;
    }
    // More lines are likely to follow: let them gather rather than wake for
    // each. A stream that fills the pipe faster than that is drained at
    // once, so that writers do not block on it. A step of the file that a
    // new lap replaced is freed in this pause.
    ReleaseOldFile(false);
    if (moved < capacity / 2) std::this_thread::sleep_until(drained + kDrainPause);
  }
}

bool RilLogCapture::LockDraining(std::unique_lock<std::mutex>& lock, char* buffer,
                                 size_t capacity) {
  for (unsigned int tries = 0; !lock.try_lock(); tries++) {
    int held = 0;
    if (ioctl(m_nRilLogPipeR, FIONREAD, &held) == 0 && held > 0) {
      // Bytes that a writer is putting into the pipe: older than any that
      // can be staged once it lets go.
      if (!DrainPipe(static_cast<size_t>(held), buffer, capacity)) return false;
    } else if (tries > 100) {
      std::this_thread::yield();
    }
  }
  return true;
}

bool RilLogCapture::DrainPipe(size_t count, char* buffer, size_t capacity) {
  while (count > 0) {
    ssize_t n = read(m_nRilLogPipeR, buffer, std::min(count, capacity));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      CAPTURE_LOG(ANDROID_LOG_WARN, "[%s] Failed to read from pipe(%s)", TAG,
                  n < 0 ? strerror(errno) : "end of input");
      return false;
    }
    m_nPipeOut += static_cast<size_t>(n);
    if (!WriteBatch(buffer, static_cast<size_t>(n))) return false;
    count -= static_cast<size_t>(n);
  }
  return true;
}

void RilLogCapture::ReleaseOldFile(bool all) {
  if (m_nOldFileFd < 0) return;
  struct stat st;
  if (!all && fstat(m_nOldFileFd, &st) == 0 && st.st_size > kReleaseStep &&
      ftruncate(m_nOldFileFd, st.st_size - kReleaseStep) == 0) {
    return;
  }
  close(m_nOldFileFd);
  m_nOldFileFd = -1;
}

int RilLogCapture::OnClose() {
  if (m_pFile != nullptr) {
    fclose(m_pFile);
    m_pFile = nullptr;
  }
  ReleaseOldFile(true);
  m_nCurSize = 0;
  // A writer may hold the lock while blocked on a full pipe; keep draining
  // until it lets go, so that closing never waits on the writer it starves.
  std::unique_lock<std::mutex> lock(m_lock, std::defer_lock);
  while (!lock.try_lock()) {
    if (m_nRilLogPipeR >= 0) {
      struct pollfd pfd = {m_nRilLogPipeR, POLLIN, 0};
      char sink[1024];
      if (poll(&pfd, 1, 10) > 0 && read(m_nRilLogPipeR, sink, sizeof(sink)) > 0) continue;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (m_nRilLogPipeR >= 0) close(m_nRilLogPipeR);
  if (m_nRilLogPipeW >= 0) close(m_nRilLogPipeW);
  m_nRilLogPipeR = m_nRilLogPipeW = -1;
  m_nStageLen = 0;
  m_bReaderWaits = false;
  return 0;
}

size_t RilLogCapture::FormatPrefix(char* out) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  if (tv.tv_sec != m_cachedSec) {
    struct tm tm;
    localtime_r(&tv.tv_sec, &tm);
    int n = snprintf(m_secText, sizeof(m_secText), "%02d-%02d %02d:%02d:%02d.", tm.tm_mon + 1,
                     tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    m_secLen = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof(m_secText) - 1);
    m_cachedSec = tv.tv_sec;
  }
  char* p = out;
  memcpy(p, m_secText, m_secLen);
  p += m_secLen;
  // gettimeofday keeps the microseconds below a million: six digits.
  unsigned long usec = static_cast<unsigned long>(tv.tv_usec) % 1000000;
  for (int i = 5; i >= 0; i--, usec /= 10) p[i] = static_cast<char>('0' + usec % 10);
  p += 6;
  *p++ = '\t';
  p = Append(p, CachedPid());
  p = Append(p, CachedTid());
  return static_cast<size_t>(p - out);
}

int RilLogCapture::WriteLines(const char* prefix, size_t prefixLen, const char* message,
                              size_t length, bool joined) {
  // CR and LF at the end are dropped; a message of only those is one
  // bare newline.
  while (length > 0 && (message[length - 1] == '\r' || message[length - 1] == '\n')) length--;

  // A prefix before every line, then the closing newline.
  size_t segments = length == 0 ? 0 : 1;
  const char* lf = message;
  while (length > 0 &&
         (lf = static_cast<const char*>(memchr(lf, '\n', message + length - lf))) != nullptr) {
    segments++;
    lf++;
  }
  const size_t bytes = segments * prefixLen + length + 1;
  if (!m_bReaderWaits && bytes <= m_nStageCap - m_nStageLen) {
    StageLines(prefix, prefixLen, message, length, bytes);
    return 0;
  }

  // Into the pipe, after what is staged: one writev, whose bytes are those
  // of separate writes, in order.
  struct iovec small[34];
  std::vector<struct iovec> large;
  struct iovec* iov = small;
  if (2 * segments + 2 > sizeof(small) / sizeof(small[0])) {
    large.resize(2 * segments + 2);
    iov = large.data();
  }
  int count = 0;
  if (m_nStageLen > 0) iov[count++] = {m_pStage, m_nStageLen};
  size_t start = 0;
  while (start < length) {
    const void* nl = memchr(message + start, '\n', length - start);
    size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - message) + 1 : length;
    if (joined && start == 0) {
      iov[count++] = {const_cast<char*>(prefix), prefixLen + end};
    } else {
      iov[count++] = {const_cast<char*>(prefix), prefixLen};
      iov[count++] = {const_cast<char*>(message + start), end - start};
    }
    start = end;
  }
  iov[count++] = {const_cast<char*>("\n"), 1};
  m_nStageLen = 0;
  m_bReaderWaits = false;
  if (!WriteAll(m_nRilLogPipeW, iov, count, &m_nPipeIn)) {
    WriteNewline(m_nRilLogPipeW, &m_nPipeIn);
    return -1;
  }
  return 0;
}

void RilLogCapture::StageLines(const char* prefix, size_t prefixLen, const char* message,
                               size_t length, size_t bytes) {
  char* out = m_pStage + m_nStageLen;
  size_t start = 0;
  while (start < length) {
    const void* nl = memchr(message + start, '\n', length - start);
    size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - message) + 1 : length;
    memcpy(out, prefix, prefixLen);
    memcpy(out + prefixLen, message + start, end - start);
    out += prefixLen + end - start;
    start = end;
  }
  *out = '\n';
  m_nStageLen += bytes;
}

int RilLogCapture::notifyNewRilLog(const char* message) {
  if (message == nullptr) return -1;
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_nRilLogPipeW < 0) return -1;
  char prefix[kPrefixRoom];
  size_t prefixLen = FormatPrefix(prefix);
  return WriteLines(prefix, prefixLen, message, strlen(message), false);
}

int RilLogCapture::notifyNewRilLogInPlace(char* buffer, size_t length) {
  if (buffer == nullptr) return -1;
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_nRilLogPipeW < 0) return -1;
  char prefix[kPrefixRoom];
  size_t prefixLen = FormatPrefix(prefix);
  char* start = buffer + kPrefixRoom - prefixLen;
  memcpy(start, prefix, prefixLen);
  return WriteLines(start, prefixLen, buffer + kPrefixRoom, length, true);
}
