#include "thread.h"

#include <typeinfo>

Thread::Thread(Runnable* runnable) : m_bStarted(false), m_pRunnable(runnable) {}

Thread::~Thread() {
  if (m_bStarted && m_thread.joinable()) m_thread.join();
}

void Thread::Run() {
  if (m_pRunnable != nullptr) m_pRunnable->Run();
}

int Thread::Start() {
  if (m_bStarted) return 0;
  // A detached thread may outlive this object: a plain Thread hands the body
  // only the runnable, so nothing of the object is read after Start returns.
  // A subclass with its own Run() has to outlive its detached thread.
  Runnable* runnable = m_pRunnable;
  bool plain = typeid(*this) == typeid(Thread);
  try {
    m_thread = std::thread([this, runnable, plain] {
      if (!plain) {
        Run();
      } else if (runnable != nullptr) {
        runnable->Run();
      }
    });
  } catch (...) {
    // Out of threads (std::system_error) or memory (std::bad_alloc), or
    // anything else: nothing may escape into the daemon; the caller gives
    // up on this worker.
    return -1;
  }
  m_bStarted = true;
  return 0;
}

int Thread::Stop() {
  if (m_bStarted && m_thread.joinable()) m_thread.join();
  m_bStarted = false;
  return 0;
}

void Thread::Detach() {
  if (m_bStarted && m_thread.joinable()) m_thread.detach();
}

std::thread::native_handle_type Thread::GetTid() const {
  return m_thread.joinable() ? const_cast<std::thread&>(m_thread).native_handle()
                             : std::thread::native_handle_type();
}
