/*
 * Frees and refills the pictures of a closed panel. Release walks the template and the live nodes
 * side by side, notes each filled image with its template picture and empties it; Restore loads
 * the noted pictures and clears the list. `released_` carries the state between the two calls.
 */
#include "game/ui/PanelPictures.h"

#include "engine/assets/AssetFactory.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/ui/UiManager.h"

namespace {

using Released = std::vector<std::pair<eng::Handle<eng::Image>, std::string>>;

std::string TemplatePicture(const eng::TemplateNode& tpl) {
    // The first Image component decides; one without a sprite gives "", as does a node with no
    // Image.
    for (const nlohmann::json& component : tpl.components) {
        if (component.value("type", std::string()) != "Image") continue;
        return component.value("sprite", std::string());
    }
    return {};
}

// The live child made from the template's `index`-th child named `name`: at that index when
// nothing moved, else the first alive child of that name.
eng::Node* LiveChild(eng::Node& live, std::size_t index, const std::string& name) {
    const auto& children = live.children();
    // If the template's child 2 is "icon" but a node inserted in front moved it to 3, the name
    // check fails here and the search below finds it.
    if (index < children.size() && children[index]->IsAlive() && children[index]->name() == name)
        return children[index].get();
    for (const auto& child : children)
        if (child->IsAlive() && child->name() == name) return child.get();
    return nullptr;
}

void Empty(const eng::TemplateNode& tpl, eng::Node& live, Released& out) {
    // Images that are already empty are not noted, so a second Release before Restore adds no
    // duplicate entries for them.
    if (eng::Image* image = live.GetComponent<eng::Image>(); image && image->sprite) {
        out.emplace_back(image, TemplatePicture(tpl));
        image->sprite.reset();
    }
    // Recursion follows the template's children, which is what keeps run-time nodes out of the
    // walk.
    for (std::size_t i = 0; i < tpl.children.size(); ++i) {
        if (eng::Node* child = LiveChild(live, i, tpl.children[i].name))
            Empty(tpl.children[i], *child, out);
    }
}

}  // namespace

void PanelPictures::Release(const std::string& templateUrl, eng::Node& panel) {
    UiManager* manager = UiManager::_instance.get();
    if (!manager || !manager->assets) return;
    const auto tpl = manager->assets->Get<eng::Template>(templateUrl, eng::AssetKind::Template);
    if (!tpl) {
        eng::Log::Error("PanelPictures: template missing: " + templateUrl);
        return;
    }
    Empty(tpl->root(), panel, released_);
    // Comes after the walk, because the images have to drop their sprites before those can count
    // as unused.
    manager->ReleaseUnusedSoon();
}

void PanelPictures::Restore() {
    UiManager* manager = UiManager::_instance.get();
    // Returning here keeps the list, so a later Restore can still fill the images.
    if (!manager || !manager->assets) return;
    std::vector<std::string> urls;
    for (const auto& [handle, url] : released_)
        if (!url.empty()) urls.push_back(url);
    // Decoded side by side, as when the panel was built.
    const auto together = manager->assets->LoadTogether(urls, eng::AssetKind::Sprite);
    for (const auto& [handle, url] : released_) {
        eng::Image* image = handle.get();
        // Skips an image that is gone, one the panel has already given a new picture, and one
        // whose template names none.
        if (!image || image->sprite || url.empty()) continue;
        image->sprite = manager->assets->Get<eng::Sprite>(url, eng::AssetKind::Sprite);
        if (!image->sprite) {
            eng::Log::Error("PanelPictures: picture missing: " + url);
            image->missingSprite = true;
        }
    }
    released_.clear();
}
