/*
 * Replaces a file in one step: the bytes go to a temporary sibling, and only a completed write is
 * renamed over the target.
 */
#include "engine/assets/detail/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace eng::detail {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // A failure here is not reported by itself: without the folder, the fopen below fails and
    // throws.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    // Staying in the same folder lets the rename work within one file system; the process id
    // separates concurrent processes.
    temp += ".tmp" + std::to_string(::getpid());
    {
        File file(std::fopen(temp.c_str(), "wb"));
        if (!file) {
            throw std::runtime_error(path.string() + ": cannot write: " + std::strerror(errno));
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        // Flushing makes errors on buffered data show up here, since the closer ignores what
        // fclose returns.
        if (!written || std::fflush(file.get()) != 0) {
            file.reset();
            std::filesystem::remove(temp, ec);
            throw std::runtime_error(path.string() + ": write failed: " + std::strerror(errno));
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Copied first, because the remove below overwrites ec.
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        throw std::runtime_error(path.string() + ": cannot replace the file: " + why);
    }
}

}  // namespace eng::detail
