#pragma once

#include <array>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

// The message box with up to three buttons (watch an ad, go on, confirm) whose layout and labels
// a type number chooses:
//   type 0  ad (175,-166) "10049", next (-175,-166) "10048"
//   type 1  next (0,-166) "10052"          type 2  next (0,-166) "10044"
//   type 3  ad (175,-166) "10045", next (-175,-166) "10044"
//   type 4  next (-195,101) "1027", ok (175,101) "1028"
//   type 5  next (0,-166) "10067"
// Buttons a type does not name are hidden; any other type keeps the template's layout.
// Torn down on Hide, so every opening is a fresh panel. Each button runs its callback, then
// closes the panel; the ad button waits for the reward first, and while a reward is pending
// every button is ignored (one reward, one callback). Callbacks are delegates: bind them to their
// owner so they do nothing once it is gone.
class UiTip : public UiPanel<UiTip> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiTip");
    static constexpr const char* kAdLabel = "提示界面广告";

    eng::Handle<eng::Node> bt_ad, bt_next, bt_ok;
    eng::Handle<eng::Text> text_head, text_value;
    std::array<eng::Handle<eng::Text>, 3> bttext;
    eng::Delegate<void()> adcallback, nextcallback, okcallback;
    // SetShow calls on this instance.
    int WatchAdNub = 0;

    void Init(eng::Node& obj) override;
    void SetShow(const std::string& valuekey, int type, eng::Delegate<void()> adcallback = {},
                 eng::Delegate<void()> nextcallback = {}, eng::Delegate<void()> okcallback = {});
    void Hide() override;

    bool RewardPending() const { return rewardPending_; }

  private:
    void ClickAd();
    void ClickNext();
    void ClickOk();
    void OnAdReward();
    // Shows the button `index` (0 ad, 1 next, 2 ok) at `pos` with the term `label`.
    void Place(int index, float x, float y, const char* label);

    bool rewardPending_ = false;
};
