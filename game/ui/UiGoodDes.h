#pragma once

#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Text;
}

// The good-review prompt: five stars for a reward. Five stars open the game's store page (and
// record that the player rated), and the reward items (constant 1) are unlocked when the game
// regains focus after the page really opened, once per profile (PraiseData); fewer stars close
// the prompt. Torn down on hide. Main thread.
class UiGoodDes : public UiPanel<UiGoodDes> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiGoodDes");

    eng::Handle<eng::Node> aniroot, Bt_Close, prize;
    std::array<eng::Handle<eng::Node>, 5> Bt_Star, Star;
    eng::Handle<eng::Text> texthead, textbt;
    bool isani = false;
    int curnub = 0;
    // Set once the host opened the store page: only a return from it pays the reward.
    bool storeOpened = false;

    void Init(eng::Node& obj) override;
    void SetShow();
    void ClickStar(int index);
    void ClickClose();
    void GetPrize();
    void Hide() override;

  protected:
    void OnApplicationFocus(bool focused) override;

  private:
    eng::Routine StarAni(int n);
};
