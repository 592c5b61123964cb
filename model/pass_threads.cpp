#include "model/pass_threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Database {

namespace {

// One piece of work shared out: whichever thread is free takes the next part.
class Job {
 public:
  Job(void (*part)(void* work, int index), void* work, int count) : part_(part), work_(work), count_(count) {}

  void Run() {
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
      try {
        part_(work_, i);
      } catch (...) {
        const std::lock_guard lock(failureMutex_);
        if (!failure_) failure_ = std::current_exception();
      }
    }
  }
  // Once every part has ended.
  void RaiseFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void (*part_)(void*, int);
  void* work_;
  int count_;
  std::atomic<int> next_{0};
  std::mutex failureMutex_;
  std::exception_ptr failure_;
};

// The threads that take parts of a job beside the thread that shares it out. They sleep between jobs,
// so that a pass costs no processor time once it is over; they start with the first job and end with
// the program.
class Crew {
 public:
  explicit Crew(int helpers) {
    try {
      for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Help(); });
    } catch (const std::system_error&) {
      // Fewer threads, or none: the thread that shares work out runs what no helper takes.
    }
  }
  ~Crew() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  // Runs the job with the crew's help; false, with nothing run, while the crew works on another job
  // (a second thread sharing work out at the same time, or a part sharing out work of its own).
  bool Share(Job& job) {
    if (sharing_.exchange(true)) return false;
    {
      const std::lock_guard lock(mutex_);
      job_ = &job;
      ++generation_;
    }
    wake_.notify_all();
    job.Run();
    // A helper that wakes from now on finds nothing to take; those that took the job finish it.
    {
      const std::lock_guard lock(mutex_);
      job_ = nullptr;
    }
    SpinAwhile([this] { return helping_.load() == 0; });
    {
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return helping_.load() == 0; });
    }
    sharing_.store(false);
    return true;
  }

 private:
  // A pass shares out one job after another, a few microseconds apart: a thread that has ended its part
  // looks for the next job a while before it sleeps, since waking it takes longer than the job's gap.
  template <class Done>
  static void SpinAwhile(Done done) {
    constexpr auto kAwhile = std::chrono::microseconds(50);
    const auto until = std::chrono::steady_clock::now() + kAwhile;
    for (int i = 1; !done(); ++i)
      if (i % 64 == 0 && std::chrono::steady_clock::now() > until) return;
  }

  void Help() {
    std::uint64_t seen = 0;
    for (;;) {
      SpinAwhile([&] { return generation_.load() != seen; });
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
      if (stopping_) return;
      seen = generation_.load();
      Job* job = job_;
      if (!job) continue;
      ++helping_;
      lock.unlock();
      job->Run();
      lock.lock();
      if (--helping_ == 0) idle_.notify_all();
    }
  }

  std::atomic<bool> sharing_ = false;  // while the crew works on a job
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  // Changed with mutex_ held; the counts are also read without it, to spin on.
  Job* job_ = nullptr;
  std::atomic<std::uint64_t> generation_ = 0;  // one more for every job shared out
  std::atomic<int> helping_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

Crew& TheCrew() {
  // At least one helper, so that work is shared out, if slowly, on a processor of one core too.
  static Crew crew(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, kMostPassThreads) - 1);
  return crew;
}

}  // namespace

void ShareOutParts(int count, bool inParallel, void (*part)(void* work, int index), void* work) {
  if (!inParallel || count < 2) {
    for (int i = 0; i < count; ++i) part(work, i);
    return;
  }
  Job job(part, work, count);
  if (!TheCrew().Share(job)) job.Run();
  job.RaiseFailure();
}

}  // namespace Database
