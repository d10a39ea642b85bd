/*
 * Gives each job its own thread and keeps hold of the thread until it is joined. Run first joins
 * the threads that have finished, then starts the new one; the pool's destructor raises the stop
 * flag, joins the rest and only then cleans up libcurl.
 */
#include "engine/net/detail/WebWorkers.h"

#include "engine/net/detail/CurlLibrary.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::detail {
namespace {

std::atomic<bool> g_stopping{false};

struct Worker {
    std::thread thread;
    // Shared with the thread, which needs a fixed place to write while the vector moves its
    // entries about.
    std::shared_ptr<std::atomic<bool>> finished;
};

class Pool {
  public:
    Pool() = default;
    ~Pool() {
        // Raised before the joins, so transfers that poll WorkersStopping end early and do not
        // hold up the exit.
        g_stopping = true;
        std::vector<Worker> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(workers_);
        }
        for (auto& w : all) w.thread.join();
        // Every transfer has ended; the library was opened by the first of them.
        std::string unused;
        if (const CurlLibrary* curl = CurlLibrary::Get(unused)) curl->global_cleanup();
    }

    void Run(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        // Reap the threads that have ended since the last request.
        std::erase_if(workers_, [](Worker& w) {
            if (!w.finished->load()) return false;
            // The flag is set after the job returns, so this join hardly waits; destroying a
            // thread that is still joinable would terminate the process.
            w.thread.join();
            return true;
        });
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::thread t([job = std::move(job), finished] {
            job();
            *finished = true;
        });
        workers_.push_back({std::move(t), std::move(finished)});
    }

  private:
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace

void RunOnWorker(std::function<void()> job) {
    static Pool pool;
    pool.Run(std::move(job));
}

bool WorkersStopping() {
    return g_stopping;
}

}  // namespace eng::detail
