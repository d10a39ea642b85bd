#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class LiveStreamer;

// Speech bubbles: short localised lines next to a character or at a fixed place, with a voice,
// and a white camera flash. Kinds 0 and 1 have three bubbles each, kind 2 (the guide) one; a
// bubble asked for while all of its kind are showing is dropped. Only hidden, never torn down.
//
// A bubble's timer runs on the play-time object and outlives Hide; it only ever closes the showing
// it was started for, never a later showing of the same bubble.
class UiBubble : public UiPanel<UiBubble> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiBubble");

    class BubbleItem : public UiItemBase {
      public:
        explicit BubbleItem(eng::Node& node);
        eng::Handle<eng::Node> leftar;
        eng::Handle<eng::Node> rightar;
        eng::Handle<eng::Text> txt_value;
        bool isuse = false;
        // Counts the showings; a timer carries the one it closes.
        int shown = 0;

        void SetShow(const std::string& key, eng::Vec2 position, int artype, float time);
        void Free();
    };

    std::vector<std::unique_ptr<BubbleItem>> bubbleItems;
    std::vector<std::unique_ptr<BubbleItem>> AibbbleItems;
    std::unique_ptr<BubbleItem> GuideItem;
    eng::Handle<eng::Image> CutAni;
    eng::Handle<eng::Node> checkpos;
    static constexpr float offsetpeoplex[4] = {195, -195, 195, -195};
    static constexpr float offsetpeopley[4] = {700, 700, 500, 500};

    void Init(eng::Node& obj) override;
    void PlayBubble(const std::string& key, eng::Vec2 position, int artype, float time, int rotate,
                    int type);
    // A Chat row spoken by a character: beside its world position (relative form) or at the row's
    // place (absolute form). A missing row is logged and nothing is shown.
    void PlayBubbleByPoeple(int speakid, eng::Vec3 characterWorld, int m_type, int offsettype);
    void PlayGuideBubble(int speakid);
    void PlayGuideBubble(int speakid, eng::Vec2 position);
    void PlayCutAni(std::function<void()> callback);
    void Hide() override;

  private:
    void GuideBubble(int speakid, const eng::Vec2* position);
};
