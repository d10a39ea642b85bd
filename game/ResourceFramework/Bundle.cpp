/*
 * Opens one bundle file within the call that asks for it and serves assets from the open handle.
 * Load must succeed before either asset load, and UnLoad resets the object so that Load may run
 * again. The manager supplies the file, either read ahead or opened on the spot.
 */
#include "game/ResourceFramework/Bundle.h"

#include <stdexcept>

#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/NullObjectError.h"

namespace ResourceFramework {

void Bundle::Load() {
    if (assetBundle_)
        throw std::runtime_error("Bundle.Load() assetBundle not null , Url:" + url_ + ".");
    BundleManager& manager = BundleManager::instance;
    assetBundle_ = manager.OpenFile(url_);
    // A failed opening reads as not being a scene bundle.
    isStreamedSceneAssetBundle_ = assetBundle_ && assetBundle_->isSceneBundle();
    done_ = true;
}

// The dependency list is left alone, because the manager still walks it after this call to release
// each entry.
void Bundle::UnLoad() {
    if (assetBundle_) assetBundle_->Unload(false);
    assetBundle_.reset();
    done_ = false;
    reference_ = 0;
    isStreamedSceneAssetBundle_ = false;
}

std::shared_ptr<eng::Object> Bundle::LoadAsset(const std::string& name,
                                               std::optional<eng::AssetKind> type) {
    if (name.empty()) throw std::invalid_argument("Bundle.LoadAsset() name is null.");
    if (!assetBundle_) throw NullObjectError("Bundle.LoadAsset() Bundle is null.");
    return assetBundle_->LoadAsset(name, type);
}

eng::AssetLoadRequest Bundle::LoadAssetAsync(const std::string& name,
                                             std::optional<eng::AssetKind> type) {
    if (name.empty()) throw std::invalid_argument("Bundle.LoadAssetAsync() name is null.");
    if (!assetBundle_) throw NullObjectError("Bundle.LoadAssetAsync() Bundle is null.");
    return assetBundle_->LoadAssetAsync(name, type);
}

}  // namespace ResourceFramework
