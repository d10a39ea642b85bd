#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The kinds of asset a bundle or the loose-file tree holds. Stored as their numeric value in
// bundle files: never renumber.
enum class AssetKind : unsigned char {
    Texture = 1,    // PNG bytes -> eng::Texture
    Sprite = 2,     // PNG bytes (+ rect/pivot/border metadata) -> eng::Sprite
    Template = 3,   // JSON node tree -> eng::Template
    TextAsset = 4,  // raw bytes -> eng::TextAsset
    AudioClip = 5,  // encoded audio (wav, ogg, mp3) -> eng::AudioClip
    RigData = 6,    // rig JSON -> eng::RigData
    Material = 7,   // JSON {name, shader, params} -> eng::Material
};

const char* AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromName(std::string_view name);

}  // namespace eng
