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
class ScrollRect;
class Text;
}  // namespace eng

// The ranking board: a podium of the top three and seven rows around the player, from the
// generated PlayerData.rankPeoples. Opened from the main menu (SetShow(false, false, 0)) or
// after a show's result (SetShow(true, won, case)); after a show, while the stored rank is
// above 16, the list climbs past generated streamers to the rank of the current sub-case.
// Closing after a show leads to the city map through the cloud transition. A sub-case with no
// Rank row keeps the stored rank (logged). Torn down on close.
class UiRank : public UiPanel<UiRank> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiRank");
    static constexpr int kRows = 7;
    static constexpr int kStrip = 12;
    // The stored rank above which a board after a show climbs.
    static constexpr int kClimbAbove = 16;

    class RankItem : public UiItemBase {
      public:
        eng::Handle<eng::Image> city, icon;
        eng::Handle<eng::Node> own, other;
        std::array<eng::Handle<eng::Text>, 2> fans, name, nub;

        void Init(eng::Node& obj) override;
        void SetItem(bool m_isown, int m_source, int m_nub, int m_iconindex, int m_city,
                     const std::string& m_name);
    };

    std::array<std::unique_ptr<RankItem>, kRows> rankItems;
    std::array<std::unique_ptr<RankItem>, kStrip> anirank;
    std::array<eng::Handle<eng::Image>, 3> head, city;
    std::array<eng::Handle<eng::Text>, 3> text;
    eng::Handle<eng::Node> Bt_Close, CurContent, AniContent, aniroot, AniViewport;
    eng::Handle<eng::ScrollRect> ScrollRect;
    std::array<eng::Handle<eng::Text>, 5> latext;
    bool needcallback = false;
    bool iswinner = false;
    int CurCase = 0;

    void Init(eng::Node& obj) override;
    void SetShow(bool needani, bool m_iswinner, int m_CurCase);
    void SetRank();
    void UpdateText();
    void Hide() override;
    void ClickClose();

    // The rank of the current sub-case from the rank table; the stored rank when the table has
    // no row for it (logged), so a made-up 0 is never stored.
    static int TableRank();

  private:
    eng::Routine Climb();
    bool closing_ = false;
};
