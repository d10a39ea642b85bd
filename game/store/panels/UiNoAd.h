#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

// The no-ads offer. This configuration sells nothing: buy does nothing, close and restore close
// the panel. When the purchase completes (DressEnumType::OnBuyInsetAd) the live main menu's no-ads
// button goes and the panel closes. Torn down on Hide; its listener
// goes with it.
class UiNoAd : public UiPanel<UiNoAd> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiNoAd");
    static constexpr const char* kPayName = "去插屏";

    eng::Handle<eng::Node> bt_close, bt_buy, bt_reset;
    std::array<eng::Handle<eng::Text>, 3> texts;

    void Init(eng::Node& obj) override;
    void SetShow();
    void BuyOver();
    void Hide() override;

  protected:
    void OnDestroy() override;
};
