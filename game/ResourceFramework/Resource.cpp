/*
 * Loads one asset from its bundle within a single call. Load finds the bundle name by url, takes a
 * bundle reference and goes on to LoadAsset; UnLoad gives that reference back. A held bundle_
 * marks the resource as loaded, and each method checks it before doing anything else.
 */
#include "game/ResourceFramework/Resource.h"

#include <stdexcept>

#include "engine/assets/Template.h"
#include "game/ResourceFramework/BundleManager.h"
#include "game/ResourceFramework/ResourceManager.h"

namespace ResourceFramework {

void Resource::Load() {
    if (url_.empty()) throw std::invalid_argument("Resource.Load() url is null.");
    // A second Load would overwrite bundle_ and lose the reference it holds, so UnLoad has to come
    // first.
    if (bundle_) throw std::runtime_error("Resource.Load() bundle not null.");
    const auto& bundles = ResourceManager::instance.ResourceBunldeDic;
    const auto found = bundles.find(url_);
    if (found == bundles.end()) throw std::runtime_error("Resource.Load() bundleUrl is null.");
    bundle_ = BundleManager::instance.Load(found->second);
    LoadAsset();
}

void Resource::LoadAsset() {
    if (!bundle_) throw std::runtime_error("Resource.LoadAsset() bundle is null.");
    FreshAsyncAsset();
    // With no open file, or with a streamed scene bundle, asset_ is not set here, yet the resource
    // still finishes.
    if (!bundle_->OpenedHandle())
        LogBundleMissing();
    else if (!bundle_->isStreamedSceneAssetBundle())
        asset_ = bundle_->LoadAsset(url_, std::nullopt);
    Finish();
}

void Resource::UnLoad() {
    if (!bundle_) throw std::runtime_error("Resource.UnLoad() bundle is null.");
    // Only the reference is dropped: the bundle closes without destroying its objects, so
    // whoever holds the asset keeps a valid object.
    if (asset_ && !dynamic_cast<eng::Template*>(asset_.get())) asset_.reset();
    BundleManager::instance.UnLoad(bundle_);
    // Clearing the pointer lets Load run again and makes a second UnLoad throw instead of
    // releasing twice.
    bundle_.reset();
    awaiter_.reset();
    finishedCallback_.clear();
}

}  // namespace ResourceFramework
