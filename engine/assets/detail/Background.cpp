#include "engine/assets/detail/Background.h"

#include <deque>
#include <thread>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng::detail {
namespace {

// One thread serving every background job of the asset system. It is a function-local
// static, so it is built on first use and joined at exit; the services its jobs use (the log,
// the decoder table) are touched first so they outlive it.
class Worker {
  public:
    Worker() {
        Log::Filter();
        AssetFactory::Instance();
        thread_ = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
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
                if (stop_) return;
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            if (auto job = next.lock()) job->RunOrWait();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<Job>> queue_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

void Job::RunOrWait() {
    std::unique_lock lock(mutex_);
    if (state_ == State::Pending) {
        state_ = State::Running;
        auto work = std::move(work_);
        lock.unlock();
        Guarded("a background asset job", work);
        lock.lock();
        state_ = State::Finished;
        finished_.notify_all();
        return;
    }
    finished_.wait(lock, [this] { return state_ == State::Finished; });
}

bool Job::Done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Finished;
}

void RunInBackground(const std::shared_ptr<Job>& job) {
    static Worker worker;
    worker.Post(job);
}

}  // namespace eng::detail
