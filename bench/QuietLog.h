#pragma once

#include "engine/core/Log.h"

namespace bench {

// Keeps log lines off stderr while a benchmark runs (they would drown its table) and puts them
// back when it ends, whichever way it ends.
class QuietLog {
  public:
    QuietLog() { eng::Log::SetStderr(false); }
    ~QuietLog() { eng::Log::SetStderr(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace bench
