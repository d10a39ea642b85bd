#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Bundle.h"

namespace eng {

// Resolves urls in a set of open bundles, the first that holds the url winning; assets the
// loaded ones refer to are resolved in the same set. For tools and tests. Main thread.
class BundleLookup final : public AssetLookup {
  public:
    void Add(std::shared_ptr<Bundle> bundle) { bundles_.push_back(std::move(bundle)); }

    // Null, with an error naming the url, when no open bundle of the set holds it.
    std::shared_ptr<Object> Load(std::string_view url, AssetKind kind) const override;

  private:
    std::vector<std::shared_ptr<Bundle>> bundles_;
};

}  // namespace eng
