/*
 * Registers a decoder that forwards a rig's bytes to LoadRigData, whose null result for unusable
 * JSON passes through as a null object.
 */
#include "engine/rig/RigAssets.h"

#include "engine/assets/AssetFactory.h"
#include "engine/rig/RigLoader.h"

namespace eng {

void RegisterRigAssets(AssetFactory& factory) {
    factory.Register(
        AssetKind::RigData,
        [](std::string_view url, std::span<const std::uint8_t> bytes, const AssetLookup& lookup)
            -> std::shared_ptr<Object> { return LoadRigData(url, bytes, lookup); },
        DecodeThread::Main);
}

}  // namespace eng
