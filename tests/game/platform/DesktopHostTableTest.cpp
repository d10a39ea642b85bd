#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/UrlLauncher.h"
#include "game/platform/DesktopHostTable.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, so a test can write a deep path such as sys/class/dmi/id into an
// empty root. Existing text is replaced.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A file that cannot be opened reads as an empty string, so its absence shows up in the caller's
// comparison.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps log lines off stderr while a test runs, since refused urls are expected to warn; the
// capture lets a test look for them instead.
class DesktopHostTableTest : public ::testing::Test {
  protected:
    DesktopHostTableTest() { eng::Log::SetStderr(false); }
    ~DesktopHostTableTest() override { eng::Log::SetStderr(true); }

    std::shared_ptr<eng::Host> MakeHost() {
        DesktopHostSettings s;
        s.root = root.path();
        // The callback holds this fixture's address, so a host must not be used after its test
        // ends.
        s.openUrl = [this](const std::string& url) { opened.push_back(url); };
        return MakeDesktopHost(s);
    }

    test::TempDir root;
    std::vector<std::string> opened;
    eng::LogCapture log;
};

// Every member the game calls on its host answers with the type the game reads.
TEST_F(DesktopHostTableTest, ProvidesEveryHostMemberTheGameCalls) {
    auto host = MakeHost();
    auto cls = [&](const char* name) {
        auto c = host->FindClass(name);
        EXPECT_TRUE(c) << name;
        return c;
    };
    auto tools = cls("com.vorella.app.GameCallAndroid");
    for (const char* m :
         {"GetDeviceManu", "GetDeviceBoard", "GetPhoneBrand", "GetPhoneModel", "GetBuildVersion",
          "GetNetwork", "GetCountry", "GetProvider", "GetLanguage"}) {
        // Only the call and its return type are checked, because the values depend on the machine
        // running the test.
        EXPECT_NO_THROW(tools->CallStatic<std::string>(m)) << m;
    }
    EXPECT_FALSE(tools->CallStatic<bool>("IsTablet"));
    EXPECT_TRUE(tools->CallStatic<bool>("CanInitAds"));
    EXPECT_GT(tools->CallStatic<int>("GetAndroidVersion"), 100);
    EXPECT_NO_THROW(tools->CallStatic("DoVibrator", 500));
    EXPECT_NO_THROW(tools->New()->Call("shareImage", "/tmp/a.png", "title", "https://x.example"));

    auto activityClass = cls("CustomGameActivity");
    EXPECT_NO_THROW(activityClass->CallStatic("SetShowBeginAdSwitch", true));
    auto activity = activityClass->GetStatic<eng::HostRef>("currentActivity");
    EXPECT_NO_THROW(activity->Call("IsPlayingRewardAdOrInsertAd", true));
    EXPECT_NO_THROW(activity->Call("IsRemovedSpAd", false));
    // C++ would turn the int 1 into a bool without complaint; the host call must throw instead.
    EXPECT_THROW(activity->Call("IsRemovedSpAd", 1), eng::HostError) << "argument types checked";

    auto current = cls("HostPlayer")->GetStatic<eng::HostRef>("currentActivity");
    EXPECT_EQ(current->className(), "CustomGameActivity");
    EXPECT_NO_THROW(cls("android.media.MediaScannerConnection")
                        ->CallStatic("scanFile", current, std::vector<std::string>{"/p/1.jpg"},
                                     eng::HostValue(), eng::HostValue()));

    // The review flow is a chain: the request's result is handed to the launch. Both must report
    // IsDone at once, as nothing here runs frames to wait for them.
    auto review = cls("StoreReview");
    auto request = review->CallStatic<eng::HostRef>("RequestReviewFlow", current);
    EXPECT_TRUE(request->Call<bool>("IsDone"));
    EXPECT_EQ(request->Call<int>("GetErrorCode"), 0);
    auto info = request->Call<eng::HostRef>("GetResult");
    auto launch = review->CallStatic<eng::HostRef>("LaunchReviewFlow", current, info);
    EXPECT_TRUE(launch->Call<bool>("IsDone"));
}

TEST_F(DesktopHostTableTest, DeviceFactsComeFromDmiAndMeminfoElseUname) {
    auto tools = MakeHost()->FindClass("GameCallAndroid");
    // The root is still empty, so the names must fall back to uname, and the memory to 0.
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    EXPECT_EQ(tools->CallStatic<std::string>("GetDeviceManu"), u.sysname);
    EXPECT_EQ(tools->CallStatic<std::string>("GetPhoneModel"), u.machine);
    EXPECT_EQ(eng::ReadDeviceFacts(root.path()).memoryMiB, 0);

    // These files appear after the class was looked up, and the same tools object must report
    // them, so the facts cannot be fixed at lookup. Outer spaces and the newline are trimmed,
    // while the space inside "Book 14" stays.
    Write(root.path() / "sys/class/dmi/id/sys_vendor", "Acme Computers\n");
    Write(root.path() / "sys/class/dmi/id/product_name", "  Book 14 \n");
    Write(root.path() / "sys/class/dmi/id/board_name", "AB-1\n");
    Write(root.path() / "proc/meminfo", "MemTotal:       16314204 kB\nMemFree: 1 kB\n");
    EXPECT_EQ(tools->CallStatic<std::string>("GetDeviceManu"), "Acme Computers");
    EXPECT_EQ(tools->CallStatic<std::string>("GetPhoneBrand"), "Acme Computers");
    EXPECT_EQ(tools->CallStatic<std::string>("GetPhoneModel"), "Book 14");
    EXPECT_EQ(tools->CallStatic<std::string>("GetDeviceBoard"), "AB-1");
    // 16314204 kB / 1024 = 15931.8, rounded down.
    EXPECT_EQ(eng::ReadDeviceFacts(root.path()).memoryMiB, 15931);
}

TEST(DeviceInfo, ParsesMeminfo) {
    // Kilobytes are divided by 1024 and rounded down: 8000000 / 1024 = 7812.5 gives 7812. The line
    // may come later in the text and lack a newline. A missing number or a unit other than kB
    // gives 0.
    const std::pair<const char*, long long> cases[] = {
        {"MemTotal:        8000000 kB\n", 7812},
        {"MemFree: 10 kB\nMemTotal: 2048 kB", 2},
        {"MemTotal: lots kB\n", 0},
        {"MemTotal: 2048 MB\n", 0},
        {"MemTotal:", 0},
        {"", 0},
        {"\0\0\0\0", 0},
    };
    for (const auto& [text, mib] : cases) EXPECT_EQ(eng::ParseMemTotalMiB(text), mib) << text;
}

TEST(DeviceInfo, ClassifiesNetworkInterfaces) {
    using eng::NetInterface;
    using eng::NetworkKind;
    // After the name, the flags as used here are up, loopback, has an address and wireless. An
    // interface counts only when it is up, has an address and is not loopback.
    const NetInterface lo{"lo", true, true, false, false};
    const NetInterface eth{"eth0", true, false, true, false};
    const NetInterface ethDown{"eth0", false, false, true, false};
    const NetInterface ethNoAddress{"eth0", true, false, false, false};
    const NetInterface wlan{"wlan0", true, false, true, true};
    // Its flags equal those of eth0, so only the name can mark it as mobile.
    const NetInterface modem{"wwan0", true, false, true, false};
    struct Case {
        std::vector<NetInterface> interfaces;
        NetworkKind kind;
    } cases[] = {
        {{}, NetworkKind::None},
        {{lo}, NetworkKind::None},
        {{lo, ethDown, ethNoAddress}, NetworkKind::None},
        {{lo, eth}, NetworkKind::Ethernet},
        {{modem}, NetworkKind::Mobile},
        {{modem, eth}, NetworkKind::Ethernet},
        {{wlan, eth}, NetworkKind::Wifi},
        {{eth, wlan}, NetworkKind::Wifi},
    };
    // Wifi wins over ethernet and ethernet over mobile. The wifi and ethernet pair is tried in
    // both orders, so list position must not decide.
    for (const auto& c : cases) EXPECT_EQ(eng::ClassifyNetwork(c.interfaces), c.kind);
}

TEST(DeviceInfo, ParsesLocaleNames) {
    // The encoding after "." and the modifier after "@" are dropped, then "_" separates language
    // from country. Names with no usable language, such as "C" or "../../x", fall back to "en"
    // with an empty country.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "zh", "CN"},
        {"en_US", "en", "US"},
        {"de_DE@euro", "de", "DE"},
        {"pt", "pt", ""},
        {"C", "en", ""},
        {"POSIX", "en", ""},
        {"", "en", ""},
        {"C.UTF-8", "en", ""},
        {"../../x", "en", ""},
    };
    for (const auto& [name, language, country] : cases) {
        const auto info = eng::ParseLocale(name);
        EXPECT_EQ(info.language, language) << name;
        EXPECT_EQ(info.country, country) << name;
    }
}

TEST_F(DesktopHostTableTest, OpensOnlyWebPagesAndTheStorePage) {
    auto host = MakeHost();
    EXPECT_TRUE(host->OpenUrl("https://example.com/feedback?a=1&b=2"));
    // The scheme is matched without regard to case, yet the url is passed on as written.
    EXPECT_TRUE(host->OpenUrl("HTTP://example.com"));
    EXPECT_TRUE(host->OpenUrl("market://details?id=com.example.game"));
    // Besides other schemes, this covers web urls with no host, a user name, a space or a line
    // break, and a store link with an extra parameter.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x", "https://",
          "https://user@evil.example/", "https://example.com/a b", "https://example.com/\n-x",
          "--help", "market://details?id=a&b=c", "example.com"}) {
        EXPECT_FALSE(host->OpenUrl(bad)) << bad;
    }
    // Comparing the whole list also proves that no refused url reached the opener. The market link
    // arrives as the store's https page.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://example.com/feedback?a=1&b=2", "HTTP://example.com",
                          "https://play.google.com/store/apps/details?id=com.example.game"}));
    EXPECT_TRUE(
        log.Contains("refused a url that is not an http or https page", eng::LogLevel::Warning));
}

// The url reaches the program as one argument, never through a shell.
TEST_F(DesktopHostTableTest, LaunchPassesTheUrlAsOneArgument) {
    const fs::path out = root.path() / "argv.txt";
    const fs::path marker = root.path() / "injected";
    const fs::path script = root.path() / "opener.sh";
    // The script writes its argument count and first argument to a .tmp file and then renames it,
    // so the wait below never sees a half-written argv.txt.
    Write(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " + out.string() + ".tmp && mv " +
                      out.string() + ".tmp " + out.string() + "\n");
    fs::permissions(script, fs::perms::owner_all);

    // A shell would split this at ";" and run touch, creating the marker, and would also expand
    // $(id).
    const std::string url = "https://example.com/?q=1;touch " + marker.string() + "&$(id)";
    ASSERT_TRUE(eng::LaunchWithUrl(script.string(), url));
    // Waits up to 500 x 10 ms = 5 s, as the script may still be running when the launch returns.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // "1" is the argument count, followed by the url unchanged.
    EXPECT_EQ(Read(out), "1|" + url);
    EXPECT_FALSE(fs::exists(marker));
    // A program that cannot be started is reported to the caller as false.
    EXPECT_FALSE(eng::LaunchWithUrl((root.path() / "missing").string(), url));
}

}  // namespace
