#pragma once

#include <optional>

#include "game/ResourceFramework/ABundle.h"

namespace ResourceFramework {

// A bundle opened on the background thread. Closing it destroys every object loaded from it
// (handles to them read empty), unlike the synchronous kind.
class BundleAsync final : public ABundleAsync {
  public:
    BundleAsync() = default;

    // Starts opening the file. Throws std::runtime_error when opening was already started.
    void Load() override;
    // Finished once its dependencies are done and the file has been read.
    bool Tick() override;
    void UnLoad() override;
    // Throws std::invalid_argument for an empty name and NullObjectError when opening was
    // never started or the file could not be opened. An opening still under way is finished at
    // once.
    eng::AssetLoadRequest LoadAssetAsync(const std::string& name,
                                         std::optional<eng::AssetKind> type) override;
    std::shared_ptr<eng::Object> LoadAsset(const std::string& name,
                                           std::optional<eng::AssetKind> type) override;
    std::shared_ptr<eng::Bundle> OpenedHandle() override;

  private:
    // Takes the handle from the request, finishing it now if need be.
    void TakeHandle();

    std::optional<eng::BundleOpenRequest> m_AssetBundleCreateRequest;
};

}  // namespace ResourceFramework
