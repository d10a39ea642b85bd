/*
 * Converts each listed CSV sheet of a tables folder into a table asset: read, check, then the
 * sheet's own createAsset, with the faults of each stage on stderr. The exit code is 0 when all
 * sheets passed, 1 when one failed and 2 on a wrong argument count.
 */
#include "tools/tablegen/AssetRunner.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "tools/tablegen/SheetCheck.h"
#include "tools/tablegen/SheetReader.h"

namespace {

bool WriteSheetAsset(const AssetSheet& sheet, const std::filesystem::path& tables,
                     const std::filesystem::path& assets) {
    const std::filesystem::path file = tables / (std::string(sheet.name) + ".csv");
    SheetReadResult read = ReadSheetFile(file);
    // The check runs only on a sheet that was read without errors.
    if (read.errors.empty()) read.errors = CheckSheet(read.data);
    for (const SheetError& error : read.errors)
        std::fprintf(stderr, "%s\n", error.ToString().c_str());
    if (!read.errors.empty()) return false;

    // Enumeration cells are only known to the generated code: their parser logs what it refuses.
    eng::LogCapture capture;
    const bool written = sheet.createAsset(read.data, assets);
    // Kept apart from written: an asset can be written and the sheet still fail, as one logged
    // error is enough.
    bool ok = true;
    for (const eng::LogCapture::Entry& entry : capture.Entries()) {
        if (entry.level != eng::LogLevel::Error) continue;
        std::fprintf(stderr, "%s: %s\n", file.string().c_str(), entry.text.c_str());
        ok = false;
    }
    if (!written) {
        std::fprintf(stderr, "%s: no data rows, so no table asset was written\n",
                     file.string().c_str());
        ok = false;
    }
    return ok;
}

}  // namespace

int RunAssetAssignments(int argc, char** argv, std::span<const AssetSheet> sheets) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <tables folder> <assets folder>\n", argv[0]);
        return 2;
    }
    eng::Log::SetStderr(false);
    bool ok = true;
    // The &= still makes the call after a failure, so one bad sheet does not stop the ones after
    // it.
    for (const AssetSheet& sheet : sheets) ok &= WriteSheetAsset(sheet, argv[1], argv[2]);
    return ok ? 0 : 1;
}
