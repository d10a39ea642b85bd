#pragma once

#include <filesystem>

// The packaged data folder (bundles, the built-in resources folder, the loose-file tree): the
// environment variable VORELLA_CONTENT_DIR when it is set and not empty, otherwise the folder the
// build laid out.
std::filesystem::path DataFolder();

// The built-in resources folder of the data folder: the table assets and the other files the game
// reads without bundles.
std::filesystem::path ResourcesFolder();
