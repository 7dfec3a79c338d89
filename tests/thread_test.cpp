#include "thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

// ThreadSanitizer's runtime is linked statically and defines the allocation
// functions itself, so that build cannot replace them; the others can.
#if defined(__SANITIZE_THREAD__)
#define REPLACEABLE_NEW 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define REPLACEABLE_NEW 0
#endif
#endif
#ifndef REPLACEABLE_NEW
#define REPLACEABLE_NEW 1
#endif

// While set on a thread, that thread's next operator new throws
// std::bad_alloc: running out of memory, on demand.
thread_local bool tFailNextAllocation = false;

#if REPLACEABLE_NEW
void* operator new(std::size_t size) {
  if (tFailNextAllocation) {
    tFailNextAllocation = false;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace {

class CountingRunnable : public Runnable {
 public:
  void Run() override {
    runs++;
    {
      std::unique_lock<std::mutex> lock(mutex);
      cv.wait(lock, [this] { return released; });
    }
    // The last touch of this object: once it is seen, the object may go.
    finished = true;
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    cv.notify_all();
  }
  std::atomic<int> runs{0};
  std::atomic<bool> finished{false};
  std::mutex mutex;
  std::condition_variable cv;
  bool released = false;
};

TEST(Thread, StartTwiceRunsOnce) {
  CountingRunnable work;
  Thread t(&work);
  EXPECT_EQ(0u, static_cast<unsigned long>(t.GetTid()));
  EXPECT_EQ(0, t.Start());
  EXPECT_EQ(0, t.Start());
  EXPECT_NE(0u, static_cast<unsigned long>(t.GetTid()));
  work.Release();
  EXPECT_EQ(0, t.Stop());
  EXPECT_TRUE(work.finished);
  EXPECT_EQ(1, work.runs);
  EXPECT_FALSE(t.IsStarted());

  // A stopped object can be started again.
  work.finished = false;
  EXPECT_EQ(0, t.Start());
  EXPECT_EQ(0, t.Stop());
  EXPECT_EQ(2, work.runs);
}

TEST(Thread, StopWithoutStartAndNullRunnable) {
  Thread idle(nullptr);
  EXPECT_EQ(0, idle.Stop());
  Thread empty(nullptr);
  EXPECT_EQ(0, empty.Start());
  EXPECT_EQ(0, empty.Stop());
}

TEST(Thread, DestructorWaitsUnlessDetached) {
  CountingRunnable work;
  {
    Thread t(&work);
    ASSERT_EQ(0, t.Start());
    std::thread releaser([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      work.Release();
    });
    releaser.detach();
  }  // waits here for Run() to return
  EXPECT_TRUE(work.finished);

  CountingRunnable detached;
  {
    Thread t(&detached);
    ASSERT_EQ(0, t.Start());
    t.Detach();
    EXPECT_EQ(0, t.Stop());  // does not wait either
  }
  EXPECT_FALSE(detached.finished);
  detached.Release();
  // `detached` lives on this stack: the test may only return once the
  // thread has let go of its mutex as well.
  while (!detached.finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class OverridingThread : public Thread {
 public:
  OverridingThread() : Thread(nullptr) {}
  ~OverridingThread() override { Stop(); }
  void Run() override { ran = true; }
  std::atomic<bool> ran{false};
};

TEST(Thread, SubclassRun) {
  OverridingThread t;
  ASSERT_EQ(0, t.Start());
  t.Stop();
  EXPECT_TRUE(t.ran);
}

// A default stack larger than the address space makes every thread
// creation fail, for root too; Start reports it instead of throwing.
TEST(Thread, StartReportsFailure) {
  pthread_attr_t old;
  ASSERT_EQ(0, pthread_getattr_default_np(&old));
  pthread_attr_t huge;
  pthread_attr_init(&huge);
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  ASSERT_EQ(0, pthread_attr_setstacksize(&huge, (SIZE_MAX - (64u << 20)) / page * page));
  ASSERT_EQ(0, pthread_setattr_default_np(&huge));
  Thread t(nullptr);
  int rc = t.Start();
  pthread_setattr_default_np(&old);
  pthread_attr_destroy(&huge);
  pthread_attr_destroy(&old);
  EXPECT_EQ(-1, rc);
  EXPECT_FALSE(t.IsStarted());
  EXPECT_EQ(0, t.Stop());
}

// Out of memory while the thread is created: Start reports it as well, and
// the object can be started later.
TEST(Thread, StartReportsAllocationFailure) {
  if (!REPLACEABLE_NEW) GTEST_SKIP() << "operator new cannot be replaced in this build";
  CountingRunnable work;
  Thread t(&work);
  tFailNextAllocation = true;
  int rc = -2;
  EXPECT_NO_THROW(rc = t.Start());
  const bool allocated = !tFailNextAllocation;
  tFailNextAllocation = false;
  EXPECT_TRUE(allocated);  // creating the thread did reach operator new
  EXPECT_EQ(-1, rc);
  EXPECT_FALSE(t.IsStarted());
  EXPECT_EQ(0, t.Stop());
  EXPECT_EQ(0, work.runs);

  work.Release();
  ASSERT_EQ(0, t.Start());
  EXPECT_EQ(0, t.Stop());
  EXPECT_EQ(1, work.runs);
}

}  // namespace
