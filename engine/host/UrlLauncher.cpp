/*
 * Checks a url by its text alone, and starts a program with a url as a child process. The two
 * functions do not call each other: LaunchWithUrl passes on what it gets, so a caller that wants
 * only web urls must ask IsWebUrl first.
 */
#include "engine/host/UrlLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace eng {

bool IsWebUrl(std::string_view url) {
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    if (!clean) return false;
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (unsigned char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(c));
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(colon + 3);
    // For a rest of "host:80/a?b" the authority is "host:80"; ":80/a" has a port but no host and
    // fails below.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // A host is required; user info ("user@") is refused, it only serves to disguise the host.
    return !authority.empty() && authority.find('@') == std::string_view::npos &&
           authority.front() != ':';
}

bool LaunchWithUrl(const std::string& program, const std::string& url) {
    std::vector<std::string> args{program, url};
    std::vector<char*> argv;
    // The pointers refer into `args`, which must stay unchanged until the spawn returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Returns an error number instead of setting errno. Zero says that the child was started, not
    // that it succeeded.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    // A child nobody waits for stays a zombie while this process runs. The thread captures just
    // the pid, by value, so it may outlive this call.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace eng
