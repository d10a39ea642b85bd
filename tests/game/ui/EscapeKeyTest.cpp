/*
 * Checks which close button an escape press reaches when panels are stacked on one canvas. The
 * fixture builds each panel from nested boxes and gives it a button that counts its clicks in a
 * variable of the test. Escape() queues the key and runs one frame, so the counters can be read
 * straight after it. Creation order matters: a box added later lies above the earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/EscapeKey.h"
#include "tests/support/WorldFixture.h"

namespace {

// Esc reaches the game as the platform's back key: Input's escape of the frame.
class EscapeKeyTest : public test::WorldTest {
  protected:
    EscapeKeyTest() {
        std::string error;
        ui = eng::UiSystem::Create(world(), {}, error);
        EXPECT_TRUE(ui) << error;
        canvas = &eng::CreateCanvas(world(), "Canvas", 0, 0);
        world().CreateNode("EscapeKey").AddComponent<EscapeKey>();
    }
    // The UI was created on the world, so it goes before the base class tears down.
    void TearDown() override {
        ui.reset();
        WorldTest::TearDown();
    }

    eng::Node& Box(eng::Node& parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
        eng::Node& n = parent.AddChild(name);
        n.rect().anchoredPosition = pos;
        n.rect().sizeDelta = size;
        n.AddComponent<eng::Image>();
        return n;
    }

    // The button sits under "Top" and not directly under the panel, so finding it takes a search
    // through deeper levels. `clicks` is captured by reference and must outlive the panel.
    eng::Node& Panel(const std::string& name, const std::string& closeName, int& clicks) {
        eng::Node& panel = Box(*canvas, name, {0, 0}, {800, 1200});
        eng::Node& close =
            Box(Box(panel, "Top", {0, 500}, {800, 200}), closeName, {300, 0}, {120, 120});
        close.AddComponent<eng::Button>().onClick.AddListener([&clicks] { ++clicks; });
        return panel;
    }
    void Escape() {
        ui->input().PushEscape();
        RunFrames(1);
    }
    std::unique_ptr<eng::UiSystem> ui;
    eng::Node* canvas = nullptr;
    int shop = 0, dress = 0;
};

TEST_F(EscapeKeyTest, PressesTheTopMostPanelsCloseButtonOnly) {
    Panel("DressPanel", "backBtn", dress);
    eng::Node& top = Panel("UiShop", "Bt_Close", shop);
    Escape();
    EXPECT_EQ(shop, 1);
    EXPECT_EQ(dress, 0);

    // A panel without one is passed over.
    top.SetActive(false);
    // Added last, so it lies on top; the press has to get past it and the hidden shop to reach
    // DressPanel.
    Box(*canvas, "Toast", {0, -700}, {400, 100});
    Escape();
    EXPECT_EQ(dress, 1);
}

TEST_F(EscapeKeyTest, DoesNothingUnderABlockerOrWhileTyping) {
    Panel("UiSetting", "Bt_Close", shop);
    eng::Node& blocker = Box(*canvas, "NotClick", {0, 0}, {1080, 1920});
    Escape();
    EXPECT_EQ(shop, 0);
    blocker.SetActive(false);

    // The blocker is off by now, so only the focused field can hold this press back. The last
    // press, with the focus cleared, shows that the panel could be closed.
    eng::Node& field = Box(*canvas, "Name", {0, -800}, {400, 100});
    ui->events().SetFocus(&field.AddComponent<eng::InputField>());
    Escape();
    EXPECT_EQ(shop, 0);
    ui->events().SetFocus(nullptr);
    Escape();
    EXPECT_EQ(shop, 1);
}

}  // namespace
