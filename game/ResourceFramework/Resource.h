#pragma once

#include "game/ResourceFramework/AResource.h"

namespace ResourceFramework {

// A resource loaded synchronously from a synchronously opened bundle. Objects handed out stay
// valid after the resource is freed.
class Resource final : public AResource {
  public:
    Resource() = default;

    // Opens the bundle that holds the url and loads the asset. Throws std::invalid_argument for
    // an empty url and std::runtime_error when the url is in no bundle or a bundle is held
    // already.
    void Load() override;
    // Completes dependencies still loading, then loads the asset; a bundle file that could not
    // be opened leaves the asset absent, with an error naming the url.
    void LoadAsset() override;
    // Drops the asset (an object template is kept) and releases the bundle.
    void UnLoad() override;
    std::shared_ptr<eng::Object> GetAssetOfType(const std::type_info& type) override {
        return BundleAssetOfType(type);
    }
};

}  // namespace ResourceFramework
