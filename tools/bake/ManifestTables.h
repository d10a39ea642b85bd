#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bake {

// The resource manager's three manifest tables: which urls exist (an asset's id is its index),
// which bundle holds which assets, and which assets each asset needs loaded first.
struct ManifestTables {
    std::vector<std::string> urls;
    std::vector<std::pair<std::string, std::vector<std::uint16_t>>> bundles;  // name, asset ids
    std::vector<std::pair<std::uint16_t, std::vector<std::uint16_t>>> dependencies;  // asset, needs
};

// The bytes of "Resource.bytes", "Bundle.bytes" and "Dependency.bytes": little-endian u16
// counts and ids, strings as a base-128 length (low groups first) followed by UTF-8 bytes.
struct ManifestBytes {
    std::vector<std::uint8_t> resource, bundle, dependency;
};

// Throws std::length_error when a count or an id does not fit 16 bits, and
// std::invalid_argument when a bundle or a dependency names an id outside `urls`. The one reader
// of these bytes is the game's (ResourceFramework::ReadResourceTables); the bake checks what it
// wrote with it.
ManifestBytes WriteManifestTables(const ManifestTables& tables);

}  // namespace bake
