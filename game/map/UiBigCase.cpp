/*
 * Draws the countries from the Map table and the player's level, and plays the unlocking of the
 * next one. SetShow has to run before PlayAni, because it gives the items the strings and state
 * that SetAni draws from again. PlayAni checks the index and starts Unlock, which waits on
 * stamped_ for the stamp, moves the plane, opens the next country, and only then raises the level
 * and releases the input. cur_type ties drawing to input: 0 is locked, 1 current, 2 passed, and
 * ClickCountry answers to 1 alone.
 */
#include "game/map/UiBigCase.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalExcelData.h"
#include "game/core/GameOnlyTime.h"
#include "game/core/PlayerData.h"
#include "game/map/CareerUi.h"
#include "game/map/UiSmallMap.h"
#include "game/platform/AnalyticsControllerClient.h"
#include "game/ui/SoundHelper.h"

namespace {

constexpr const char* kPanel = "UiBigCase";
constexpr float kPlaneStartAngle = 43.6f;

void ReleaseInput() {
    if (UiManager* manager = UiManager::_instance.get()) manager->ShowNotClick(false);
}

void PlayTimeCategory(int id) {
    if (GameOnlyTime* time = GameOnlyTime::_instance.get()) time->ChangeGameTypeId(id);
}

}  // namespace

void UiBigCase::BigMapItem::Init(eng::Node& obj) {
    UiItemBase::Init(obj);
    using CareerUi::Child;
    icon = CareerUi::Widget<eng::Image>(obj, "icon", kPanel);
    icongray = CareerUi::Widget<eng::Image>(obj, "iconGray", kPanel);
    headtext = CareerUi::Widget<eng::Text>(obj, "textname", kPanel);
    headuse = Child(obj, "head", kPanel);
    headin = Child(obj, "headin", kPanel);
    headlock = Child(obj, "headlock", kPanel);
    line = Child(obj, "line", kPanel);
    ban = Child(obj, "ban", kPanel);
    planebg = Child(obj, "planebg", kPanel);
    hands = Child(obj, "hands", kPanel);
    guangroot = Child(obj, "guangroot", kPanel);
    lineguangroot = Child(obj, "guangroot/LineGuang", kPanel);
    starguang = Child(obj, "guangroot/guang0", kPanel);
    // The endless pulse is started once here; later code only switches the hand on or off.
    if (eng::Node* hand = hands.get()) {
        eng::DOScale(*hand, 1.1f, 1.0f).SetLoops(-1, eng::LoopType::Yoyo);
    }
}

// Forgetting the sequence after killing it makes a second call, or a call with no loop running,
// harmless.
void UiBigCase::BigMapItem::StopGlow() {
    if (glow_) glow_->Kill();
    glow_.reset();
}

// Puts the item in one of three states, starting from a clean one: glow stopped, extras hidden.
// The order matters for type 1, where GuangAni turns guangroot back on and would be undone if the
// hiding came later. Any type other than 1 and 2 is drawn as locked.
void UiBigCase::BigMapItem::SetItem(const std::string& iconstr, const std::string& headnamestr,
                                    int type) {
    StopGlow();
    for (const auto* h : {&guangroot, &hands, &ban, &planebg}) CareerUi::SetActive(*h, false);
    cur_type = type;
    m_iconstr = iconstr;
    m_headnamestr = headnamestr;
    if (type == 1) GuangAni();
    CareerUi::SetActive(headin, type == 1);
    CareerUi::SetActive(headuse, type == 2);
    CareerUi::SetActive(headlock, type != 1 && type != 2);
    const bool unlocked = type == 1 || type == 2;
    if (icon) icon->node().SetActive(unlocked);
    if (icongray) icongray->node().SetActive(!unlocked);
    SetLineShow(unlocked);
    CareerUi::SetText(headtext.get(),
                      headnamestr.empty() ? std::string() : CareerUi::Term(headnamestr));
    // SetShow passes an empty name for a missing row; the pictures then stay as they are.
    // Otherwise "_1" is the open picture and "_2" the gray one.
    if (!iconstr.empty()) {
        CareerUi::SetPicture(icon.get(), LoadPath, "bigmap", iconstr + "_1");
        CareerUi::SetPicture(icongray.get(), LoadPath, "bigmap", iconstr + "_2");
    }
}

void UiBigCase::BigMapItem::GuangAni() {
    StopGlow();
    eng::Node* ring = lineguangroot.get();
    eng::Node* star = starguang.get();
    CareerUi::SetActive(guangroot, true);
    if (!ring) return;
    // Scale and alpha are set to their starting values because a loop killed halfway may have left
    // others. Ring and star then share one yoyo: scale 1 to 1.2 and alpha 1 to 0.5 in 0.5 s, then
    // back, so a full pulse lasts one second.
    ring->rect().localScale = {1, 1, 1};
    eng::Sequence loop = eng::NewSequence();
    loop.Append(eng::DOScale(*ring, 1.2f, 0.5f));
    if (eng::Image* glow = star ? star->GetComponent<eng::Image>() : nullptr) {
        glow->color.a = 1;
        loop.Join(eng::DOFade(*glow, 0.5f, 0.5f));
    }
    loop.SetLoops(-1, eng::LoopType::Yoyo).SetLink(*ring);
    glow_ = loop;
}

// Pops the whole glow group from nothing to full size. It scales the root while GuangAni scales
// the ring below it, so the two can run together.
void UiBigCase::BigMapItem::GuangShow() {
    eng::Node* root = guangroot.get();
    if (!root) return;
    root->SetActive(true);
    root->rect().localScale = {0, 0, 0};
    eng::DOScale(*root, 1.0f, 0.5f);
}

void UiBigCase::BigMapItem::SetLineShow(bool isshow) {
    CareerUi::SetActive(line, isshow);
}

// Redraws the country as current from the strings the last SetItem kept, then swaps its current
// mark for the passed one and stamps it.
void UiBigCase::BigMapItem::SetAni(const eng::Node& panel, std::function<void()> action) {
    SetItem(m_iconstr, m_headnamestr, 1);
    CareerUi::SetActive(planebg, true);
    eng::Node* passed = headuse.get();
    eng::Node* current = headin.get();
    eng::Node* stamp = ban.get();
    UiBigCase* world = UiBigCase::_ins.get();
    eng::Node* flyer = world ? world->plane.get() : nullptr;
    // Unlock waits for `action`, so it has to run even when there is nothing to animate; otherwise
    // the wait would not end and the input would stay blocked.
    if (!passed || !current || !stamp || !flyer) {
        if (action) action();
        return;
    }
    passed->SetActive(true);
    eng::Sequence seq = eng::NewSequence();
    if (eng::Image* mark = passed->GetComponent<eng::Image>()) {
        mark->color.a = 0;
        seq.Append(eng::DOFade(*mark, 1.0f, 0.15f));
    }
    if (eng::Image* mark = current->GetComponent<eng::Image>())
        seq.Join(eng::DOFade(*mark, 0.0f, 0.25f));
    // The marks take 0.25 s, the stamp's growth 0.2 s and its settling 0.15 s, so `action` comes
    // about 0.6 s after the start.
    seq.Join(eng::DOScale(*current, 0.0f, 0.25f))
        .AppendCallback([stamp] {
            // Shown from the callback so that the stamp stays hidden, as SetItem left it, until
            // the marks have changed over.
            stamp->SetActive(true);
            stamp->rect().localScale = {0, 0, 0};
            stamp->rect().localEulerAngles = {0, 0, 15};
        })
        .Append(eng::DOScale(*stamp, 1.2f, 0.2f))
        .Join(eng::DOScale(*flyer, 1.2f, 0.2f))
        .Append(eng::DORotate(*stamp, {0, 0, 0}, 0.15f))
        .Join(eng::DOScale(*stamp, 1.0f, 0.15f))
        .AppendCallback([action = std::move(action)] {
            if (action) action();
        })
        .SetLink(panel);
}

void UiBigCase::Init(eng::Node& obj) {
    UiBase::Init(obj);
    content = CareerUi::Child(obj, "ScrollView/Viewport/Content", kPanel);
    for (int i = 0; i < kCountries; ++i) {
        // The item is made even when its node is missing. After Init the array holds no null, and
        // the other methods test GetNode() instead.
        bigMapItems[i] = std::make_unique<BigMapItem>();
        eng::Node* n =
            CareerUi::Child(obj, "ScrollView/Viewport/Content/" + std::to_string(i), kPanel);
        if (!n) continue;
        bigMapItems[i]->Init(*n);
        if (eng::Button* b =
                n->Find("icon") ? n->Find("icon")->GetComponent<eng::Button>() : nullptr) {
            b->onClick.AddListener(eng::Delegate<void()>([this, i] { ClickCountry(i); }));
        }
    }
    plane = CareerUi::Child(obj, "plane", kPanel);
    if (eng::Node* root = CareerUi::Child(obj, "pathroot", kPanel)) {
        // Points are fetched by number, so the route follows the numbers and not the order of the
        // children. A missing number is skipped and the route continues with the next.
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            if (eng::Node* point = root->Find(std::to_string(i))) path.emplace_back(point);
        }
    }
}

void UiBigCase::SetShow() {
    Show();
    PlayTimeCategory(2);
    CareerUi::SetText(CareerUi::Widget<eng::Text>(node(), "title/Text", kPanel),
                      CareerUi::Term("9602"));
    CareerUi::SetActive(plane, false);
    if (eng::Node* c = content.get()) c->rect().anchoredPosition = {0, 0};
    for (int i = 0; i < kCountries; ++i) {
        BigMapItem& item = *bigMapItems[i];
        // Rows count from 1, items from 0.
        const MapExcelItem* row = GlobalExcelData::mapExcelData.GetMapExcelItem(i + 1);
        if (!row) {
            eng::Log::Error("UiBigCase: no Map row " + std::to_string(i + 1) + "; drawn locked");
            item.SetItem("", "", 0);
        } else {
            // At level 3, a row with ChapterID 2 is passed (2), one with 3 is current (1) and one
            // with 4 is locked (0).
            const int type = PlayerData::Level > row->ChapterID    ? 2
                             : PlayerData::Level == row->ChapterID ? 1
                                                                   : 0;
            item.SetItem(row->ChapterImgName, std::to_string(row->ChapterNameID), type);
        }
        // Moving each item to the end in turn leaves the siblings in index order.
        if (eng::Node* n = item.GetNode()) n->SetAsLastSibling();
    }
}

// `index` counts from 1: case 1 gives y = 0 and case 3 gives 750 - 750 * 3 = -1500. SetShow puts
// the content back to 0, so call this after it.
void UiBigCase::SetContePos(int index) {
    if (eng::Node* c = content.get())
        c->rect().anchoredPosition = {0, kCountryStep - kCountryStep * static_cast<float>(index)};
}

void UiBigCase::ClickCountry(int index) {
    BigMapItem& item = *bigMapItems[index];
    if (item.cur_type != 1) return;
    // Captures nothing, because the cloud may call it when this panel, hidden just below, is
    // already gone.
    const auto center = [] {
        if (UiSmallMap* map = UiSmallMap::Ins()) map->SetShow(false);
    };
    CareerUi::Cloud(center);
    PlayTimeCategory(0);
    AnalyticsControllerClient::AnalyticsUiClick("国家页进入");
    Hide();
}

void UiBigCase::PlayAni(int index) {
    const int c = index - 1;
    // `index` counts from 1, so 9 gives the pair 8 and 9, the last one possible, while 10 has no
    // next country. Unlock does not start in these cases, so the input is released here.
    if (c < 0 || c + 1 >= kCountries || !bigMapItems[c]->GetNode() ||
        !bigMapItems[c + 1]->GetNode()) {
        eng::Log::Warning("UiBigCase: no country after case " + std::to_string(index) +
                          " to unlock");
        ReleaseInput();
        return;
    }
    StartRoutine(Unlock(c));
}

eng::Routine UiBigCase::Unlock(int c) {
    BigMapItem& done = *bigMapItems[c];
    BigMapItem& next = *bigMapItems[c + 1];
    eng::Node* flyer = plane.get();
    // A flight needs a start and at least one further point. Without them the unlocking still
    // plays, with the plane left out.
    const bool flies = flyer && path.size() >= 2;
    if (flies) {
        flyer->SetActive(true);
        flyer->rect().localScale = {1, 1, 1};
        if (eng::Node* p0 = path[0].get())
            flyer->rect().anchoredPosition = p0->rect().anchoredPosition;
        flyer->rect().localEulerAngles = {0, 0, kPlaneStartAngle};
    }
    // Cleared before SetAni, which may call back at once when a node is missing. Clearing it
    // afterwards would wipe that signal and the wait would never end.
    stamped_ = false;
    done.SetAni(node(), [this] { stamped_ = true; });
    co_await eng::Until([this] { return stamped_; });

    for (eng::Node* n : {done.planebg.get(), done.guangroot.get()}) {
        if (n) eng::DOScale(*n, 0.0f, 0.15f).SetLink(node());
    }
    done.StopGlow();
    if (flies) {
        const int n = static_cast<int>(path.size());
        for (int i = 1; i < n; ++i) {
            if (eng::Node* point = path[i].get()) {
                eng::DOAnchorPos(*flyer, point->rect().anchoredPosition, 0.3f)
                    .SetEase(eng::Ease::Linear)
                    .SetLink(node());
                eng::DORotate(*flyer, point->rect().localEulerAngles, 0.3f,
                              eng::RotateMode::Shortest)
                    .SetEase(eng::Ease::Linear)
                    .SetLink(node());
            }
            // The next country's backdrop opens three points before the end: with 10 points at i =
            // 6, with 7, 8 and 9 still to come. A path of four points or fewer never reaches this,
            // as i starts at 1.
            if (i == n - 4) {
                if (eng::Node* bg = next.planebg.get()) {
                    bg->SetActive(true);
                    bg->rect().localScale = {0, 0, 0};
                    eng::DOScale(*bg, 1.0f, 0.25f).SetLink(node());
                }
            }
            // One point every 0.1 s, so a path of 10 points takes about 0.9 s.
            co_await eng::Wait(0.1f);
        }
        eng::DOScale(*flyer, 1.0f, 0.2f).SetLink(node());
    }
    CareerUi::PlaySound("star", SoundHelper::kEffect);
    co_await eng::Wait(0.1f);

    eng::Image* gray = next.icongray.get();
    eng::Image* open = next.icon.get();
    if (gray) {
        eng::DOFade(*gray, 0.0f, 0.2f).SetEase(eng::Ease::Linear).SetLink(node());
        eng::DOScale(gray->node(), 0.9f, 0.2f).SetEase(eng::Ease::Linear).SetLink(node());
    }
    // A locked country has its open picture switched off. It is turned on fully transparent here
    // so that the fade further down can bring it in.
    if (open) {
        open->node().SetActive(true);
        open->color.a = 0;
    }
    if (eng::Node* lock = next.headlock.get())
        eng::DOScale(*lock, 0.0f, 0.2f).SetEase(eng::Ease::Linear).SetLink(node());
    // The name shrinks in 0.1 s, as long as the wait that follows, and then grows back along with
    // the new marks.
    eng::Node* name = next.headtext ? &next.headtext->node() : nullptr;
    if (name) eng::DOScale(*name, 0.0f, 0.1f).SetEase(eng::Ease::Linear).SetLink(node());
    co_await eng::Wait(0.1f);
    // Only the pop for now; the endless pulse starts at the end, once the new state is known.
    next.GuangShow();
    if (eng::Node* in = next.headin.get()) {
        in->SetActive(true);
        in->rect().localScale = {0, 0, 0};
        eng::DOScale(*in, 1.0f, 0.2f).SetEase(eng::Ease::Linear).SetLink(node());
    }
    if (open) eng::DOFade(*open, 1.0f, 0.15f).SetEase(eng::Ease::Linear).SetLink(node());
    if (name) eng::DOScale(*name, 1.0f, 0.2f).SetEase(eng::Ease::Linear).SetLink(node());
    co_await eng::Wait(0.2f);
    for (eng::Node* n : {next.planebg.get(), flies ? flyer : nullptr}) {
        if (n) eng::DOScale(*n, 0.0f, 0.2f).SetEase(eng::Ease::Linear).SetLink(node());
    }
    co_await eng::Wait(0.1f);

    PlayerData::CostLv(1);
    // The states follow the level actually reached: at the last case nothing moves on.
    const int level = PlayerData::Level;
    // With c = 2 the finished country is case 3. If the level is now 4, it becomes passed (4 > 3)
    // and the next one current (4 >= 4). If the level stayed at 3, the old country remains current
    // and can still be pressed, and the next stays locked.
    done.cur_type = level > c + 1 ? 2 : 1;
    next.cur_type = level >= c + 2 ? 1 : 0;
    // Released after both states are set, so the first press already meets the new cur_type.
    ReleaseInput();
    co_await eng::Wait(0.5f);
    if (next.cur_type == 1) {
        next.GuangAni();
        CareerUi::SetActive(next.hands, true);
    }
}

void UiBigCase::Hide() {
    // The glow loops are endless, so they are ended before the panel is unloaded. The items are
    // null until Init has run, hence the test.
    for (auto& item : bigMapItems) {
        if (item) item->StopGlow();
    }
    HideAndUnload();
}
