#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace eng {

// One asset of a bundle file: its name (the asset url), its kind and where its bytes lie.
struct BundleEntry {
    std::string name;
    AssetKind kind;
    std::uint64_t position;  // from the start of the file
    std::uint32_t size;
};

struct BundleContents {
    bool sceneBundle = false;
    std::vector<BundleEntry> entries;  // in file order; names are unique
};

// Reads the asset table of a bundle file held in memory, checking everything before use:
// - `offset` >= 8: the first 8 bytes must be the guard magic and the CRC-32 of every byte
//   after them, so a damaged file is refused;
// - the bundle data at `offset` is either the bundle layout of BundleFormat.h (every count,
//   size, offset and name is checked against the file size) or a platform manifest, which
//   reads as one entry "BundleManifest" of kind BundleManifest spanning the data.
// Offsets 1..7 skip that many bytes unchecked; 0 means the data starts at once.
class BundleReader {
  public:
    // Nullopt with `error` saying what is wrong (without the file name: callers add it).
    static std::optional<BundleContents> Read(std::span<const std::uint8_t> file,
                                              std::uint64_t offset, std::string& error);
};

}  // namespace eng
