#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/CoinItem.h"
#include "game/ui/PoseItem.h"
#include "game/ui/RoleItem.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Text;
}

// The older main menu. No flow shows it; it stays loaded (authored inactive) for what the
// milestone road, the shop and the photo studio use of it: the way into the dress-up panel
// (ClickDressUp) and its layout animation (UiAni). Its three event listeners stay for the run.
// Its layout tweens are not linked to the panel, so their actions run while it is hidden.
class UiMain : public UiPanel<UiMain> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiMain");
    static constexpr float kAniSeconds = 0.5f;

    eng::Handle<eng::Node> DownRoot, Bt_Live, Bt_DressUp, Bt_OnLive, Bt_Vip, Bt_Shop, Bt_Action,
        Bt_Play, Bt_Trophy, Bt_Cam, Bt_Setting, ActionRoot, ActionAni;
    std::unique_ptr<CoinItem> dimonditem;
    std::unique_ptr<RoleItem> roleItem;
    std::array<std::unique_ptr<PoseItem>, 4> poseItems;
    std::array<eng::Handle<eng::Text>, 10> LocalText;
    std::vector<int> poseid;
    int BeginPlayNub = -1;

    void Init(eng::Node& obj) override;
    void UpdateText();

    // Moves the menu out, then opens the dress-up panel (Normal) with the single-show music.
    void ClickDressUp();
    // Snaps every moved widget to the other layout, then tweens them over 0.5 s into the menu
    // (`uitype` true) or out of it; `action` runs when the diamond counter arrives.
    void UiAni(bool uitype, std::function<void()> action = {});
    void SetUiPos(bool uitype);

    void SetPosItem();
    // A pose other than the chosen one becomes the chosen one and plays.
    void ChoosePose(int index);
    // The chosen pose plays on the main character, with its sound or a line of speech.
    void ClickPlayPoeple();
    void ToggleActions();

    // The anchored position of a moved widget in a layout (tween target; `snap` the SetUiPos
    // value, which differs for the shop button).
    static eng::Vec2 LayoutPosition(const std::string& widget, bool uitype, bool snap);

  private:
    void OnFans();
    void OnDiamond();
    void OnLanguage(int index);
    void ClickLive();
    void ClickOnLive();
    void ClickCam();
    void ClickShop();
    void ClickTrophy();
    void ClickSetting();
    void ClickVip() {}
    std::vector<std::pair<std::string, eng::Node*>> Moved() const;
};
