// validate: checks a content folder (its tables and its terms) against what the game expects.
//
//   validate <content folder> [--data <packaged data folder>]
//
// With --data, also opens the packaged bundles and decodes every picture they hold and every
// picture a table names. Prints one line per broken reference or term text missing in a
// language, "Sheet row column: what is wrong" (faults of a sheet's form as
// "file:row:column: message"), and exits 1; exits 0 when everything holds.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "tools/validate/Content.h"
#include "tools/validate/PackageChecks.h"
#include "tools/validate/ReferenceChecks.h"
#include "tools/validate/Report.h"
#include "tools/validate/TermChecks.h"
#include "tools/validate/UrlChecks.h"

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> contentFolder;
    std::optional<std::filesystem::path> dataFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
            dataFolder = argv[++i];
        } else if (!contentFolder && !arg.starts_with("--")) {
            contentFolder = arg;
        } else {
            contentFolder.reset();
            break;
        }
    }
    if (!contentFolder) {
        std::fprintf(stderr, "usage: validate <content folder> [--data <packaged data folder>]\n");
        return 2;
    }

    const Content content = Content::Load(*contentFolder);
    Report report;
    for (const SheetError& error : content.errors()) report.AddLine(error.ToString());
    CheckReferences(content, report);
    CheckTerms(content, report);
    if (dataFolder) {
        // The faults are reported below, one line each; the engine's own log stays quiet.
        eng::Log::SetStderr(false);
        CheckUrls(content, *dataFolder, report);
        CheckPackage(*dataFolder, report);
    }

    for (const std::string& line : report.lines()) std::printf("%s\n", line.c_str());
    return report.empty() ? 0 : 1;
}
