/*
 * Checks that messages sent by the host, from whatever thread, reach a component on a named scene
 * object. Send names an object, a method and an optional argument; the message waits until the
 * world runs a frame, and then a receiver on that object handles it on the main thread. Messages
 * that cannot be delivered end as warnings in the log. HostMessages is attached to a world's
 * dispatcher beforehand, which the fixture does in its constructor.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/host/HostMessages.h"
#include "tests/support/WorldFixture.h"

namespace {

struct Receiver : eng::Behaviour, eng::HostMessageReceiver {
    // Both pointers lead into the fixture and are used unchecked in OnHostMessage, so AddReceiver
    // sets them before a frame runs.
    std::vector<std::string>* got = nullptr;
    std::thread::id* thread = nullptr;
    bool OnHostMessage(std::string_view method, const std::string& argument) override {
        // Returning false means not handled, which ends in the "has no receiver for it" warning.
        if (method != "InitAds") return false;
        got->push_back(node().name() + ":" + argument);
        *thread = std::this_thread::get_id();
        return true;
    }
};

class HostMessagesTest : public test::WorldTest {
  protected:
    HostMessagesTest() { eng::HostMessages::Attach(world().dispatcher()); }

    Receiver& AddReceiver(eng::Node& node) {
        auto& r = node.AddComponent<Receiver>();
        r.got = &got;
        r.thread = &thread;
        return r;
    }

    std::vector<std::string> got;
    std::thread::id thread;
};

TEST_F(HostMessagesTest, ReachesTheFirstActiveObjectOfThatNameOnTheMainThread) {
    // Three objects share the name: an inactive one, a child and a root. A single entry in got
    // shows that one receiver took the message.
    eng::Node& hidden = world().CreateNode("Native");
    AddReceiver(hidden);
    hidden.SetActive(false);
    eng::Node& parent = world().CreateNode("Scene");
    AddReceiver(parent.AddChild("Native"));
    AddReceiver(world().CreateNode("Native"));

    // Joining first makes sure Send has returned, so the empty list is not just a matter of
    // timing.
    std::thread([] { eng::HostMessages::Send("Native", "InitAds", "now"); }).join();
    EXPECT_TRUE(got.empty()) << "delivered in a frame, not on the sender's thread";
    RunFrames(1);
    EXPECT_EQ(got, std::vector<std::string>{"Native:now"});
    EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(HostMessagesTest, MissingObjectOrMethodIsAWarning) {
    AddReceiver(world().CreateNode("Native"));
    eng::HostMessages::Send("Nobody", "InitAds");
    eng::HostMessages::Send("Native", "Unknown");
    RunFrames(1);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(Logged("no active object named 'Nobody'", eng::LogLevel::Warning));
    EXPECT_TRUE(Logged("object 'Native' has no receiver for it", eng::LogLevel::Warning));
}

TEST_F(HostMessagesTest, MessagesWithoutARunningSceneAreDropped) {
    eng::HostMessages::Attach(nullptr);
    eng::HostMessages::Send("Native", "InitAds");
    EXPECT_TRUE(Logged("dropped: no running scene", eng::LogLevel::Warning));
}

}  // namespace
