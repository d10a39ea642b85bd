#pragma once

#include <filesystem>

#include "tools/validate/Content.h"
#include "tools/validate/Report.h"

// Checks that every picture, sound and rig a table names exists in the loose-file tree of the
// packaged data folder (<data>/Loose/<url>), and that every such picture decodes.
void CheckUrls(const Content& content, const std::filesystem::path& dataFolder, Report& report);
