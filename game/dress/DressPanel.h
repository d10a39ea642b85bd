#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/dress/BigEquipType.h"
#include "game/dress/BurstReplay.h"
#include "game/dress/DressUndo.h"
#include "game/dress/MyLooks.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Template;
}

class DressItem;
class LookSlot;

enum class DressPanelType { Normal = 0, OneLive = 1 };

// The wardrobe screen: slot tabs on a rail, the open slot's item grid, and back, reset, random
// and save around the main character (which stays where the menu shows it, zoomed to a full-body
// or close-up view by the open slot). Tapping a cell wears or takes off the item at once; a
// video-locked cell unlocks through the reward offer. Save keeps the outfit, Back asks first and
// restores the saved one; both leave through the cloud transition to the main menu.
//
// My looks: a strip of MyLooks::kSlots slots. A tap chooses a slot and, when it holds a look,
// wears it; "Save look" stores the outfit being edited in the chosen slot; a long press or the
// slot's cross deletes it. Every wear, take-off, random, reset and look put on is one step of
// Undo (its button or Ctrl+Z), up to DressUndo::kMaxSteps, until the panel closes; stepping back
// only redraws an earlier outfit.
//
// Torn down on Hide; Ins() after that builds a new one, so the tabs follow the player's progress.
// Other screens reach it only through `_ins` (never Ins(), which would build a hidden one):
//   if (DressPanel* p = DressPanel::_ins.get()) p->IsOneLiveEnd();
// Child paths are stable: tabs "panel/DressType/Viewport/Content/<slot id>", cells
// "panel/ItemScroll/Viewport/Content/<item id>", buttons "leftPanel/backBtn",
// "rightPanel/resetBtn", "rightPanel/randomBtn", "rightPanel/saveBtn", "rightPanel/undoBtn",
// look slots "looksPanel/LookScroll/Viewport/Content/<0..7>" (their crosses ".../delBtn") and
// "leftPanel/saveLookBtn";
// "mb" swallows taps while the panel slides in and while the character zooms.
class DressPanel : public UiPanel<DressPanel> {
  public:
    static inline const std::string LoadPath = PanelUrl("DressPanel");

    DressPanelType PanelType = DressPanelType::Normal;
    std::shared_ptr<const eng::Template> typeItem;
    eng::Handle<eng::Node> mb;
    eng::Handle<eng::Node> backBtn;
    eng::Handle<eng::Node> resetBtn;
    eng::Handle<eng::Node> randomBtn;
    eng::Handle<eng::Node> saveBtn;
    eng::Handle<eng::Node> undoBtn;
    eng::Handle<eng::Node> saveLookBtn;
    eng::Handle<eng::Node> TypeScroll;
    eng::Handle<eng::Node> ItemScroll;
    BurstReplay faceEffect;
    BurstReplay allDress;
    // The main canvas height.
    float height = 1920;

    void Init(eng::Node& obj) override;
    void Show() override;
    void Hide() override;

    // Opens slot `slot`: fills the grid, refreshes tabs and cells, zooms when the view changes.
    void UpdateDressGroup(BigEquipType slot);
    // The wear sparkle: full body for full-body slots, else the close-up one.
    void PlayBodyDressAni();
    // The one-live completion check (the outfit's score); nothing more in the normal mode.
    bool IsOneLiveEnd();
    // A cell was tapped (cells call this through `_ins`).
    void OnItemTap(DressItem& cell);

    void OnBack();
    void OnReset();
    void OnRandom();
    void OnSave();
    // Steps back to the outfit before the newest edit; nothing when there is none.
    void OnUndo();

    // The looks strip (slots call these through `_ins`).
    void OnLookTap(int index);
    void OnLookDelete(int index);
    void OnSaveLook();
    // The slot "Save look" writes to.
    int ChosenLook() const { return chosenLook_; }
    std::size_t UndoSteps() const { return undo_.size(); }

  protected:
    // Ctrl+Z presses Undo when a finger could press its button.
    void Update() override;
    void OnDestroy() override;

  private:
    void FillGrid(BigEquipType slot);
    void Wear(DressItem& cell);
    void AfterVideo(int id);
    void LeaveToMenu();
    void BackConfirmed();
    void EntryAnimation();
    void Block();
    void Unblock();
    void OnDiamond() {}
    // The main character's dressing now; empty when there is none.
    DressDic Outfit() const;
    // One undo step when the outfit changed since `before`; refreshes the undo button.
    void Recorded(const DressDic& before);
    void WearLook(int index);
    void RefreshLooks();
    void RefreshUndo();

    std::set<int> pendingVideo_;
    bool leaving_ = false;
    int blockers_ = 0;
    eng::Sequence entry_;
    DressUndo undo_;
    std::array<eng::Handle<LookSlot>, MyLooks::kSlots> lookSlots_;
    int chosenLook_ = 0;
};
