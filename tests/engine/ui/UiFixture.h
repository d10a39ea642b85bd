#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace test {

// A headless world with the UI runtime on a 1080 x 1920 offscreen screen and a main canvas,
// where one reference pixel is one screen pixel.
class UiTest : public WorldTest {
  protected:
    UiTest() {
        std::string error;
        ui = eng::UiSystem::Create(world(), {}, error);
        EXPECT_TRUE(ui) << error;
        canvas = &eng::CreateCanvas(world(), "Canvas", 0, 0);
    }
    // The UI runtime goes first: it unhooks itself from the World.
    void TearDown() override {
        ui.reset();
        WorldTest::TearDown();
    }
    ~UiTest() override { ui.reset(); }

    // A child of `parent` at `pos` (from the parent's centre) of `size`, with a white image.
    eng::Node& Box(eng::Node& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
        eng::Node& n = parent.AddChild(name);
        n.rect().anchoredPosition = pos;
        n.rect().sizeDelta = size;
        n.AddComponent<eng::Image>();
        return n;
    }
    // The screen pixel of a point given in canvas reference pixels from the centre.
    static eng::Vec2 Screen(eng::Vec2 p) { return {540 + p.x, 960 - p.y}; }

    void Press(eng::Vec2 p) { ui->input().PushPointer(eng::PointerAction::Down, Screen(p)); }
    void MoveTo(eng::Vec2 p) { ui->input().PushPointer(eng::PointerAction::Move, Screen(p)); }
    void Release(eng::Vec2 p) { ui->input().PushPointer(eng::PointerAction::Up, Screen(p)); }
    void Tap(eng::Vec2 p) {
        Press(p);
        RunFrames(1);
        Release(p);
        RunFrames(1);
    }
    const eng::Node* HitAt(eng::Vec2 p) { return ui->events().Raycast(world(), Screen(p)); }

    std::unique_ptr<eng::UiSystem> ui;
    eng::Node* canvas = nullptr;
};

}  // namespace test
