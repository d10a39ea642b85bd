/*
 * Reads a file whole into a byte vector or a string through one shared template. ReadWhole checks
 * the path, opens the file, holds its size against the limit and then fills a buffer in chunks. A
 * step that fails sets `error` and returns nullopt; on success `error` is left as it was.
 */
#include "engine/core/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace eng {
namespace {

// Closes the file on each way out of ReadWhole, failed reads included.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

template <class Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& path, std::string& error,
                                const FileReadOptions& options) {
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
    if (size > options.maxBytes) {
        error = "larger than " + std::to_string(options.maxBytes) + " bytes";
        return std::nullopt;
    }
    // The size has passed a size_t limit, so the cast loses nothing. The loop reads just this many
    // bytes, even if the file grows meanwhile.
    Buffer bytes(static_cast<std::size_t>(size), 0);
    constexpr std::size_t kChunk = 256 * 1024;
    std::size_t done = 0;
    // A file of 600000 bytes is read as 262144, 262144 and 75712. An empty file skips the loop, so
    // progress isn't called and the result is an empty buffer, not nullopt.
    while (done < bytes.size()) {
        const std::size_t want = std::min(kChunk, bytes.size() - done);
        const std::size_t got = std::fread(bytes.data() + done, 1, want, file.get());
        done += got;
        if (options.progress) options.progress(done, bytes.size());
        // fread comes back short only at the end of the file or on an error, and ferror tells
        // which.
        if (got < want) {
            error = std::ferror(file.get()) ? "read failed" : "file shrank while being read";
            return std::nullopt;
        }
    }
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::string& error,
                                                       const FileReadOptions& options) {
    return ReadWhole<std::vector<std::uint8_t>>(path, error, options);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::string& error,
                                        const FileReadOptions& options) {
    return ReadWhole<std::string>(path, error, options);
}

}  // namespace eng
