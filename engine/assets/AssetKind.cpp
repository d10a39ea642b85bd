/*
 * Translates asset kinds to and from their stored numbers and their names. The switch holds the
 * one set of spellings: the search by name walks the numbers 1 to kLastAssetKind and compares
 * against it, so a new kind needs both a case here and a raised kLastAssetKind.
 */
#include "engine/assets/AssetKind.h"

namespace eng {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Texture:
            return "Texture";
        case AssetKind::Sprite:
            return "Sprite";
        case AssetKind::Template:
            return "Template";
        case AssetKind::TextAsset:
            return "TextAsset";
        case AssetKind::AudioClip:
            return "AudioClip";
        case AssetKind::RigData:
            return "RigData";
        case AssetKind::Material:
            return "Material";
        case AssetKind::BundleManifest:
            return "BundleManifest";
    }
    return "?";
}

std::optional<AssetKind> AssetKindFromNumber(unsigned number) {
    if (number < 1 || number > static_cast<unsigned>(kLastAssetKind)) return std::nullopt;
    return static_cast<AssetKind>(number);
}

std::optional<AssetKind> AssetKindFromName(std::string_view name) {
    // The match is exact and case-sensitive: "Sprite" gives kind 2, "sprite" gives nullopt.
    for (int n = 1; n <= kLastAssetKind; ++n) {
        const auto kind = static_cast<AssetKind>(n);
        if (name == AssetKindName(kind)) return kind;
    }
    return std::nullopt;
}

}  // namespace eng
