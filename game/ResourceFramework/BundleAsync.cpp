/*
 * Opens one bundle file in the background, yet lets a caller who cannot wait have it at once. Load
 * starts the request and the manager polls Tick until the bundle is done; whichever of Tick,
 * OpenedHandle, UnLoad or an asset load comes first takes the handle through TakeHandle.
 */
#include "game/ResourceFramework/BundleAsync.h"

#include <stdexcept>

#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/ErrorText.h"
#include "game/ResourceFramework/NullObjectError.h"

namespace ResourceFramework {

void BundleAsync::Load() {
    if (m_AssetBundleCreateRequest)
        throw std::runtime_error("BundleAsync.Load() m_AssetBundleCreateRequest not null, " +
                                 FullTypeName(typeid(eng::BundleOpenRequest)) + ".");
    BundleManager& manager = BundleManager::instance;
    m_AssetBundleCreateRequest = eng::Bundle::OpenAsync(manager.GetFileUrl(url_), manager.offset());
}

bool BundleAsync::Tick() {
    if (done_) return true;
    // A bundle whose own file has been read still reports unfinished while a dependency is
    // opening.
    for (const auto& dependency : dependencies_)
        if (!dependency->done()) return false;
    if (m_AssetBundleCreateRequest && !m_AssetBundleCreateRequest->isDone()) return false;
    done_ = true;
    TakeHandle();
    // A bundle released while it was opening stays open until the end-of-frame pass closes
    // it, so that a request later in the same frame finds it open.
    return true;
}

void BundleAsync::TakeHandle() {
    // A handle once taken is kept; after a failed opening it stays null and the request is asked
    // again.
    if (!assetBundle_ && m_AssetBundleCreateRequest)
        assetBundle_ = m_AssetBundleCreateRequest->bundle();
    isStreamedSceneAssetBundle_ = assetBundle_ && assetBundle_->isSceneBundle();
}

// Leaves done_ alone, so Tick still has to report the bundle finished.
std::shared_ptr<eng::Bundle> BundleAsync::OpenedHandle() {
    TakeHandle();
    return assetBundle_;
}

void BundleAsync::UnLoad() {
    // An opening still under way is finished here, so that the file it yields is closed and not
    // left behind.
    TakeHandle();
    if (assetBundle_) assetBundle_->Unload(true);
    m_AssetBundleCreateRequest.reset();
    done_ = false;
    reference_ = 0;
    assetBundle_.reset();
    isStreamedSceneAssetBundle_ = false;
}

std::shared_ptr<eng::Object> BundleAsync::LoadAsset(const std::string& name,
                                                    std::optional<eng::AssetKind> type) {
    if (name.empty()) throw std::invalid_argument("BundleAsync.LoadAsset() name is null.");
    // The request is tested before the handle, because the handle may not have been taken yet.
    if (!m_AssetBundleCreateRequest)
        throw NullObjectError("BundleAsync.LoadAsset() m_AssetBundleCreateRequest is null.");
    TakeHandle();
    if (!assetBundle_) throw NullObjectError("Bundle.LoadAsset() Bundle is null.");
    return assetBundle_->LoadAsset(name, type);
}

eng::AssetLoadRequest BundleAsync::LoadAssetAsync(const std::string& name,
                                                  std::optional<eng::AssetKind> type) {
    if (name.empty()) throw std::invalid_argument("BundleAsync.LoadAssetAsync() name is null.");
    if (!m_AssetBundleCreateRequest)
        throw NullObjectError("BundleAsync.LoadAssetAsync() m_AssetBundleCreateRequest is null.");
    TakeHandle();
    if (!assetBundle_) throw NullObjectError("Bundle.LoadAssetAsync() Bundle is null.");
    return assetBundle_->LoadAssetAsync(name, type);
}

}  // namespace ResourceFramework
