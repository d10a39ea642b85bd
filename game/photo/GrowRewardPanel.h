#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/ui/PanelPictures.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class RigPeopleItem;

// The reward panel of an earned suit: a character (the main menu's body rig, people row 10000)
// wearing it and playing the suit's animation once, over rays, with the "new outfit" ribbon. Its
// entry animation (StartAni, 0.6 s) grows the character in and plays "SuitMove" at 0.2 s. A tap
// anywhere closes it. Kept after use; the character is made once and redressed. A tap that
// closes it lets the pictures and the suit's pieces go; it loads them again when shown.
class GrowRewardPanel : public UiPanel<GrowRewardPanel> {
  public:
    static inline const std::string LoadPath = "Assets/Dress/Main/GrowRewardPanel.json";

    eng::Handle<eng::Node> bodyPanel, suitName, rays;
    eng::Handle<eng::Text> suitText, tipText;
    // The suit shown last (-1 before the first).
    int suitID = -1;
    // The panel's character, made on the first SetShow and redressed for every suit.
    eng::Handle<RigPeopleItem> m_RigPeopleItem;

    void Init(eng::Node& obj) override;
    void SetShow(int suitID);
    // Takes its pictures back (see CloseBtnCallBack).
    void Show() override;
    void CloseBtnCallBack();
    void PlaySuitMoveSound();
    void PlaySuitSound() {}

    bool Animating() const { return StartAni.IsActive(); }

  private:
    void PlayStartAni();
    eng::Sequence StartAni;
    PanelPictures pictures_;
};
