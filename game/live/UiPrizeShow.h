#pragma once

#include <map>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/UiPanel.h"

// What a gift's full-screen effect needs (the gift sheet is not shipped; callers give the values).
struct GiftShowConfig {
    int ShowType = 0;           // 1: play an effect
    std::string ShowTypeParam;  // the effect node's name
    int Mask = 0;               // 1: the dark backdrop too
    float ShowTime = 0;         // seconds
    std::string Sound;          // sound effect name
};

// A full-screen gift effect overlay: the root's second child on are the effects, by node name,
// hidden until shown. Only hidden, never torn down.
class UiPrizeShow : public UiPanel<UiPrizeShow> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiPrizeShow");

    eng::Handle<eng::Node> bg_black;
    std::map<std::string, eng::Handle<eng::Node>> ParPrize;

    void Init(eng::Node& obj) override;
    // An unknown effect name is logged and only the sound plays.
    void SetShow(const GiftShowConfig& config);
    void Hide() override;

  private:
    eng::Routine HideAfter(GiftShowConfig config);
};
