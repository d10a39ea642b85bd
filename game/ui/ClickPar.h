#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Image;
class ParticleEmitter;
}  // namespace eng

// The small screen effects: a star under every tap, pooled particle effects placed at a point,
// the flying diamonds that pay a reward coin by coin, and the full-screen cloud transition
// under which one screen is replaced by another. A behaviour on a scene object of the first
// scene; Ins is set when that object is created. Items are pooled and reused, never destroyed.
// Everything runs on the main thread, timed by routines on this behaviour in scaled time.
class ClickPar : public eng::Behaviour {
  public:
    static constexpr const char* kParFolder = "Assets/Vorella/Templates/Par/";

    // Null until the scene object exists.
    static ClickPar* Ins() { return _ins.get(); }

    // One pooled particle effect.
    class ClickParItem {
      public:
        bool isuse = false;

        void Init(eng::Node& obj);
        void Show();
        void Hide();
        void SetPanelFirst();
        eng::Node* GetNode() const { return _obj.get(); }
        // Places the item (postype 1: `pos` is a world position, 0: a screen position, other:
        // a local position), lifts it by `m_offsety`, shows it and hides it `WaitHide`
        // seconds later. Nothing when it is already playing.
        void SetPlay(ClickPar& host, eng::Vec3 pos, int postype, float m_offsety, float WaitHide);

      private:
        eng::Handle<eng::Node> _obj;
        // Each emitter of the effect with the burst it fires when shown.
        std::vector<std::pair<eng::Handle<eng::ParticleEmitter>, int>> bursts_;
    };

    // The ten diamonds that fly from a point to a counter.
    class CoinParItem {
      public:
        static constexpr int kCoins = 10;
        bool isuse = false;
        std::vector<eng::Handle<eng::Node>> CoinList;

        void Init(eng::Node& obj);
        void Show();
        void Hide();
        void SetPanelFirst();
        eng::Node* GetNode() const { return _obj.get(); }
        // Scatters the coins around `beginpos`, grows them, flies them to `endpos` (world) and
        // pays nub / 10 as each one arrives; the last one runs `anicallback` and hides the item.
        void SetPlay(ClickPar& host, eng::Vec3 beginpos, eng::Vec3 endpos, int nub,
                     std::function<void()> anicallback);

      private:
        // The flight as one sequence on the tween engine, linked to `host`.
        void Fly(ClickPar& host, eng::Vec3 endpos, int nub, std::function<void()> anicallback);
        eng::Handle<eng::Node> _obj;
    };

    // The cloud banks that close over the screen and open again.
    class BigYunItem {
      public:
        bool isuse = false;

        void Init(eng::Node& obj);
        void Show();
        void Hide();
        eng::Node* GetNode() const { return _obj.get(); }
        // Closes the clouds, clears the caches and unloads unused assets while covered, runs
        // `ActionCenter`, opens them and runs `ActionEnd`. Nothing at all when already running.
        void SetPlay(ClickPar& host, std::function<void()> ActionCenter,
                     std::function<void()> ActionEnd);

      private:
        eng::Routine Play(ClickPar& host, std::function<void()> ActionCenter,
                          std::function<void()> ActionEnd);
        // Moves the clouds and the veil over 1 s (out-quad) to `cover` (1 closed, 0 open).
        eng::Sequence Move(ClickPar& host, float cover);
        eng::Handle<eng::Node> _obj;
        eng::Handle<eng::Image> bg;
        eng::Handle<eng::Node> yunleft, yunright;
    };

    bool ClcikParSwitch = true;

    void ShowStar(eng::Vec3 pos, float offsery = 0, int postype = 0);
    void ShowYun(eng::Vec3 pos, float offsery = 0, int postype = 0);
    void ShowBuLing(eng::Vec3 pos, float offsery, int postype, float waittime);
    void ShowHeart(eng::Vec3 pos, float offsery = 0, int postype = 0);
    void ShowLightCirPar(eng::Vec3 pos, float offsery = 0, int postype = 0);
    // Pays `nub` (negative: a reward) in ten flying diamonds from `beginpos` to `endpos`
    // (world), then runs `anicallback`. When every coin item is busy the diamonds are paid at
    // once and `anicallback` runs on the next frame, so no reward is lost and no caller waits
    // for ever.
    void ShowCoinAni(eng::Vec3 beginpos, eng::Vec3 endpos, int nub,
                     std::function<void()> anicallback);
    // The full-screen cloud transition; "wind" plays even when one is already running.
    void ShowBigYun(std::function<void()> ActionCenter = {}, std::function<void()> ActionEnd = {});

    const std::vector<std::unique_ptr<ClickParItem>>& clickParItems() const {
        return clickParItems_;
    }
    const std::vector<std::unique_ptr<ClickParItem>>& YunParItems() const { return YunParItems_; }
    const std::vector<std::unique_ptr<ClickParItem>>& HeartParItem() const { return HeartParItem_; }
    const std::vector<std::unique_ptr<CoinParItem>>& CoinAniItem() const { return CoinAniItem_; }
    BigYunItem* CBigYunItem() const { return CBigYunItem_.get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    using Pool = std::vector<std::unique_ptr<ClickParItem>>;
    // The pool's rule: below `limit` items a new one is always made; then the first idle one;
    // null when all are busy. `reused` tells which.
    ClickParItem* Take(Pool& pool, std::size_t limit, const char* name, float scale,
                       bool* reused = nullptr);
    eng::Node& LoadItem(const std::string& name);
    void PlayEffect(const char* sound);
    eng::Routine PayLater(int nub, std::function<void()> anicallback);

    Pool clickParItems_, YunParItems_, BulingParItem_, HeartParItem_, LightCirParItem_;
    std::vector<std::unique_ptr<CoinParItem>> CoinAniItem_;
    std::unique_ptr<BigYunItem> CBigYunItem_;

    static eng::Handle<ClickPar> _ins;
};
