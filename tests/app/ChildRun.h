#pragma once

#include <sys/resource.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// How to start the `vorella` executable as a child process.
struct ChildLaunch {
    std::vector<std::string> args;                         // after the program name
    std::vector<std::pair<std::string, std::string>> env;  // set on top of this process's
    std::optional<rlim_t> fileSizeLimit;                   // RLIMIT_FSIZE in bytes, as `ulimit -f`
    int signal = 0;  // sent once the child handles it (0: none)
    // SIGKILL after this many seconds of wall time (for a death the child cannot see coming),
    // counted from when the child's stdout first holds `killAfterOutput` when that is set.
    std::optional<double> killAfterSeconds;
    std::string killAfterOutput;
    int timeoutSeconds = 60;  // then the child is killed and the run reported as timed out
    // Called (in this process) once the child handles `signal`, before it is sent: e.g. to start
    // a second run while the first one is going.
    std::function<void()> whileRunning;
};

struct ChildOutcome {
    int exitCode = -1;  // -1 when the child did not exit by itself
    int killedBy = 0;
    bool timedOut = false;
    std::string out, err;
    // The last non-empty line of stderr.
    std::string LastErrLine() const;
};

// Runs VORELLA_EXE to its end (bounded by the timeout) and collects what it printed.
ChildOutcome RunChild(const ChildLaunch& launch);

}  // namespace test
