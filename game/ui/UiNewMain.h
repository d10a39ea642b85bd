#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/dress/RigPeopleItem.h"
#include "game/ui/CoinItem.h"
#include "game/ui/RoleItem.h"
#include "game/ui/UiPanel.h"

namespace eng {
class Text;
}

// The main menu, the hub between dressing up, the city map and the ranking board: the dressed
// main character, the player card with the settings button, the diamond counter, and the
// buttons Go Live, Dress Up, Ranking (once the career has begun), Photo, Milestones and Shop. Torn
// down when the player leaves for the city map; kept loaded (buttons hidden) under the dress-up
// panel. While it lives it follows the fans, the diamonds and the language. Main thread.
class UiNewMain : public UiPanel<UiNewMain> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiNewMain");

    std::unique_ptr<RoleItem> roleItem;
    eng::Handle<eng::Node> Bt_Setting;
    std::unique_ptr<CoinItem> dimonditem;
    eng::Handle<eng::Node> Bt_Rank, Bt_Gift, Bt_NoAd, Bt_Live, Bt_Drss, Bt_Cam, Bt_Trophy, Bt_Shop;
    eng::Handle<eng::Node> peopleroot;
    // The dressed main character, made on the first show of this instance.
    eng::Handle<RigPeopleItem> MainPoeple;
    // "Bt_Live/value", "Bt_Dress/value", "Bt_Rank/Text", "Bt_Gift/Text", "Bt_NoAd/Text",
    // "Bt_Cam/value", "Bt_Trophy/value", "Bt_Shop/value".
    std::array<eng::Handle<eng::Text>, 8> texts;
    static constexpr std::array<const char*, 8> kTextTerms = {"1517", "1516", "1503", "1603",
                                                              "1601", "1003", "1007", "1031"};

    void Init(eng::Node& obj) override;
    void SetShow();
    void UpdateText();
    // Tears the panel down and stops following the events.
    void Hide() override;

    // The guide the menu asks for: group "A": 5 before any dress-up, then 4 before any live
    // show; group "B": 7 before any dress-up; otherwise none (-1).
    static int ChooseGuide(const std::string& group, int dressGameNum, int liveGameNum);

  protected:
    void OnDestroy() override;

  private:
    void OnFans();
    void OnDiamond();
    void OnLanguage(int index);
    void RemoveListeners();
    void ShowMainPeople();
    void ClickSetting();
    void ClickRank();
    void ClickGift() {}
    void ClickNoAd();
    void ClickLive();
    void ClickDress();
    void ClickCam();
    void ClickTrophy();
    void ClickShop();

    bool listening_ = false;
};
