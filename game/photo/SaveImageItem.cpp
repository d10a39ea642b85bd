/*
 * Previews a captured picture and routes its three buttons. Init binds the nodes and the owning
 * CutPanel, SetItem takes a shared hold on the texture, and ClickSave passes that same texture to
 * the owner. Back and close both go through Clear, which lets the picture go.
 */
#include "game/photo/SaveImageItem.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/core/GameLocalization.h"
#include "game/photo/CutPanel.h"
#include "game/ui/PanelWidgets.h"

// The owner is kept as a plain pointer, so it must outlive this item's clicks. The item starts
// hidden until SetItem shows it.
void SaveImageItem::Init(eng::Node& obj, CutPanel& owner) {
    UiItemBase::Init(obj);
    owner_ = &owner;
    const std::string& url = CutPanel::LoadPath;
    spr = PanelWidgets::Get<eng::Image>(obj, "Mask/spr", url);
    backBtn = PanelWidgets::Find(obj, "bg/backBtn", url);
    saveBtn = PanelWidgets::Find(obj, "bg/saveBtn", url);
    closeBtn = PanelWidgets::Find(obj, "closeBtn", url);
    backText = PanelWidgets::Get<eng::Text>(obj, "bg/backBtn/textname", url);
    saveText = PanelWidgets::Get<eng::Text>(obj, "bg/saveBtn/textname", url);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "bg/backBtn", url))
        button->onClick.AddListener(this, &SaveImageItem::ClickBack);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "bg/saveBtn", url))
        button->onClick.AddListener(this, &SaveImageItem::ClickSave);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "closeBtn", url))
        button->onClick.AddListener(this, &SaveImageItem::ClickClose);
    obj.SetActive(false);
}

void SaveImageItem::SetItem(std::shared_ptr<eng::Texture> tex) {
    Show();
    texture_ = std::move(tex);
    if (eng::Image* image = spr.get(); image && texture_) {
        const eng::RectI whole{0, 0, texture_->width(), texture_->height()};
        image->sprite = std::make_shared<eng::Sprite>(texture_, whole, "photo", eng::Vec2{0, 0});
        image->color = eng::Color::White();
        float canvasHeight = 1920;
        if (UiManager* manager = UiManager::_instance.get())
            canvasHeight = eng::GetLocalRect(manager->node()).h;
        // Canvases up to 1920 high put the picture at y = -300; taller ones raise it by a quarter
        // of the extra height. At 2400 that is 480 x 0.25 - 300 = -180.
        eng::SetLocalPosition(image->node(),
                              {0, std::max(0.0f, (canvasHeight - 1920) * 0.25f) - 300, 0});
    }
    eng::Localization& terms = GameLocalization::Instance();
    if (eng::Text* text = backText.get()) text->text = terms.Term("1032");
    if (eng::Text* text = saveText.get()) text->text = terms.Term("1033");
}

// The preview stays open and keeps its texture, so each further press asks the owner to save
// again.
void SaveImageItem::ClickSave() {
    if (owner_ && texture_) owner_->SavePhoto(texture_);
}

// The picture is dropped and the preview hidden before backCall runs.
void SaveImageItem::ClickBack() {
    Clear();
    if (backCall) backCall();
}

void SaveImageItem::ClickClose() {
    Clear();
}

// The sprite was built from the same texture, so both are reset; a save still holding the shared
// pointer keeps the pixels alive.
void SaveImageItem::Clear() {
    if (eng::Image* image = spr.get()) image->sprite.reset();
    texture_.reset();
    Hide();
}
