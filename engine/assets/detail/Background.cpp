#include "engine/assets/detail/Background.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng::detail {
namespace {

// The threads serving every background job of the asset system: one less than the machine
// has cores, at least one and at most three. A function-local static, so it is built on first
// use and joined at exit; the services its jobs use (the log, the decoder table) are touched
// first so that they outlive it.
class Workers {
  public:
    Workers() {
        Log::Filter();
        AssetFactory::Instance();
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void Post(std::weak_ptr<Job> job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

  private:
    void Run() {
        while (true) {
            std::weak_ptr<Job> next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) break;
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            if (auto job = next.lock()) job->RunIfPending();
        }
        // Picture decoders use SDL, whose per-thread state (the error text) is freed only for
        // threads SDL made itself.
        SDL_TLSCleanup();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<Job>> queue_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

bool Job::RunIfPending() {
    std::unique_lock lock(mutex_);
    if (state_ != State::Pending) return false;
    state_ = State::Running;
    auto work = std::move(work_);
    lock.unlock();
    Guarded("a background asset job", work);
    lock.lock();
    state_ = State::Finished;
    finished_.notify_all();
    return true;
}

void Job::RunOrWait() {
    if (RunIfPending()) return;
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return state_ == State::Finished; });
}

bool Job::Done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Finished;
}

void RunInBackground(const std::shared_ptr<Job>& job) {
    static Workers workers;
    workers.Post(job);
}

}  // namespace eng::detail
