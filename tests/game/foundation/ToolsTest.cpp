/*
 * Checks small helpers that touch the host platform, particle effects and node pools. Host calls
 * go to a recording host, so each test reads back the member and arguments that would have been
 * sent. The pool test needs no fixture and builds a world of its own.
 */
#include <gtest/gtest.h>

#include "engine/host/RecordingHost.h"
#include "engine/ui/ParticleEmitter.h"
#include "game/core/GameHooks.h"
#include "game/core/PlayerData.h"
#include "game/foundation/BaseNodePool.h"
#include "game/foundation/ConvertParticlesForUi.h"
#include "game/foundation/Tools.h"
#include "tests/support/WorldFixture.h"

namespace {

class ToolsTest : public test::WorldTest {
  protected:
    ToolsTest() : host(std::make_shared<eng::RecordingHost>()) {
        // Installed for each test so that calls are recorded from an empty list; the destructor
        // takes it out again.
        eng::HostBridge::Install(host);
        ConnectGameHooks();
    }
    ~ToolsTest() override {
        eng::HostBridge::Install(nullptr);
        // Player data is static and openPraise changes it, so the start values are put back for
        // later tests.
        PlayerData::RestoreStartValues();
    }
    std::shared_ptr<eng::RecordingHost> host;
};

TEST_F(ToolsTest, HostCallsNameTheHostsMembers) {
    QX::Tools::Instance().SetVIPType(true);
    const auto calls = host->CallsOf("CustomGameActivity", "SetShowBeginAdSwitch");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, eng::HostArgs{true});

    QX::Tools::OpenURL("https://example.org/feedback");
    QX::Tools::OpenAppStore("some other app");
    // Opening an address is recorded with an empty class name and the address itself as the
    // member.
    ASSERT_EQ(host->CallsOf("", "https://example.org/feedback").size(), 1u);
    EXPECT_EQ(host->calls().back().member, "market://details?id=com.vorella.game")
        << "the store page of this application, whatever the argument";

    QX::Tools::openPraise();
    EXPECT_TRUE(PlayerData::isshowgooddes);
}

TEST_F(ToolsTest, EffectsNeverTakePointerHits) {
    eng::Node& effect = world().CreateNode("Effect");
    auto& own = effect.AddComponent<eng::ParticleEmitter>();
    eng::Node& hidden = effect.AddChild("Sparkles");
    // The node is switched off before it gets its emitter, so a search that visits active nodes
    // only would miss it.
    hidden.SetActive(false);
    auto& below = hidden.AddChild("Stars").AddComponent<eng::ParticleEmitter>();
    own.raycastTarget = below.raycastTarget = true;  // as a template may have them

    // The flags are cleared as the component is added; no frame has to run first.
    effect.AddComponent<ConvertParticlesForUi>();
    EXPECT_FALSE(own.raycastTarget);
    EXPECT_FALSE(below.raycastTarget) << "inactive parts of the effect too";
}

TEST(BaseNodePool, FirstParentWinsAndDestroyLeavesTheNodes) {
    eng::World world;
    eng::Node& first = world.CreateNode("Content");
    eng::Node& second = world.CreateNode("Other");
    eng::Node& idle = world.CreateNode("Cell");
    BaseNodePool pool("DressItem");
    EXPECT_EQ(pool.m_poolName, "DressItem");
    EXPECT_EQ(pool.m_maxCount, 100);
    pool.setMtrans(&first);
    // A parent that is already set is kept, and this second call has no effect.
    pool.setMtrans(&second);
    EXPECT_EQ(pool.m_trans.get(), &first);
    pool.m_queue.emplace_back(&idle);
    // Destroy empties the queue but does not own the queued nodes: the world still does, and the
    // idle cell stays alive.
    pool.Destroy();
    EXPECT_TRUE(pool.m_queue.empty());
    EXPECT_TRUE(idle.IsAlive());
}

}  // namespace
