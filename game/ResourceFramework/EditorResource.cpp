/*
 * Reads each asset straight from the loose-file source, so Load has the asset and has finished
 * before it returns, and UnLoad has no bundle to release.
 */
#include "game/ResourceFramework/EditorResource.h"

#include <stdexcept>

#include "engine/assets/LooseFileSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/ResourceFramework/ResourceManager.h"

namespace ResourceFramework {

void EditorResource::Load() {
    if (url_.empty()) throw std::invalid_argument("EditorResource.Load() url is null.");
    LoadAsset();
}

void EditorResource::LoadAsset() {
    asset_ = ResourceManager::instance.looseFiles().Load(url_);
    Finish();
}

void EditorResource::UnLoad() {
    asset_.reset();
    awaiter_.reset();
    finishedCallback_.clear();
}

std::shared_ptr<eng::Object> EditorResource::GetAssetOfType(const std::type_info& type) {
    // Only a request for exactly eng::Sprite reads the file again. The result replaces asset_, so
    // once it is a sprite, later requests skip this read.
    if (type == typeid(eng::Sprite) && dynamic_cast<eng::Texture*>(asset_.get()))
        asset_ = ResourceManager::instance.looseFiles().Load(url_, eng::AssetKind::Sprite);
    return asset_;
}

}  // namespace ResourceFramework
