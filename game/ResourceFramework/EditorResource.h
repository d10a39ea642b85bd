#pragma once

#include "game/ResourceFramework/AResource.h"

namespace ResourceFramework {

// A resource of editor mode: the asset is read from the loose-file tree within the load call,
// without bundles.
class EditorResource final : public AResource {
  public:
    EditorResource() = default;

    // Throws std::invalid_argument for an empty url.
    void Load() override;
    // Reads the file of the url; a missing or bad file leaves the asset absent (logged).
    void LoadAsset() override;
    void UnLoad() override;
    // A picture asked for as a sprite is read again as a sprite (with its sprite settings).
    std::shared_ptr<eng::Object> GetAssetOfType(const std::type_info& type) override;
};

}  // namespace ResourceFramework
