#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace eng::detail {

// A piece of work run once by whoever gets to it first: a background thread, or a caller
// that needs its result now (which then runs it on its own thread, or waits while the
// background thread that took it finishes it).
class Job {
  public:
    explicit Job(std::function<void()> work) : work_(std::move(work)) {}

    // Runs the work if nobody has started it; otherwise waits until it has finished.
    void RunOrWait();
    // Runs the work if nobody has started it; false (at once) when someone has.
    bool RunIfPending();
    // True once the work has finished. Any thread.
    bool Done() const;

  private:
    enum class State { Pending, Running, Finished };
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Pending;
    std::function<void()> work_;
};

// Queues `job` for the shared background threads. The queue holds it weakly: a job nobody
// holds any more is skipped. Jobs start in the order they were queued.
void RunInBackground(const std::shared_ptr<Job>& job);

}  // namespace eng::detail
