#include "thread.h"

#include <condition_variable>
#include <mutex>
#include <new>

static_assert(sizeof(pthread_t) == sizeof(std::thread), "Thread keeps the layout of std::thread");

namespace {

// A started body's hold on its Thread object. A plain Thread may be
// detached and destroyed while its runnable runs, so the body reads the
// object only until Thread::Run has taken the runnable; the destructor of a
// detached Thread waits for that moment, never for the work itself.
struct Launch {
  Thread* self;
  bool holding;  // the body may still read *self
  Launch* next;
};

std::mutex gLaunchMutex;
std::condition_variable gLaunchReleased;
Launch* gHolding = nullptr;  // the launches still holding their object
thread_local Launch* tLaunch = nullptr;

void Hold(Launch* launch) {
  std::lock_guard<std::mutex> lock(gLaunchMutex);
  launch->holding = true;
  launch->next = gHolding;
  gHolding = launch;
}

void Release(Launch* launch) {
  std::lock_guard<std::mutex> lock(gLaunchMutex);
  if (!launch->holding) return;
  launch->holding = false;
  for (Launch** p = &gHolding; *p != nullptr; p = &(*p)->next) {
    if (*p == launch) {
      *p = launch->next;
      break;
    }
  }
  gLaunchReleased.notify_all();
}

bool Held(const Thread* self) {
  for (const Launch* l = gHolding; l != nullptr; l = l->next) {
    if (l->self == self) return true;
  }
  return false;
}

void* Body(void* arg) {
  Launch* launch = static_cast<Launch*>(arg);
  tLaunch = launch;
  launch->self->Run();
  tLaunch = nullptr;
  // A subclass's own Run holds its object to the end.
  Release(launch);
  delete launch;
  return nullptr;
}

}  // namespace

Thread::Thread(Runnable* runnable) : m_bStarted(false), m_pRunnable(runnable), m_thread() {}

Thread::~Thread() {
  if (m_bStarted && m_thread != pthread_t()) {
    pthread_join(m_thread, nullptr);
    return;
  }
  std::unique_lock<std::mutex> lock(gLaunchMutex);
  gLaunchReleased.wait(lock, [this] { return !Held(this); });
}

void Thread::Run() {
  Runnable* runnable = m_pRunnable;
  // From here on the body needs nothing of this object.
  if (tLaunch != nullptr && tLaunch->self == this) Release(tLaunch);
  if (runnable != nullptr) runnable->Run();
}

int Thread::Start() {
  if (m_bStarted) return 0;
  // Out of memory or out of threads: nothing may escape into the daemon;
  // the caller gives up on this worker.
  Launch* launch = new (std::nothrow) Launch{this, false, nullptr};
  if (launch == nullptr) return -1;
  Hold(launch);
  pthread_t thread;
  if (pthread_create(&thread, nullptr, Body, launch) != 0) {
    Release(launch);
    delete launch;
    return -1;
  }
  m_thread = thread;
  m_bStarted = true;
  return 0;
}

int Thread::Stop() {
  if (m_bStarted && m_thread != pthread_t()) {
    pthread_join(m_thread, nullptr);
    m_thread = pthread_t();
  }
  m_bStarted = false;
  return 0;
}

void Thread::Detach() {
  if (m_bStarted && m_thread != pthread_t()) {
    pthread_detach(m_thread);
    m_thread = pthread_t();
  }
}

std::thread::native_handle_type Thread::GetTid() const { return m_thread; }
