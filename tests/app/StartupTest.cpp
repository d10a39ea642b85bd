/*
 * Checks start-up at two levels: a whole headless run over a prepared save folder, then the first
 * scene built inside a test world. Both touch static game state, which is reset around them so
 * that tests don't see each other's values.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/FirstScene.h"
#include "engine/core/Node.h"
#include "engine/storage/SaveStore.h"
#include "game/core/GameMain.h"
#include "game/core/LocalDataManager.h"
#include "game/core/PlayerData.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/UiCommBg.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr const char* kGlobleFile = "GlobleData/GlobleData.save";

TEST(Startup, ARunOpensTheSaveStoreAndLeavesTheStoredProfileAlone) {
    test::TempDir dir;
    eng::SaveStore(dir.path()).StoreValues(kGlobleFile, {{"Diamond", 900}, {"Level", 4}});
    // Drops any manager left in the static instance by an earlier test, so its values can't stand
    // in for the stored ones.
    QX::LocalDataManager::SetInstance(nullptr);
    app::Options options;
    options.headless = true;
    options.frames = 3;
    options.dataDir = dir.str();
    ASSERT_EQ(app::Run(options), 0);

    const eng::SaveValues saved = eng::SaveStore(dir.path()).LoadValues(kGlobleFile);
    // This key was not among the values stored above, so finding it shows that the run wrote the
    // file while keeping Diamond and Level.
    EXPECT_EQ(std::get<int>(saved.at("globleDataId")), 111);
    EXPECT_EQ(std::get<int>(saved.at("Diamond")), 900) << "the player never pressed play";
    EXPECT_EQ(std::get<int>(saved.at("Level")), 4);
    QX::LocalDataManager::SetInstance(nullptr);
}

class StartupSceneTest : public test::WorldTest {
  protected:
    ~StartupSceneTest() override {
        QX::LocalDataManager::SetInstance(nullptr);
        PlayerData::RestoreStartValues();
        EffectLinks::Get() = {};
    }
};

TEST_F(StartupSceneTest, TheStartUpObjectShowsTheBackgroundAndLinksTheEffects) {
    world().CreateNode("GameMain").AddComponent<GameMain>();
    app::BuildFirstScene(world(), app::PackagedAssets());
    RunFrames(1);
    UiCommBg* background = UiCommBg::Ins();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->node().activeSelf());

    EffectLinks& links = EffectLinks::Get();
    ASSERT_TRUE(links.costDiamond && links.playUnLoadAs);
    PlayerData::Diamond = 10;
    // The link takes a cost, so a negative one adds: 10 - (-40) = 50.
    links.costDiamond(-40);
    EXPECT_EQ(PlayerData::Diamond, 50);
    bool unloaded = false;
    links.playUnLoadAs([&] { unloaded = true; });
    // The callback need not fire inside the call, only by the end of one more frame.
    RunFrames(1);
    EXPECT_TRUE(unloaded);
}

}  // namespace
