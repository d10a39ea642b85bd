#pragma once

#include <filesystem>

namespace eng {

// The folder of the player's own files (saves, preferences, saved pictures). The executable sets
// it once at start from --data-dir or the environment; tests set a temporary folder. Reading it
// before it is set is a caller's mistake (std::logic_error), so nothing is ever written to a
// folder nobody chose. Main thread.
void SetUserDataFolder(std::filesystem::path folder);
const std::filesystem::path& UserDataFolder();
bool HasUserDataFolder();

}  // namespace eng
