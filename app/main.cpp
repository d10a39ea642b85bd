#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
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
    return app::Run(parsed.options);
}
