#pragma once

#include "game/ResourceFramework/ABundle.h"

namespace ResourceFramework {

// A bundle opened synchronously. Closing it keeps the objects already loaded from it: whoever
// holds them may go on using them.
class Bundle final : public ABundle {
  public:
    Bundle() = default;

    // Opens the file of the bundle name at the manager's byte offset. A file that cannot be
    // opened leaves the handle null (the engine logs why, naming the file) and still counts as
    // done. Throws std::runtime_error when the handle is already open.
    void Load() override;
    void UnLoad() override;
    // Throws std::invalid_argument for an empty name and NullObjectError without an open handle.
    eng::AssetLoadRequest LoadAssetAsync(const std::string& name,
                                         std::optional<eng::AssetKind> type) override;
    std::shared_ptr<eng::Object> LoadAsset(const std::string& name,
                                           std::optional<eng::AssetKind> type) override;
    std::shared_ptr<eng::Bundle> OpenedHandle() override { return assetBundle_; }
};

}  // namespace ResourceFramework
