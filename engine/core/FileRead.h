#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct FileReadOptions {
    // A file larger than this is refused unread ("larger than N bytes").
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
    // Told the bytes read so far and the file's size after each chunk; may run on any thread the
    // read runs on.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// The one way the engine, the game and the tools read a file whole. Returns the bytes, or nullopt
// with `error` saying what went wrong, in words a log line can end with: "no such file", "not a
// regular file", "cannot open: <reason>", "cannot read its size: <reason>", "larger than N bytes",
// "read failed", "file shrank while being read". Safe on any thread.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::string& error,
                                                       const FileReadOptions& options = {});
// The same, as text (the bytes unchanged).
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::string& error,
                                        const FileReadOptions& options = {});

}  // namespace eng
