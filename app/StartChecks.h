#pragma once

#include <filesystem>
#include <string>

namespace app {

// Checks made before a run starts, so that a folder or file that cannot serve ends the run at
// once with one line naming it, instead of failing later or claiming success. Each returns ""
// when all is well, else the line to print (without the "vorella: " prefix).

// The user data folder `dir`: created when missing; refused when it is a dangling link, not a
// folder, or cannot be written.
std::string PrepareDataDir(const std::string& dir);

// The packaged content folder: it must be a folder with the bundles' platform manifest
// "AssetBundle/Android/Android" and the built-in resources folder "Resources".
std::string CheckContentFolder(const std::filesystem::path& dir);

// A picture the run will write at `path` (--screenshot): its folder must exist and be writable,
// and `path` must be absent or a regular file (never a device such as /dev/full, or a link).
std::string CheckPictureTarget(const std::filesystem::path& path);

}  // namespace app
