#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "game/ui/UiItemBase.h"

namespace eng {
class Image;
}

// One pose button of the older menu's pose row: its picture, and a selected or unselected look.
// Built on a node with a FlipButton and the children "Select", "Unselect" and "icon".
class PoseItem : public UiItemBase {
  public:
    eng::Handle<eng::Node> Selobj, unslcikobj;
    eng::Handle<eng::Image> icon;
    // The pose number, 1-based.
    int CurIndex = 0;

    // `onChoose(CurIndex)` runs on a click.
    void Init(eng::Node& obj, int index, std::function<void(int)> onChoose);
    // Shows picture "action<CurIndex>" and the selected look when `selected`.
    void SetItem(bool selected);
};
