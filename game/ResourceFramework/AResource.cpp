/*
 * Carries what the kinds of resource share: counting references, announcing completion, finishing
 * background loads on demand and copying a template into the scene. Finish sets the flag that
 * FreshAsyncAsset and co_await test, then runs the waiting callbacks. Both full forms of
 * Instantiate need a template and a world, and end in Attach.
 */
#include "game/ResourceFramework/AResource.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "game/ResourceFramework/ABundle.h"
#include "game/ResourceFramework/AutoUnload.h"
#include "game/ResourceFramework/ErrorText.h"
#include "game/ResourceFramework/Loader.h"

namespace ResourceFramework {

void AResource::FreshAsyncAsset() {
    if (done_) return;
    // Dependencies are completed first; a resource already done ends the walk down its branch.
    for (const auto& dependency : dependencies_) dependency->FreshAsyncAsset();
    if (dynamic_cast<AResourceAsync*>(this)) LoadAsset();
}

void AResource::ReduceReference() {
    // Refused before the count goes negative: a negative count would let a later load's
    // reference be freed at the end of the frame.
    if (reference_ <= 0) throw std::runtime_error(LessThanZeroText(typeid(*this), url_));
    --reference_;
}

void AResource::Finish() {
    // Set before the callbacks run, so that they see the resource as done.
    done_ = true;
    if (finishedCallback_.empty()) return;
    // The list is moved out first, so a callback that adds another cannot disturb the loop.
    const std::vector<FinishedCallback> callbacks = std::move(finishedCallback_);
    finishedCallback_.clear();
    const std::shared_ptr<IResource> self = shared_from_this();
    for (const auto& callback : callbacks) callback(self);
}

std::shared_ptr<eng::Object> AResource::BundleAssetOfType(const std::type_info& type) {
    std::shared_ptr<eng::Object> current = asset();
    // A picture is stored as its texture; a sprite over it is made by the bundle on request.
    if (type == typeid(eng::Sprite) && dynamic_cast<eng::Texture*>(current.get()) && bundle_ &&
        bundle_->OpenedHandle()) {
        // The sprite replaces the stored texture, so the next request for a sprite no longer goes
        // to the bundle.
        SetAsset(bundle_->LoadAsset(url_, eng::AssetKind::Sprite));
        current = asset_;
    }
    return current;
}

void AResource::LogBundleMissing() const {
    eng::Log::Error(url_ + ": absent, its bundle " + bundle_->url() + " could not be opened");
}

std::shared_ptr<eng::Template> AResource::InstantiableAsset() {
    return std::dynamic_pointer_cast<eng::Template>(asset());
}

eng::Node* AResource::Attach(eng::Node& copy, bool autoUnload) {
    // No reference is added: the copy takes over one the caller holds, so the caller must not
    // release it as well.
    if (autoUnload) copy.AddComponent<AutoUnload>().resource = shared_from_this();
    return &copy;
}

eng::Node* AResource::Instantiate(eng::Vec3 position, eng::Vec3 rotation, bool autoUnload) {
    const auto original = InstantiableAsset();
    eng::World* world = eng::World::Current();
    if (!original || !world) return nullptr;
    eng::Node& copy = original->Instantiate(world->Root(), Loader::Assets());
    eng::SetWorldPosition(copy, position);
    copy.rect().localEulerAngles = rotation;
    return Attach(copy, autoUnload);
}

eng::Node* AResource::Instantiate(eng::Node* parent, bool instantiateInWorldSpace,
                                  bool autoUnload) {
    const auto original = InstantiableAsset();
    // A parent brings its own world, so the current world matters only without one.
    eng::World* world = parent ? &parent->world() : eng::World::Current();
    if (!original || !world) return nullptr;
    eng::Node& copy = original->Instantiate(parent ? *parent : world->Root(), Loader::Assets());
    // A template placed at x 10 under a parent at world x 100 ends at world x 10 instead of
    // shifting with the parent.
    if (instantiateInWorldSpace) {
        // At the scene root a template's position is a world position.
        const eng::RectTransform& placed = original->root().rect;
        eng::SetWorldPosition(copy,
                              {placed.anchoredPosition.x, placed.anchoredPosition.y, placed.z});
    }
    return Attach(copy, autoUnload);
}

}  // namespace ResourceFramework
