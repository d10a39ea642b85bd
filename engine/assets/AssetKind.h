#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The kinds of asset a bundle or the loose-file tree holds. Stored as their numeric value in
// bundle files: never renumber.
enum class AssetKind : unsigned char {
    Texture = 1,         // PNG bytes -> eng::Texture
    Sprite = 2,          // PNG bytes (+ rect/pivot/border metadata) -> eng::Sprite
    Template = 3,        // JSON node tree -> eng::Template
    TextAsset = 4,       // raw bytes -> eng::TextAsset
    AudioClip = 5,       // encoded audio (wav, ogg, mp3) -> eng::AudioClip
    RigData = 6,         // rig JSON -> eng::RigData
    Material = 7,        // JSON {name, shader, params} -> eng::Material
    BundleManifest = 8,  // the platform manifest's dependency lists -> eng::BundleManifest
};

// The highest stored number; kinds are 1..kLastAssetKind.
inline constexpr int kLastAssetKind = 8;

// "Texture", "Sprite", "Template", "TextAsset", "AudioClip", "RigData", "Material",
// "BundleManifest"; "?" for a number that is no kind.
const char* AssetKindName(AssetKind kind);
// The kind of a stored number; nullopt for 0 and numbers above kLastAssetKind.
std::optional<AssetKind> AssetKindFromNumber(unsigned number);
std::optional<AssetKind> AssetKindFromName(std::string_view name);

}  // namespace eng
