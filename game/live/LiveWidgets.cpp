/*
 * Gives the show's panels null-tolerant helpers for finding nodes, binding buttons and setting
 * text, pictures, visibility and scale. Child is the look-up that logs a missing path, and
 * BindButton builds on it; SetText searches by itself and stays silent.
 */
#include "game/live/LiveWidgets.h"

#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameLocalization.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiManager.h"

namespace LiveWidgets {

eng::Node* Child(eng::Node& root, std::string_view path, std::string_view panel) {
    eng::Node* node = root.Find(path);
    if (!node) eng::Log::Error(std::string(panel) + ": no child \"" + std::string(path) + "\"");
    return node;
}

eng::Button* BindButton(eng::Node& root, std::string_view path, std::string_view panel,
                        eng::Object* owner, std::function<void()> onClick) {
    // An empty path means the root itself is the button, so no look-up is made and nothing can be
    // reported missing.
    eng::Node* node = path.empty() ? &root : Child(root, path, panel);
    if (!node) return nullptr;
    eng::Button* button = node->GetComponent<eng::Button>();
    if (!button) button = &node->AddComponent<eng::Button>();
    // Listeners add up: binding the same button twice makes one click run both callbacks, so bind
    // once per built panel.
    button->onClick.AddListener(eng::Delegate<void()>::Bind(owner, std::move(onClick)));
    return button;
}

void PlaySound(const std::string& name, int type, float volume) {
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound(name, type, volume);
}

std::string Term(std::string_view key) {
    return GameLocalization::Instance().Term(key);
}

void SetText(eng::Node& root, std::string_view path, const std::string& text) {
    if (eng::Node* node = root.Find(path)) {
        if (auto* label = node->GetComponent<eng::Text>()) label->text = text;
    }
}

void SetPicture(eng::Image* image, std::string_view folder, std::string_view name) {
    if (!image) return;
    UiManager* manager = UiManager::_instance.get();
    if (!manager) return;
    // For example, folder "headicon" and name "head3" load
    // "Assets/Vorella/DynamicUI/headicon/head3".
    image->sprite = manager->LoadSprite(
        "live", "Assets/Vorella/DynamicUI/" + std::string(folder) + "/" + std::string(name));
}

// Accepting null lets callers pass a handle's get() straight in.
void SetActive(eng::Node* node, bool active) {
    if (node) node->SetActive(active);
}

void SetScale(eng::Node* node, float scale) {
    if (node) node->rect().localScale = {scale, scale, scale};
}

}  // namespace LiveWidgets
