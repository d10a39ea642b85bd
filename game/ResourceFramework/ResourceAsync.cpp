/*
 * Loads one asset from its bundle in steps spread over repeated Tick calls. Load only requests the
 * bundle; Tick then waits for the dependencies, the bundle and the asset request in that order,
 * and LoadAsset stores the result and finishes. Tick returns false while anything is pending and
 * true from then on.
 */
#include "game/ResourceFramework/ResourceAsync.h"

#include <stdexcept>

#include "engine/assets/Template.h"
#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/ResourceManager.h"

namespace ResourceFramework {

std::shared_ptr<eng::Object> ResourceAsync::asset() {
    // Asking before the load is done completes it through FreshAsyncAsset instead of returning a
    // half-loaded state.
    if (!done_) FreshAsyncAsset();
    return asset_;
}

void ResourceAsync::Load() {
    if (url_.empty()) throw std::invalid_argument("Resource.Load() url is null.");
    if (bundle_) throw std::runtime_error("Resource.Load() bundle not null.");
    const auto& bundles = ResourceManager::instance.ResourceBunldeDic;
    const auto found = bundles.find(url_);
    if (found == bundles.end()) throw std::runtime_error("ResourceAsync.Load() bundleUrl is null.");
    bundle_ = BundleManager::instance.LoadAsync(found->second);
}

bool ResourceAsync::Tick() {
    if (done_) return true;
    // One unfinished dependency ends this tick, so the asset request starts only after all of them
    // are done.
    for (const auto& dependency : dependencies_)
        if (!dependency->done()) return false;
    if (!bundle_) {
        // Its load failed (the error went to the caller); it finishes without an asset rather
        // than stay pending for ever.
        Finish();
        return true;
    }
    if (!bundle_->done()) return false;
    // The request is started once, on the first tick that finds the bundle done. A bundle without
    // an open file or with streamed scenes gets none, and falls through to LoadAsset in the same
    // tick.
    if (!m_AssetBundleRequest && bundle_->OpenedHandle() && !bundle_->isStreamedSceneAssetBundle())
        LoadAssetAsync();
    if (m_AssetBundleRequest && !m_AssetBundleRequest->isDone()) return false;
    LoadAsset();
    return true;
}

void ResourceAsync::LoadAssetAsync() {
    if (!bundle_) throw std::runtime_error("ResourceAsync.LoadAssetAsync() bundle is null.");
    m_AssetBundleRequest = bundle_->LoadAssetAsync(url_, std::nullopt);
}

void ResourceAsync::LoadAsset() {
    if (!bundle_) throw std::runtime_error("ResourceAsync.LoadAsset() bundle is null.");
    // This also works when no request was started: the asset is then read synchronously from the
    // bundle. An unopened file is logged and leaves asset_ unset.
    if (!bundle_->OpenedHandle())
        LogBundleMissing();
    else if (!bundle_->isStreamedSceneAssetBundle())
        asset_ = m_AssetBundleRequest ? m_AssetBundleRequest->asset()
                                      : bundle_->LoadAsset(url_, std::nullopt);
    Finish();
}

void ResourceAsync::UnLoad() {
    if (!bundle_) throw std::runtime_error("Resource.UnLoad() bundle is null.");
    if (asset_ && !dynamic_cast<eng::Template*>(asset_.get())) asset_.reset();
    // The request came from this bundle, so it is dropped before the bundle reference is released;
    // a later Tick would otherwise reuse it.
    m_AssetBundleRequest.reset();
    BundleManager::instance.UnLoad(bundle_);
    bundle_.reset();
    awaiter_.reset();
    finishedCallback_.clear();
}

}  // namespace ResourceFramework
