#pragma once

#include <pthread.h>

#include <thread>

#include "rilbase_export.h"

// The body of work that a Thread runs.
class RILBASE_EXPORT Runnable {
 public:
  virtual ~Runnable() = default;
  virtual void Run() = 0;
};

// Runs one Runnable on its own thread. Start, Stop, Detach and the
// destructor belong to the owning thread; the object has no lock.
//
// A detached Thread may be destroyed while its runnable still runs. A
// subclass that overrides Run() must Stop() in its own destructor (by the
// time ~Thread waits, the subclass part is gone) and must outlive its thread
// when detached.
class RILBASE_EXPORT Thread {
 public:
  explicit Thread(Runnable* runnable);
  virtual ~Thread();
  virtual void Run();

  // 0 when started (or already running), -1 when no thread could be created.
  int Start();
  // Waits for the body to return; 0.
  int Stop();
  void Detach();
  // The running thread's pthread_t, 0 when none was started.
  std::thread::native_handle_type GetTid() const;

  bool IsStarted() const { return m_bStarted; }

 private:
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  bool m_bStarted;
  Runnable* m_pRunnable;  // not owned
  // The thread is made with pthread_create, which reports failure as a
  // value; 0 while there is none to wait for. Same size and place as the
  // std::thread it stands for.
  pthread_t m_thread;
};
