#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/assets/Bundle.h"

namespace ResourceFramework {

class BundleManager;

// One bundle file, shared by name through a reference count that the bundle manager keeps.
// Asset loads name the asset by its url; the type nullopt asks for the asset as it is stored.
// Main thread.
class ABundle {
  public:
    virtual ~ABundle() = default;
    ABundle(const ABundle&) = delete;
    ABundle& operator=(const ABundle&) = delete;

    // The open file; null before it is open, after it is closed, and when it could not be
    // opened (missing or damaged: the error names the file).
    const std::shared_ptr<eng::Bundle>& assetBundle() const { return assetBundle_; }
    // The bundle holds scenes rather than assets; no asset is loaded from it.
    bool isStreamedSceneAssetBundle() const { return isStreamedSceneAssetBundle_; }
    // The bundle name.
    const std::string& url() const { return url_; }
    int reference() const { return reference_; }
    // Opening has finished (successfully or not).
    bool done() const { return done_; }
    // The bundles this one directly depends on, in manifest order; each holds one reference
    // of this bundle's.
    const std::vector<std::shared_ptr<ABundle>>& dependencies() const { return dependencies_; }

    virtual void Load() = 0;
    virtual void UnLoad() = 0;
    virtual eng::AssetLoadRequest LoadAssetAsync(const std::string& name,
                                                 std::optional<eng::AssetKind> type) = 0;
    virtual std::shared_ptr<eng::Object> LoadAsset(const std::string& name,
                                                   std::optional<eng::AssetKind> type) = 0;
    // The open file, finishing an asynchronous opening at once when it has not finished yet;
    // null when the file could not be opened.
    virtual std::shared_ptr<eng::Bundle> OpenedHandle() = 0;

    void AddReference() { ++reference_; }
    // Throws std::runtime_error when the count is already 0; the count then stays 0.
    void ReduceReference();

  protected:
    ABundle() = default;

    std::shared_ptr<eng::Bundle> assetBundle_;
    bool isStreamedSceneAssetBundle_ = false;
    std::string url_;
    int reference_ = 0;
    bool done_ = false;
    std::vector<std::shared_ptr<ABundle>> dependencies_;

  private:
    friend class BundleManager;
};

// A bundle opened in the background; the bundle manager polls it once per frame.
class ABundleAsync : public ABundle {
  public:
    // True once opening has finished.
    virtual bool Tick() = 0;
};

}  // namespace ResourceFramework
