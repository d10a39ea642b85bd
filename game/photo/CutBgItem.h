#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class CutPanel;

// One background cell of the studio: a copy of the cell template showing the backdrop picture
// `picture` (no extension). Tapping it tells the studio (not owned; it outlives the cell).
class CutBgItem : public UiItemBase {
  public:
    eng::Handle<eng::Image> spr, check;
    eng::Handle<eng::Node> bg;
    int bgID = 0;
    std::string picture;

    void Init(eng::Node& obj, CutPanel& owner, int index, std::string pictureUrl);
    void SetSelected(bool selected);

  private:
    void Click();
    CutPanel* owner_ = nullptr;
};
