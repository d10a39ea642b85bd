/*
 * Turns the player's fan count and saved claims into the state of each reward entry, and animates
 * what has changed since the last drawing. SetShow compares the state an entry was last drawn with
 * to the one derived now, draws it, then starts WaitToSet routines that move the bar and reveal
 * the new entries. A claim made in ClickGet is written to the save, where the next SetShow reads
 * it back. The entries' type and id, drawn_ and lastslfloat must outlive a closing, since the
 * comparison and the bar's starting point rest on them. Apart from this, Update lets PlaceFigures
 * create and release the dressed figures from the scroll position.
 */
#include "game/map/UiRoad.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/EaseUse.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/RigPeopleItem.h"
#include "game/map/CareerLinks.h"
#include "game/map/CareerUi.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/ui/ClickPar.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr const char* kPanel = "UiRoad";
constexpr float kBarSeconds = 1.0f;
// A figure of the full character fits the entry's height at this scale.
constexpr float kFigureScale = 0.11f;
// Entries this far outside the viewport (reference pixels) keep or get their figure, so one
// scrolling into view is already dressed.
constexpr float kFigureMargin = 120;

// The callers test the result for null: BarFill stops counting there and SetShow draws the entry
// locked.
const TrophyExcelItem* Entry(int id) {
    return GlobalExcelData::trophyExcelData.GetTrophyExcelItem(id);
}

}  // namespace

// --- RoadItem ---

void UiRoad::RoadItem::Init(eng::Node& obj) {
    UiItemBase::Init(obj);
    using CareerUi::Child;
    icon = obj.GetComponent<eng::Image>();
    bt_get = Child(obj, "Bt_Get", kPanel);
    bt_dress = Child(obj, "Bt_Dress", kPanel);
    geticon = Child(obj, "icon_get", kPanel);
    unlockicon = Child(obj, "icon_noget", kPanel);
    bttext = CareerUi::Widget<eng::Text>(obj, "Bt_Dress/headText", kPanel);
    text_nub = CareerUi::Widget<eng::Text>(obj, "neednub", kPanel);
    AniRoot = Child(obj, "AniRoot", kPanel);
    icondefault = CareerUi::Widget<eng::Image>(obj, "AniRoot/Defani", kPanel);
    light = Child(obj, "AniRoot/Light", kPanel);
    figureroot = Child(obj, "Figure", kPanel);
    // The listener holds a bare pointer to this item, so the item has to live as long as its
    // button.
    if (eng::Button* b = bt_get ? bt_get->GetComponent<eng::Button>() : nullptr) {
        b->onClick.AddListener(eng::Delegate<void()>([this] { ClickGet(); }));
    }
    if (eng::Button* b = bt_dress ? bt_dress->GetComponent<eng::Button>() : nullptr) {
        b->onClick.AddListener(eng::Delegate<void()>([this] { ClcikDress(); }));
    }
}

// Integer division drops the remainder: 999 gives "999", 1000 gives "1k" and 1500 also gives "1k".
std::string UiRoad::RoadItem::FansText(int neednub) {
    return neednub >= 1000 ? std::to_string(neednub / 1000) + "k" : std::to_string(neednub);
}

// The ids and the threshold are stored before m_type is checked. A type outside 0..2 therefore
// changes the data and the fans text but leaves type, picture and buttons as they were.
void UiRoad::RoadItem::SetItem(int m_type, int m_id, int m_peopleid, int neednub) {
    CareerUi::SetActive(AniRoot, false);
    needfansnub = neednub;
    peopleid = m_peopleid;
    id = m_id;
    CareerUi::SetText(bttext.get(), CareerUi::Term("1012"));
    if (eng::Node* n = GetNode())
        CareerUi::SetText(CareerUi::Widget<eng::Text>(*n, "Bt_Get/Text", kPanel),
                          CareerUi::Term("9604"));
    CareerUi::SetText(text_nub.get(), FansText(needfansnub));
    static constexpr const char* kPictures[] = {"banner_lock_", "banner_unlock_", "banner_rec_"};
    if (m_type < 0 || m_type > 2) return;
    type = m_type;
    // The type picks the prefix and the id ends the name: type 1 with id 3 loads
    // "banner_unlock_3".
    CareerUi::SetPicture(icon.get(), LoadPath, "uiroad", kPictures[type] + std::to_string(id));
    CareerUi::SetActive(unlockicon, type == 0);
    CareerUi::SetActive(geticon, type != 0);
    CareerUi::SetActive(bt_get, type == 1);
    CareerUi::SetActive(bt_dress, type == 2);
}

// Hands the item's own stored values back to SetItem, so only the state changes; an earlier
// SetItem must have filled them. PlayAni comes second because SetItem switches AniRoot off.
void UiRoad::RoadItem::SetItemByType(int m_type) {
    SetItem(m_type, id, peopleid, needfansnub);
    PlayAni();
}

// Lays the locked picture over the newly drawn one and empties its fill from 1 to 0. The light
// crosses from x -271 to 435 in the same second, and both run linearly, so they keep pace.
void UiRoad::RoadItem::PlayAni() {
    eng::Node* root = AniRoot.get();
    eng::Image* cover = icondefault.get();
    if (!root || !cover) return;
    root->SetActive(true);
    CareerUi::SetPicture(cover, LoadPath, "uiroad", "banner_lock_" + std::to_string(id));
    cover->fillAmount = 1;
    if (eng::Node* bar = light.get()) {
        eng::SetLocalPosition(*bar, {-271, 0, 0});
        eng::DOLocalMoveX(*bar, 435, 1.0f).SetEase(eng::Ease::Linear);
    }
    eng::DOFillAmount(*cover, 0.0f, 1.0f).SetEase(eng::Ease::Linear).OnComplete([this] {
        CareerUi::SetActive(AniRoot, false);
    });
}

// Saves the claim, hands over the suit and redraws the entry as received. Since that redraw sets
// type to 2, a second click ends at the first test.
void UiRoad::RoadItem::ClickGet() {
    if (type != 1) return;
    AnalyticsControllerClient::AnalyticsGrowUpReward();
    std::vector<int> claims = Claims();
    // An id enters the list once at the most; the whole list is then written back, not just the
    // new id.
    if (std::find(claims.begin(), claims.end(), id) == claims.end()) claims.push_back(id);
    EaseUse::SetGlobleData(kClaimsKey, eng::IntList(claims.begin(), claims.end()));
    DressData::Instance().SaveSuitID(peopleid);
    CareerLinks::Call(CareerLinks::Get().showGrowCut, "the growth reward panel", peopleid);
    SetItem(2, id, peopleid, needfansnub);
}

void UiRoad::RoadItem::ClcikDress() {
    UiRoad* road = UiRoad::_ins.get();
    if (!road) return;
    // The callback runs after the closing animation, so it carries a copy of the suit instead of a
    // pointer to this item, and looks the panel up again.
    const int suit = peopleid;
    road->UiAni(false, [suit] {
        if (UiRoad* open = UiRoad::_ins.get()) open->Hide();
        // Without the main menu's character there is nothing to dress; the flow still opens.
        if (RigPeopleItem* rig = DressData::Instance().GetRig()) rig->DressBody(suit);
        CareerLinks::Call(CareerLinks::Get().openDressUp, "the dress-up flow");
        if (ClickPar* par = ClickPar::Ins()) par->ShowYun({0, 0, 0});
    });
}

// Asking to show an entry without a root or a suit releases its figure, just like show being
// false. Repeated calls are harmless: an existing figure is kept, and a missing one is not
// destroyed twice.
void UiRoad::RoadItem::ShowFigure(bool show) {
    eng::Node* root = figureroot.get();
    if (!show || !root || peopleid <= 0) {
        if (RigPeopleItem* old = figure.get()) eng::Destroy(old->node());
        figure = nullptr;
        return;
    }
    if (figure) return;
    const PeopleExcelItem* row = GlobalExcelData::peopleExcelData.GetPeopleExcelItem(peopleid);
    if (!row) {
        eng::Log::Error("UiRoad: entry " + std::to_string(id) + ": suit " +
                        std::to_string(peopleid) + " has no People row; no figure");
        // PlaceFigures skips entries whose suit is 0, so this keeps it from trying again and
        // logging on every frame. The next SetShow sets the suit from the table again.
        peopleid = 0;
        return;
    }
    RigPeopleItem& made = RigPeopleItem::Create(*root, row->Body);
    made.node().rect().localScale = {kFigureScale, kFigureScale, 1};
    // The suit is handed over here, which is why DressBody below is called without one.
    made.InitData(peopleid, -1);
    made.DressBody();
    figure = &made;
}

// --- the panel ---

void UiRoad::Init(eng::Node& obj) {
    UiBase::Init(obj);
    using CareerUi::Child;
    bt_close = Child(obj, "UiRoot/Bt_Close", kPanel);
    border = Child(obj, "UiRoot", kPanel);
    slin = CareerUi::Widget<eng::Image>(obj, "UiRoot/ScrollView/Viewport/Content/ExBar", kPanel);
    moveroot = Child(obj, "UiRoot/ScrollView/Viewport/Content", kPanel);
    viewport = Child(obj, "UiRoot/ScrollView/Viewport", kPanel);
    texthead = CareerUi::Widget<eng::Text>(obj, "UiRoot/headText", kPanel);
    for (int i = 0; i < kEntries; ++i) {
        // The item is made even when its node is missing, so the loops over roadItems can
        // dereference each element. Nodes are named from 0, while entry ids start at 1.
        roadItems[i] = std::make_unique<RoadItem>();
        if (eng::Node* n =
                Child(obj, "UiRoot/ScrollView/Viewport/Content/" + std::to_string(i), kPanel)) {
            roadItems[i]->Init(*n);
        }
    }
    if (eng::Button* b = bt_close ? bt_close->GetComponent<eng::Button>() : nullptr) {
        b->onClick.AddListener(this, &UiRoad::ClickClose);
    }
}

std::vector<int> UiRoad::Claims() {
    const eng::IntList saved = EaseUse::GetGlobleData(kClaimsKey, eng::IntList{});
    return {saved.begin(), saved.end()};
}

// Walks up the thresholds, which must ascend, and stops at the first one not reached. With
// thresholds 100 and 300 and 200 fans, entry 1 gives 0.1; entry 2 is half way, (200 - 100) / 200,
// so the result is (1 + 0.5) / 10 = 0.15.
float UiRoad::BarFill(int fans) {
    float fill = 0;
    int before = 0;
    for (int id = 1; id <= kEntries; ++id) {
        const TrophyExcelItem* row = Entry(id);
        if (!row) break;
        const int need = row->FanRec;
        if (fans >= need) {
            fill = static_cast<float>(id) / kEntries;
        } else {
            // A span of at least 1 keeps the division defined for a first threshold of 0, and the
            // clamp turns negative fans into an empty part.
            const float span = static_cast<float>(std::max(need - before, 1));
            const float part = std::clamp(static_cast<float>(fans - before) / span, 0.0f, 1.0f);
            fill = (static_cast<float>(id - 1) + part) / kEntries;
            break;
        }
        before = need;
    }
    return fill;
}

// The argument is not used. Show has to come first, because it takes back the pictures that Hide
// released.
void UiRoad::SetShow(int) {
    Show();
    CareerUi::SetText(texthead.get(), CareerUi::Term("1011"));
    CareerUi::SetText(CareerUi::Widget<eng::Text>(node(), "UiRoot/Bt_Close/Text", kPanel),
                      CareerUi::Term("9603"));
    const std::vector<int> claims = Claims();
    std::vector<int> revealed;
    for (int i = 0; i < kEntries; ++i) {
        RoadItem& item = *roadItems[i];
        const int id = i + 1;
        const TrophyExcelItem* row = Entry(id);
        if (!row) {
            eng::Log::Error("UiRoad: no Trophy row " + std::to_string(id) + "; drawn locked");
            item.SetItem(0, id, 0, 0);
            continue;
        }
        const bool claimed = std::find(claims.begin(), claims.end(), id) != claims.end();
        // A claim outranks the fan count: a claimed entry stays received even if Fans is below its
        // threshold.
        const int type = claimed ? 2 : PlayerData::Fans >= row->FanRec ? 1 : 0;
        // Reached since the road last drew it: drawn locked, revealed as the bar arrives.
        const bool reveal = drawn_ && type == 1 && item.type == 0;
        // This overwrites item.type, so the reveal had to be decided above from the old value. A
        // revealed entry is drawn locked here and gets type 1 later, in WaitToSet.
        item.SetItem(reveal ? 0 : type, id, row->PeopleID, row->FanRec);
        if (reveal) revealed.push_back(id);
    }
    const float offset = BarFill(PlayerData::Fans);
    // On the first drawing the bar starts at its final fill, and with drawn_ still false above,
    // nothing was marked for a reveal.
    if (!drawn_) lastslfloat = offset;
    drawn_ = true;
    UiAni(true);
    if (revealed.empty()) {
        if (offset != lastslfloat) StartRoutine(WaitToSet(0, 0, offset, kBarSeconds));
        return;
    }
    // These routines run side by side with equal times, so the new entries unlock together, 1.5 s
    // after opening: 0.5 s of waiting and 1 s of filling.
    for (int id : revealed) StartRoutine(WaitToSet(kBarSeconds, id, offset, kBarSeconds));
}

// Scales the popup up from nothing (true) or down to nothing (false) in half a second, then runs
// the action. Without a border node the action runs at once, so a closing that depends on it still
// completes.
void UiRoad::UiAni(bool uitype, std::function<void()> action) {
    eng::Node* body = border.get();
    if (uitype && slin) slin->fillAmount = lastslfloat;
    if (!body) {
        if (action) action();
        return;
    }
    body->rect().localScale = uitype ? eng::Vec3{0, 0, 0} : eng::Vec3{1, 1, 1};
    eng::DOScale(*body, uitype ? 1.0f : 0.0f, 0.5f)
        .SetLink(node())
        .OnComplete([action = std::move(action)] {
            if (action) action();
        });
}

eng::Routine UiRoad::WaitToSet(float waittime, int id, float offset, float m_costtime) {
    // As long as the opening scale in UiAni, so the bar starts to move when the popup has reached
    // full size.
    co_await eng::Wait(0.5f);
    if (eng::Image* bar = slin.get()) {
        bar->fillAmount = lastslfloat;
        // lastslfloat changes on completion, not at the start, so a fill that is cut short begins
        // from the old value next time.
        eng::DOFillAmount(*bar, offset, m_costtime).SetLink(node()).OnComplete([this, offset] {
            lastslfloat = offset;
        });
    }
    co_await eng::Wait(waittime);
    if (id == 0) co_return;
    if (id < 1 || id > kEntries) {
        eng::Log::Error("UiRoad: no road entry " + std::to_string(id) + " to unlock");
        co_return;
    }
    CareerUi::PlaySound("star", SoundHelper::kEffect);
    roadItems[id - 1]->SetItemByType(1);
}

void UiRoad::Update() {
    PlaceFigures();
}

// Works out from the scroll position which entries are near the viewport, then makes or releases
// their figures.
void UiRoad::PlaceFigures() {
    eng::Node* view = viewport.get();
    eng::Node* content = moveroot.get();
    if (!view || !content || !view->activeInHierarchy()) return;
    // The content hangs from the viewport's top and the entries from the content's top, so an
    // entry's centre lies this far below the viewport's top, whatever the popup's scale.
    const float height = eng::GetLocalRect(*view).h;
    const float scrolled = content->rect().anchoredPosition.y;
    bool made = false;
    for (const auto& item : roadItems) {
        eng::Node* entry = item->GetNode();
        if (!entry) continue;
        // Upwards is positive: with the content scrolled by 300, an entry at -500 has its centre
        // at -200.
        const float y = scrolled + entry->rect().anchoredPosition.y;
        const float half = entry->rect().sizeDelta.y / 2;
        // With a height of 800 and a half of 100, an entry at -1000 still counts, as its top edge
        // -900 is above -920; at -1030 it does not.
        const bool onScreen = y + half > -height - kFigureMargin && y - half < kFigureMargin;
        if (!onScreen) {
            item->ShowFigure(false);
        } else if (!item->figure && !made && item->peopleid > 0) {
            item->ShowFigure(true);
            // The loop goes on after one figure is made, so that later entries which left the view
            // are still released.
            made = true;
        }
    }
}

void UiRoad::Show() {
    pictures_.Restore();
    UiBase::Show();
}

// The figures go first and the pictures last, after the base class has hidden the panel that uses
// them.
void UiRoad::Hide() {
    for (const auto& item : roadItems) item->ShowFigure(false);
    UiBase::Hide();
    pictures_.Release(LoadPath, node());
}

// The panel is hidden when the shrinking ends, and is looked up again then because it may be gone.
void UiRoad::ClickClose() {
    UiAni(false, [] {
        if (UiRoad* road = UiRoad::_ins.get()) road->Hide();
    });
}
