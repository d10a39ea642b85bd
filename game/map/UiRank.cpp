/*
 * Fills the ranking board from PlayerData::rankPeoples and can play the player's climb to a new
 * rank. SetShow first draws the ranking as it was, then either starts Climb or goes straight to
 * the rank in the table. Both ways renew the people list and PlayerData::Rank before SetRank draws
 * again, since SetRank takes the rows from the one and the player's place from the other. Climb
 * runs a second strip of rows while scrolling and closing are off. Hide shrinks the board and, if
 * it was opened with the climb requested, returns to the city map through the cloud.
 */
#include "game/map/UiRank.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/PlayerData.h"
#include "game/map/CareerUi.h"
#include "game/map/UiSmallMap.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr const char* kPanel = "UiRank";

// Lets callers add and subtract in long long and then stop at the int limits instead of
// overflowing.
int Clamped(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void Effect(const char* name) {
    CareerUi::PlaySound(name, SoundHelper::kEffect);
}

}  // namespace

void UiRank::RankItem::Init(eng::Node& obj) {
    UiItemBase::Init(obj);
    city = CareerUi::Widget<eng::Image>(obj, "city", kPanel);
    icon = CareerUi::Widget<eng::Image>(obj, "icon", kPanel);
    own = CareerUi::Child(obj, "Own", kPanel);
    other = CareerUi::Child(obj, "Other", kPanel);
    // Index 0 is the player's own look and 1 everyone else's; SetItem picks by the same numbers.
    static constexpr const char* kVariants[] = {"Own/", "Other/"};
    for (int v = 0; v < 2; ++v) {
        const std::string at = kVariants[v];
        fans[v] = CareerUi::Widget<eng::Text>(obj, at + "source", kPanel);
        name[v] = CareerUi::Widget<eng::Text>(obj, at + "textname", kPanel);
        nub[v] = CareerUi::Widget<eng::Text>(obj, at + "nub", kPanel);
    }
}

// Writes texts only into the variant that is shown; the other keeps its old ones while switched
// off. City and portrait are shared by both.
void UiRank::RankItem::SetItem(bool m_isown, int m_source, int m_nub, int m_iconindex, int m_city,
                               const std::string& m_name) {
    const int v = m_isown ? 0 : 1;
    CareerUi::SetText(fans[v].get(), std::to_string(m_source));
    CareerUi::SetText(name[v].get(), m_name);
    CareerUi::SetText(nub[v].get(), std::to_string(m_nub));
    CareerUi::SetActive(own, m_isown);
    CareerUi::SetActive(other, !m_isown);
    CareerUi::SetPicture(city.get(), LoadPath, "city", std::to_string(m_city));
    CareerUi::SetPicture(icon.get(), LoadPath, "headicon", "head" + std::to_string(m_iconindex));
}

void UiRank::Init(eng::Node& obj) {
    UiBase::Init(obj);
    using CareerUi::Child;
    aniroot = Child(obj, "AniRoot", kPanel);
    Bt_Close = Child(obj, "AniRoot/Bt_Close", kPanel);
    CurContent = Child(obj, "AniRoot/ScrollView/Viewport/Content", kPanel);
    AniViewport = Child(obj, "AniRoot/AniViewport", kPanel);
    AniContent = Child(obj, "AniRoot/AniViewport/Content", kPanel);
    ScrollRect = CareerUi::Widget<eng::ScrollRect>(obj, "AniRoot/ScrollView", kPanel);
    // An item whose node is missing is still created, so the drawing code can call SetItem without
    // testing for null.
    for (int i = 0; i < kStrip; ++i) {
        anirank[i] = std::make_unique<RankItem>();
        if (eng::Node* n = Child(obj, "AniRoot/AniViewport/Content/" + std::to_string(i), kPanel))
            anirank[i]->Init(*n);
    }
    for (int i = 0; i < kRows; ++i) {
        rankItems[i] = std::make_unique<RankItem>();
        if (eng::Node* n =
                Child(obj, "AniRoot/ScrollView/Viewport/Content/" + std::to_string(i), kPanel))
            rankItems[i]->Init(*n);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string at = "AniRoot/PoePle" + std::to_string(i) + "/";
        head[i] = CareerUi::Widget<eng::Image>(obj, at + "icon", kPanel);
        text[i] = CareerUi::Widget<eng::Text>(obj, at + "textname", kPanel);
        city[i] = CareerUi::Widget<eng::Image>(obj, at + "city", kPanel);
    }
    static constexpr const char* kLabels[] = {"AniRoot/bg1/Text", "AniRoot/Bt_Close/Text",
                                              "AniRoot/bg3/Text0", "AniRoot/bg3/Text1",
                                              "AniRoot/bg3/Text2"};
    for (int i = 0; i < 5; ++i) latext[i] = CareerUi::Widget<eng::Text>(obj, kLabels[i], kPanel);
    if (eng::Node* close = Bt_Close.get()) {
        if (eng::Button* b = close->GetComponent<eng::Button>())
            b->onClick.AddListener(this, &UiRank::ClickClose);
        eng::DOScale(*close, 1.1f, 1.0f).SetLoops(-1, eng::LoopType::Yoyo);
    }
}

void UiRank::UpdateText() {
    // Same order as kLabels in Init: the two lists are paired by index.
    static constexpr const char* kTerms[] = {"1503", "1505", "1512", "1513", "1514"};
    for (int i = 0; i < 5; ++i) CareerUi::SetText(latext[i].get(), CareerUi::Term(kTerms[i]));
}

int UiRank::TableRank() {
    const int smallCase = PlayerData::GetCurSmallCase();
    const RankExcelItem* row = GlobalExcelData::rankExcelData.GetRankExcelItem(smallCase);
    // Falling back to the present rank means the callers store the value they already had, and the
    // board stays usable.
    if (!row || row->Rank < 1) {
        eng::Log::Error("UiRank: no Rank row for sub-case " + std::to_string(smallCase) +
                        "; keeping rank " + std::to_string(PlayerData::Rank));
        return PlayerData::Rank;
    }
    return row->Rank;
}

void UiRank::SetShow(bool needani, bool m_iswinner, int m_CurCase) {
    CurCase = m_CurCase;
    Show();
    UpdateText();
    // Kept for Hide, which decides from them whether to return to the city map and whether as an
    // arrival.
    needcallback = needani;
    iswinner = m_iswinner;
    if (!PlayerData::rankPeoples) PlayerData::GetRankPeopleList(0);
    SetRank();
    if (eng::Node* body = aniroot.get()) {
        body->rect().localScale = {0, 0, 0};
        eng::DOScale(*body, 1.0f, 0.3f).SetLink(node());
    }
    if (PlayerData::Rank > kClimbAbove) {
        // The rank is not touched on this path: the old ranking has to stay visible until Climb,
        // which takes the new one from the table itself, has started.
        if (needani) {
            AnalyticsControllerClient::AnalyticsRanShow("结算");
            CareerUi::SetActive(AniViewport, true);
            if (eng::Node* list = CurContent.get()) list->rect().anchoredPosition = {-437.5f, 600};
            if (eng::Node* strip = AniContent.get())
                strip->rect().anchoredPosition = {-437.5f, 1675};
            // Scrolling and the close button stay off until the last lines of Climb turn them on
            // again.
            if (eng::ScrollRect* scroll = ScrollRect.get()) scroll->SetEnabled(false);
            CareerUi::SetActive(Bt_Close, false);
            StartRoutine(Climb());
            return;
        }
        AnalyticsControllerClient::AnalyticsRanShow("主页");
    }
    // Reached without the climb, or when the rank is already at kClimbAbove or better. The ranking
    // drawn above is replaced at once.
    const int rank = TableRank();
    PlayerData::GetRankPeopleList(rank);
    PlayerData::Rank = rank;
    SetRank();
    CareerUi::SetActive(AniViewport, false);
    if (eng::ScrollRect* scroll = ScrollRect.get()) scroll->SetEnabled(true);
}

void UiRank::SetRank() {
    if (!PlayerData::rankPeoples) return;
    const auto& people = *PlayerData::rankPeoples;
    for (int i = 0; i < 3; ++i) {
        const RankPeople& p = people[i];
        CareerUi::SetPicture(head[i].get(), LoadPath, "headicon",
                             "head" + std::to_string(p.iconindex));
        CareerUi::SetText(text[i].get(), p.name);
        CareerUi::SetPicture(city[i].get(), LoadPath, "city", std::to_string(p.city));
    }
    const int rank = PlayerData::Rank;
    for (int r = 0; r < kRows; ++r) {
        // The first three people fill the top places, so row r shows entry r + 3.
        const RankPeople& p = people[r + 3];
        // Up to rank 7 the player's row is the rank itself: rank 5 marks r = 4. Beyond that it is
        // the fourth row, so rank 20 marks r = 3.
        const bool isown = (rank > 7 && r == 3) || (rank <= 7 && r + 1 == rank);
        rankItems[r]->SetItem(isown, p.fans, p.ranknub, p.iconindex, p.city, p.name);
    }
}

eng::Routine UiRank::Climb() {
    co_await eng::Wait(1.0f);
    if (eng::Node* row = rankItems[3]->GetNode()) eng::DOScale(*row, 1.08f, 0.5f).SetLink(node());
    co_await eng::Wait(0.5f);
    // Row 3, enlarged just before, stays in view while the strip passes; the others make room for
    // it.
    for (int r = 0; r < kRows; ++r) {
        if (r != 3) CareerUi::SetActive(rankItems[r]->_obj, false);
    }
    const int rank = TableRank();
    PlayerData::GetRankPeopleList(rank);
    const auto& people = *PlayerData::rankPeoples;
    // Entries 4 to 7 are the people SetRank will put in rows 1 to 4, so this part of the strip
    // already belongs to the new ranking.
    for (int i = 0; i < 4; ++i) {
        const RankPeople& p = people[i + 4];
        anirank[i]->SetItem(false, p.fans, p.ranknub, p.iconindex, p.city, p.name);
    }
    PlayerData::Rank = rank;
    const auto& names = GlobalExcelData::randomNameExcelData.items;
    const long long fans = PlayerData::Fans;
    for (int i = 4; i < kStrip; ++i) {
        // The remaining rows are made up around the player's own numbers. The absolute value keeps
        // the lower bound from going negative: 30 fans give 70 to 130.
        const int fansFrom = Clamped(std::llabs(fans - 100));
        const int made = eng::Random::Range(fansFrom, Clamped(fans + 100));
        // Ranks lie within 10 of the new one but not below 1: for rank 4 the lower bound is 1, not
        // -6.
        const int madeRank =
            eng::Random::Range(std::max(1, Clamped(rank - 10LL)), Clamped(rank + 10LL));
        const int face = eng::Random::Range(1, 9);
        const int town = eng::Random::Range(1, 21);
        const int row = eng::Random::Range(0, static_cast<int>(names.size()));
        // With an empty name table the drawn index is not used and the name stays blank.
        const std::string who =
            names.empty() ? std::string() : names[static_cast<std::size_t>(row)].Name;
        anirank[i]->SetItem(false, made, madeRank, face, town, who);
    }
    // Four sounds at about 0, 0.15, 0.3 and 0.45 s accompany the slide, which starts with the
    // first and lasts one second. The wait after the loop covers the remaining 0.55 s.
    for (int i = 0; i < 4; ++i) {
        co_await eng::Wait(i == 0 ? 0.0f : 0.15f);
        Effect("choose_bg");
        if (i == 0) {
            if (eng::Node* strip = AniContent.get()) {
                eng::DOAnchorPosY(*strip, 239, 1.0f).SetLink(node());
            }
        }
    }
    co_await eng::Wait(1.0f - 0.45f);
    // Drawn before the strip goes and the hidden rows return, so these do not reappear with the
    // old ranking.
    SetRank();
    CareerUi::SetActive(AniViewport, false);
    for (int r = 0; r < kRows; ++r) CareerUi::SetActive(rankItems[r]->_obj, true);
    Effect("star");
    if (eng::Node* row = rankItems[3]->GetNode()) eng::DOScale(*row, 1.0f, 0.5f).SetLink(node());
    co_await eng::Wait(0.5f);
    if (eng::ScrollRect* scroll = ScrollRect.get()) scroll->SetEnabled(true);
    CareerUi::SetActive(Bt_Close, true);
}

void UiRank::ClickClose() {
    if (closing_) return;
    AnalyticsControllerClient::AnalyticsUiClick("排行榜继续");
    Hide();
}

void UiRank::Hide() {
    // The board stays up while it shrinks; a second call in that time would open the city map
    // twice.
    if (closing_) return;
    closing_ = true;
    const bool afterShow = needcallback;
    // A case number above 1000 gives no arrival even when won: 1000 can, 1001 cannot.
    const bool arrival = iswinner && CurCase <= 1000;
    // Runs after the shrinking, so it carries copies of the two flags and looks the board up again
    // instead of holding on to this object.
    const auto finish = [afterShow, arrival] {
        if (afterShow) {
            const auto center = [arrival] {
                if (UiSmallMap* map = UiSmallMap::Ins()) map->SetShow(arrival);
            };
            CareerUi::Cloud(center);
        }
        if (UiRank* board = UiRank::_ins.get()) board->HideAndUnload();
    };
    eng::Node* body = aniroot.get();
    // With no body to shrink there is no tween to wait for, so the closing steps run directly.
    if (!body) {
        finish();
        return;
    }
    eng::DOScale(*body, 0.0f, 0.3f).OnComplete(finish);
}
