#pragma once

// Capture of log lines into rotating files. Logging threads only format a
// line and write it into a pipe; one reader thread moves the pipe's bytes
// into base/cur/rild.log.<index>, starts the next file at the chunk size and
// wraps after the configured number of files. At the first start after boot
// the previous boot's files move to base/prev; after a daemon restart the
// capture resumes in the file it was writing.

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "rilbase_export.h"
#include "thread.h"

class RILBASE_EXPORT RilLogCapture : public Runnable {
 public:
  static RilLogCapture* MakeInstance();

  RilLogCapture();
  // Closes the pipe. When the reader runs, it is woken by the closed pipe,
  // drains what was queued and ends before the object goes.
  ~RilLogCapture() override;
  void Run() override;
  virtual int OnClose();

  int Init();
  int Start();
  // Queues one message (time, pid and tid prefixed on every line); 0, or -1
  // when the message is null or the reader has stopped.
  int notifyNewRilLog(const char* message);
  // The same for a message that the caller formatted behind kPrefixRoom
  // bytes of its own buffer: `buffer` holds that room, then the message's
  // `length` bytes. The prefix is written into the room, so that a one-line
  // message leaves as one piece; the message itself is not changed.
  int notifyNewRilLogInPlace(char* buffer, size_t length);

  int OpenMessagePipe();
  void LoadConfigs();
  static std::string GetValidBaseDirectory();
  std::string GetCurrentLogDir();
  std::string GetPreviousLogDir();
  std::string GetNextFilename(int index);
  FILE* GetNextFileHandle(int index);
  int GetNextIndex();
  int GetResumeIndex();
  bool ResumeFromCrash();
  bool MakeDirectory(std::string const& path);
  bool IsDirectoryExists(std::string const& path);

  // Configuration as loaded, for inspection.
  unsigned int GetChunkSize() const { return m_nChunkSize; }
  unsigned int GetNumFiles() const { return m_nNumFiles; }
  int GetIndex() const { return m_nIndex; }
  bool IsFirstStart() const { return m_bFirstStart; }
  bool IsDirectoryReady() const { return m_bDirReady; }
  const std::string& GetBaseDirectory() const { return m_baseDir; }

  static bool m_RilLogIsInited;
  static const char* TAG;

  static const unsigned int kMinChunkSize = 0x100000;
  static const unsigned int kMaxChunkSize = 0xa00000;
  static const unsigned int kMaxFiles = 50;
  // Room for the longest prefix: 22 characters of time, two ids of up to
  // 11 characters and their tabs.
  static const size_t kPrefixRoom = 64;

 private:
  RilLogCapture(const RilLogCapture&) = delete;
  RilLogCapture& operator=(const RilLogCapture&) = delete;

  // Writes the "%02d-%02d %02d:%02d:%02d.%06ld\t%d\t%d\t" prefix of this
  // moment into `out` (kPrefixRoom bytes); its length.
  size_t FormatPrefix(char* out);
  // Queues `message`, `prefix` before each of its lines; with `joined` the
  // prefix lies right before the message in memory.
  int WriteLines(const char* prefix, size_t prefixLen, const char* message, size_t length,
                 bool joined);
  // Copies the lines into the staged bytes; `bytes` is what they take.
  RILBASE_INTERNAL void StageLines(const char* prefix, size_t prefixLen, const char* message,
                                   size_t length, size_t bytes);
  // Takes m_lock for the reader. A writer may hold it while blocked on the
  // full pipe, so the pipe is drained into the files until it lets go;
  // false when that fails.
  RILBASE_INTERNAL bool LockDraining(std::unique_lock<std::mutex>& lock, char* buffer,
                                     size_t capacity);
  // Moves `count` bytes that the pipe holds into the files.
  RILBASE_INTERNAL bool DrainPipe(size_t count, char* buffer, size_t capacity);
  // At the first start after boot: the last boot's "cur" becomes "prev" and
  // a new "cur" starts at index 0.
  void RotateBootDirectories();
  // Moves a batch read from the pipe into the files, starting the next file
  // at the chunk size; false when a file cannot be opened or written.
  bool WriteBatch(const char* data, size_t size);
  bool OpenCurrentFile();
  size_t BytesForCurrentFile(const char* data, size_t size) const;
  // Frees a step of the replaced file, or all of it.
  void ReleaseOldFile(bool all);
  void StopReader();

  Thread* m_pThread;
  int m_nRilLogPipeW;
  int m_nRilLogPipeR;
  std::string m_baseDir;
  unsigned int m_nTotalSize;
  unsigned int m_nChunkSize;
  unsigned int m_nNumFiles;
  int m_nIndex;
  FILE* m_pFile;
  unsigned int m_nCurSize;
  bool m_bFirstStart;
  bool m_bDirReady;
  std::mutex m_lock;

  // Bytes the pipe holds, as the kernel granted them.
  size_t m_nPipeSize = 0;
  // The replaced file of the last lap, still open so that its blocks are
  // freed when the reader chooses (-1: none).
  int m_nOldFileFd = -1;
  // "MM-DD hh:mm:ss." of the last second seen, so that the time zone is
  // consulted once a second rather than on every line (under m_lock).
  time_t m_cachedSec = -1;
  char m_secText[24] = {};
  size_t m_secLen = 0;
  // Lines queued in memory (under m_lock): a writer copies its line here,
  // and the reader takes the block between drains, so that a line costs no
  // system call. The pipe carries what does not fit, in order after what
  // was staged, and wakes the reader when it waits for the first line.
  char* m_pStage = nullptr;
  size_t m_nStageLen = 0;
  size_t m_nStageCap = 0;
  // The reader's block, swapped with the staged one.
  char* m_pTaken = nullptr;
  // The reader waits in a read of the empty pipe: the next line goes there.
  bool m_bReaderWaits = false;
  // Bytes put into the pipe (under m_lock) and taken from it (by the
  // reader): what the pipe held when the staged block was taken is what
  // came before it.
  size_t m_nPipeIn = 0;
  size_t m_nPipeOut = 0;
};

// Removes a directory tree without following links; with `stop` non-zero it
// gives up at the first failure. Returns 0, or -1.
RILBASE_EXPORT int rmdirs(const char* path, int stop);
