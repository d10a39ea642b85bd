#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/AssetFactory.h"

namespace eng {

// The loose-file tree used in editor mode: the asset at url U is the file `root/U`
// ("Assets/Vorella/Templates/UiLive.json" -> "<root>/Assets/Vorella/Templates/UiLive.json").
// A picture may carry sprite settings in a sidecar `<picture>.sprite.json` (see SpriteAsset.h).
// Nothing is cached: every load reads and decodes the file again. Main thread.
class LooseFileSource final : public AssetLookup {
  public:
    explicit LooseFileSource(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // The file of `url`; nullopt for a url that could leave the root or name no file: empty,
    // absolute, with a backslash, a NUL, or an empty, "." or ".." segment.
    std::optional<std::filesystem::path> PathOf(std::string_view url) const;
    bool Exists(std::string_view url) const;
    // The file's bytes; nullopt, with an error naming the url and the file, when it is unsafe,
    // missing or unreadable.
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view url) const;

    // The kind a url's extension implies: .png Texture; .rig.json RigData; .mat and .mat.json
    // Material; other .json Template; .wav, .mp3, .ogg AudioClip; anything else TextAsset.
    static AssetKind KindFromUrl(std::string_view url);

    std::shared_ptr<Object> Load(std::string_view url, AssetKind kind) const override;
    std::shared_ptr<Object> Load(std::string_view url) const { return Load(url, KindFromUrl(url)); }

  private:
    std::filesystem::path root_;
};

}  // namespace eng
