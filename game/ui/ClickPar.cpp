/*
 * Plays the pooled screen effects: placed particle bursts, the diamonds that fly to a counter and
 * the cloud transition. A Show method of the host finds or builds an item and hands it to the
 * item's SetPlay, which marks it busy through isuse; the item's own timing frees it again. That
 * timing runs on routines of the host and on sequences linked to the host's node, so it relies on
 * the host staying alive. Loading, paying and cache clearing go through EffectLinks, and the
 * effects keep their timing when a link is empty.
 */
#include "game/ui/ClickPar.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/MemberTweens.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/SoundHelper.h"

eng::Handle<ClickPar> ClickPar::_ins;

namespace {

void SetScale(eng::Node& node, float s) {
    node.rect().localScale = {s, s, s};
}

}  // namespace

// --- ClickParItem ---

void ClickPar::ClickParItem::Init(eng::Node& obj) {
    // The first burst must still be alive here: the particle count read now is what each later
    // Show fires, so an Init after those particles had died would record 0.
    _obj = obj;
    // The template's emitters burst when built; the same bursts replay on every Show.
    for (eng::ParticleEmitter* e : obj.GetComponentsInChildren<eng::ParticleEmitter>(true))
        bursts_.emplace_back(e, static_cast<int>(e->aliveCount()));
}

void ClickPar::ClickParItem::Show() {
    if (!_obj) return;
    _obj->SetActive(true);
    for (auto& [emitter, count] : bursts_)
        if (emitter) {
            // Leftovers go first, or the new burst would add to particles of the template's own
            // start or of the previous play.
            emitter->Clear();
            emitter->Burst(count);
        }
}

void ClickPar::ClickParItem::Hide() {
    if (_obj) _obj->SetActive(false);
}

void ClickPar::ClickParItem::SetPanelFirst() {
    if (_obj) _obj->SetAsLastSibling();
}

void ClickPar::ClickParItem::SetPlay(ClickPar& host, eng::Vec3 pos, int postype, float m_offsety,
                                     float WaitHide) {
    // A busy item keeps its current play; an item whose node is gone stays idle and starts no
    // routine.
    if (isuse || !_obj) return;
    isuse = true;
    eng::Node& node = *_obj;
    if (postype == 1) {
        eng::SetWorldPosition(node, pos);
    } else if (postype == 0) {
        // Only x and y of a screen position count; the world z is set to 0.
        const eng::Vec2 w = eng::ScreenToWorld({pos.x, pos.y});
        eng::SetWorldPosition(node, {w.x, w.y, 0});
    } else {
        eng::SetLocalPosition(node, pos);
    }
    // The lift is applied after placing and in the parent's local units, whatever postype was, and
    // z is replaced by 10. With postype 2, pos (5, 20, 0) and an offset of 30 the item ends at
    // local (5, 50, 10).
    const eng::Vec3 local = eng::GetLocalPosition(node);
    eng::SetLocalPosition(node, {local.x, local.y + m_offsety, 10});
    Show();
    SetPanelFirst();
    // The lambda captures nothing on purpose: a coroutine keeps its parameters in its frame, but
    // captures would die with the temporary lambda at the first wait. The item reference holds
    // because the pools own their items by pointer and never drop them.
    host.StartRoutine([](ClickParItem& item, float wait) -> eng::Routine {
        co_await eng::Wait(wait);
        item.isuse = false;
        item.Hide();
    }(*this, WaitHide));
}

// --- CoinParItem ---

void ClickPar::CoinParItem::Init(eng::Node& obj) {
    _obj = obj;
    for (int i = 0; i < kCoins; ++i) {
        eng::Node* coin = obj.Find(std::to_string(i));
        // An empty child stands in for a missing coin, so CoinList still gets kCoins entries,
        // which Fly indexes without a bounds check.
        if (!coin) {
            eng::Log::Error("CoinAni: no coin at \"" + std::to_string(i) + "\"");
            coin = &obj.AddChild(std::to_string(i));
        }
        CoinList.emplace_back(coin);
    }
}

void ClickPar::CoinParItem::Show() {
    if (_obj) _obj->SetActive(true);
}

void ClickPar::CoinParItem::Hide() {
    if (_obj) _obj->SetActive(false);
}

void ClickPar::CoinParItem::SetPanelFirst() {
    if (_obj) _obj->SetAsLastSibling();
}

void ClickPar::CoinParItem::SetPlay(ClickPar& host, eng::Vec3 beginpos, eng::Vec3 endpos, int nub,
                                    std::function<void()> anicallback) {
    // A busy item drops the call together with anicallback, which is why ShowCoinAni looks for an
    // idle one first.
    if (isuse || !_obj) return;
    Show();
    isuse = true;
    SetPanelFirst();
    for (auto& coin : CoinList) {
        if (!coin) continue;
        // Coins wait at scale 0, unseen at their scattered places, until Fly grows each one.
        SetScale(*coin, 0);
        const float a = static_cast<float>(eng::Random::Range(-6, 6));
        const float b = static_cast<float>(eng::Random::Range(-6, 6));
        // The random steps are scaled by 0.2, so a draw of -6 becomes an offset of -1.2 world
        // units.
        eng::SetWorldPosition(*coin, beginpos + eng::Vec3{a * 0.2f, b * 0.2f, 0});
    }
    Fly(host, endpos, nub, std::move(anicallback));
}

// Lays the whole run on one timeline: the coins grow one after another, rest, then fly off in the
// same order and pay on landing. The callbacks hold a bare this, which relies on the link below:
// the host's pool owns the item, and the sequence ends with the host.
void ClickPar::CoinParItem::Fly(ClickPar& host, eng::Vec3 endpos, int nub,
                                std::function<void()> anicallback) {
    constexpr float kApart = 0.05f, kGrow = 0.3f, kRest = 0.3f, kFlight = 0.5f, kPop = 0.2f;
    // Linked to the effects object, as its routines would be: the sequence ends with it.
    eng::Sequence flight = eng::NewSequence().SetLink(host.node());
    for (int i = 0; i < kCoins; ++i) {
        if (eng::Node* coin = CoinList[i].get())
            flight.Insert(i * kApart, eng::DOScale(*coin, 1, kGrow).SetEase(eng::Ease::InSine));
    }
    // Flying starts once the last coin has grown and rested: 9 * 0.05 + 0.3 + 0.3 = 1.05 s.
    const float flyAt = (kCoins - 1) * kApart + kGrow + kRest;
    flight.InsertCallback(flyAt, [] {
        if (SoundHelper* sound = SoundHelper::Ins())
            sound->PlaySound("fly_diamond", SoundHelper::kEffect);
    });
    for (int i = 0; i < kCoins; ++i) {
        // Coin 0 lands at 1.05 + 0.5 = 1.55 s and coin 9, started 0.45 s later, at 2.0 s.
        const float arrival = flyAt + i * kApart + kFlight;
        if (eng::Node* coin = CoinList[i].get()) {
            flight.Insert(flyAt + i * kApart,
                          eng::DOMove(*coin, endpos, kFlight).SetEase(eng::Ease::OutQuad));
        }
        // A coin pays on arrival even when its node is gone: no part of the reward is lost.
        flight.InsertCallback(arrival, [this, i, nub] {
            // Integer division, so each coin pays the same whole amount: a nub of -100 pays -10
            // ten times. PayLater has to arrive at the same total.
            if (const auto& pay = EffectLinks::Get().costDiamond) pay(nub / kCoins);
            eng::Node* coin = CoinList[i].get();
            // The first nine coins vanish as they land; the last keeps its size for the pop that
            // follows.
            if (i < kCoins - 1) {
                if (coin) SetScale(*coin, 0);
            } else {
                isuse = false;
            }
        });
    }
    // Appended rather than inserted, so the pop follows the last landing and lasts until 2.2 s.
    if (eng::Node* last = CoinList.back().get())
        flight.Append(eng::DOScale(*last, 1.4f, kPop).SetEase(eng::Ease::OutQuad));
    // Comes after all ten payments, so anicallback can read the final balance if costDiamond
    // applies them at once.
    flight.AppendCallback([this, anicallback = std::move(anicallback)] {
        if (anicallback) anicallback();
        Hide();
    });
}

// --- BigYunItem ---

void ClickPar::BigYunItem::Init(eng::Node& obj) {
    _obj = obj;
    if (eng::Node* n = obj.Find("bg")) bg = n->GetComponent<eng::Image>();
    yunleft = obj.Find("YunLeft");
    yunright = obj.Find("YunRight");
    // A missing part is only logged; SetPlay and Move test each handle and go on with the parts
    // there are.
    if (!bg || !yunleft || !yunright)
        eng::Log::Error(
            "BigYun: the template lacks \"bg\" (an image), \"YunLeft\" or \"YunRight\"");
}

void ClickPar::BigYunItem::Show() {
    if (_obj) _obj->SetActive(true);
}

void ClickPar::BigYunItem::Hide() {
    if (_obj) _obj->SetActive(false);
}

void ClickPar::BigYunItem::SetPlay(ClickPar& host, std::function<void()> ActionCenter,
                                   std::function<void()> ActionEnd) {
    // A call during a running transition is dropped with both of its callbacks, so neither will
    // run.
    if (isuse) return;
    isuse = true;
    Show();
    // Starting pose: a fully clear veil and the banks at the same open positions that Move uses
    // for cover 0. The two sets of numbers must be changed together, or the clouds jump.
    if (bg) bg->color = eng::Color{1, 1, 1, 0};
    if (yunleft) yunleft->rect().anchoredPosition = {-666, 0};
    if (yunright) yunright->rect().anchoredPosition = {636, 0};
    host.StartRoutine(Play(host, std::move(ActionCenter), std::move(ActionEnd)));
}

eng::Sequence ClickPar::BigYunItem::Move(ClickPar& host, float cover) {
    constexpr float kMove = 1;
    eng::Sequence move = eng::NewSequence().SetLink(host.node());
    // Blends linearly between the open and closed positions: for the left bank cover 0 gives -666,
    // cover 1 gives 220, and 0.5 would give -666 + 886 * 0.5 = -223.
    const auto x = [cover](float open, float closed) { return open + (closed - open) * cover; };
    if (yunleft)
        move.Insert(0,
                    eng::DOAnchorPosX(*yunleft, x(-666, 220), kMove).SetEase(eng::Ease::OutQuad));
    if (yunright)
        move.Insert(0,
                    eng::DOAnchorPosX(*yunright, x(636, -360), kMove).SetEase(eng::Ease::OutQuad));
    if (bg) move.Insert(0, eng::DOFade(*bg, cover, kMove).SetEase(eng::Ease::OutQuad));
    // Without any part the sequence would be empty; the interval keeps the 1 s that Play waits
    // for.
    if (!yunleft && !yunright && !bg) move.AppendInterval(kMove);
    return move;
}

// Runs the transition in a fixed order: close, empty the caches, unload, ActionCenter, open,
// ActionEnd. ActionCenter swaps the screens while the clouds hide them, so it must stay between
// the two moves.
eng::Routine ClickPar::BigYunItem::Play(ClickPar& host, std::function<void()> ActionCenter,
                                        std::function<void()> ActionEnd) {
    eng::Sequence cover = Move(host, 1);
    while (cover.IsActive()) co_await eng::NextFrame();
    // Covered: nothing on screen holds the cached pictures now, so they can go.
    const EffectLinks& links = EffectLinks::Get();
    // The caches are emptied before the unload, because playUnLoadAs removes only assets that
    // nothing references and a cached picture would still be held.
    if (links.cleanSpAndRig) links.cleanSpAndRig();
    // Starts out true when there is no unload link, so the wait below ends at once. The flag is
    // shared with the callback, which can then still write to it if this routine has ended before
    // the unload finishes.
    auto unloaded = std::make_shared<bool>(!links.playUnLoadAs);
    if (links.playUnLoadAs) links.playUnLoadAs([unloaded] { *unloaded = true; });
    while (!*unloaded) co_await eng::NextFrame();
    if (ActionCenter) ActionCenter();
    // The routine does not wait for the opening; the completion callback frees the item and hides
    // the clouds.
    Move(host, 0).OnComplete([this, ActionEnd = std::move(ActionEnd)] {
        isuse = false;
        if (ActionEnd) ActionEnd();
        Hide();
    });
}

// --- ClickPar ---

void ClickPar::Awake() {
    _ins = this;
}

void ClickPar::Update() {
    // The switch silences only the stars under taps; direct calls to the Show methods still play.
    if (!ClcikParSwitch) return;
    eng::UiSystem* ui = eng::UiSystem::Current();
    if (!ui || !ui->input().pointerWentDown()) return;
    const eng::Vec2 p = ui->input().pointerPosition();
    ShowStar({p.x, p.y, 0}, 0, 0);
}

// Returns a usable node in every case, so Take and ShowCoinAni need no null check.
eng::Node& ClickPar::LoadItem(const std::string& name) {
    const std::string url = kParFolder + name + ".json";
    const auto& load = EffectLinks::Get().loadItem;
    if (eng::Node* made = load ? load(url) : nullptr) return *made;
    // The effect still runs its timing and pool rules, with nothing to show.
    eng::Log::Error("ClickPar: the effect template " + url + " is missing");
    return node().AddChild(name);
}

// Hands out an item without marking it busy; SetPlay does that. Play a taken item before the next
// Take, or the same one can be handed out twice.
ClickPar::ClickParItem* ClickPar::Take(Pool& pool, std::size_t limit, const char* name, float scale,
                                       bool* reused) {
    if (reused) *reused = false;
    if (pool.size() < limit) {
        auto item = std::make_unique<ClickParItem>();
        eng::Node& obj = LoadItem(name);
        SetScale(obj, scale);
        item->Init(obj);
        pool.push_back(std::move(item));
        // The pointer stays good when the vector grows, since the vector moves only the owning
        // pointers and not the items.
        return pool.back().get();
    }
    for (auto& item : pool)
        if (!item->isuse) {
            if (reused) *reused = true;
            return item.get();
        }
    return nullptr;
}

void ClickPar::PlayEffect(const char* sound) {
    if (SoundHelper* player = SoundHelper::Ins()) player->PlaySound(sound, SoundHelper::kEffect);
}

void ClickPar::ShowStar(eng::Vec3 pos, float offsery, int postype) {
    // The click sounds even if no star can be shown: a star is busy for 2 s, so a seventh tap
    // within that time finds all six taken.
    PlayEffect("click");
    if (ClickParItem* item = Take(clickParItems_, 6, "StarPar", 80))
        item->SetPlay(*this, pos, postype, offsery, 2);
}

void ClickPar::ShowYun(eng::Vec3 pos, float offsery, int postype) {
    if (ClickParItem* item = Take(YunParItems_, 4, "YunPar", 200))
        item->SetPlay(*this, pos, postype, offsery, 1);
}

void ClickPar::ShowBuLing(eng::Vec3 pos, float offsery, int postype, float waittime) {
    PlayEffect("face_shinning");
    if (ClickParItem* item = Take(BulingParItem_, 4, "FlashStar", 5))
        item->SetPlay(*this, pos, postype, offsery, waittime);
}

void ClickPar::ShowHeart(eng::Vec3 pos, float offsery, int postype) {
    bool reused = false;
    // The first four hearts are newly built and stay for 3 s; later ones come from the pool and
    // stay for 5 s.
    if (ClickParItem* item = Take(HeartParItem_, 4, "HeartPar", 82, &reused))
        item->SetPlay(*this, pos, postype, offsery, reused ? 5.0f : 3.0f);
}

void ClickPar::ShowLightCirPar(eng::Vec3 pos, float offsery, int postype) {
    if (ClickParItem* item = Take(LightCirParItem_, 4, "MergePar", 30))
        item->SetPlay(*this, pos, postype, offsery, 3);
}

void ClickPar::ShowCoinAni(eng::Vec3 beginpos, eng::Vec3 endpos, int nub,
                           std::function<void()> anicallback) {
    CoinParItem* item = nullptr;
    // The same growth rule as Take, with a limit of three: a fourth run while three are still
    // flying goes to PayLater.
    if (CoinAniItem_.size() < 3) {
        auto made = std::make_unique<CoinParItem>();
        made->Init(LoadItem("CoinAni"));
        CoinAniItem_.push_back(std::move(made));
        item = CoinAniItem_.back().get();
    } else {
        for (auto& c : CoinAniItem_)
            if (!c->isuse) {
                item = c.get();
                break;
            }
    }
    if (item) {
        item->SetPlay(*this, beginpos, endpos, nub, std::move(anicallback));
        return;
    }
    StartRoutine(PayLater(nub, std::move(anicallback)));
}

// Divides before multiplying to keep the coins' rounding: a nub of -57 pays -5 * 10 = -50, just as
// ten landings would.
eng::Routine ClickPar::PayLater(int nub, std::function<void()> anicallback) {
    // The same total the ten coins would have paid, at once; the callback waits a frame so
    // that it never runs inside the caller's own call.
    if (const auto& pay = EffectLinks::Get().costDiamond)
        pay(nub / CoinParItem::kCoins * CoinParItem::kCoins);
    co_await eng::NextFrame();
    if (anicallback) anicallback();
}

void ClickPar::ShowBigYun(std::function<void()> ActionCenter, std::function<void()> ActionEnd) {
    // Built on first use and kept for good, the empty substitute included. With the substitute
    // nothing is drawn, but the timing and both callbacks still run.
    if (!CBigYunItem_) {
        CBigYunItem_ = std::make_unique<BigYunItem>();
        const std::string url = std::string(kParFolder) + "BigYun.json";
        const auto& load = EffectLinks::Get().loadUpUi;
        eng::Node* obj = load ? load(url) : nullptr;
        if (!obj) {
            eng::Log::Error("ClickPar: the cloud transition template " + url + " is missing");
            obj = &node().AddChild("BigYun");
        }
        SetScale(*obj, 1);
        CBigYunItem_->Init(*obj);
    }
    CBigYunItem_->SetPlay(*this, std::move(ActionCenter), std::move(ActionEnd));
    PlayEffect("wind");
}
