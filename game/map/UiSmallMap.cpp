/*
 * Draws the city of the player's current case as a row of stops joined by lines, and offers the
 * next stop for play. SetShow reads the city's table row, places stops, anchors and lines, then
 * hands over to DrawPlain for a still picture or to PlayProgress for the animated step after a
 * show. ShowStop reads names_, icons_ and prizes_, so these must be filled before any stop is
 * drawn. CurPlayCase carries the stop to play from the drawing methods to ClickLive, with -1
 * meaning none. A finished city runs through PlayComplete to the world map. The animations pass
 * control along by callbacks, and a step whose nodes are missing still runs its callback, so the
 * chain does not stall.
 */
#include "game/map/UiSmallMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/config/StringUtility.h"
#include "game/core/PlayerData.h"
#include "game/foundation/Tools.h"
#include "game/map/CareerLinks.h"
#include "game/map/CareerRules.h"
#include "game/map/CareerUi.h"
#include "game/map/UiBigCase.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/store/SDKLocalData.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiGuideMask.h"

namespace {

constexpr const char* kPanel = "UiSmallMap";

void Effect(const char* name) {
    CareerUi::PlaySound(name, SoundHelper::kEffect);
}

// Together with the template below, this lets nodes, images and texts stand in one list. An empty
// handle gives null instead of a call through it.
eng::Node* NodeOf(const eng::Handle<eng::Node>& h) {
    return h.get();
}

template <class T>
eng::Node* NodeOf(const eng::Handle<T>& h) {
    return h ? &h->node() : nullptr;
}

// An index past the end gives the origin, so a table row with too few points still draws.
eng::Vec3 PointAt(const std::vector<eng::Vec2>& points, std::size_t i) {
    return i < points.size() ? eng::Vec3{points[i].x, points[i].y, 0} : eng::Vec3{0, 0, 0};
}

}  // namespace

// --- MapItem ---

void UiSmallMap::MapItem::Init(eng::Node& obj) {
    UiItemBase::Init(obj);
    using CareerUi::Child;
    using CareerUi::Widget;
    MapIcon = Widget<eng::Image>(obj, "CityIcon", kPanel);
    MapIconGray = Widget<eng::Image>(obj, "CityLockIocn", kPanel);
    BigXin = Child(obj, "BigXing", kPanel);
    DownBorder = Widget<eng::Image>(obj, "getcasebg", kPanel);
    GetTypeText = Widget<eng::Text>(obj, "getcasebg/gettext", kPanel);
    headroot = Child(obj, "headroot", kPanel);
    peopleicon = Widget<eng::Image>(obj, "headroot/inicon", kPanel);
    // The index of a border is the state it stands for: 0 locked, 1 current, 2 passed.
    for (int i = 0; i < 3; ++i)
        GetTypeborder[i] = Child(obj, "unlockicon" + std::to_string(i), kPanel);
    GetDressRoot = Child(obj, "dressroot", kPanel);
    GetDressIcon = Widget<eng::Image>(obj, "dressroot/inicon", kPanel);
    GetDreeicon = Child(obj, "dressroot/get", kPanel);
}

// Draws the stop at rest in a given state and undoes whatever an earlier animation left behind.
void UiSmallMap::MapItem::SetShow(int m_type, const std::string& name,
                                  const std::string& mapiconstr, const std::string& dressid) {
    type = m_type;
    CareerUi::SetActive(BigXin, false);
    namekey = name;
    for (eng::Node* n : {NodeOf(GetTypeborder[0]), NodeOf(GetTypeborder[1]),
                         NodeOf(GetTypeborder[2]), NodeOf(DownBorder), NodeOf(headroot),
                         NodeOf(GetTypeText), NodeOf(MapIcon), NodeOf(MapIconGray)}) {
        // The animations leave parts at scale 0, for example the avatar after PlayNextAni; without
        // this reset they would stay invisible when the stop is drawn again.
        if (n) n->rect().localScale = {1, 1, 1};
    }
    SetPeople();
    CareerUi::SetActive(GetDreeicon, false);
    static constexpr const char* kPlates[] = {"hp_frm_3", "hp_frm_1", "hp_frm_2"};
    // The drawing uses the clamped value, so a type of 5 looks like 2, while the member keeps the
    // raw number.
    const int shown = std::clamp(type, 0, 2);
    CareerUi::SetPicture(DownBorder.get(), LoadPath, "smallcityicon", kPlates[shown]);
    for (int i = 0; i < 3; ++i) CareerUi::SetActive(GetTypeborder[i], i == shown);
    CareerUi::SetActive(headroot, shown == 1);
    CareerUi::SetActive(NodeOf(MapIcon), shown != 0);
    CareerUi::SetActive(GetDreeicon, shown == 2);
    // The gray icon stays on in every state, as PlayGetAni needs it visible to fold it away. In
    // states 1 and 2 the coloured icon is on as well.
    CareerUi::SetActive(NodeOf(MapIconGray), true);
    if (eng::Image* icon = MapIcon.get()) icon->fillAmount = 1;
    CareerUi::SetPicture(MapIcon.get(), LoadPath, "smallcityicon", mapiconstr + "_1");
    CareerUi::SetPicture(MapIconGray.get(), LoadPath, "smallcityicon", mapiconstr + "_2");
    UpdateText();
    // Both an empty id and "-1" mean no prize; ShowStop passes "-1" when the prize list is too
    // short.
    const bool prize = !dressid.empty() && dressid != "-1";
    CareerUi::SetActive(GetDressRoot, prize);
    if (prize) CareerUi::SetPicture(GetDressIcon.get(), LoadPath, "smallmap", dressid);
}

void UiSmallMap::MapItem::SetPeople() {
    CareerUi::SetPicture(peopleicon.get(), LoadPath, "headicon",
                         "head" + std::to_string(PlayerData::iconindex));
}

void UiSmallMap::MapItem::UpdateText() {
    // A stop not yet given its row has no name to show.
    if (namekey.empty()) return;
    CareerUi::SetText(GetTypeText.get(), CareerUi::Term(namekey));
}

// Takes the stop from current to passed: the avatar shrinks away, the plate folds flat and opens
// again with its new picture, and the passed border replaces the current one. When a part is
// missing, the state is set and the callback runs at once.
void UiSmallMap::MapItem::PlayNextAni(const eng::Node& panel, std::function<void()> callback) {
    eng::Node* avatar = headroot.get();
    eng::Node* plate = NodeOf(DownBorder);
    eng::Node* name = NodeOf(GetTypeText);
    eng::Node* current = GetTypeborder[1].get();
    eng::Node* passed = GetTypeborder[2].get();
    if (!avatar || !plate || !name || !current || !passed) {
        type = 2;
        if (callback) callback();
        return;
    }
    eng::NewSequence()
        .Append(eng::DOScale(*avatar, 0.0f, 0.2f).SetEase(eng::Ease::Linear))
        .AppendCallback([passed] {
            // The border is switched on at scale 0, so it stays unseen until the last step grows
            // it.
            passed->SetActive(true);
            passed->rect().localScale = {0, 0, 0};
            Effect("turncard");
        })
        .Append(eng::DOScaleY(*plate, 0.0f, 0.2f))
        .Join(eng::DOScale(*name, 0.0f, 0.2f))
        .Join(eng::DOScale(*current, 0.0f, 0.2f))
        .AppendCallback([this] {
            // The picture is swapped while the plate has no height, so the change itself cannot be
            // seen.
            CareerUi::SetPicture(DownBorder.get(), LoadPath, "smallcityicon", "hp_frm_2");
        })
        .Append(eng::DOScaleY(*plate, 1.0f, 0.2f))
        .Join(eng::DOScale(*name, 1.0f, 0.2f))
        .Join(eng::DOScale(*passed, 1.0f, 0.2f).SetEase(eng::Ease::Linear))
        .AppendCallback([this, callback = std::move(callback)] {
            // The state is set before the callback, so code that runs there already finds the stop
            // passed.
            type = 2;
            if (callback) callback();
        })
        .SetLink(panel);
}

// Takes the stop from locked to current. The gray icon folds to zero width and the coloured one
// then opens from zero width, which looks like a card being turned. Plate, border and avatar
// follow, and the callback runs last or, with a part missing, at once.
void UiSmallMap::MapItem::PlayGetAni(const eng::Node& panel, std::function<void()> callback) {
    eng::Node* icon = NodeOf(MapIcon);
    eng::Node* gray = NodeOf(MapIconGray);
    eng::Node* plate = NodeOf(DownBorder);
    eng::Node* name = NodeOf(GetTypeText);
    eng::Node* locked = GetTypeborder[0].get();
    eng::Node* current = GetTypeborder[1].get();
    eng::Node* avatar = headroot.get();
    if (!icon || !gray || !plate || !name || !locked || !current || !avatar) {
        type = 1;
        if (callback) callback();
        return;
    }
    icon->SetActive(true);
    // Only the width starts at 0; the height is already full, so the icon opens sideways.
    icon->rect().localScale = {0, 1, 1};
    MapIcon->fillAmount = 1;
    eng::NewSequence()
        .Append(eng::DOScaleY(*plate, 0.0f, 0.2f))
        .Join(eng::DOScale(*name, 0.0f, 0.2f))
        .InsertCallback(0, [] { Effect("turncard"); })
        .Join(eng::DOScaleX(*gray, 0.0f, 0.25f).SetEase(eng::Ease::OutQuad))
        .Append(eng::DOScaleX(*icon, 1.0f, 0.25f).SetEase(eng::Ease::OutQuad))
        .Join(eng::DOScale(*locked, 0.0f, 0.2f))
        .AppendCallback([this, current] {
            CareerUi::SetPicture(DownBorder.get(), LoadPath, "smallcityicon", "hp_frm_1");
            current->SetActive(true);
            current->rect().localScale = {0, 0, 0};
            // This is on just for the end of the animation; the last step switches it off again.
            CareerUi::SetActive(BigXin, true);
            Effect("star");
        })
        .Append(eng::DOScaleY(*plate, 1.0f, 0.2f))
        .Join(eng::DOScale(*name, 1.0f, 0.2f))
        .Join(eng::DOScale(*current, 1.0f, 0.2f))
        .AppendCallback([avatar] {
            // SetShow hides the avatar of a locked stop, so it has to be switched on here, at
            // scale 0, before it can grow.
            avatar->SetActive(true);
            avatar->rect().localScale = {0, 0, 0};
        })
        .Append(eng::DOScale(*avatar, 1.0f, 0.2f).SetEase(eng::Ease::InSine))
        .AppendCallback([this, callback = std::move(callback)] {
            type = 1;
            CareerUi::SetActive(BigXin, false);
            if (callback) callback();
        })
        .SetLink(panel);
}

// --- LineItem ---

void UiSmallMap::LineItem::Init(eng::Node& obj) {
    UiItemBase::Init(obj);
    // The item's own node is the white line; the red one is a child that grows along it.
    Wline = &obj;
    Rline = CareerUi::Child(obj, "Rline", kPanel);
    icongray = CareerUi::Child(obj, "BlackIcon", kPanel);
    iconget = CareerUi::Child(obj, "GetIcon", kPanel);
    plane = CareerUi::Child(obj, "Rline/RLine", kPanel);
}

// Puts the line at begin, turns it towards end and makes it as long as the distance between them.
// Position and length use local coordinates, so both nodes need the same parent space as the line.
void UiSmallMap::LineItem::SetShow(const eng::Node& begin, const eng::Node& end) {
    eng::Node* node = _obj.get();
    if (!node) return;
    node->SetActive(true);
    eng::SetLocalPosition(*node, eng::GetLocalPosition(begin));
    // The line runs along its height, while GetAngle measures from the x axis, hence the 90
    // degrees taken off. For an end straight above the beginning the angle is 90 and the line is
    // not turned.
    node->rect().localEulerAngles = {
        0, 0, GetAngle(eng::GetWorldPosition(begin), eng::GetWorldPosition(end)) - 90};
    const eng::Vec3 a = eng::GetLocalPosition(begin), b = eng::GetLocalPosition(end);
    // An offset of 300 across and 400 up gives a height of 500.
    node->rect().sizeDelta = {kLineWidth, std::hypot(b.x - a.x, b.y - a.y)};
    if (eng::Node* red = Rline.get()) red->rect().sizeDelta = {kLineWidth, 0};
    CareerUi::SetActive(iconget, false);
    CareerUi::SetActive(icongray, true);
    CareerUi::SetActive(plane, false);
}

// Fills the red line, at once or in two halves of one second each. Without animation the callback
// is not run, so pass one only together with needani. With a node missing it runs immediately in
// both cases.
void UiSmallMap::LineItem::SetRline(bool needani, const eng::Node& panel,
                                    std::function<void()> anicallback) {
    eng::Node* node = _obj.get();
    eng::Node* red = Rline.get();
    if (!node || !red) {
        if (anicallback) anicallback();
        return;
    }
    eng::SetWorldPosition(*red, eng::GetWorldPosition(*node));
    // The full length was set by SetShow, which therefore has to run before this.
    const float h = node->rect().sizeDelta.y;
    if (!needani) {
        red->rect().sizeDelta = {kLineWidth, h};
        CareerUi::SetActive(icongray, false);
        CareerUi::SetActive(iconget, true);
        return;
    }
    CareerUi::SetActive(plane, true);
    Effect("plane");
    red->rect().sizeDelta = {kLineWidth, 0};
    // The icon switches to reached when the red line is half way, after one second; the plane goes
    // off and the callback runs after two.
    eng::NewSequence()
        .Append(eng::DOSizeDelta(*red, {kLineWidth, h / 2}, 1.0f).SetEase(eng::Ease::Linear))
        .AppendCallback([this] { CareerUi::SetActive(iconget, true); })
        .Append(eng::DOSizeDelta(*red, {kLineWidth, h}, 1.0f).SetEase(eng::Ease::Linear))
        .AppendCallback([this, anicallback = std::move(anicallback)] {
            CareerUi::SetActive(plane, false);
            if (anicallback) anicallback();
        })
        .SetLink(panel);
}

// --- the panel ---

void UiSmallMap::Init(eng::Node& obj) {
    UiBase::Init(obj);
    using CareerUi::Child;
    // The items are created even when their nodes are missing, so later code can dereference them
    // and needs to test just the node.
    for (int i = 0; i < kStops; ++i) {
        MapItems[i] = std::make_unique<MapItem>();
        if (eng::Node* n = Child(obj, "MapItem" + std::to_string(i), kPanel)) MapItems[i]->Init(*n);
    }
    for (int i = 0; i < kAnchors; ++i)
        lineroots[i] = Child(obj, "lineroot" + std::to_string(i), kPanel);
    for (int j = 0; j < kConnections; ++j) {
        lines[j] = std::make_unique<LineItem>();
        Rlines[j] = std::make_unique<LineItem>();
        // Connection j has two lines, the nodes j and j + 3: connection 1 uses WLine1 and WLine4.
        if (eng::Node* n = Child(obj, "WLine" + std::to_string(j), kPanel)) lines[j]->Init(*n);
        if (eng::Node* n = Child(obj, "WLine" + std::to_string(j + 3), kPanel)) Rlines[j]->Init(*n);
    }
    Bt_Play = Child(obj, "Bt_Play", kPanel);
    Bt_Big = Child(obj, "Bt_Big", kPanel);
    Bt_Back = Child(obj, "bt_back", kPanel);
    Bt_Case = Child(obj, "Bt_Case", kPanel);
    latext[0] = CareerUi::Widget<eng::Text>(obj, "Bt_Play/Text", kPanel);
    latext[1] = CareerUi::Widget<eng::Text>(obj, "Bt_Big/Text", kPanel);
    latext[2] = CareerUi::Widget<eng::Text>(obj, "Bt_Case/Text", kPanel);
    imgmapbg = CareerUi::Widget<eng::Image>(obj, "bg", kPanel);
    endroot = Child(obj, "endroot", kPanel);
    for (int i = 0; i < 3; ++i) aniimage[i] = Child(obj, "endroot/ani" + std::to_string(i), kPanel);
    PlaneAni = Child(obj, "PlaneAni", kPanel);
    // A missing node or one without a Button is passed over, and that button then does nothing.
    const auto bind = [](const eng::Handle<eng::Node>& node, UiSmallMap* self,
                         void (UiSmallMap::*f)()) {
        if (eng::Button* b = node ? node->GetComponent<eng::Button>() : nullptr)
            b->onClick.AddListener(self, f);
    };
    bind(Bt_Case, this, &UiSmallMap::ClickCase);
    bind(Bt_Back, this, &UiSmallMap::ClickBack);
    bind(Bt_Big, this, &UiSmallMap::ClickBig);
    bind(Bt_Play, this, &UiSmallMap::ClickLive);
}

// Sets the fixed labels again and lets each stop look up its name from the stored key, so no table
// row is needed here.
void UiSmallMap::UpdateText() {
    static constexpr const char* kLabels[] = {"1501", "1502", "1611"};
    for (int i = 0; i < 3; ++i) CareerUi::SetText(latext[i].get(), CareerUi::Term(kLabels[i]));
    if (eng::Node* root = GetNode()) {
        CareerUi::SetText(CareerUi::Widget<eng::Text>(*root, "bt_back/Text", kPanel),
                          CareerUi::Term("9601"));
        CareerUi::SetText(CareerUi::Widget<eng::Text>(*root, "endroot/ani1/Text", kPanel),
                          CareerUi::Term("9600"));
    }
    for (auto& item : MapItems) {
        if (item) item->UpdateText();
    }
}

// Gives the direction in degrees, counterclockwise from the x axis, from 0 up to but not including
// 360. From the origin, (0, 5) gives 90, and (0, -5) gives -90, which becomes 270.
float UiSmallMap::GetAngle(eng::Vec3 from, eng::Vec3 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::hypot(dx, dy);
    // Two equal points have no direction; returning 0 also avoids dividing by a zero length.
    if (length <= 0) return 0;
    float degrees = std::atan2(dy / length, dx / length) * 180.0f / std::numbers::pi_v<float>;
    if (degrees < 0) degrees += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which is turned back into 0 to keep
    // the range.
    return degrees >= 360 ? 0 : degrees;
}

// Compares the screen's shape with 1080 x 1920. A 1080 x 2400 screen gives 1.25, and 1440 x 1920
// gives 0.75. A size of zero or less gives 1, which avoids a division by zero.
float UiSmallMap::BackgroundScale(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    return (static_cast<float>(height) / 1920.0f) / (static_cast<float>(width) / 1080.0f);
}

// Prepares the whole map from the current level and picks how to draw it. The tests at the end go
// from the special cases to the plain one, and their order matters.
void UiSmallMap::SetShow(bool needani) {
    Show();
    CareerUi::PlaySound("bgm_main", SoundHelper::kMusic);
    UpdateText();
    CareerUi::SetActive(endroot, false);
    // Cleared first, so that ClickLive does nothing if no stop is offered below, for example when
    // the row is missing.
    CurPlayCase = -1;
    if (PlayerData::liveGameNum == 0) {
        if (UiGuideMask* guide = UiGuideMask::Ins()) guide->SetShow(1);
    }
    CareerUi::SetActive(Bt_Big, PlayerData::Level > 1);
    // Held back when an animation is asked for; PlayProgress offers it once its last step is done.
    CareerUi::SetActive(Bt_Case, PlayerData::Fans > 299 && !needani);

    const MapExcelItem* row = GlobalExcelData::mapExcelData.GetMapExcelItem(PlayerData::Level);
    if (!row) {
        // Nothing to draw: the buttons that lead away stay usable and nothing blocks input.
        eng::Log::Error("UiSmallMap: no Map row for case " + std::to_string(PlayerData::Level));
        CareerUi::SetActive(Bt_Play, false);
        CareerUi::SetActive(Bt_Back, true);
        for (auto& item : MapItems) CareerUi::SetActive(item->_obj, false);
        return;
    }
    const CityRow city = ReadCityRow(*row);
    // Kept as members because ShowStop also runs later, from animation callbacks, when the local
    // city is gone.
    names_ = city.names;
    icons_ = city.icons;
    prizes_ = city.prizes;
    const int passed = PassedStops(PlayerData::Level, static_cast<int>(city.stops.size()));
    CareerUi::SetActive(PlaneAni, false);

    if (eng::Image* bg = imgmapbg.get()) {
        CareerUi::SetPicture(bg, LoadPath, "smallmap", row->MapImgName);
        const float s = BackgroundScale(eng::Screen::width(), eng::Screen::height());
        bg->node().rect().localScale = {s, s, 1};
    }
    for (int i = 0; i < kAnchors; ++i) {
        if (eng::Node* a = lineroots[i].get()) eng::SetLocalPosition(*a, PointAt(city.anchors, i));
    }
    for (int n = 0; n < kStops; ++n) {
        eng::Node* stop = MapItems[n]->GetNode();
        if (!stop) continue;
        // Stop nodes beyond the city's own number of stops are switched off.
        const bool drawn = n < static_cast<int>(city.stops.size());
        stop->SetActive(drawn);
        if (drawn) eng::SetLocalPosition(*stop, PointAt(city.positions, n));
    }
    for (int j = 0; j < kConnections; ++j) {
        // Connection j runs between anchors 2j + 1 and 2j + 2: the first joins 1 and 2, the second
        // 3 and 4. Anchor 0 belongs to no line, and kAnchors must be greater than twice
        // kConnections.
        eng::Node* begin = lineroots[2 * j + 1].get();
        eng::Node* end = lineroots[2 * j + 2].get();
        if (!begin || !end) continue;
        lines[j]->SetShow(*begin, *end);
        Rlines[j]->SetShow(*begin, *end);
    }

    const int stops = static_cast<int>(city.stops.size());
    // A city without stops does not count as complete; otherwise an empty row would be skipped as
    // finished.
    const bool complete = stops > 0 && passed >= stops;
    if (complete && !needani && PlayerData::Level < LastCase()) {
        // A complete city whose hand-over to the world map never ran (a damaged save, an
        // interrupted animation): it is left for the next one, as loading the profile does.
        eng::Log::Warning("UiSmallMap: case " + std::to_string(PlayerData::Level) +
                          " is complete; moving on to the next case");
        PlayerData::CostLv(1);
        // Starts over for the new level. This ends at the first case that is not complete, or at
        // the last one, which the test above leaves out; it relies on CostLv having moved the
        // player on.
        SetShow(false);
        return;
    }
    // After the last city there is nowhere to go on to, so it is drawn at rest even when an
    // animation was asked for.
    if (PlayerData::Level >= LastCase() && complete) {
        CareerUi::SetActive(Bt_Play, false);
        CareerUi::SetActive(Bt_Big, false);
        DrawPlain(passed, city.stops);
    } else if (needani && passed > 0) {
        // PlayProgress uses passed - 1 as an index, so it must not be called with 0 passed stops.
        PlayProgress(passed, city.stops);
    } else {
        DrawPlain(passed, city.stops);
    }
}

// Lists shorter than n give "-1" instead of reading past their end. The item itself is not
// checked, so n must be below kStops.
void UiSmallMap::ShowStop(int n, int type) {
    const auto at = [](const std::vector<std::string>& v, int i) {
        return i < static_cast<int>(v.size()) ? v[i] : std::string("-1");
    };
    MapItems[n]->SetShow(type, at(names_, n), at(icons_, n), at(prizes_, n));
}

// Draws the map without movement. With 4 stops and 2 passed, stops 0 and 1 are passed, stop 2 is
// current and stop 3 locked, and the lines after stops 0 and 1 are red.
void UiSmallMap::DrawPlain(int passed, const std::vector<int>& stops) {
    CareerUi::SetActive(Bt_Back, true);
    const int count = std::min(static_cast<int>(stops.size()), kStops);
    for (int n = 0; n < count; ++n) {
        if (n < passed) {
            ShowStop(n, 2);
            // There can be more stops than connections, so the line index needs its own limit.
            if (n < kConnections) {
                lines[n]->SetRline(false, node());
                Rlines[n]->SetRline(false, node());
            }
        } else if (n == passed) {
            ShowStop(n, 1);
            // This makes the stop playable: ClickLive sends this value on.
            CurPlayCase = stops[n];
        } else {
            ShowStop(n, 0);
        }
    }
    // No stop left to play: the play button would do nothing, so it is not offered.
    if (CurPlayCase == -1) CareerUi::SetActive(Bt_Play, false);
    OfferGoodReview();
}

// Reached at the end of DrawPlain and of the step animation in PlayProgress, so the offer does not
// cut into a running animation.
void UiSmallMap::OfferGoodReview() {
    if (PlayerData::Fans > 299 && !SDKLocalData::IsNatureUser() && !PlayerData::isshowgooddes) {
        QX::Tools::openPraise();
    }
}

// Animates the result of the last show. With stops left, the stop just passed hands over to the
// next one; with none left, all the city's stops flip in turn and PlayComplete follows.
void UiSmallMap::PlayProgress(int passed, const std::vector<int>& stops) {
    CareerUi::SetActive(Bt_Play, false);
    // Input is blocked while the animation runs. For a single step the last callback lifts the
    // block; for a finished city it stays on through the hand-over to the world map.
    if (UiManager* manager = UiManager::_instance.get()) manager->ShowNotClick(true);
    const int count = std::min(static_cast<int>(stops.size()), kStops);
    if (passed >= count) {
        for (int j = 0; j < kConnections; ++j) {
            CareerUi::SetActive(lines[j]->_obj, false);
            CareerUi::SetActive(Rlines[j]->_obj, false);
        }
        Effect("complete_chapter");
        eng::Sequence seq = eng::NewSequence();
        for (int n = 0; n < count; ++n) {
            eng::Node* stop = MapItems[n]->GetNode();
            if (!stop) continue;
            // Stops start 0.1 s apart. Stop 2 begins at 0.2 s, is folded flat at 0.45 s, fully
            // open at 0.7 s and back at normal size at 0.8 s.
            const float at = 0.1f * static_cast<float>(n);
            seq.InsertCallback(at, [this, n, stop] {
                // The stop is drawn locked for the first half of the flip and changes to passed at
                // zero width, so the swap is not seen.
                ShowStop(n, 0);
                stop->rect().localScale = {1, 1, 1};
            });
            seq.Insert(at, eng::DOScale(*stop, eng::Vec3{0, 1.2f, 1.2f}, 0.25f));
            seq.InsertCallback(at + 0.25f, [this, n] {
                ShowStop(n, 2);
                CareerUi::SetActive(MapItems[n]->BigXin, true);
            });
            seq.Insert(at + 0.25f, eng::DOScale(*stop, eng::Vec3{1.2f, 1.2f, 1.2f}, 0.25f));
            seq.Insert(at + 0.5f, eng::DOScale(*stop, eng::Vec3{1, 1, 1}, 0.1f));
        }
        seq.OnComplete([this] { PlayComplete(); }).SetLink(node());
        return;
    }
    // With 2 passed stops, last is 1, the stop just finished, and cur is 2, the one to play next.
    // The return above guarantees that cur is below count.
    const int last = passed - 1, cur = passed;
    CurPlayCase = stops[cur];
    for (int n = 0; n < count; ++n) {
        if (n < last) {
            ShowStop(n, 2);
            lines[n]->SetRline(false, node());
            Rlines[n]->SetRline(false, node());
        } else {
            // Both stops are drawn as they were before the show: last as current, cur as locked.
            // The animations below start from exactly these states.
            ShowStop(n, n == last ? 1 : 0);
        }
    }
    CareerUi::SetActive(Bt_Back, false);
    MapItems[last]->PlayNextAni(node(), [this, last, cur] {
        // The line after stop last is used without a check, so kConnections has to cover every
        // stop except the final one.
        lines[last]->SetRline(true, node());
        // Both lines take the same time, and the callback goes to this one alone, so the next stop
        // opens once and not twice.
        Rlines[last]->SetRline(true, node(), [this, cur] {
            MapItems[cur]->PlayGetAni(node(), [this] {
                // The block is lifted at the very end of the chain, together with the return of
                // the buttons that were hidden at its start.
                if (UiManager* manager = UiManager::_instance.get()) manager->ShowNotClick(false);
                CareerUi::SetActive(Bt_Play, true);
                CareerUi::SetActive(Bt_Back, true);
                CareerUi::SetActive(Bt_Case, PlayerData::Fans >= 300);
                OfferGoodReview();
            });
        });
    });
}

// Plays the closing picture of a finished city and then changes to the world map behind the
// clouds.
void UiSmallMap::PlayComplete() {
    eng::Node* root = endroot.get();
    eng::Node* ani0 = aniimage[0].get();
    eng::Node* ani1 = aniimage[1].get();
    eng::Node* ani2 = aniimage[2].get();
    // This and the two functions inside it capture nothing and look the panels up when they run,
    // because the map is closed in the middle of the change.
    const auto handOver = [] {
        const auto center = [] {
            // The world map is shown and positioned first and this map is hidden last, so there is
            // something behind the clouds when they clear.
            if (UiBigCase* world = UiBigCase::Ins()) {
                world->SetShow();
                world->SetContePos(PlayerData::Level);
            }
            CareerLinks::Call(CareerLinks::Get().hideMainMenu, "hiding the main menu");
            if (UiSmallMap* map = UiSmallMap::_ins.get()) map->Hide();
        };
        // The map is gone by the time the clouds clear: the end reaches the world map only.
        const auto end = [] {
            if (UiBigCase* world = UiBigCase::_ins.get()) {
                world->PlayAni(PlayerData::Level);
            } else if (UiManager* manager = UiManager::_instance.get()) {
                // Without a world map to take over, the input block from PlayProgress would stay
                // on, so it is lifted here.
                manager->ShowNotClick(false);
            }
        };
        CareerUi::Cloud(center, end);
    };
    // With a part missing the picture is skipped, but the change to the world map still happens.
    if (!root || !ani0 || !ani1 || !ani2) {
        handOver();
        return;
    }
    root->SetActive(true);
    eng::SetLocalPosition(*root, {0, 0, 0});
    root->rect().localScale = {1, 1, 1};
    ani0->SetActive(true);
    ani1->SetActive(false);
    ani2->SetActive(false);
    ani0->rect().localScale = {0, 0, 0};
    ani0->rect().localEulerAngles = {0, 0, -90};
    // The first image starts at the place of the last stop and flies to the centre from there,
    // turning upright and growing on the way.
    if (eng::Node* stop3 = MapItems[kStops - 1]->GetNode()) {
        eng::SetLocalPosition(*ani0, eng::GetLocalPosition(*stop3));
    }
    eng::Image* img0 = ani0->GetComponent<eng::Image>();
    eng::Image* img1 = ani1->GetComponent<eng::Image>();
    // An earlier run fades this image to fully transparent, so the colour has to be set again.
    if (img0) img0->color = eng::Color::White();
    // Each step starts when the wait after the step before it ends; its tweens run on.
    eng::Sequence seq = eng::NewSequence();
    // The image arrives within the first half second, then swells to 1.2 and fades out until
    // second 1.
    seq.Insert(0, eng::DORotate(*ani0, {0, 0, 0}, 0.5f))
        .Insert(0, eng::DOLocalMove(*ani0, {0, 0, 0}, 0.5f))
        .Insert(0, eng::DOScale(*ani0, 1.0f, 0.5f))
        .Insert(0.5f, eng::DOScale(*ani0, 1.2f, 0.5f));
    if (img0) seq.Insert(0.5f, eng::DOColor(*img0, eng::Color{1, 1, 1, 0}, 0.5f));
    // Starts a quarter of a second before the first image has faded, so the two overlap. With the
    // width at 0 and the height at 1.2 it opens sideways.
    seq.InsertCallback(0.75f, [ani1, img1] {
        ani1->SetActive(true);
        ani1->rect().localScale = {0, 1.2f, 1.2f};
        if (img1) img1->color.a = 0;
    });
    seq.Insert(0.75f, eng::DOScale(*ani1, 1.2f, 0.5f));
    if (img1) seq.Insert(0.75f, eng::DOFade(*img1, 1.0f, 0.5f));
    // The second image settles at 1.25 s and the third drops in from scale 1.3 at 1.65 s. The
    // whole picture shrinks from 2.15 s to 2.65 s, and the hand-over starts at 2.4 s, half way
    // through.
    seq.Insert(1.25f, eng::DOScale(*ani1, 1.0f, 0.1f))
        .InsertCallback(1.65f,
                        [ani2] {
                            ani2->SetActive(true);
                            ani2->rect().localScale = {1.3f, 1.3f, 1.3f};
                        })
        .Insert(1.65f, eng::DOScale(*ani2, 1.0f, 0.2f))
        .Insert(2.15f, eng::DOScale(*root, 0.0f, 0.5f))
        .InsertCallback(2.4f, handOver)
        .SetLink(node());
}

// The map is unloaded on closing, so functions that run later must look it up again and may find
// nothing.
void UiSmallMap::Hide() {
    HideAndUnload();
}

// Leaves for the stop in CurPlayCase and does nothing when there is none.
void UiSmallMap::ClickLive() {
    if (CurPlayCase == -1) return;
    AnalyticsControllerClient::AnalyticsUiClick(" PK【使用】按钮");
    // The map may be gone when the clouds call back, so the function carries this copy and not the
    // panel.
    const int smallCase = CurPlayCase;
    const auto center = [smallCase] {
        AnalyticsControllerClient::AnalyticsUiOpen("PK开始");
        CareerLinks::Call(CareerLinks::Get().openChooseCase, "the pre-show panel", smallCase);
    };
    CareerUi::Cloud(center);
    CareerLinks::Call(CareerLinks::Get().hideMainMenu, "hiding the main menu");
    // Stays last, since the panel's members must not be used once it is unloaded.
    Hide();
}

// Opens the world map at the current level from inside the clouds. Unlike ClickBack, it closes
// this map right away, so the function given to the clouds captures nothing from it.
void UiSmallMap::ClickBig() {
    AnalyticsControllerClient::AnalyticsUiOpen("国家页");
    const auto center = [] {
        if (UiBigCase* world = UiBigCase::Ins()) {
            world->SetShow();
            world->SetContePos(PlayerData::Level);
        }
    };
    CareerUi::Cloud(center);
    CareerLinks::Call(CareerLinks::Get().hideMainMenu, "hiding the main menu");
    Hide();
}

// The map stays up until the clouds call back; then the map and the guide are hidden before the
// main menu opens.
void UiSmallMap::ClickBack() {
    AnalyticsControllerClient::AnalyticsUiClick("返回主页【地图】");
    const auto center = [] {
        if (UiSmallMap* map = UiSmallMap::_ins.get()) map->Hide();
        if (UiGuideMask* guide = UiGuideMask::Ins()) guide->Hide();
        CareerLinks::Call(CareerLinks::Get().showMainMenu, "the main menu");
    };
    CareerUi::Cloud(center);
}

// Opens the panel directly, without clouds, and leaves this map open.
void UiSmallMap::ClickCase() {
    AnalyticsControllerClient::AnalyticsUiClick("主题");
    CareerLinks::Call(CareerLinks::Get().openChooseStep, "the theme panel");
}
