#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace test {

using Bytes = std::vector<std::uint8_t>;

// Encodes the manifest tables' primitives: little-endian u16, strings as a base-128 byte
// length followed by the bytes.
class TableBytes {
  public:
    TableBytes& U16(unsigned value);
    TableBytes& Str(const std::string& text);
    Bytes bytes;
};

struct ContentAsset {
    std::string url;
    eng::AssetKind kind;
    Bytes bytes;
    std::vector<std::string> needs;  // urls loaded before it
};

struct ContentBundle {
    std::string name;
    std::vector<ContentAsset> assets;
    std::vector<std::string> dependsOn;  // bundle names
};

// A packaged data folder as the build lays it out, under `root`:
// AssetBundle/Android/<bundle> (8 leading bytes), the platform manifest "Android",
// "manifest.ab" with the three manifest tables, and Loose/<url> for editor mode.
void WriteContent(const std::filesystem::path& root, const std::vector<ContentBundle>& bundles);

// The bundle folder of a data folder.
std::filesystem::path BundleFolder(const std::filesystem::path& root);

Bytes TextBytes(const std::string& text);
// A w x h PNG of one colour.
Bytes PngBytes(int w, int h);
ContentAsset Text(std::string url, std::string text = "x", std::vector<std::string> needs = {});
ContentAsset Picture(std::string url);
// An object template of the JSON node tree `json`.
ContentAsset Template(std::string url, const std::string& json);

}  // namespace test
