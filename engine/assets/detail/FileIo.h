#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng::detail {

// Files are read whole with eng::ReadFileBytes (engine/core/FileRead.h).

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a reader
// never sees a half-written file. Creates missing parent folders. Throws std::runtime_error
// naming the path when the file system refuses.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace eng::detail
