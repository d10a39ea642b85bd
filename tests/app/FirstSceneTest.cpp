/*
 * Builds the first scene from the packaged assets and follows panels onto its two canvases. The
 * manager must exist first, because the background, the toast and the click effects are then found
 * through their own static accessors. A final pair of frames lets the new nodes run before the
 * error log is read.
 */
#include "app/FirstScene.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/ui/ClickPar.h"
#include "game/ui/EffectLinks.h"
#include "game/ui/Toast.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiManager.h"
#include "tests/support/WorldFixture.h"

namespace {

class FirstSceneTest : public test::WorldTest {};

TEST_F(FirstSceneTest, ManagerWakesWithItsLayersAndPanelsOpenFromThePackagedData) {
    // The size is set before the build, so the manager already sees a pad-sized screen when it
    // wakes.
    eng::Screen::SetSize(1536, 2048);
    const app::FirstScene scene = app::BuildFirstScene(world(), app::PackagedAssets());
    ASSERT_EQ(UiManager::_instance.get(), scene.manager);
    EXPECT_TRUE(scene.manager->IsPad);
    EXPECT_FALSE(scene.manager->NotClick->activeSelf());
    EXPECT_GT(scene.upCanvas->GetComponent<eng::Canvas>()->sortOrder,
              scene.canvas->GetComponent<eng::Canvas>()->sortOrder);
    EXPECT_EQ(world().Find("UpCanvas/UpPanel"), scene.manager->UpPanel.get());

    UiCommBg* bg = UiCommBg::Ins();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->node().parent(), scene.canvas);
    // The background was loaded under the lower canvas, and asking through the upper one returns
    // that node without moving it.
    eng::Node* up = scene.manager->LoadUpUi(UiCommBg::LoadPath);
    EXPECT_EQ(up, &bg->node()) << "a cached key is served from the cache on either canvas";
    ASSERT_NE(Toast::Instance(), nullptr);
    EXPECT_EQ(Toast::Instance()->node().parent(), scene.upCanvas);
    ASSERT_NE(ClickPar::Ins(), nullptr);
    ASSERT_TRUE(EffectLinks::Get().loadUpUi);
    eng::Node* clouds =
        EffectLinks::Get().loadUpUi(std::string(ClickPar::kParFolder) + "BigYun.json");
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->parent(), scene.upCanvas);
    RunFrames(2);
    EXPECT_FALSE(Logged("", eng::LogLevel::Error)) << "every template and picture is there";
}

}  // namespace
