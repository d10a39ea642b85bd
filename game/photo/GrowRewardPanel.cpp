/*
 * Dresses a character in an earned suit and animates it in beside a ribbon and rays. SetShow makes
 * or reuses the character, fills the labels and starts the entry animation; CloseBtnCallBack stops
 * that animation, hides the panel and gives up the suit pieces and pictures. Show takes the
 * pictures back, so closing and showing work as a pair around the same PanelPictures.
 */
#include "game/photo/GrowRewardPanel.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameLocalization.h"
#include "game/dress/BigEquipType.h"
#include "game/dress/RigPeopleItem.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr float kSuitMoveAt = 0.2f;
constexpr int kMenuPersonConstant = 4;
constexpr int kPlayerPeople = 10000;
// The character, its feet at the origin of "BodyPanel".
constexpr float kCharacterScale = 0.62f;

// The body rig of the main menu's person (people row of constant 4).
int MenuBodyRig() {
    // The parameter is text, and atoi turns text that is not a number into 0, which is then looked
    // up like any other id. A rig of 0 or less is replaced by DefaultRigID.
    const std::string person = GlobalExcelData::constantExcelData.GetParam1(kMenuPersonConstant);
    const int rig = GlobalExcelData::peopleExcelData.GetBody(std::atoi(person.c_str()));
    return rig > 0 ? rig : DefaultRigID;
}

}  // namespace

void GrowRewardPanel::Init(eng::Node& obj) {
    UiBase::Init(obj);
    bodyPanel = PanelWidgets::Find(obj, "BodyPanel", LoadPath);
    suitName = PanelWidgets::Find(obj, "suitName", LoadPath);
    rays = PanelWidgets::Find(obj, "rays", LoadPath);
    suitText = PanelWidgets::Get<eng::Text>(obj, "suitName/text", LoadPath);
    tipText = PanelWidgets::Get<eng::Text>(obj, "tip", LoadPath);
    if (auto* button = PanelWidgets::Get<eng::Button>(obj, "bg", LoadPath))
        button->onClick.AddListener(this, &GrowRewardPanel::CloseBtnCallBack);
}

void GrowRewardPanel::SetShow(int suit) {
    suitID = suit;
    Show();
    SetPanelFirst();
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound("get_item", SoundHelper::kEffect);
    if (eng::Node* parent = bodyPanel.get()) {
        RigPeopleItem* people = m_RigPeopleItem.get();
        if (!people) {
            people = &RigPeopleItem::Create(*parent, MenuBodyRig());
            people->node().rect().localScale = {kCharacterScale, kCharacterScale, 1};
            m_RigPeopleItem = people;
        }
        // Runs for a reused character too, because closing the panel cleared its slots. The person
        // is set before DressBody puts the suit on.
        people->InitData(kPlayerPeople, -1);
        if (GlobalExcelData::peopleExcelData.GetPeopleExcelItem(suit)) {
            people->DressBody(suit);
        } else {
            eng::Log::Error("GrowRewardPanel: suit " + std::to_string(suit) +
                            " has no people row; the base outfit is shown");
            people->DressBody();
        }
    }
    eng::Localization& terms = GameLocalization::Instance();
    if (eng::Text* text = suitText.get()) text->text = terms.Term("9703");
    if (eng::Text* text = tipText.get()) text->text = terms.Term("9704");
    PlayStartAni();
}

// Does nothing when one of the three nodes is missing, so the move sound stays silent as well. The
// start scales are set here because a killed run may have left the nodes at any size.
void GrowRewardPanel::PlayStartAni() {
    StartAni.Kill();
    eng::Node* body = bodyPanel.get();
    eng::Node* ribbon = suitName.get();
    eng::Node* burst = rays.get();
    if (!body || !ribbon || !burst) return;
    body->rect().localScale = {0.6f, 0.6f, 1};
    ribbon->rect().localScale = {0, 0, 1};
    burst->rect().localScale = {0.7f, 0.7f, 1};
    // Join runs the rays alongside the character. The ribbon is inserted at 0.3 s and lasts 0.3 s,
    // so all three end together at 0.6 s.
    StartAni = eng::NewSequence()
                   .Append(eng::DOScale(*body, 1.0f, 0.6f).SetEase(eng::Ease::OutBack))
                   .Join(eng::DOScale(*burst, 1.0f, 0.6f).SetEase(eng::Ease::OutQuad))
                   .Insert(0.3f, eng::DOScale(*ribbon, 1.0f, 0.3f).SetEase(eng::Ease::OutBack))
                   .InsertCallback(kSuitMoveAt, [this] { PlaySuitMoveSound(); });
    StartAni.SetLink(*GetNode());
}

void GrowRewardPanel::PlaySuitMoveSound() {
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound("SuitMove", SoundHelper::kEffect);
}

// The pictures come back before the panel is visible. Only the close button releases them; a plain
// Hide keeps them.
void GrowRewardPanel::Show() {
    pictures_.Restore();
    UiBase::Show();
}

// Killing the animation first also cancels its pending callback: a tap before 0.2 s means
// "SuitMove" is not played on a closed panel.
void GrowRewardPanel::CloseBtnCallBack() {
    StartAni.Kill();
    Hide();
    // The suit's pieces go too; the next SetShow dresses the character again.
    if (RigPeopleItem* people = m_RigPeopleItem.get()) people->ClearAllSlotData();
    pictures_.Release(LoadPath, node());
}
