/*
 * Queues work under a lock and runs it in the order it was posted.
 */
#include "engine/core/Dispatcher.h"

#include "engine/core/Guard.h"

namespace eng {

void Dispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void Dispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue lets work run unlocked and post more, which waits for the next
        // Drain.
        batch.swap(queue_);
    }
    for (auto& work : batch) Guarded("main-thread work", work);
}

bool Dispatcher::Empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace eng
