#pragma once

namespace eng {

class AssetFactory;

// Plugs the rig file reader into asset loading as the decoder of AssetKind::RigData (decoded on
// the main thread: it resolves the rig's pictures).
void RegisterRigAssets(AssetFactory& factory);

}  // namespace eng
