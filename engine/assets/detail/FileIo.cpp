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

std::optional<std::vector<std::uint8_t>> ReadWholeFile(
    const std::filesystem::path& path, std::string& error,
    const std::function<void(std::size_t, std::size_t)>& progress) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? "not a regular file" : "no such file";
        return std::nullopt;
    }
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read its size: " + ec.message();
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    constexpr std::size_t kChunk = 256 * 1024;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t want = std::min(kChunk, bytes.size() - done);
        const std::size_t got = std::fread(bytes.data() + done, 1, want, file.get());
        done += got;
        if (progress) progress(done, bytes.size());
        if (got < want) {
            error = std::ferror(file.get()) ? "read failed" : "file shrank while being read";
            return std::nullopt;
        }
    }
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(::getpid());
    {
        File file(std::fopen(temp.c_str(), "wb"));
        if (!file) {
            throw std::runtime_error(path.string() + ": cannot write: " + std::strerror(errno));
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        if (!written || std::fflush(file.get()) != 0) {
            file.reset();
            std::filesystem::remove(temp, ec);
            throw std::runtime_error(path.string() + ": write failed: " + std::strerror(errno));
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        throw std::runtime_error(path.string() + ": cannot replace the file: " + why);
    }
}

}  // namespace eng::detail
