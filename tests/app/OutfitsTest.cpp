// The "Outfits" sheet: eight streamers dressed in eight very different looks that together use
// every slot, through the real dressing code and the baked character and item rigs. A change of
// the character art, the dressing or the renderer shows up here.
#include <gtest/gtest.h>

#include "app/Tour.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Golden.h"
#include "tests/support/WorldFixture.h"

namespace {

class OutfitsTest : public test::WorldTest {
  protected:
    void TearDown() override {
        ui.reset();
        WorldTest::TearDown();
    }
    std::unique_ptr<eng::UiSystem> ui;
};

TEST_F(OutfitsTest, MatchesTheGoldenScreenshot) {
    std::string error;
    eng::UiSystemConfig config;
    config.width = 1080;
    config.height = 1920;
    ui = eng::UiSystem::Create(world(), config, error);
    ASSERT_TRUE(ui) << error;
    app::RegisterTourStops();
    const app::TourStop* stop = app::Tour::Find("Outfits");
    ASSERT_NE(stop, nullptr);
    stop->build(world());
    RunFrames(stop->frames);
    EXPECT_TRUE(test::MatchesGolden(ui->Screenshot(), "Outfits"));
    EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

}  // namespace
