#pragma once

namespace eng {

class AssetFactory;

// Registers the decoders of the kinds engine/assets owns: Texture and Sprite (PNG, sprite
// header), Template, TextAsset, Material and BundleManifest. All may decode on any thread.
// Every AssetFactory starts with these.
void RegisterBuiltinAssets(AssetFactory& factory);

}  // namespace eng
