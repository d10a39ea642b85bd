/*
 * Drives the older menu: Init binds the widgets and reads the pose list, and the click handlers
 * either open a panel directly or first slide the menu out through UiAni and open it from the
 * completion callback. Moved and LayoutPosition together describe the two layouts that SetUiPos
 * snaps to and UiAni tweens between. The pose buttons store their choice in
 * PlayerData::ChoosePoseIndex, which ClickPlayPoeple reads back to animate the main character.
 */
#include "game/ui/UiMain.h"

#include <charconv>

#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/PlayerData.h"
#include "game/dress/DressData.h"
#include "game/dress/DressPanel.h"
#include "game/dress/RigPeopleItem.h"
#include "game/foundation/EventCenter.h"
#include "game/foundation/Tools.h"
#include "game/live/UiBubble.h"
#include "game/live/UiChooseCase.h"
#include "game/map/UiRoad.h"
#include "game/photo/CutPanel.h"
#include "game/store/panels/UiShop.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/UiSetting.h"

namespace {

constexpr const char* kPanel = "UiMain";
constexpr int kPoseConstant = 9;

// Splits `text` at `separator` and keeps the pieces that are whole integers. A piece that is
// empty, has trailing characters or overflows an int is dropped without a log, so "101_x_103"
// gives {101, 103} and an empty text gives an empty list.
std::vector<int> Numbers(const std::string& text, char separator) {
    std::vector<int> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no separator left, find returns npos, which min turns into the end of the text;
        // start then becomes size + 1 and the loop ends after this last piece.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        int value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        if (const auto [at, error] = std::from_chars(first, last, value);
            error == std::errc() && at == last && first != last)
            out.push_back(value);
        start = end + 1;
    }
    return out;
}

void PlayTime(int category) {
    if (GameOnlyTime* time = GameOnlyTime::_instance.get()) time->ChangeGameTypeId(category);
}

void Music(const char* name) {
    if (SoundHelper* sound = SoundHelper::Ins()) sound->PlaySound(name, SoundHelper::kMusic, 1);
}

}  // namespace

void UiMain::Init(eng::Node& obj) {
    UiBase::Init(obj);
    using PanelWidgets::Bind;
    DownRoot = PanelWidgets::Find(obj, "ButtonRoot", kPanel);
    Bt_Live = Bind(obj, "ButtonRoot/Bt_Live", kPanel, this, &UiMain::ClickLive);
    Bt_DressUp = Bind(obj, "ButtonRoot/Bt_DressUp", kPanel, this, &UiMain::ClickDressUp);
    Bt_OnLive = Bind(obj, "ButtonRoot/Bt_OnLive", kPanel, this, &UiMain::ClickOnLive);
    Bt_Vip = Bind(obj, "Bt_Vip", kPanel, this, &UiMain::ClickVip);
    Bt_Shop = Bind(obj, "Bt_Shop", kPanel, this, &UiMain::ClickShop);
    Bt_Action = Bind(obj, "Bt_Action", kPanel, this, &UiMain::ToggleActions);
    Bt_Play = Bind(obj, "Bt_Play", kPanel, this, &UiMain::ClickPlayPoeple);
    Bt_Trophy = Bind(obj, "Bt_Trophy", kPanel, this, &UiMain::ClickTrophy);
    Bt_Cam = Bind(obj, "Bt_Cam", kPanel, this, &UiMain::ClickCam);
    Bt_Setting = Bind(obj, "RoleItem/bt_setting", kPanel, this, &UiMain::ClickSetting);
    ActionRoot = PanelWidgets::Find(obj, "ActionRoot", kPanel);
    ActionAni = PanelWidgets::Find(obj, "ActionRoot/BgRroot", kPanel);
    const char* paths[] = {"Bt_Vip/textname",
                           "Bt_Action/textname",
                           "Bt_Cam/textname",
                           "ButtonRoot/Bt_OnLive/textname",
                           "ButtonRoot/Bt_Live/textname",
                           "ButtonRoot/Bt_DressUp/textname",
                           "Bt_Trophy/textname",
                           "Bt_Shop/textname"};
    for (std::size_t i = 0; i < std::size(paths); ++i)
        LocalText[i] = PanelWidgets::Get<eng::Text>(obj, paths[i], kPanel);

    // "<default pose>&<pose animation ids joined by _>"
    const std::string poses = GlobalExcelData::constantExcelData.GetParam1(kPoseConstant);
    const std::size_t amp = poses.find('&');
    // "2&101_102" gives {101, 102}; the part before the ampersand is not used here. Without an
    // ampersand the list stays empty and ClickPlayPoeple refuses every pose.
    poseid = amp == std::string::npos ? std::vector<int>{} : Numbers(poses.substr(amp + 1), '_');
    if (poseid.empty()) eng::Log::Error("UiMain: constant 9 names no pose animations");

    if (eng::Node* coin = PanelWidgets::Find(obj, "CoinItem", kPanel)) {
        dimonditem = std::make_unique<CoinItem>();
        dimonditem->Init(*coin);
    }
    if (eng::Node* role = PanelWidgets::Find(obj, "RoleItem", kPanel)) {
        roleItem = std::make_unique<RoleItem>();
        roleItem->Init(*role);
    }
    // The pose callbacks hold a weak handle, so a press after the menu is destroyed does nothing.
    const eng::Handle<UiMain> self(this);
    for (int i = 0; i < 4; ++i) {
        eng::Node* item =
            PanelWidgets::Find(obj, "ActionRoot/BgRroot/" + std::to_string(i), kPanel);
        if (!item) continue;
        poseItems[i] = std::make_unique<PoseItem>();
        // The nodes are named 0 to 3 but the poses are numbered 1 to 4, the numbering
        // ChoosePoseIndex and ClickPlayPoeple use.
        poseItems[i]->Init(*item, i + 1, [self](int index) {
            if (UiMain* menu = self.get()) menu->ChoosePose(index);
        });
    }
    EventCenter::AddListener(CommonEventName::UpdateFans, this, &UiMain::OnFans);
    EventCenter::AddListener(CommonEventName::UpdateDiamond, this, &UiMain::OnDiamond);
    EventCenter::AddListener(CommonEventName::UpdateLa, this, &UiMain::OnLanguage);
    BeginPlayNub = -1;
    if (eng::Node* actions = ActionRoot.get()) QX::Tools::BannerAdaptation(*actions, 120);
    UpdateText();
}

// The terms pair by position with the paths in Init: "1001" goes to Bt_Vip and "1031" to Bt_Shop.
// Reordering one list means reordering the other. Only the first eight slots of LocalText are
// used.
void UiMain::UpdateText() {
    static constexpr const char* kTerms[] = {"1001", "1002", "1003", "1004",
                                             "1005", "1006", "1007", "1031"};
    for (std::size_t i = 0; i < std::size(kTerms); ++i)
        PanelWidgets::SetTerm(LocalText[i].get(), kTerms[i]);
}

// With `uitype` true a widget sits at its place in the menu, with false beyond its edge: Bt_Vip
// has x -96 in the menu and 96 out of it. Heights pass through GetAniEndPos, except that of
// ButtonRoot, whose two layouts differ in height instead of x. An unknown name gets the counter's
// position.
eng::Vec2 UiMain::LayoutPosition(const std::string& widget, bool uitype, bool snap) {
    auto y = [](float v) { return QX::Tools::GetAniEndPos(v, 120); };
    if (widget == "RoleItem") return {uitype ? 540.0f : 0.0f, y(-960)};
    if (widget == "Bt_Vip") return {uitype ? -96.0f : 96.0f, y(-424)};
    // The snap of the shop button lands ten units above where its tween ends.
    if (widget == "Bt_Shop") return {uitype ? -96.0f : 96.0f, y(snap ? -655.0f : -665.0f)};
    if (widget == "Bt_Action") return {uitype ? 96.0f : -96.0f, y(-906)};
    if (widget == "Bt_Cam") return {uitype ? 96.0f : -96.0f, y(-692)};
    if (widget == "Bt_Trophy") return {uitype ? 96.0f : -96.0f, y(-461)};
    if (widget == "ButtonRoot") return {0, uitype ? 60.0f : -300.0f};
    return {uitype ? 0.0f : 285.0f, y(0)};  // the diamond counter
}

// The names must match the ones LayoutPosition tests, since a misspelt one would be moved to the
// counter's place. A widget that is missing or gone comes back as null, and both callers skip it.
std::vector<std::pair<std::string, eng::Node*>> UiMain::Moved() const {
    return {{"RoleItem", roleItem ? roleItem->GetNode() : nullptr},
            {"Bt_Vip", Bt_Vip.get()},
            {"Bt_Shop", Bt_Shop.get()},
            {"Bt_Action", Bt_Action.get()},
            {"Bt_Cam", Bt_Cam.get()},
            {"Bt_Trophy", Bt_Trophy.get()},
            {"ButtonRoot", DownRoot.get()},
            {"CoinItem", dimonditem ? dimonditem->GetNode() : nullptr}};
}

// Places the widgets at once, without a tween, and leaves Bt_Play and ActionRoot as they are.
void UiMain::SetUiPos(bool uitype) {
    for (const auto& [name, node] : Moved())
        if (node) node->rect().anchoredPosition = LayoutPosition(name, uitype, true);
}

void UiMain::UiAni(bool uitype, std::function<void()> action) {
    // Starting from the opposite layout makes the slide run its full length whatever the widgets'
    // positions were. UiAni(false) puts Bt_Vip at x -96 and then moves it to 96; a menu that is
    // already out therefore jumps in first.
    SetUiPos(!uitype);
    // The play button and the pose list are not tweened: they switch at the start of the move, and
    // the list is only ever closed here, not opened.
    if (eng::Node* play = Bt_Play.get()) play->SetActive(uitype);
    if (!uitype)
        if (eng::Node* actions = ActionRoot.get()) actions->SetActive(false);
    // Tracks whether the action still needs a tween to run on, so that it is attached exactly
    // once.
    bool pending = static_cast<bool>(action);
    for (const auto& [name, node] : Moved()) {
        if (!node) continue;
        eng::Tween tween =
            eng::DOAnchorPos(*node, LayoutPosition(name, uitype, false), kAniSeconds);
        if (name == "CoinItem" && pending) {
            tween.OnComplete(action);
            pending = false;
        }
    }
    // Without a counter to wait for, the action still runs once the layout has moved.
    if (pending) eng::DOValue(0.0f, 1.0f, kAniSeconds, [](float) {}).OnComplete(action);
}

// The music and the play-time category change after the slide, even when no dress panel could be
// had.
void UiMain::ClickDressUp() {
    UiAni(false, [] {
        if (DressPanel* dress = DressPanel::Ins()) {
            dress->PanelType = DressPanelType::Normal;
            dress->Show();
        }
        Music("bgm_single");
        PlayTime(1);
    });
}

void UiMain::ClickLive() {
    UiAni(false, [] {
        // Hidden only once the slide is over, so that the move out stays visible. The menu is
        // looked up through _ins because the callback runs later and captures nothing.
        if (UiMain* menu = _ins.get()) menu->Hide();
        if (UiChooseCase* choose = UiChooseCase::Ins()) choose->SetShow(PlayerData::Level);
        PlayTime(3);
    });
}

void UiMain::ClickOnLive() {
    UiAni(false, [] { Music("bgm_single"); });
}

void UiMain::ClickCam() {
    UiAni(false, [] {
        if (CutPanel* studio = CutPanel::Ins()) studio->SetShow();
    });
}

void UiMain::ClickShop() {
    if (UiShop* shop = UiShop::Ins()) shop->SetShow(-1);
}

void UiMain::ClickTrophy() {
    if (UiRoad* road = UiRoad::Ins()) road->SetShow(0);
}

void UiMain::ClickSetting() {
    if (UiSetting* setting = UiSetting::Ins()) setting->SetShow();
}

void UiMain::ToggleActions() {
    eng::Node* actions = ActionRoot.get();
    eng::Node* frame = ActionAni.get();
    if (!actions || !frame) return;
    // The root stays active until the closing tween ends, so a press during those 0.2 seconds
    // still counts as open and closes again from full height.
    if (actions->activeSelf()) {
        frame->rect().localScale = {1, 1, 1};
        // The tween may outlive the node, so its callback checks a handle instead of keeping the
        // pointer.
        const eng::Handle<eng::Node> root(actions);
        eng::DOScaleY(*frame, 0, 0.2f).OnComplete([root] {
            if (eng::Node* n = root.get()) n->SetActive(false);
        });
    } else {
        actions->SetActive(true);
        // Flattened before it grows, because the frame may still have its full height from an
        // earlier opening.
        frame->rect().localScale = {1, 0, 1};
        eng::DOScaleY(*frame, 1, 0.2f);
    }
}

void UiMain::SetPosItem() {
    for (const auto& item : poseItems)
        if (item) item->SetItem(item->CurIndex == PlayerData::ChoosePoseIndex);
}

// Pressing the pose already chosen does nothing; Bt_Play is the way to repeat it. The index is
// stored first because both calls below read it.
void UiMain::ChoosePose(int index) {
    if (index == PlayerData::ChoosePoseIndex) return;
    PlayerData::ChoosePoseIndex = index;
    SetPosItem();
    ClickPlayPoeple();
}

void UiMain::ClickPlayPoeple() {
    // The chosen pose is saved data: one outside the list plays nothing.
    const int chosen = PlayerData::ChoosePoseIndex;
    // The index is one-based: with poseid {101, 102}, 2 plays 102, while 0 and 3 are refused.
    if (chosen < 1 || chosen > static_cast<int>(poseid.size())) {
        eng::Log::Warning("UiMain: no pose " + std::to_string(chosen) + " to play");
        return;
    }
    RigPeopleItem* people = DressData::Instance().GetRig();
    if (!people) {
        eng::Log::Warning("UiMain: no main character to play the pose");
        return;
    }
    const int id = poseid[chosen - 1];
    // A refused animation suppresses only the speech further down; the sound branch plays
    // regardless.
    const bool accepted = people->SetAnimation(id, false);
    const int r = eng::Random::Range(0, 100);
    const MoveAnimeExcelItem* row = GlobalExcelData::moveAnimeExcelData.GetMoveAnimeExcelItem(id);
    if (!row) {
        eng::Log::Error("UiMain: no MoveAnime row " + std::to_string(id));
        return;
    }
    // ShowChance is the percentage of presses that lead to speech. With 30, draws 0 to 29 go on to
    // the bubble and 30 to 99 play the sound.
    if (r >= row->ShowChance) {
        if (SoundHelper* sound = SoundHelper::Ins())
            sound->PlaySound("interactive" + std::to_string(id), SoundHelper::kEffect);
        return;
    }
    const std::vector<int> lines = Numbers(row->ChatID, '_');
    // A row without speech says nothing; there is nothing to draw from.
    if (!accepted || lines.empty()) return;
    // The upper bound must be exclusive for the index to stay inside `lines`, and the check above
    // keeps the range from being empty.
    const int line = lines[eng::Random::Range(0, static_cast<int>(lines.size()))];
    if (UiBubble* bubble = UiBubble::Ins())
        bubble->PlayBubbleByPoeple(line, people->GetWorldPos(), 0, 1);
}

// The role entry and its fan counter are each optional, so both are tested.
void UiMain::OnFans() {
    if (roleItem && roleItem->fanitem) roleItem->fanitem->SetItem(1, false, -1);
}

void UiMain::OnDiamond() {
    if (dimonditem) dimonditem->SetItem(0, false, -1);
}

// The new language's index is not needed: the same terms are simply set again.
void UiMain::OnLanguage(int) {
    UpdateText();
}
