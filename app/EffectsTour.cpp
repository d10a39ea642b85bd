/*
 * Stages the particle and coin effects without the game's start-up object. BuildScene makes the
 * canvases and a TourHost and points the shared EffectLinks at them, and only then creates the
 * ClickPar that plays the effects. Each builder then either queues taps, which TourHost feeds into
 * the input frame by frame, or calls ClickPar directly. The frame counts at registration are tied
 * to those tap times and to the time scale a builder sets, so they have to change together.
 */
#include "app/EffectsTour.h"

#include <memory>
#include <string>
#include <vector>

#include "app/SampleArt.h"
#include "app/Tour.h"
#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LooseFileSource.h"
#include "engine/assets/Template.h"
#include "engine/assets/UnloadUnused.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "game/config/DataFolder.h"
#include "game/ui/ClickPar.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/PanelRegistration.h"

namespace app {
namespace {

// The scene the effects play in: a backdrop on the main canvas, "UpCanvas" above it, and the
// effects object with its links to the packaged data.
struct EffectScene {
    eng::Node* canvas = nullptr;
    ClickPar* par = nullptr;
};

// Runs the asset unload the start-up object runs in the game, and scripted taps.
class TourHost : public eng::Behaviour {
  public:
    std::vector<std::pair<int, eng::Vec2>> taps;  // frame, screen pixel

  protected:
    void Update() override {
        // Frames are compared for equality, so a tap queued for a frame that has already passed is
        // not sent. Press and release fall on consecutive frames.
        const int frame = static_cast<int>(world().clock().frameCount);
        eng::Input& input = eng::UiSystem::Current()->input();
        for (const auto& [at, p] : taps) {
            if (frame == at) input.PushPointer(eng::PointerAction::Down, p);
            if (frame == at + 1) input.PushPointer(eng::PointerAction::Up, p);
        }
    }

  private:
    eng::World& world() const { return node().world(); }
};

// Waits a frame at a time until the unload is finished and only then calls done, so the caller's
// follow-up work cannot run halfway through it.
eng::Routine Unload(std::function<void()> done) {
    eng::UnloadOperation op = eng::UnloadUnusedAssets();
    while (!op.isDone()) co_await eng::NextFrame();
    done();
}

// One source serves all the stops. Being static, it outlives every scene, which the raw pointer
// stored in the links relies on.
const eng::LooseFileSource& assets() {
    static const eng::LooseFileSource loose(DataFolder() / "Loose");
    return loose;
}

// The asset and component types are registered before anything is loaded, since templates can only
// be instantiated from types the registry knows. The host comes back through the reference so that
// a builder can add taps to it.
EffectScene BuildScene(eng::World& world, TourHost*& host) {
    eng::RegisterAudioAssets(eng::AssetFactory::Instance());
    eng::RegisterAudioComponents(eng::ComponentRegistry::Instance());
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
    RegisterPanelComponents(eng::ComponentRegistry::Instance());

    EffectScene scene;
    scene.canvas = &eng::CreateCanvas(world, "Canvas", 0, 0);
    eng::Node& up = eng::CreateCanvas(world, "UpCanvas", 10, 0);
    eng::Node& back = scene.canvas->AddChild("Backdrop");
    back.rect().anchorMin = {0, 0};
    back.rect().anchorMax = {1, 1};
    back.rect().sizeDelta = {0, 0};
    back.AddComponent<eng::Image>().sprite = Gradient(
        64, 256, {0.36f, 0.27f, 0.55f, 1}, {0.62f, 0.38f, 0.62f, 1}, {0.95f, 0.62f, 0.66f, 1});
    host = &world.CreateNode("GameMain").AddComponent<TourHost>();

    EffectLinks& links = EffectLinks::Get();
    // The links are shared between stops. Clearing them drops callbacks that still refer to the
    // canvases of an earlier world.
    links = {};
    links.assets = &assets();
    eng::Node* canvas = scene.canvas;
    // Copies the node pointer instead of referring to the local scene, which is gone once
    // BuildScene returns. The result is null when the template is not found.
    links.loadItem = [canvas](const std::string& url) -> eng::Node* {
        auto tpl = assets().Get<eng::Template>(url, eng::AssetKind::Template);
        return tpl ? &tpl->Instantiate(*canvas, assets()) : nullptr;
    };
    // Capturing up by reference is fine beyond this function, because up is itself a reference to
    // a node the world keeps.
    links.loadUpUi = [&up](const std::string& url) -> eng::Node* {
        auto tpl = assets().Get<eng::Template>(url, eng::AssetKind::Template);
        return tpl ? &tpl->Instantiate(up, assets()) : nullptr;
    };
    // The handle is checked on each call: if the host is gone, no routine starts and done is not
    // called.
    links.playUnLoadAs = [h = eng::Handle<TourHost>(host)](std::function<void()> done) {
        if (h) h->StartRoutine(Unload(std::move(done)));
    };
    scene.par = &world.CreateNode("ClickPar").AddComponent<ClickPar>();
    return scene;
}

// A point in canvas reference pixels from the screen centre, in world space.
eng::Vec3 WorldAt(eng::Node& canvas, eng::Vec2 p) {
    // The node must carry the Canvas component itself, as the scale is read from it.
    const float unit = canvas.GetComponent<eng::Canvas>()->worldScale();
    return {p.x * unit, p.y * unit, 0};
}

void Label(eng::Node& canvas, const std::string& text, eng::Vec2 at) {
    eng::Node& n = canvas.AddChild("Label");
    n.rect().anchoredPosition = at;
    n.rect().sizeDelta = {900, 80};
    auto& t = n.AddComponent<eng::Text>();
    t.text = text;
    t.fontSize = 44;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.color = {1, 1, 1, 0.9f};
}

void BuildStars(eng::World& world) {
    TourHost* host = nullptr;
    BuildScene(world, host);
    const eng::Vec2 screen{static_cast<float>(eng::UiSystem::Current()->renderer().width()),
                           static_cast<float>(eng::UiSystem::Current()->renderer().height())};
    // Fractions of the screen, turned into pixels below because pointer events take pixels: on a
    // 1080 by 1920 screen the first tap lands at 324, 576.
    const eng::Vec2 at[] = {{0.3f, 0.3f},  {0.7f, 0.38f},  {0.45f, 0.52f},
                            {0.25f, 0.7f}, {0.72f, 0.68f}, {0.5f, 0.82f}};
    // Taps start at frames 2, 6, 10, 14, 18 and 22. The last release is at frame 23, so the 26
    // frames given at registration take in all six.
    for (int i = 0; i < 6; ++i)
        host->taps.push_back({2 + 4 * i, {at[i].x * screen.x, at[i].y * screen.y}});
}

void BuildPooled(eng::World& world) {
    TourHost* host = nullptr;
    EffectScene s = BuildScene(world, host);
    Label(*s.canvas, "ShowYun", {-270, 620});
    Label(*s.canvas, "ShowHeart", {270, 620});
    Label(*s.canvas, "ShowBuLing", {-270, -180});
    Label(*s.canvas, "ShowLightCirPar", {270, -180});
    // The effects take world positions while the labels use canvas offsets, hence the conversion;
    // each burst plays 320 to 360 units below its label.
    s.par->ShowYun(WorldAt(*s.canvas, {-270, 300}), 0, 1);
    s.par->ShowHeart(WorldAt(*s.canvas, {270, 260}), 0, 1);
    s.par->ShowBuLing(WorldAt(*s.canvas, {-270, -480}), 0, 1, 2);
    s.par->ShowLightCirPar(WorldAt(*s.canvas, {270, -480}), 0, 1);
}

void BuildCoins(eng::World& world) {
    TourHost* host = nullptr;
    EffectScene s = BuildScene(world, host);
    // the diamond counter the coins fly to
    eng::Node& counter = s.canvas->AddChild("Counter");
    counter.rect().anchoredPosition = {300, 780};
    counter.rect().sizeDelta = {330, 110};
    counter.AddComponent<eng::Image>().sprite =
        RoundedRect(330, 110, 55, {1, 1, 1, 0.95f}, {0.93f, 0.9f, 1, 0.95f});
    eng::Node& icon = counter.AddChild("Icon");
    icon.rect().anchoredPosition = {-110, 0};
    icon.rect().sizeDelta = {96, 96};
    icon.AddComponent<eng::Image>().sprite =
        assets().Get<eng::Sprite>("Assets/Vorella/Par/coin.png", eng::AssetKind::Sprite);
    eng::Node& amount = counter.AddChild("Amount");
    amount.rect().anchoredPosition = {40, 0};
    amount.rect().sizeDelta = {220, 90};
    auto& t = amount.AddComponent<eng::Text>();
    t.text = "1,280";
    t.fontSize = 54;
    t.alignment = eng::TextAnchor::MiddleCenter;
    t.color = {0.36f, 0.27f, 0.55f, 1};
    // The icon's centre is at 300 - 110 = 190 across and 780 up, so a target of 180, 780 falls on
    // the icon.
    s.par->ShowCoinAni(WorldAt(*s.canvas, {0, -200}), WorldAt(*s.canvas, {180, 780}), -300, {});
    // the moment is reached in fewer rendered frames
    eng::Time::SetTimeScale(4);
}

void BuildClouds(eng::World& world) {
    TourHost* host = nullptr;
    EffectScene s = BuildScene(world, host);
    Label(*s.canvas, "City map", {0, 0});
    s.par->ShowBigYun();
    eng::Time::SetTimeScale(4);
}

}  // namespace

// Frames turn into effect time at 60 a second, multiplied by the builder's time scale: 18 / 60 is
// 0.3 s, 20 / 60 * 4 is about 1.3 s and 15 / 60 * 4 is 1 s.
void RegisterEffectStops() {
    Tour::Register({"StarPar", BuildStars, 26});
    // 0.3 s: every burst in full bloom
    Tour::Register({"Effects", BuildPooled, 18});
    // 1.3 s at 4x: every coin has grown and the first ones are on their way
    Tour::Register({"CoinAni", BuildCoins, 20});
    // 1 s at 4x: the clouds have met and the veil is opaque
    Tour::Register({"BigYun", BuildClouds, 15});
}

}  // namespace app
