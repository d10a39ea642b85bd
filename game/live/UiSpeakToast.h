#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

// The audience comment feed over a live show: every `costtime` seconds of scaled time a new
// viewer line slides in at the bottom left, older lines rise, the oldest fades out; a new line may
// bring a gift banner. Only hidden, never torn down; SetShow restarts the feed from rest (a feed
// already running is stopped first).
class UiSpeakToast : public UiPanel<UiSpeakToast> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiSpeakToast");

    class SpeaKItem : public UiItemBase {
      public:
        SpeaKItem(eng::Node& node, eng::Object& owner);
        eng::Handle<eng::Text> value;
        eng::Handle<eng::Text> head;
        eng::Handle<eng::CanvasGroup> CanvasGroup;
        bool isuse = false;
        std::string peoplename;

        void SetDefault();
        void SetItem(const std::string& lanid);
        void SpeakAni();

      private:
        eng::Object* owner_;
    };

    std::vector<std::unique_ptr<SpeaKItem>> SpeaKItems;
    int UiId = 0;
    int lanid = 0;
    float costtime = 0.8f;
    // Ticks run since the last SetShow.
    int ticks = 0;

    void Init(eng::Node& obj) override;
    void SetShow(int talkid);
    void Hide() override;

  private:
    eng::Routine PlayTalk(int TalkId);
};
