#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "game/config/DataFolder.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures and sounds are buffers of up to megabytes that come and go with the screens.
    // Each in a mapping of its own, they go back to the system when freed; glibc's adaptive
    // threshold would soon move them into the heap, where the holes they leave stay resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vorella: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    if (parsed.options.version) {
        std::printf("vorella %s\n", VORELLA_VERSION);
        return 0;
    }
    // A file that grows past a size limit is a failed write to report, not a reason to die.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return app::Run(parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorella: cannot go on: %s (content folder '%s', data folder '%s')\n",
                     e.what(), DataFolder().c_str(), app::ResolveDataDir(parsed.options).c_str());
    } catch (...) {
        std::fprintf(stderr, "vorella: cannot go on: an unknown failure\n");
    }
    return 1;
}
