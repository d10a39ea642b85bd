#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Work posted from any thread and run on the main thread at a fixed point of the frame (right
// after the OS events). Worker code holds it by shared_ptr: work posted after the World is gone
// is simply never run.
class Dispatcher {
  public:
    void Post(std::function<void()> work);
    // Main thread: runs everything posted before this call, each behind the exception barrier.
    void Drain();
    bool Empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace eng
