#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

// The platform manifest: every bundle of a build and the bundles each one directly depends on.
// It is its own small text file with no leading bytes (format in engine/assets/FORMATS.md);
// opened as a bundle at offset 0 it holds one asset, "BundleManifest", of kind
// BundleManifest.
class BundleManifest : public Object {
  public:
    // Null, with an error naming `source` and the line, when `bytes` is not a well-formed
    // manifest (wrong header, an empty or duplicated bundle name, a dependency on itself or on
    // a bundle the manifest does not list).
    static std::shared_ptr<BundleManifest> Parse(std::span<const std::uint8_t> bytes,
                                                 std::string_view source);
    // True when `bytes` start with the manifest header line.
    static bool HasHeader(std::span<const std::uint8_t> bytes);

    // Every bundle, in file order.
    const std::vector<std::string>& Bundles() const { return bundles_; }
    bool Contains(std::string_view bundle) const { return deps_.find(bundle) != deps_.end(); }
    // In file order; empty for a bundle without dependencies or one the manifest lacks.
    std::vector<std::string> DirectDependencies(std::string_view bundle) const;
    // Direct dependencies first, then theirs (breadth first), each once, never `bundle`
    // itself; dependency cycles are allowed and end the walk.
    std::vector<std::string> AllDependencies(std::string_view bundle) const;

  private:
    std::vector<std::string> bundles_;
    std::map<std::string, std::vector<std::string>, std::less<>> deps_;
};

// Writes a platform manifest. Bundles keep the order they were added in.
class BundleManifestWriter {
  public:
    // Throws std::invalid_argument for an empty name, a name with a tab, line break or NUL,
    // a bundle added twice, a repeated dependency or a dependency on itself.
    void Add(std::string bundle, std::vector<std::string> dependencies = {});

    // Throws std::invalid_argument when a dependency names a bundle never added.
    std::vector<std::uint8_t> ToBytes() const;
    // Atomic write (temporary file, then rename); std::runtime_error naming the path on failure.
    void WriteFile(const std::filesystem::path& path) const;

  private:
    std::vector<std::pair<std::string, std::vector<std::string>>> bundles_;
};

}  // namespace eng
