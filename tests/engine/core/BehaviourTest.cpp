/*
 * Checks which lifecycle hooks a behaviour receives, and in what order, by letting Recorder
 * components append "tag:Hook" strings to the fixture's journal and comparing the whole journal
 * with an expected list. Hooks come either straight from node and component calls or from the
 * frames that RunFrames drives, so the tests interleave the two and look at the journal in
 * between. Clearing the journal narrows the next comparison to the hooks that follow.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/WorldFixture.h"

namespace {

using Journal = std::vector<std::string>;
class BehaviourTest : public test::WorldTest {
  protected:
    Journal j;
};

TEST_F(BehaviourTest, LifecycleAcrossCreationAndActivation) {
    eng::Node& parent = world().CreateNode("parent");
    parent.SetActive(false);
    eng::Node& child = parent.AddChild("child");
    child.AddComponent<test::Recorder>(j, "c");
    EXPECT_TRUE(j.empty()) << "no Awake on an inactive node";

    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable"}));
    RunFrames(2);
    // Start waits for the first frame and comes just before the first Update. The second frame
    // adds only Update and LateUpdate, so two frames add five entries to the two from activation.
    EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate",
                          "c:Update", "c:LateUpdate"}));

    j.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(j, (Journal{"c:OnDisable", "c:OnEnable", "c:Update", "c:LateUpdate"}))
        << "Awake and Start run once";

    j.clear();
    // The child's own flag goes off first and gives the one OnDisable. Toggling the parent
    // afterwards reaches a child that is still off by itself, so nothing more is written.
    child.SetActive(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"c:OnDisable"})) << "a child inactive by itself stays disabled";
}

TEST_F(BehaviourTest, EnabledFlagAndCreationOrder) {
    eng::Node& n = world().CreateNode("n");
    auto& a = n.AddComponent<test::Recorder>(j, "a");
    n.AddComponent<test::Recorder>(j, "b");
    // Both components have had Awake and OnEnable by now, so a:OnDisable lands after b's pair, and
    // "a" gets no Start in the frame.
    a.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:OnDisable",
                          "b:Start", "b:Update", "b:LateUpdate"}));
}

TEST_F(BehaviourTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    struct Spawner : eng::Behaviour {
        Journal* j;
        bool done = false;
        void Update() override {
            if (done) return;
            // Without this flag the second frame would spawn another child and add a second Awake
            // and OnEnable.
            done = true;
            node().AddChild("spawned").AddComponent<test::Recorder>(*j, "s");
        }
    };
    world().CreateNode("n").AddComponent<Spawner>().j = &j;
    RunFrames(1);
    EXPECT_EQ(j, (Journal{"s:Awake", "s:OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(j, (Journal{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:LateUpdate"}));
}

TEST_F(BehaviourTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : eng::Behaviour {
        int calls = 0;
        void Update() override {
            ++calls;
            throw std::runtime_error("boom in update");
        }
    };
    auto& t = world().CreateNode("bad").AddComponent<Thrower>();
    world().CreateNode("good").AddComponent<test::Recorder>(j, "g");
    RunFrames(3);
    // Three calls in three frames show that a throwing behaviour stays enabled and is called
    // again.
    EXPECT_EQ(t.calls, 3);
    EXPECT_EQ(std::count(j.begin(), j.end(), "g:Update"), 3);
    EXPECT_TRUE(Logged("boom in update", eng::LogLevel::Error));
    EXPECT_TRUE(Logged("Update of a behaviour on 'bad'", eng::LogLevel::Error));
}

TEST_F(BehaviourTest, FocusReachesActiveBehavioursOnlyOnChange) {
    world().CreateNode("on").AddComponent<test::Recorder>(j, "on");
    eng::Node& off = world().CreateNode("off");
    off.AddComponent<test::Recorder>(j, "off");
    off.SetActive(false);
    j.clear();
    world().SetFocus(false);
    // Repeating the current state is no change, so the journal holds a single Blur.
    world().SetFocus(false);
    world().SetFocus(true);
    EXPECT_EQ(j, (Journal{"on:Blur", "on:Focus"}));
}

}  // namespace
