#include <gtest/gtest.h>

#include "app/DressTour.h"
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

// Eight streamers dressed through the wardrobe, every slot used: the character's look, pinned.
// The reference is rewritten with VORELLA_UPDATE_GOLDEN=1 when the character's art changes.
TEST_F(OutfitsTest, MatchesTheGoldenScreenshot) {
    std::string error;
    ui = eng::UiSystem::Create(world(), {}, error);
    ASSERT_TRUE(ui) << error;
    app::BuildOutfits(world());
    for (int i = 0; i < 4; ++i) world().Step(kStep);
    EXPECT_TRUE(test::MatchesGolden(ui->Screenshot(), "Outfits"));
    EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
}

TEST(DressTour, RegistersItsStops) {
    app::RegisterTourStops();
    for (const char* stop : {"DressPanel", "DressPanelFace", "Outfits", "AffirmPanel"})
        EXPECT_NE(app::Tour::Find(stop), nullptr) << stop;
}

}  // namespace
