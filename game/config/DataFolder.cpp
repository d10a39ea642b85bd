/*
 * Locates the content folder: an environment variable, when set and not empty, wins over the
 * compiled-in default.
 */
#include "game/config/DataFolder.h"

#include <cstdlib>

std::filesystem::path DataFolder() {
    const char* overridden = std::getenv("VORELLA_CONTENT_DIR");
    if (overridden != nullptr && *overridden != '\0') return overridden;
    return VORELLA_DATA_DIR_DEFAULT;
}

std::filesystem::path ResourcesFolder() {
    return DataFolder() / "Resources";
}
