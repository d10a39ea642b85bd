#pragma once

#include "engine/core/Handle.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// A counter of the menus: the diamonds (type 0) or the fans (type 1); -1 once hidden. Built on
// a node with the children "icon" and "value".
class CoinItem : public UiItemBase {
  public:
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Text> text_nub;
    int cointype = -1;

    void Init(eng::Node& obj) override;
    // Shows the count of `cointype`. Fans: with `needani` counting from the number shown to
    // PlayerData.Fans over 0.5 s; `defaultnub` other than -1 is shown instead of the fans.
    void SetItem(int cointype, bool needani, int defaultnub);
    void Hide() override;
};
