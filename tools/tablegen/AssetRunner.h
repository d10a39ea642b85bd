#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "tools/tablegen/ExcelMediumData.h"

// The authoring program that writes the table assets is compiled from the generated table code:
// its main lists every sheet with its generated CreateAsset and hands them to this runner.
using CreateAssetFunction = bool (*)(const ExcelMediumData&, const std::filesystem::path&);

struct AssetSheet {
    std::string_view name;
    CreateAssetFunction createAsset;
};

// usage: <program> <tables folder> <assets folder>
// Reads and checks <tables folder>/<name>.csv for every sheet and writes its asset into the
// assets folder. Every fault is printed as "file:row:column: message"; a sheet without data
// rows and a cell whose parser logged an error are faults. Returns the process exit code.
int RunAssetAssignments(int argc, char** argv, std::span<const AssetSheet> sheets);
