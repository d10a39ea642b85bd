/*
 * Follows GameMain through start-up, focus changes and unloading, with the host and the analytics
 * sink replaced by recorders. Results are mostly read from the global save file through a separate
 * store, as a later run would see them. The tests turn on whether PlayerData::Init has run: before
 * it, losing focus may sync the file but must not write profile fields, and after it the profile
 * is stored.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/host/RecordingHost.h"
#include "engine/storage/SaveStore.h"
#include "game/core/EaseUse.h"
#include "game/core/GameMain.h"
#include "game/platform/AnalyticsController.h"
#include "tests/game/core/ProfileFixture.h"

namespace {

constexpr const char* kGlobleFile = "GlobleData/GlobleData.save";

// Keeps the operation names in order and drops their parameters.
struct RecordingSink : AnalyticsSink {
    std::vector<std::string> operations;
    void Record(const std::string& op, const std::vector<AnalyticsParam>&) override {
        operations.push_back(op);
    }
};

class GameMainTest : public test::ProfileTest {
  protected:
    // The sink's member initializer has already run when this body starts, so a live sink is
    // attached. The destructor takes both recorders out again, because they are registered
    // process-wide.
    GameMainTest() : host(std::make_shared<eng::RecordingHost>()) {
        eng::HostBridge::Install(host);
        AnalyticsController::AttachSink(sink);
    }
    ~GameMainTest() override {
        AnalyticsController::AttachSink(nullptr);
        eng::HostBridge::Install(nullptr);
    }

    // The frame lets the new component start before the caller checks anything.
    GameMain& Start() {
        GameMain& main = world().CreateNode("GameMain").AddComponent<GameMain>();
        RunFrames(1);
        return main;
    }
    // The global save file as the next run will read it.
    eng::SaveValues OnDisk() { return eng::SaveStore(dataDir().path()).LoadValues(kGlobleFile); }

    std::shared_ptr<eng::RecordingHost> host;
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

TEST_F(GameMainTest, CreationOpensTheStoreAndAppliesTheLanguage) {
    // Written before GameMain exists, so it stands for a setting left by an earlier run.
    eng::SaveStore(dataDir().path()).Write("LanguageIndex", 5, kGlobleFile);
    // A rate other than 60, so the 60 below can only come from start-up.
    world().SetTargetFrameRate(30);
    GameMain& main = Start();
    EXPECT_EQ(GameMain::_instance.get(), &main);
    EXPECT_EQ(world().targetFrameRate(), 60);
    const auto calls = host->CallsOf("CustomGameActivity", "SetShowBeginAdSwitch");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, eng::HostArgs{true});
    EXPECT_TRUE(store().isInit);
    // The marker is on disk although the test never syncs, so opening the store writes it.
    EXPECT_EQ(std::get<int>(OnDisk().at("globleDataId")), 111);
    EXPECT_EQ(GameLocalization::Instance().CurrentIndex(), 0) << "index 5 is applied as 0";
    EXPECT_FALSE(PlayerData::IsGuide) << "the profile waits for the play button";
}

TEST_F(GameMainTest, AHostWithoutTheAdSwitchStillOpensTheStore) {
    host->Refuse("CustomGameActivity", "SetShowBeginAdSwitch");
    Start();
    EXPECT_TRUE(Logged("start-up ad switch was not set", eng::LogLevel::Error));
    EXPECT_TRUE(store().isInit);
}

TEST_F(GameMainTest, FocusLossBeforeTheProfileIsLoadedKeepsTheStoredProgress) {
    eng::SaveStore(dataDir().path())
        .StoreValues(kGlobleFile, {{"Diamond", 900}, {"Level", 4}, {"globleDataId", 111}});
    Start();
    EaseUse::SetGlobleData("isPareseed", true);  // a feature's own key, written meanwhile
    world().SetFocus(false);

    const eng::SaveValues disk = OnDisk();
    EXPECT_EQ(std::get<int>(disk.at("Diamond")), 900);
    EXPECT_EQ(std::get<int>(disk.at("Level")), 4);
    // None of the three keys may exist. Finding one would mean that unloaded profile defaults were
    // written, which would also have replaced the 900 diamonds and level 4.
    EXPECT_FALSE(disk.contains("Fans") || disk.contains("IsGuide") || disk.contains("UseCase"));
    EXPECT_TRUE(std::get<bool>(disk.at("isPareseed"))) << "the file is still synced";
    EXPECT_EQ(sink->operations, std::vector<std::string>{"AnalyticsGameOut"});
}

TEST_F(GameMainTest, FocusLossAfterPlayStoresTheProfileAndRegainingDoesNothing) {
    Start();
    PlayerData::Init();
    // A negative cost adds: the 325 stored below is a starting 300 plus 25.
    PlayerData::CostDiamond(-25);
    PlayerData::AddSmallCase(1, 1);
    world().SetFocus(false);
    eng::SaveValues disk = OnDisk();
    EXPECT_EQ(std::get<int>(disk.at("Diamond")), 325);
    EXPECT_EQ(std::get<eng::IntListMap>(disk.at("UseCase")), (eng::IntListMap{{1, {1}}}));
    EXPECT_TRUE(std::get<bool>(disk.at("IsGuide")));

    // Memory and disk now differ on purpose. Regaining focus must neither store the 1 nor reload
    // the 325, and it must record no second operation.
    PlayerData::Diamond = 1;
    world().SetFocus(true);
    RunFrames(2);
    EXPECT_EQ(std::get<int>(OnDisk().at("Diamond")), 325);
    EXPECT_EQ(PlayerData::Diamond, 1) << "nothing reloads";
    EXPECT_EQ(sink->operations.size(), 1u);
}

TEST_F(GameMainTest, UnloadRunsItsActionOnceWhenDone) {
    GameMain& main = Start();
    int calls = 0;
    main.PlayUnLoadAs([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "the unload reports done from the next frame";
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    // Further frames show that the action is not run again.
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    main.PlayUnLoadAs(nullptr);  // no action: nothing to run
    RunFrames(2);
}

}  // namespace
