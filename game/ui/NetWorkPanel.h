#pragma once

#include <string>

#include "game/ui/UiPanel.h"

// Covers every other panel while the device reports no connection; the network watcher shows
// and hides it. Never torn down.
class NetWorkPanel : public UiPanel<NetWorkPanel> {
  public:
    static inline const std::string LoadPath = PanelUrl("NetWorkPanel");

    void Show() override {
        UiBase::Show();
        SetPanelFirst();
    }
};
