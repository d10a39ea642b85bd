#pragma once

#include <functional>

namespace eng::detail {

// Runs `job` on a thread of its own, so a stalled server holds up no other request. At process
// exit the threads still running are joined before libcurl is torn down; transfers poll
// WorkersStopping() to end early then.
void RunOnWorker(std::function<void()> job);
bool WorkersStopping();

}  // namespace eng::detail
