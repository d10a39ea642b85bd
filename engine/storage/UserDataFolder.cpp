/*
 * Keeps one process-wide folder path in a function-local static, built on first use. An empty path
 * counts as not set, so storing one makes UserDataFolder throw again.
 */
#include "engine/storage/UserDataFolder.h"

#include <stdexcept>

namespace eng {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void SetUserDataFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

const std::filesystem::path& UserDataFolder() {
    if (Folder().empty()) {
        throw std::logic_error("the user data folder is not set: call eng::SetUserDataFolder first");
    }
    return Folder();
}

bool HasUserDataFolder() {
    return !Folder().empty();
}

}  // namespace eng
