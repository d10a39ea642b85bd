#pragma once

#include <optional>

#include "engine/assets/Bundle.h"
#include "game/ResourceFramework/AResource.h"

namespace ResourceFramework {

// A resource loaded in the background from a bundle opened in the background: the bundle is
// opened at the load, the asset is requested once the bundle and the dependencies are done.
// Reading the asset before that completes it at once. Freeing it destroys its objects with the
// bundle.
class ResourceAsync final : public AResourceAsync {
  public:
    ResourceAsync() = default;

    std::shared_ptr<eng::Object> asset() override;
    // Throws std::invalid_argument for an empty url and std::runtime_error when the url is in
    // no bundle or a bundle is held already.
    void Load() override;
    bool Tick() override;
    void LoadAssetAsync() override;
    void LoadAsset() override;
    void UnLoad() override;
    std::shared_ptr<eng::Object> GetAssetOfType(const std::type_info& type) override {
        return BundleAssetOfType(type);
    }

  private:
    std::optional<eng::AssetLoadRequest> m_AssetBundleRequest;
};

}  // namespace ResourceFramework
