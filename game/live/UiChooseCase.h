#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The panel before every show: reveals the generated opponent next to the player, spins a
// carousel of case cards that stops on the case about to be played, and hands over to the
// opening duel card by the player's press or by itself 5 s after the spin stops. Input is blocked
// from SetShow until the spin stops. Torn down by ClickPlay.
//
// Entry point for every caller (city map, theme panel, retry, first play):
//   UiChooseCase::Ins()->SetShow(subCase);
class UiChooseCase : public UiPanel<UiChooseCase> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiChooseCase");

    // A case card of the carousel.
    class MapItem : public UiItemBase {
      public:
        explicit MapItem(eng::Node& node);
        eng::Handle<eng::Image> icon;
        eng::Handle<eng::Image> border;

        void SetCase(int liveCase);
        void SetScale(float s);
        void ScaleAni(eng::Node& link);
    };

    // A streamer's card: avatar (with the opponent's head roulette), name and fans.
    class ChooseItem : public UiItemBase {
      public:
        explicit ChooseItem(eng::Node& node);
        eng::Handle<eng::Image> head;
        eng::Handle<eng::Node> headbg;
        eng::Handle<eng::Text> txt_name;
        eng::Handle<eng::Node> fanitem;
        eng::Handle<eng::Node> aniroot;
        std::array<eng::Handle<eng::Image>, 7> headani;
        std::string name;
        int fans = 0;
        int iconindex = 0;

        void SetItem(const std::string& name, int fans, int iconid);
        // A random opponent: a RandomName, fans above the player's, an avatar not the player's.
        void SetItem();
        void SetDefault(bool isai);
        // The head roulette (1.8 s); `callback` runs at its end.
        float PlayHeadAni(eng::Node& link, std::function<void()> callback = {});
    };

    std::array<std::unique_ptr<MapItem>, 4> MapList;
    eng::Handle<eng::Text> Text_Head;
    eng::Handle<eng::Node> Bt_Play;
    eng::Handle<eng::Node> OtherRoot;
    eng::Handle<eng::Node> vsicon;
    std::unique_ptr<ChooseItem> roleown;
    std::unique_ptr<ChooseItem> roleai;
    int CurUseCase = 0;
    int CurAniIndex = 0;
    int outindex = 2;
    static constexpr int offsety = -100;
    // Spin steps run, for the look of a mid-spin moment.
    int spinSteps = 0;

    void Init(eng::Node& obj) override;
    // Opens the pre-show for `CurCase` and stores it in PlayerData::CurPlayCase. A case without a
    // PKLevel row is logged and returns to the city map.
    void SetShow(int CurCase);
    void UpdateText();
    void SetCase();
    void UiShowAni(bool isshow, std::function<void()> callback);
    // Opens the duel card once; later calls do nothing.
    void ClickPlay();
    void Hide() override;

  private:
    eng::Routine Reveal(std::function<void()> callback);
    eng::Routine Spin();
    void ShowRandomTitle();
    void ShowTitle(int liveCase);
    bool played_ = false;
};
