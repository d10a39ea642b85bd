#pragma once

#include <functional>
#include <string>

#include "game/ui/UiPanel.h"

// The offer shown when diamonds are short: a rewarded video worth 300 diamonds, then the
// caller's follow-up (if any). Torn down when hidden; the follow-up travels with the reward, so
// it still runs after this panel is gone (a follow-up bound to its own owner dies with it).
class UiGetCoin : public UiPanel<UiGetCoin> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiGetCoin");
    static constexpr const char* kRewardLabel = "钻石不足激励";
    static constexpr int kReward = 300;

    std::function<void()> ad_callback;

    void Init(eng::Node& obj) override;
    void SetShow(std::function<void()> callback);
    void ClickBuy();
    void ClickHide();
    void Hide() override;
};
