#include "thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class CountingRunnable : public Runnable {
 public:
  void Run() override {
    runs++;
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait(lock, [this] { return released; });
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

}  // namespace
