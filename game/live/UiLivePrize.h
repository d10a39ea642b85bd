#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

// The gift banners of a live show: a banner flies leftwards across the screen for 5 s, fading
// from 3 s. At most four fly at once; a fifth is dropped. Only hidden: Hide stops every flight and
// frees its banner, so a later show always has all four.
class UiLivePrize : public UiPanel<UiLivePrize> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiLivePrize");

    class SpeaKItem : public UiItemBase {
      public:
        explicit SpeaKItem(eng::Node& node);
        eng::Handle<eng::Text> value;
        eng::Handle<eng::CanvasGroup> CanvasGroup;
        bool isuse = false;
        int prizeid = 0;
        eng::Sequence flight;

        // Shows the banner's own line; the gift and the viewer are kept, not displayed.
        void SpeakAni(int prizeid);
        void Free();
    };

    std::vector<std::unique_ptr<SpeaKItem>> SpeaKItems;

    void Init(eng::Node& obj) override;
    void SetShow(const std::string& peoplename, const std::string& prizepool);
    void PlayItemAni(const std::string& peoplename, int prizeid);
    void Hide() override;
};
