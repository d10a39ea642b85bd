#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/UiPanel.h"

// The title screen: the game's name over the menu backdrop and one play button. Pressing play
// loads the profile, covers the screen with the cloud transition and tears the title screen
// down; under the clouds a first-time player goes straight to the first show's pre-show panel,
// everyone else to the main menu. Main thread.
class UiLoading : public UiPanel<UiLoading> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiLoading");

    eng::Handle<eng::Node> bt_play;
    // Whole seconds of real time from the start of the run to the play press.
    int time = 0;

    void Init(eng::Node& obj) override;
    void SetShow();
    void click_play();
    void Hide() override { HideAndUnload(); }

    // What runs at the cloud's centre after play; the title screen is gone by then.
    static void OpenFirstScreen();

  private:
    eng::Routine Costtime();
};
