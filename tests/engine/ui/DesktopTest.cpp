/*
 * Tests the desktop side of the UI: wheel scrolling, the full-screen key, modifiers and the
 * remembered window place. The fixture opens a UiSystem on the test world, and its helpers push an
 * SDL event and run one frame, so a test can check the result as soon as the helper returns. The
 * window place tests call the load, store, apply and read functions directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WindowPlace.h"
#include "tests/support/WorldFixture.h"

namespace {

// A real window on SDL's offscreen video driver: events go through SDL's queue and the
// platform pump, as a player's mouse and keys do.
class DesktopTest : public test::WorldTest {
  protected:
    // The hints come before Create because SDL reads them when it starts video and makes the
    // renderer. A failed expectation cannot stop a test from inside a constructor, so the tests
    // that use the window first assert that it exists.
    DesktopTest() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The software renderer: the driver's GL path loads system libraries that never free
        // their globals.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        eng::UiSystemConfig config;
        config.headless = false;
        config.width = 540;
        config.height = 960;
        std::string error;
        ui = eng::UiSystem::Create(world(), config, error);
        EXPECT_TRUE(ui) << error;
    }
    // The UI was built on the world, so it is released before the base fixture tears down.
    void TearDown() override {
        ui.reset();
        WorldTest::TearDown();
    }

    void Wheel(int x, int y, float notchesY) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(ui->window());
        e.wheel.which = 0;
        // The integer field drops fractions of a notch, while preciseY keeps them.
        e.wheel.y = static_cast<Sint32>(notchesY);
        e.wheel.preciseY = notchesY;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        SDL_PushEvent(&e);
        RunFrames(1);
    }
    // Sends only the key-down. The zeroed event leaves repeat at 0, so each call counts as a new
    // press even though no key-up came before it.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(ui->window());
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        RunFrames(1);
    }

    std::unique_ptr<eng::UiSystem> ui;
};

TEST_F(DesktopTest, WheelScrollsTheViewUnderThePointerWithinItsBounds) {
    ASSERT_TRUE(ui && ui->window());
    eng::Node& canvas = eng::CreateCanvas(world(), "Canvas", 0, 0);
    eng::Node& view = canvas.AddChild("View");
    view.rect().sizeDelta = {600, 600};
    view.AddComponent<eng::Image>();
    view.AddComponent<eng::RectMask>();
    eng::Node& content = view.AddChild("Content");
    content.rect().sizeDelta = {600, 1500};
    content.rect().pivot = {0.5f, 1};
    // The pivot is on the content's top edge, so 300, half the view's height, lines that edge up
    // with the top of the view. This is the lower limit of the scroll.
    content.rect().anchoredPosition = {0, 300};
    auto& scroll = view.AddComponent<eng::ScrollRect>();
    scroll.content = content;
    scroll.movementType = eng::ScrollRect::MovementType::Clamped;
    RunFrames(1);

    const int cx = 270, cy = 480;  // the window's centre, in its points
    Wheel(cx, cy, -2);             // towards the user: further down the list
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition.y, 300 + 2 * scroll.scrollSensitivity);
    Wheel(cx, cy, -20);  // never past the end
    // The content is 1500 high and the view 600, which leaves 900 to scroll: y stays between 300
    // and 1200.
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition.y, 300 + 900);
    Wheel(cx, cy, 100);
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition.y, 300);
    // The content is at its top, so a notch down would move it if the event reached the view; an
    // unchanged y shows that it did not.
    Wheel(5, 5, -1);  // not over the view
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition.y, 300);
}

TEST_F(DesktopTest, F11TogglesFullScreen) {
    ASSERT_TRUE(ui && ui->window());
    const auto full = [&] {
        // SDL's desktop full-screen constant includes the plain full-screen bit, so a nonzero
        // result covers either mode.
        return (SDL_GetWindowFlags(ui->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    EXPECT_FALSE(full());
    Key(SDLK_F11);
    EXPECT_TRUE(full());
    Key(SDLK_F11);
    EXPECT_FALSE(full());
}

// A query without modifiers accepts the key whatever is held. A query with modifiers needs exactly
// that set: either Ctrl key will do, but Ctrl with Shift does not count as Ctrl alone.
TEST_F(DesktopTest, KeysArriveWithTheModifiersHeld) {
    ASSERT_TRUE(ui && ui->window());
    const eng::KeyMods ctrl = eng::KeyMods::Ctrl;
    struct Case {
        Uint16 mod;
        bool ctrlZ;
    };
    for (const Case c : {Case{KMOD_LCTRL, true}, Case{KMOD_RCTRL, true}, Case{KMOD_NONE, false},
                         Case{KMOD_LCTRL | KMOD_LSHIFT, false}, Case{KMOD_LALT, false}}) {
        SCOPED_TRACE(c.mod);
        Key(SDLK_z, c.mod);
        EXPECT_TRUE(ui->input().keyPressed("Z"));
        EXPECT_EQ(ui->input().keyPressed("Z", ctrl), c.ctrlZ);
    }
    Key(SDLK_z, KMOD_LCTRL | KMOD_RSHIFT);
    EXPECT_TRUE(ui->input().keyPressed("Z", ctrl | eng::KeyMods::Shift));
    RunFrames(1);  // a press belongs to its frame only
    EXPECT_FALSE(ui->input().keyPressed("Z"));
}

TEST_F(DesktopTest, WindowPlaceIsKeptInThePreferences) {
    const std::string file = (dataDir().path() / "preferences.json").string();
    {
        eng::Preferences prefs(file);
        EXPECT_FALSE(eng::LoadWindowPlace(prefs));
        eng::StoreWindowPlace(prefs, {{40, 30, 600, 1000}, false});
        // Full screen at exit keeps the window the player had before.
        eng::StoreWindowPlace(prefs, {{0, 0, 3840, 2160}, true});
    }
    eng::Preferences prefs(file);
    const auto place = eng::LoadWindowPlace(prefs);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->rect, (eng::RectI{40, 30, 600, 1000}));
    EXPECT_TRUE(place->fullScreen);

    // One impossible value makes the whole place unusable: nothing is loaded, rather than a mix of
    // good and bad fields.
    prefs.SetInt("window.w", 5);  // not a window anyone had
    EXPECT_FALSE(eng::LoadWindowPlace(prefs));
}

TEST_F(DesktopTest, APlaceNoDisplayShowsComesBackCentred) {
    ASSERT_TRUE(ui && ui->window());
    // The size is usable and must be kept; only the position, far from any display, has to be
    // replaced.
    eng::ApplyWindowPlace(ui->window(), {{-50000, -50000, 500, 800}, false});
    const eng::WindowPlace now = eng::ReadWindowPlace(ui->window());
    EXPECT_EQ(now.rect.w, 500);
    EXPECT_EQ(now.rect.h, 800);
    EXPECT_GT(now.rect.x, -50000);
    EXPECT_GT(now.rect.y, -50000);
}

}  // namespace
