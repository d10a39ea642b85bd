/*
 * Runs the program at VORELLA_EXE as a child process and reports its output and how it ended.
 * RunChild prepares arguments, environment and capture files, forks, sends a signal if one is
 * asked for, then polls until the child exits, is killed on schedule or times out. It relies on
 * /proc, so it needs Linux.
 */
#include "tests/app/ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "tests/support/TempDir.h"

extern char** environ;

namespace test {
namespace {

// True once `pid` has a handler for `signal` (the caught-signals mask in /proc).
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        // Signal n is bit n-1 of the hexadecimal mask: SIGTERM, 15, is bit 14, or 4000.
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal - 1)) & 1;
    }
    return false;
}

// Also used while the child is still writing, when it returns the text so far; an unreadable file
// gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string ChildOutcome::LastErrLine() const {
    std::istringstream lines(err);
    std::string line, last;
    while (std::getline(lines, line)) {
        if (!line.empty()) last = line;
    }
    return last;
}

ChildOutcome RunChild(const ChildLaunch& launch) {
    TempDir capture;
    const std::string outPath = capture.str() + "/stdout", errPath = capture.str() + "/stderr";
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    std::vector<std::string> args{VORELLA_EXE};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    // These pointers lead into the strings of `args`, which must not change from here until
    // execve. The same holds for envText and envp.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A map keeps one value per name, so launch.env replaces inherited variables instead of adding
    // duplicates.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : launch.env) vars[k] = v;
    std::vector<std::string> envText;
    for (const auto& [k, v] : vars) envText.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    // O_CLOEXEC closes these descriptors at execve, while the dup2 copies on 1 and 2 stay open.
    const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    // Applied in the child alone. It covers the capture files too, so long output can also hit the
    // limit.
    rlimit limit{};
    if (launch.fileSizeLimit) limit = {*launch.fileSizeLimit, *launch.fileSizeLimit};

    ChildOutcome run;
    const pid_t pid = ::fork();
    // execve returns only on failure; _exit then ends the child with 127, without running exit
    // handlers copied from the parent.
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        if (launch.fileSizeLimit) ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outFd);
    ::close(errFd);
    if (pid < 0) return run;

    using Clock = std::chrono::steady_clock;
    // One deadline covers both the wait for the handler and the later polling.
    const auto deadline = Clock::now() + std::chrono::seconds(launch.timeoutSeconds);
    int status = 0;
    bool exited = false;
    if (launch.signal != 0) {
        // A signal sent before its handler exists would take its default action. If the child
        // exits first, it is reaped here and `exited` prevents a second wait.
        while (!Catches(pid, launch.signal) && Clock::now() < deadline) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!exited) {
            if (launch.whileRunning) launch.whileRunning();
            ::kill(pid, launch.signal);
        }
    }
    const auto killDelay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(launch.killAfterSeconds.value_or(0)));
    // Stays empty until the kill is scheduled. With a delay of 0.5 and a trigger text seen at 2
    // seconds, the kill falls at about 2.5.
    std::optional<Clock::time_point> killAt;
    if (launch.killAfterSeconds && launch.killAfterOutput.empty())
        killAt = Clock::now() + killDelay;
    while (!exited) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (launch.killAfterSeconds && !killAt &&
            Slurp(outPath).find(launch.killAfterOutput) != std::string::npos)
            killAt = Clock::now() + killDelay;
        if (killAt && Clock::now() >= *killAt) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        if (Clock::now() > deadline) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child may exit just before the timeout kill reaches it; exitCode stays unset then, so
    // timedOut decides.
    if (WIFEXITED(status) && !run.timedOut) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.killedBy = WTERMSIG(status);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

}  // namespace test
