#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng::detail {

// The whole file, or nullopt with `error` saying what went wrong (missing, not a regular file,
// unreadable). `progress`, when given, is told the bytes read so far and the total.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(
    const std::filesystem::path& path, std::string& error,
    const std::function<void(std::size_t done, std::size_t total)>& progress = {});

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a reader
// never sees a half-written file. Creates missing parent folders. Throws std::runtime_error
// naming the path when the file system refuses.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace eng::detail
