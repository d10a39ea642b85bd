#pragma once

#include "engine/core/Handle.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class CutPanel;

// One pose cell of the studio: the pose's picture, its highlight and the move animation it plays.
// Tapping it tells the studio (not owned; the studio owns the cell and outlives it).
class CutActionItem : public UiItemBase {
  public:
    eng::Handle<eng::Image> spr, check;
    int action = 0;

    // Finds "spr" and "check" under `obj`, binds the cell's button and shows the pose picture.
    void Init(eng::Node& obj, CutPanel& owner, int actionId);
    void SetSelected(bool selected);

  private:
    void Click();
    CutPanel* owner_ = nullptr;
};
