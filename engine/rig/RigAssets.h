#pragma once

#include <memory>

#include "engine/assets/AssetFactory.h"
#include "engine/rig/RigLoader.h"

namespace eng {

// Plugs the rig file reader into asset loading as the decoder of AssetKind::RigData.
// Inline, so the engine library refers to the factory only from programs that register.
inline void RegisterRigAssets(AssetFactory& factory) {
    factory.Register(AssetKind::RigData,
                     [](std::string_view url, std::span<const std::uint8_t> bytes,
                        const AssetLookup& lookup) -> std::shared_ptr<Object> {
                         return LoadRigData(url, bytes, lookup);
                     });
}

}  // namespace eng
