#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace ResourceFramework {

// The contents of the three manifest tables, by url.
struct ResourceTables {
    // Asset url -> the bundle that holds it.
    std::unordered_map<std::string, std::string> bundleOf;
    // Asset url -> the urls it depends on, in load order (assets without one are absent).
    std::unordered_map<std::string, std::vector<std::string>> dependenciesOf;
};

// The longest chain of asset dependencies the tables may describe; loading follows chains by
// recursion, so a damaged table must not make one arbitrarily deep.
inline constexpr int kMaxDependencyDepth = 64;

// Reads "Resource.bytes" (the urls; an asset's id is its index), "Bundle.bytes" (bundle name
// and the ids it holds) and "Dependency.bytes" (an id and the ids it needs): little-endian u16
// counts and ids, strings as a base-128 byte length followed by UTF-8 bytes. Everything is
// checked before use. Nullopt, with `error` naming the table, what was wrong and the byte, for
// bytes cut short or left over, an id that is no url, a url in two bundles or with two
// dependency records, and dependencies that loop or chain deeper than kMaxDependencyDepth.
std::optional<ResourceTables> ReadResourceTables(std::span<const std::uint8_t> resource,
                                                 std::span<const std::uint8_t> bundle,
                                                 std::span<const std::uint8_t> dependency,
                                                 std::string& error);

}  // namespace ResourceFramework
