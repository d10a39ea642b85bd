/*
 * Renders the gallery in software at a phone and a pad size and compares the pictures with stored
 * ones, then checks the tour's registration. Open has to run first in each gallery test, since it
 * creates the UI system that the screenshot is taken from.
 */
#include <gtest/gtest.h>

#include "app/Gallery.h"
#include "app/Tour.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Golden.h"
#include "tests/support/WorldFixture.h"

namespace {

class GalleryTest : public test::WorldTest {
  protected:
    void Open(int width, int height) {
        std::string error;
        eng::UiSystemConfig config;
        config.width = width;
        config.height = height;
        ui = eng::UiSystem::Create(world(), config, error);
        ASSERT_TRUE(ui) << error;
        app::BuildGallery(world());
        // Two-thirds of a second in a few long steps: each frame is a full software render.
        for (int i = 0; i < 4; ++i) world().Step(10 * kStep);
    }
    void TearDown() override {
        // The UI system was created over the fixture's world, so it goes before the base class
        // tears down.
        ui.reset();
        WorldTest::TearDown();
    }
    std::unique_ptr<eng::UiSystem> ui;
};

TEST_F(GalleryTest, MatchesTheGoldenScreenshot) {
    Open(1080, 1920);
    EXPECT_TRUE(test::MatchesGolden(ui->Screenshot(), "Gallery"));
    EXPECT_EQ(log().Count(eng::LogLevel::Warning) + log().Count(eng::LogLevel::Error), 0u);
}

TEST_F(GalleryTest, PadScreensMatchTheHeight) {
    Open(1536, 2048);
    // A result of 1 means the layout follows the height alone.
    EXPECT_FLOAT_EQ(app::MatchForScreen(), 1);
    EXPECT_TRUE(test::MatchesGolden(ui->Screenshot(), "GalleryPad"));
}

TEST(Tour, RegistersTheGallery) {
    app::RegisterTourStops();
    ASSERT_NE(app::Tour::Find("Gallery"), nullptr);
    // The order of registration counts too: the gallery has to be the first stop.
    EXPECT_EQ(app::Tour::Stops().front().name, "Gallery");
}

}  // namespace
