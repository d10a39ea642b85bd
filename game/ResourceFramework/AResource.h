#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/ResourceFramework/IResource.h"

namespace eng {
class Template;
}

namespace ResourceFramework {

class ABundle;
class ResourceAwaiter;
class ResourceManager;
struct TestAccess;

// The shared part of every kind of resource: url, asset, the bundle it came from, the
// resources of its dependencies, the reference count and the completion bookkeeping.
// A resource is also something a routine can wait for: `co_await *resource` resumes once it is
// done. Main thread.
class AResource : public IResource, public std::enable_shared_from_this<AResource> {
  public:
    using FinishedCallback = std::function<void(const std::shared_ptr<IResource>&)>;

    AResource(const AResource&) = delete;
    AResource& operator=(const AResource&) = delete;

    const std::string& url() const override { return url_; }
    std::shared_ptr<eng::Object> GetAsset() override { return asset(); }
    using IResource::GetAsset;

    virtual std::shared_ptr<eng::Object> asset() { return asset_; }
    virtual void SetAsset(std::shared_ptr<eng::Object> value) { asset_ = std::move(value); }
    virtual void Load() = 0;
    virtual void UnLoad() = 0;
    virtual void LoadAsset() = 0;

    // The bundle holding the asset; null in editor mode and once freed.
    const std::shared_ptr<ABundle>& bundle() const { return bundle_; }
    // The resources of the asset's dependencies, in table order; each holds one reference.
    const std::vector<std::shared_ptr<AResource>>& dependencies() const { return dependencies_; }
    int reference() const { return reference_; }
    // Loaded (in editor mode: resolved); the asset may still be absent.
    bool done() const { return done_; }
    const std::shared_ptr<ResourceAwaiter>& awaiter() const { return awaiter_; }

    // Completes, synchronously, whatever of this resource and its dependencies is still
    // loading in the background.
    void FreshAsyncAsset();
    void AddReference() { ++reference_; }
    // Throws std::runtime_error when the count is already 0; the count then stays 0.
    void ReduceReference();

    eng::Node* Instantiate() override { return Instantiate(nullptr, false, false); }
    eng::Node* Instantiate(bool autoUnload) override {
        return Instantiate(nullptr, false, autoUnload);
    }
    eng::Node* Instantiate(eng::Vec3 position, eng::Vec3 rotation) override {
        return Instantiate(position, rotation, false);
    }
    eng::Node* Instantiate(eng::Vec3 position, eng::Vec3 rotation, bool autoUnload) override;
    eng::Node* Instantiate(eng::Node* parent, bool instantiateInWorldSpace) override {
        return Instantiate(parent, instantiateInWorldSpace, false);
    }
    eng::Node* Instantiate(eng::Node* parent, bool instantiateInWorldSpace,
                           bool autoUnload) override;

    // The wait condition: keeps waiting while the resource is not done.
    bool keepWaiting() const { return !done_; }
    auto operator co_await() {
        return eng::Until([self = shared_from_this()] { return !self->keepWaiting(); });
    }

  protected:
    AResource() = default;

    // Marks the resource done and runs the callbacks waiting for it, once.
    void Finish();
    // Asks the bundle for the asset again as a sprite when a sprite is requested and the asset
    // is a texture; shared by the two bundle kinds.
    std::shared_ptr<eng::Object> BundleAssetOfType(const std::type_info& type);
    // Logs that the asset is absent because its bundle file could not be opened.
    void LogBundleMissing() const;

    std::string url_;
    std::shared_ptr<eng::Object> asset_;
    std::shared_ptr<ABundle> bundle_;
    std::vector<std::shared_ptr<AResource>> dependencies_;
    int reference_ = 0;
    bool done_ = false;
    std::shared_ptr<ResourceAwaiter> awaiter_;
    std::vector<FinishedCallback> finishedCallback_;

  private:
    friend class ResourceManager;
    friend struct TestAccess;

    // The template to copy, or null.
    std::shared_ptr<eng::Template> InstantiableAsset();
    // Hands this resource's reference to `copy` when asked.
    eng::Node* Attach(eng::Node& copy, bool autoUnload);
};

// A resource loaded in the background; the resource manager polls it once per frame.
class AResourceAsync : public AResource {
  public:
    // True once the asset is loaded.
    virtual bool Tick() = 0;
    virtual void LoadAssetAsync() = 0;
};

}  // namespace ResourceFramework
