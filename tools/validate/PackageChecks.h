#pragma once

#include <filesystem>
#include <string>

#include "tools/validate/Report.h"

// Opens what the packaged data folder ships, the way the game will: the platform manifest
// "AssetBundle/Android/Android", every bundle it names (leading bytes, CRC-32, layout) and every
// picture in them (decoded). One line per fault, naming the file, the asset and the cause.
void CheckPackage(const std::filesystem::path& dataFolder, Report& report);

// The error a picture file gives when decoded as the game decodes it; "" when it decodes.
std::string PictureFault(const std::filesystem::path& file);
