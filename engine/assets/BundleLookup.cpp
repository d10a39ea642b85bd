/*
 * Asks the bundles in the order they were added and commits to the first match, so a load that
 * fails there is not retried in later ones.
 */
#include "engine/assets/BundleLookup.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<Object> BundleLookup::Load(std::string_view url, AssetKind kind) const {
    for (const auto& bundle : bundles_) {
        if (bundle && bundle->Contains(url)) return bundle->LoadAsset(url, kind, *this);
    }
    Log::Error(std::string(url) + ": in none of the open bundles");
    return nullptr;
}

}  // namespace eng
