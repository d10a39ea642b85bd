/*
 * Checks the bridge through which engine code calls into classes of the host platform. A test
 * installs a host in HostBridge, fetches a class by name, then makes static calls, reads static
 * fields and calls methods on the objects it gets back. The first two tests use a host that
 * records calls and gives prepared answers; the third uses one that looks members up in a table of
 * registered classes. The installed host is shared by the whole process, so it has to be taken out
 * again after a test.
 */
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "engine/host/HostClassTable.h"
#include "engine/host/RecordingHost.h"

namespace {

using eng::HostBridge;
using eng::HostError;
using eng::RecordingHost;

class HostBridgeTest : public ::testing::Test {
  protected:
    // A host left installed would carry over into the next test, and FailedCallsThrowNamingTheCall
    // starts by expecting that there is none.
    void TearDown() override { HostBridge::Install(nullptr); }
};

TEST_F(HostBridgeTest, RecordsStaticFieldAndInstanceCallsInOrder) {
    auto host = std::make_shared<RecordingHost>();
    HostBridge::Install(host);
    // Answers filed under the short name "Tools" also serve a class fetched as
    // "com.example.Tools".
    host->Answer("Tools", "GetModel", std::string("Pixel"));
    host->Answer("Tools", "IsTablet", true);

    auto tools = HostBridge::Class("com.example.Tools");
    tools->CallStatic("Vibrate", 500);
    EXPECT_EQ(tools->CallStatic<std::string>("GetModel"), "Pixel");
    auto plain = HostBridge::Class("Tools");
    EXPECT_TRUE(plain->CallStatic<bool>("IsTablet"));
    // No answer is prepared for this field, yet the recording host hands out an object, which then
    // reports calls under the class it was read from.
    auto activity = HostBridge::Class("Activity")->GetStatic<eng::HostRef>("current");
    ASSERT_TRUE(activity);
    activity->Call("SetFlag", false, "label");

    const auto& calls = host->calls();
    // The five are Vibrate, GetModel, IsTablet, the read of current and SetFlag. Fetching a class
    // is not recorded.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].className, "com.example.Tools") << "recorded as called";
    EXPECT_EQ(calls[0].kind, RecordingHost::Kind::Static);
    EXPECT_EQ(calls[0].member, "Vibrate");
    EXPECT_EQ(calls[0].args, eng::HostArgs{500});
    EXPECT_EQ(calls[3].kind, RecordingHost::Kind::Field);
    EXPECT_EQ(calls[4].kind, RecordingHost::Kind::Method);
    EXPECT_EQ(calls[4].className, "Activity");
    EXPECT_EQ(calls[4].args, (eng::HostArgs{false, std::string("label")}))
        << "a string literal stays a string, a bool a bool";
}

TEST_F(HostBridgeTest, FailedCallsThrowNamingTheCall) {
    // Has to run before Install below, while the bridge is still empty.
    EXPECT_THROW(HostBridge::Class("Tools"), HostError) << "no host installed";

    auto host = std::make_shared<RecordingHost>();
    HostBridge::Install(host);
    host->Answer("Tools", "GetLevel", std::string("thirty"));
    host->Refuse("Tools", "Missing");
    auto tools = HostBridge::Class("Tools");
    try {
        tools->CallStatic<int>("GetLevel");
        FAIL() << "a string result read as int must throw";
    } catch (const HostError& e) {
        EXPECT_STREQ(e.what(),
                     "host call Tools.GetLevel returned string, not the int the caller expects");
    }
    // A refused member throws even when the caller asks for no result.
    EXPECT_THROW(tools->CallStatic("Missing"), HostError);
}

TEST_F(HostBridgeTest, TableHostChecksMembersAndArguments) {
    auto host = std::make_shared<eng::TableHost>();
    host->AddClass("Tools")
        .Static("Twice",
                [](const eng::HostArgs& a) {
                    return eng::HostValue(2 * eng::HostArg<int>(a, 0, "Tools.Twice"));
                })
        .InstanceField("current")
        .Method("Name", [](eng::HostObject& self, const eng::HostArgs&) {
            return eng::HostValue(std::string(self.className()));
        });
    HostBridge::Install(host);

    auto tools = HostBridge::Class("org.host.Tools");
    EXPECT_EQ(tools->CallStatic<int>("Twice", 21), 42);
    // The text "21" is not converted to a number: reading it as int throws.
    EXPECT_THROW(tools->CallStatic<int>("Twice", "21"), HostError);
    EXPECT_THROW(tools->CallStatic("Thrice", 1), HostError);
    EXPECT_THROW(tools->GetStatic<eng::HostRef>("missing"), HostError);
    EXPECT_THROW(tools->New(), HostError) << "not constructible";
    EXPECT_THROW(HostBridge::Class("Other"), HostError);

    auto current = tools->GetStatic<eng::HostRef>("current");
    EXPECT_EQ(current->Call<std::string>("Name"), "Tools");

    // The bridge, the test and the class handle let go of what they hold, so current is called
    // with nothing here keeping the host alive.
    HostBridge::Install(nullptr);
    host.reset();
    tools.reset();
    EXPECT_THROW(current->Call<std::string>("Name"), HostError)
        << "an object kept after its host is gone fails cleanly";
}

}  // namespace
