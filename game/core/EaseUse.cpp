/*
 * Loads templates by the name given and materials by a folder prefix, both through
 * Loader::LoadAsset.
 */
#include "game/core/EaseUse.h"

#include "engine/assets/Template.h"
#include "engine/render/Material.h"
#include "game/ResourceFramework/Loader.h"

std::shared_ptr<eng::Template> EaseUse::LoadTemplate(const std::string& name) {
    return ResourceFramework::Loader::LoadAsset<eng::Template>(name);
}

std::shared_ptr<eng::Material> EaseUse::LoadMat(const std::string& name) {
    // Plain concatenation: "hero/" gives "hero/magic_Material.mat".
    return ResourceFramework::Loader::LoadAsset<eng::Material>(name + "magic_Material.mat");
}
