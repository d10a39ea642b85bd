#pragma once

namespace eng {

class AssetFactory;

// Plugs the rig file reader into asset loading as the decoder of AssetKind::RigData.
void RegisterRigAssets(AssetFactory& factory);

}  // namespace eng
