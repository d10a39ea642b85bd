#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

// The flash cut-in of an earned suit: the screen dims (0.08 s), a burst shows from 0.24 s to
// 0.65 s, a white flash peaks at 0.98 s, when the reward panel opens above it, and fades out by
// 1.31 s, when the cut-in hides. A new SetShow while one runs starts over. Kept after use.
class GrowCutPanel : public UiPanel<GrowCutPanel> {
  public:
    static inline const std::string LoadPath = "Assets/Dress/Main/GrowCutPanel.json";

    eng::Handle<eng::Image> block;
    eng::Handle<eng::Node> boom, line;

    void Init(eng::Node& obj) override;
    // `suitID` is a people-table id (a suit).
    void SetShow(int suitID);

  private:
    void Stop();
    eng::Sequence sequence_;
};
