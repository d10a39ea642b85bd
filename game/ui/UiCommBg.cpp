/*
 * Switches between three background pictures and lets go of those left hidden. Init collects the
 * images and loads the picture of those already active; SetItem loads and shows the chosen one.
 * Update times the hidden ones through hiddenSince_ and drops their sprites, which a later SetItem
 * loads again.
 */
#include "game/ui/UiCommBg.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

// Indexed in step with bgsp, so the order must match the children bg0 to bg2.
const std::array<std::string, 3> UiCommBg::kPictures = {
    "Assets/Vorella/DynamicUI/commbg/bg0",
    "Assets/Vorella/DynamicUI/commbg/bg1",
    "Assets/Vorella/DynamicUI/commbg/bg2",
};

void UiCommBg::Init(eng::Node& obj) {
    UiBase::Init(obj);
    for (int i = 0; i < static_cast<int>(bgsp.size()); ++i) {
        const std::string path = "bg" + std::to_string(i);
        eng::Node* child = obj.Find(path);
        eng::Image* image = child ? child->GetComponent<eng::Image>() : nullptr;
        if (!image) eng::Log::Error("UiCommBg: no image at " + path + " in " + LoadPath);
        bgsp[i] = image;
        if (image && image->node().activeSelf()) LoadPicture(i);
    }
}

// `index` must be 0..2. A failed load leaves the sprite empty, so the next SetItem tries again.
void UiCommBg::LoadPicture(int index) {
    eng::Image* image = bgsp[index].get();
    UiManager* manager = UiManager::_instance.get();
    if (!image || image->sprite || !manager) return;
    if (auto sprite = manager->LoadSprite(LoadPath, kPictures[index])) {
        image->sprite = std::move(sprite);
        // White shows the picture untinted in place of the template's tone.
        image->color = eng::Color::White();
    }
}

void UiCommBg::SetItem(int type) {
    for (int i = 0; i < static_cast<int>(bgsp.size()); ++i) {
        if (i == type) LoadPicture(i);
        if (eng::Image* image = bgsp[i].get()) image->node().SetActive(i == type);
    }
}

void UiCommBg::Update() {
    const double now = world().clock().unscaledTime;
    for (std::size_t i = 0; i < bgsp.size(); ++i) {
        eng::Image* image = bgsp[i].get();
        if (!image || !image->sprite || image->node().activeSelf()) {
            hiddenSince_[i] = -1;
            continue;
        }
        // The wait starts at the first update that finds the variant hidden; showing it again
        // resets the mark to -1.
        if (hiddenSince_[i] < 0) hiddenSince_[i] = now;
        // A full-screen picture: kept for a quick way back, not for the rest of the game.
        if (now - hiddenSince_[i] >= UiManager::kKeepUnused) {
            image->sprite.reset();
            hiddenSince_[i] = -1;
        }
    }
}
