/*
 * Builds one look slot and turns presses on it into panel calls. Create finds the parts by name,
 * connects the buttons and starts the slot empty; Show then switches the parts and keeps the
 * portrait in step with the look. OnDown, Update and OnClick share held_ and swallowClick_, so a
 * long press ends in a delete and not also in a tap.
 */
#include "game/dress/LookSlot.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/dress/DressPanel.h"
#include "game/dress/RigPeopleItem.h"

namespace {

// People row whose rig and animation the portraits use (the player's own).
constexpr int kPlayerPeopleID = 10000;
// The portrait shows the head down to the knees: the character's feet (its origin) sit this far
// below the spot's centre, at this scale, in reference pixels of the spot's space.
constexpr float kPortraitFeetY = -182;
constexpr float kPortraitScale = 0.17f;

void Active(const eng::Handle<eng::Node>& node, bool on) {
    if (eng::Node* n = node.get()) n->SetActive(on);
}

}  // namespace

LookSlot& LookSlot::Create(eng::Node& node, int index) {
    LookSlot& slot = node.AddComponent<LookSlot>();
    slot.index = index;
    node.SetName(std::to_string(index));
    slot.frame_ = node.Find("frame");
    slot.empty_ = node.Find("empty");
    slot.portrait_ = node.Find("portrait");
    slot.ring_ = node.Find("ring");
    slot.mark_ = node.Find("mark");
    slot.cross_ = node.Find("delBtn");
    if (auto* button = node.GetComponent<eng::Button>()) {
        button->onPointerDown.AddListener(&slot, &LookSlot::OnDown);
        button->onClick.AddListener(&slot, &LookSlot::OnClick);
    }
    if (eng::Node* cross = slot.cross_.get()) {
        if (auto* button = cross->GetComponent<eng::Button>())
            button->onClick.AddListener(&slot, &LookSlot::OnCross);
    }
    slot.Show(nullptr);
    slot.SetChosen(false);
    return slot;
}

void LookSlot::Show(const MyLooks::Wearable* look) {
    // Only null means empty; a look whose dressing has no pairs still shows as filled.
    const bool filled = look != nullptr;
    Active(frame_, filled);
    Active(empty_, !filled);
    Active(cross_, filled);
    Active(mark_, filled && look->marked);
    if (filled) {
        Portrait(look->dress);
    } else if (RigPeopleItem* people = people_.get()) {
        eng::Destroy(people->node());
        // Resetting the handle makes the next filled look build a new character rather than reach
        // for the one being destroyed.
        people_.reset();
        shown_.clear();
    }
}

void LookSlot::Portrait(const DressDic& dress) {
    eng::Node* spot = portrait_.get();
    if (!spot) return;
    RigPeopleItem* people = people_.get();
    if (!people) {
        people = &RigPeopleItem::Create(*spot);
        people_ = people;
        eng::SetLocalPosition(people->node(), {0, kPortraitFeetY, 0});
        people->SetScale(kPortraitScale, false, 0);
        people->InitData(kPlayerPeopleID, -1);
        if (eng::RigGraphic* graphic = people->graphic.get()) graphic->state().SetTimeScale(0);
        shown_.clear();
    }
    // An unchanged look is not dressed again. shown_ is set only once rigData is there, so a look
    // that could not be put on is tried again at the next Show.
    if (dress == shown_ || !people->rigData) return;
    shown_ = dress;
    people->rigData->InitBodyData(dress);
    people->DressBody();
}

void LookSlot::SetChosen(bool chosen) {
    Active(ring_, chosen);
}

void LookSlot::OnDown() {
    held_ = 0;
    // A long press released off the button may bring no click, so a flag left from it is cleared
    // here, or it would eat the next tap.
    swallowClick_ = false;
}

void LookSlot::Update() {
    if (held_ < 0) return;
    const auto* button = node().GetComponent<eng::Button>();
    // Release is checked before time is added, so the frame that finds the button up cannot
    // complete a hold.
    if (!button || !button->pressed()) {
        held_ = -1;
        return;
    }
    held_ += world().clock().unscaledDeltaTime;
    if (held_ < kHoldSeconds) return;
    // A negative value stops the count until the next OnDown, so one press asks for at most one
    // delete however long it lasts.
    held_ = -1;
    swallowClick_ = true;
    if (DressPanel* panel = DressPanel::_ins.get()) panel->OnLookDelete(index);
}

void LookSlot::OnClick() {
    if (swallowClick_) {
        swallowClick_ = false;
        return;
    }
    if (DressPanel* panel = DressPanel::_ins.get()) panel->OnLookTap(index);
}

void LookSlot::OnCross() {
    if (DressPanel* panel = DressPanel::_ins.get()) panel->OnLookDelete(index);
}
