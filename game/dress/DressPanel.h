#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/dress/BigEquipType.h"
#include "game/dress/BurstReplay.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Template;
}

class DressItem;

enum class DressPanelType { Normal = 0, OneLive = 1 };

// The wardrobe screen: slot tabs on a rail, the open slot's item grid, and back, reset, random
// and save around the main character (which stays where the menu shows it, zoomed to a full-body
// or close-up view by the open slot). Tapping a cell wears or takes off the item at once; a
// video-locked cell unlocks through the reward offer. Save keeps the outfit, Back asks first and
// restores the saved one; both leave through the cloud transition to the main menu.
//
// Torn down on Hide; Ins() after that builds a new one, so the tabs follow the player's progress.
// Other screens reach it only through `_ins` (never Ins(), which would build a hidden one):
//   if (DressPanel* p = DressPanel::_ins.get()) p->IsOneLiveEnd();
// Child paths are stable: tabs "panel/DressType/Viewport/Content/<slot id>", cells
// "panel/ItemScroll/Viewport/Content/<item id>", buttons "leftPanel/backBtn",
// "rightPanel/resetBtn", "rightPanel/randomBtn", "rightPanel/saveBtn"; "mb" swallows taps while
// the panel slides in and while the character zooms.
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

  protected:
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

    std::set<int> pendingVideo_;
    bool leaving_ = false;
    int blockers_ = 0;
    eng::Sequence entry_;
};
