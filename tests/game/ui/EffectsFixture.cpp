/*
 * Builds the world that the effect and sound tests run in, and takes it down again. The
 * constructor opens silent audio, registers asset loaders and components, copies the content
 * assets into the test's own data folder, creates the UI with two canvases and fills the global
 * EffectLinks with callbacks that capture the fixture. Those links outlive a single test, so
 * TearDown has to empty them. The helpers write sounds into the copied folder, send taps through
 * the UI's input and count the channels holding a clip.
 */
#include "tests/game/ui/EffectsFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/assets/UnloadUnused.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRegistration.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/PanelRegistration.h"
#include "game/ui/SoundHelper.h"
#include "tests/support/Wav.h"

namespace test {

namespace {

// A quarter of the 1080-wide canvas reference that Screen() divides by: 270 / 1080 = 0.25.
constexpr int kWidth = 270, kHeight = 480;

// Hosts the unload routine the start-up object runs in the game.
class Unloader : public eng::Behaviour {};

// `done` is taken by value so that the coroutine owns it while suspended between frames.
eng::Routine Unload(std::function<void()> done) {
    eng::UnloadOperation op = eng::UnloadUnusedAssets();
    while (!op.isDone()) co_await eng::NextFrame();
    done();
}

}  // namespace

EffectsTest::EffectsTest() {
    eng::Audio::Open(eng::AudioOutput::Silent);
    eng::RegisterAudioAssets(eng::AssetFactory::Instance());
    eng::RegisterAudioComponents(eng::ComponentRegistry::Instance());
    eng::RegisterUiComponents(eng::ComponentRegistry::Instance());
    RegisterPanelComponents(eng::ComponentRegistry::Instance());

    namespace fs = std::filesystem;
    // Tests add and remove files here, so they work on a copy and leave the source tree alone.
    const fs::path root = dataDir().path() / "assets";
    fs::create_directories(root);
    fs::copy(fs::path(VORELLA_SOURCE_DIR) / "content" / "assets", root,
             fs::copy_options::recursive);
    assets = std::make_unique<eng::LooseFileSource>(root);

    std::string error;
    eng::UiSystemConfig config;
    config.width = kWidth;
    config.height = kHeight;
    ui = eng::UiSystem::Create(world(), config, error);
    EXPECT_TRUE(ui) << error;
    canvas = &eng::CreateCanvas(world(), "Canvas", 0, 0);
    upCanvas = &eng::CreateCanvas(world(), "UpCanvas", 10, 0);
    auto& unloader = world().CreateNode("GameMain").AddComponent<Unloader>();

    EffectLinks& links = EffectLinks::Get();
    links.assets = assets.get();
    links.loadItem = [this](const std::string& url) -> eng::Node* {
        auto tpl = assets->Get<eng::Template>(url, eng::AssetKind::Template);
        return tpl ? &tpl->Instantiate(*canvas, *assets) : nullptr;
    };
    links.loadUpUi = [this](const std::string& url) -> eng::Node* {
        if (auto it = upPanels.find(url); it != upPanels.end()) return it->second;
        auto tpl = assets->Get<eng::Template>(url, eng::AssetKind::Template);
        eng::Node* made = tpl ? &tpl->Instantiate(*upCanvas, *assets) : nullptr;
        // A failed load is stored as null too, so the same url is not tried again in this test.
        upPanels[url] = made;
        return made;
    };
    links.cleanSpAndRig = [this] { ++cleanCalls; };
    // The handle is tested first because the node may be gone by the time this is called; `done`
    // is then never run.
    links.playUnLoadAs = [host = eng::Handle<Unloader>(unloader)](std::function<void()> done) {
        if (host) host->StartRoutine(Unload(std::move(done)));
    };
    links.costDiamond = [this](int nub) { diamonds -= nub; };
}

// Members are destroyed in reverse order of declaration, which would take `assets` before `ui`.
// Resetting here ends the UI first; after TearDown it is already empty and nothing happens.
EffectsTest::~EffectsTest() {
    ui.reset();
}

void EffectsTest::TearDown() {
    ui.reset();
    WorldTest::TearDown();
    EffectLinks::Get() = {};
}

void EffectsTest::AddSound(const std::string& name, float seconds) {
    const std::vector<std::uint8_t> wav = test::Wav(22050, 1, 16, seconds);
    const auto path = *assets->PathOf(SoundHelper::UrlOf(name));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
}

eng::Vec2 EffectsTest::Screen(eng::Vec2 p) const {
    const float scale = static_cast<float>(kWidth) / 1080;
    return {kWidth / 2.0f + p.x * scale, kHeight / 2.0f - p.y * scale};
}

// Press and release each get a frame of their own, so the UI handles them as two separate steps.
void EffectsTest::Tap(eng::Vec2 p) {
    ui->input().PushPointer(eng::PointerAction::Down, Screen(p));
    RunFrames(1);
    ui->input().PushPointer(eng::PointerAction::Up, Screen(p));
    RunFrames(1);
}

int EffectsTest::PlayingEffects(const std::string& name) const {
    int n = 0;
    for (const auto& c : SoundHelper::Ins()->OtherAudio())
        if (c && c->enabled() && c->clip() && c->clip()->name() == name) ++n;
    return n;
}

}  // namespace test
