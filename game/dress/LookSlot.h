#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/dress/MyLooks.h"
#include "game/dress/RigItemData.h"

class RigPeopleItem;

// One slot of the dress-up panel's looks strip, living on its slot node (named by its index):
// "frame" (a filled slot's card) or "empty", "portrait" (a masked spot holding a small live
// character dressed as the look would be worn), "ring" (the chosen slot), "mark" (the look names
// a piece the player cannot wear now) and "delBtn" (the cross that deletes it).
//
// The portrait is a real character (sharing the rig and pictures of the main one) made when the
// slot fills and gone with the slot: no picture is drawn or kept for it, and it costs nothing
// once the panel closes. It stands still (its animation clock is stopped).
//
// A tap reaches the open panel's OnLookTap; a press held kHoldSeconds (unscaled) or a tap on the
// cross reaches its OnLookDelete; both through DressPanel::_ins when they happen. A long press
// swallows the click its release would make.
class LookSlot : public eng::Behaviour {
  public:
    static constexpr float kHoldSeconds = 0.6f;

    // The slot on its node from the panel's template, wired for its whole life.
    static LookSlot& Create(eng::Node& node, int index);

    // Shows `look` (null: an empty slot).
    void Show(const MyLooks::Wearable* look);
    void SetChosen(bool chosen);

    int index = 0;

  protected:
    void Update() override;

  private:
    void OnDown();
    void OnClick();
    void OnCross();
    void Portrait(const DressDic& dress);

    eng::Handle<eng::Node> frame_, empty_, portrait_, ring_, mark_, cross_;
    eng::Handle<RigPeopleItem> people_;
    DressDic shown_;
    // Unscaled seconds the current press has been held; negative when none counts.
    float held_ = -1;
    bool swallowClick_ = false;
};
