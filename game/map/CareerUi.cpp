/*
 * Looks up template nodes and applies text, pictures, sounds and the cloud transition for the
 * career screens, treating an absent target as nothing to do. A missing node is logged when Child
 * looks it up; the setters skip it silently, so redrawing adds no further errors.
 */
#include "game/map/CareerUi.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameLocalization.h"
#include "game/ui/ClickPar.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiManager.h"

namespace CareerUi {

eng::Node* Child(const eng::Node& root, std::string_view path, std::string_view panel) {
    eng::Node* node = root.Find(path);
    if (!node) {
        eng::Log::Error(std::string(panel) + ": the template has no \"" + std::string(path) + "\"");
    }
    return node;
}

void SetActive(eng::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void SetActive(const eng::Handle<eng::Node>& node, bool active) {
    SetActive(node.get(), active);
}

void SetPicture(eng::Image* image, const std::string& panelKey, std::string_view folder,
                std::string_view name) {
    UiManager* manager = UiManager::_instance.get();
    if (!image || !manager) return;
    const std::string path =
        "Assets/Vorella/DynamicUI/" + std::string(folder) + "/" + std::string(name);
    // Assigned only when the load gives a sprite, so a failed load leaves the present picture in
    // place.
    if (auto sprite = manager->LoadSprite(panelKey, path)) image->sprite = std::move(sprite);
}

void PlaySound(const std::string& name, int type) {
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound(name, type);
}

void Cloud(std::function<void()> center, std::function<void()> end) {
    // Both callbacks are moved into the effect, so this branch must return; the direct calls below
    // are for the case where they are still intact.
    if (ClickPar* par = ClickPar::Ins()) {
        par->ShowBigYun(std::move(center), std::move(end));
        return;
    }
    if (center) center();
    if (end) end();
}

std::string Term(std::string_view key) {
    return GameLocalization::Instance().Term(key);
}

void SetText(eng::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace CareerUi
