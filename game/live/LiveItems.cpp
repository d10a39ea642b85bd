/*
 * Drives the offered pieces, the judges' badges and the stage rigs through handles to scene
 * objects. Constructors look the parts up once, and later calls ask the handle for its pointer
 * again each time. A choice item decides nothing about the duel: SetItem fills it, and its clicks
 * go on to UiLive. MapManager finds a rig by its id, so LoadMapItem has to run before that rig can
 * be placed or animated.
 */
#include "game/live/LiveItems.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/rig/RigGraphic.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/live/LiveRules.h"
#include "game/live/LiveWidgets.h"
#include "game/live/UiLive.h"
#include "game/ui/UiManager.h"

namespace {
constexpr const char* kPanel = "UiLive";
}

LiveChooseItem::LiveChooseItem(eng::Node& node, int position, eng::Object& owner)
    : index(position) {
    Init(node);
    icon = LiveWidgets::Get<eng::Image>(node, "icon", kPanel);
    ad = LiveWidgets::Child(node, "ad", kPanel);
    selectobj = LiveWidgets::Child(node, "sel", kPanel);
    Bt_Apple = LiveWidgets::Child(node, "Bt_Apple", kPanel);
    // Both handlers capture a plain this pointer, so the item must stay alive at the same address
    // for as long as its buttons can call it.
    LiveWidgets::BindButton(node, "", kPanel, &owner, [this] { ClickChoose(); });
    LiveWidgets::BindButton(node, "Bt_Apple", kPanel, &owner, [this] { ClickAply(); });
}

void LiveChooseItem::SetItem(int id, int isad) {
    DressId = id;
    const DressUpExcelItem* row = GlobalExcelData::dressUpExcelData.GetDressUpExcelItem(id);
    if (eng::Image* image = icon.get()) {
        // Without a manager or a table row the previous picture stays, while the rest of the item
        // is still updated.
        if (UiManager* manager = UiManager::_instance.get(); manager && row)
            image->sprite =
                manager->LoadSprite(kPanel, "Assets/Vorella/DynamicUI/" + row->DressupIcon);
    }
    LiveWidgets::SetActive(Bt_Apple.get(), false);
    if (eng::Node* n = GetNode())
        LiveWidgets::SetText(*n, "Bt_Apple/CaseText", LiveWidgets::Term("1612"));
    m_isad = isad != 0;
    LiveWidgets::SetActive(ad.get(), m_isad);
    // Also undoes the frame and the 1.02 scale left by a piece selected here before.
    SetSelect(false);
}

void LiveChooseItem::SetSelect(bool select) {
    LiveWidgets::SetActive(Bt_Apple.get(), select);
    LiveWidgets::SetActive(selectobj.get(), select);
    LiveWidgets::SetScale(GetNode(), select ? 1.02f : 1.0f);
}

void LiveChooseItem::ClickChoose() {
    if (UiLive* live = UiLive::_ins.get()) live->ClickEntry(index);
}

void LiveChooseItem::ClickAply() {
    if (UiLive* live = UiLive::_ins.get()) live->ClickAply();
}

SorceItem::SorceItem(eng::Node& node) {
    Init(node);
    txt_sorce = LiveWidgets::Get<eng::Text>(node, "Text_Source", kPanel);
    ban = node.GetComponent<eng::Image>();
}

void SorceItem::SetSource(int nub) {
    if (eng::Text* text = txt_sorce.get()) text->text = std::to_string(nub);
    LiveWidgets::SetPicture(ban.get(), "uiroad", LiveRules::BadgePicture(nub));
}

void SorceItem::PlayAni(bool ison) {
    if (eng::Node* n = GetNode()) eng::DOAnchorPosY(*n, ison ? 428.0f : 0.0f, 1.0f);
}

MapBodyItem::MapBodyItem(eng::Node& parent, int id) : m_id(id) {
    std::shared_ptr<eng::RigData> data;
    if (UiManager* manager = UiManager::_instance.get()) data = manager->LoadRig(id);
    // The failure is only logged: the body is still created, with null data, and keeps its id.
    if (!data) eng::Log::Error("UiLive: stage rig " + std::to_string(id) + " cannot be loaded");
    eng::RigGraphic& rig = eng::RigGraphic::Create(parent, data);
    rig.node().SetName(std::to_string(id));
    graphic = &rig;
    Init(rig.node());
}

MapManager::MapManager(eng::Node& node) {
    Init(node);
}

void MapManager::LoadMapItem(int id) {
    // Loading an id twice adds a second body that SetItemPos and SetItemAni do not reach, because
    // they stop at the first match.
    if (eng::Node* n = GetNode()) mapBodyItems.push_back(std::make_unique<MapBodyItem>(*n, id));
}

void MapManager::SetItemPos(int id, eng::Vec3 position) {
    for (auto& body : mapBodyItems) {
        if (body->m_id != id) continue;
        if (eng::Node* n = body->GetNode()) eng::SetLocalPosition(*n, position);
        return;
    }
}

void MapManager::SetItemAni(int id, const std::string& aniname, bool isloop, float speed) {
    for (auto& body : mapBodyItems) {
        if (body->m_id != id) continue;
        if (eng::RigGraphic* rig = body->graphic.get()) {
            rig->SetAnimation(aniname, isloop);
            // Set on each call, so the speed of an earlier animation does not carry over.
            rig->state().SetTimeScale(speed);
        }
        return;
    }
}
