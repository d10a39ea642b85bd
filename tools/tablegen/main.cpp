// tablegen: checks sheets and turns each into the C++ source of its table classes.
//
//   tablegen code <sheet.csv> <out.h> [--include <header>]...
//   tablegen check <sheet.csv>...
//
// Faults are printed one per line as "file:row:column: message"; the exit code is then 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileRead.h"
#include "tools/tablegen/ExcelCodeCreater.h"
#include "tools/tablegen/SheetCheck.h"
#include "tools/tablegen/SheetReader.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tablegen code <sheet.csv> <out.h> [--include <header>]...\n"
                 "       tablegen check <sheet.csv>...\n");
    return 2;
}

// The sheet, or nothing after printing its faults.
bool ReadChecked(const std::filesystem::path& file, ExcelMediumData& data) {
    SheetReadResult read = ReadSheetFile(file);
    if (read.errors.empty()) read.errors = CheckSheet(read.data);
    for (const SheetError& error : read.errors)
        std::fprintf(stderr, "%s\n", error.ToString().c_str());
    data = std::move(read.data);
    return read.errors.empty();
}

int Code(int argc, char** argv) {
    if (argc < 4) return Usage();
    ExcelMediumData data;
    if (!ReadChecked(argv[2], data)) return 1;
    for (int i = 4; i < argc; ++i) {
        if (std::string(argv[i]) != "--include" || i + 1 >= argc) return Usage();
        data.includeList.emplace_back(argv[++i]);
    }
    const std::optional<std::string> source = ExcelCodeCreater::CreateCodeStrByExcelData(&data);
    if (!source) {
        std::fprintf(stderr, "%s: no fields to generate\n", argv[2]);
        return 1;
    }
    // An unchanged source is left alone, so that a change to a sheet's rows alone recompiles
    // nothing.
    const std::filesystem::path out(argv[3]);
    std::string error;
    if (eng::ReadFileText(out, error) == *source) return 0;
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << *source;
    if (!file.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", out.string().c_str());
        return 1;
    }
    return 0;
}

int Check(int argc, char** argv) {
    if (argc < 3) return Usage();
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        ExcelMediumData data;
        ok &= ReadChecked(argv[i], data);
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "code") return Code(argc, argv);
    if (command == "check") return Check(argc, argv);
    return Usage();
}
