#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetFactory.h"
#include "engine/rig/RigData.h"

namespace test {

// Assets for rig tests. Pictures "Assets/Test/Rig/<part>.png" are painted on first request
// (one texture per part; parts are listed in TestAssets.cpp); any other picture is missing.
// Rigs "Assets/Test/Rig/<name>.rig.json" are read from tests/engine/rig/data/.
class TestAssets : public eng::AssetLookup {
  public:
    std::shared_ptr<eng::Object> Load(std::string_view url, eng::AssetKind kind) const override;

    std::shared_ptr<const eng::RigData> Rig(std::string_view name) const {
        return Get<eng::RigData>("Assets/Test/Rig/" + std::string(name) + ".rig.json",
                                 eng::AssetKind::RigData);
    }
    // Serves `sprite` as the picture "Assets/Test/Rig/<part>.png".
    void Add(const std::string& part, std::shared_ptr<eng::Sprite> sprite) {
        sprites_[part] = std::move(sprite);
    }
    // Writes every part picture as a PNG file at <root>/Assets/Test/Rig/<part>.png.
    void WritePictures(const std::filesystem::path& root) const;
    // The texture of a part picture ("head"), painting it if needed.
    const eng::Texture* TextureOf(std::string_view part) const;

  private:
    mutable std::map<std::string, std::shared_ptr<eng::Sprite>, std::less<>> sprites_;
};

// Reads rig JSON text through the real reader with `assets` for its pictures.
std::shared_ptr<const eng::RigData> ParseRig(std::string_view json, const eng::AssetLookup& assets,
                                             std::string_view url = "test.rig.json");

}  // namespace test
