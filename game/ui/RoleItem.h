#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/CoinItem.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The player card of the menus: head picture, name and fan counter. Built on a node with the
// children "head", "textname" and "CoinItem".
class RoleItem : public UiItemBase {
  public:
    eng::Handle<eng::Image> head;
    eng::Handle<eng::Text> txt_name;
    std::unique_ptr<CoinItem> fanitem;
    std::string name;
    int fans = 0;
    int iconindex = 1;

    void Init(eng::Node& obj) override;
    // Shows `name`, `fans` and the head picture "head<iconid>" (a saved number outside 1..16
    // shows head 1; the saved value is left alone).
    void SetItem(const std::string& name, int fans, int iconid);

    // The picture path of head icon `iconid`, 1..16; others give head 1.
    static std::string HeadPicture(int iconid);
    static constexpr int kHeadCount = 16;
};
