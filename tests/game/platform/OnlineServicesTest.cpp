/*
 * Runs the configuration fetch and the signed event post against a real local server, while a
 * recording host supplies the device facts. A test queues replies with Serve, starts a fetch or an
 * upload, and runs frames until a log line or the callback shows the end. It then inspects the
 * requests that the server recorded in Script, which is shared between the server's threads and
 * the test. Service settings, timeouts, platform and host are global, so the fixture sets them up
 * and its destructor resets them. Smaller tests cover escapes, log text and the settings file
 * without a server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/host/RecordingHost.h"
#include "engine/net/WebRequest.h"
#include "game/foundation/MD5Utils.h"
#include "game/foundation/TimeUtils.h"
#include "game/platform/AndroidNativePlatform.h"
#include "game/platform/CurrentBundleVersion.h"
#include "game/platform/DeviceUtils.h"
#include "game/platform/NativeController.h"
#include "game/platform/NetworkController.h"
#include "game/platform/OnLineConfig.h"
#include "game/platform/SDKID.h"
#include "game/platform/ServiceSettings.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestPki.h"
#include "tests/support/WorldFixture.h"

namespace {

using nlohmann::json;

// Goes into the request path and the signature, and the log check searches for it, so it has to be
// a text that no log line contains for another reason.
constexpr const char* kProjectId = "0123456789abcdefghijABCDEFGHIJKL";

// Configuration keys for the running version start with this code and an underscore: for version
// 1.0.10 the key would be 1010_ABTest.
std::string Code() {
    return std::to_string(CurrentBundleVersion::GetBundleVersionCode());
}

std::string ConfigPath() {
    return std::string("/api/tovel/game/config/v1/") + kProjectId + "/" + Code() + "/prefix";
}

// One scripted reply of the server: status and body, or a stall before answering.
struct Reply {
    int status = 200;
    std::string body;
    // Counts against the fixture's request timeout of 0.5 s: 1000 forces a timeout, while 200 only
    // makes the client wait.
    int delayMs = 0;
};

// What the server saw, and what it answers next (the last reply repeats).
struct Script {
    // Server threads reach replies and seen through Next, which holds this lock. The case loops
    // clear seen only after they have destroyed the server.
    std::mutex mutex;
    std::vector<Reply> replies;
    std::vector<httplib::Request> seen;
    // Atomic because Answer polls it outside the lock while the test thread sets it.
    std::atomic<bool> stop{false};

    Reply Next(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        seen.push_back(req);
        // Request n gets reply n, and later requests get the last one: with replies {500, 200} the
        // first hit gets 500, the second and third get 200. The list must not be empty, because
        // size() - 1 would then wrap around and the index would point past the end.
        const std::size_t i = std::min(seen.size() - 1, replies.size() - 1);
        return replies[i];
    }
    std::size_t Hits() {
        std::lock_guard lock(mutex);
        return seen.size();
    }
};

void Answer(Script& script, const httplib::Request& req, httplib::Response& res) {
    const Reply r = script.Next(req);
    // Waits in slices of 10 ms and without the script's lock, so a stalled reply ends soon after
    // stop is set and other requests can still be recorded meanwhile.
    for (int waited = 0; waited < r.delayMs && !script.stop; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.status = r.status;
    res.set_content(r.body, "application/json");
}

class OnlineServicesTest : public test::WorldTest {
  protected:
    OnlineServicesTest() : pki(dataDir().path()), host(std::make_shared<eng::RecordingHost>()) {
        for (const char* fact :
             {"GetDeviceManu", "GetDeviceBoard", "GetPhoneBrand", "GetPhoneModel",
              "GetBuildVersion", "GetCountry", "GetProvider", "GetLanguage"}) {
            // substr(3) drops the leading "Get", so GetCountry answers "Country".
            host->Answer("GameCallAndroid", fact, std::string(fact).substr(3));
        }
        host->Answer("GameCallAndroid", "GetNetwork", std::string("wifi"));
        eng::HostBridge::Install(host);
        NativeController::SetPlatform(std::make_unique<AndroidNativePlatform>());
        SDKID::ProjectId = kProjectId;
        // Without this authority the client would reject the local server's certificate, as the
        // untrusted case below shows.
        eng::WebRequest::Defaults().caFile = pki.ca;
        // Two attempts that time out then take about 1 s, not the 10 s they would need with the
        // value of 5 that the destructor sets.
        NetworkController::defaultTimeout = 0.5;
        DeviceUtils::releaseRun = true;
    }
    ~OnlineServicesTest() override {
        // stop comes before the server's destruction, so that a handler still in its delay returns
        // early instead of holding up the shutdown.
        script.stop = true;
        server.reset();
        eng::WebRequest::Defaults().caFile.clear();
        NetworkController::defaultTimeout = 5;
        NetworkController::maxReplyBytes = std::size_t{1} << 20;
        ServiceSettings::SetCurrent({});
        SDKID::ProjectId.clear();
        NativeController::SetPlatform(nullptr);
        eng::HostBridge::Install(nullptr);
    }

    // An https server with the given certificate (the good one by default) as the release and
    // test service of this run.
    void Serve(std::vector<Reply> replies, bool misnamed = false, bool plain = false) {
        // The replies must be in place before the server starts, since a handler indexes them on
        // its first request.
        script.replies = std::move(replies);
        std::unique_ptr<httplib::Server> s;
        if (plain) {
            s = std::make_unique<httplib::Server>();
        } else if (misnamed) {
            s = std::make_unique<httplib::SSLServer>(pki.misnamed.c_str(), pki.misnamedKey.c_str());
        } else {
            s = std::make_unique<httplib::SSLServer>(pki.server.c_str(), pki.serverKey.c_str());
        }
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer(script, req, res);
        };
        s->Get(".*", handler);
        s->Post(".*", handler);
        // The scheme stays https even for the plain server, so the client starts a TLS handshake
        // with a peer that only speaks HTTP.
        server = std::make_unique<test::LocalServer>(std::move(s), "https");
        ServiceSettings settings;
        settings.release = server->Url("");
        settings.test = server->Url("");
        ServiceSettings::SetCurrent(settings);
    }

    // Runs frames until `done` holds, bounded by wall-clock time.
    template <class F>
    void RunUntil(F done, int seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // The code under test advances with frames, but the server answers in real time. Each
            // pass therefore runs one frame and then sleeps 1 ms.
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this function, and the calling test goes on. Tests
        // therefore check the number of hits with ASSERT before they index script.seen.
        ASSERT_TRUE(done()) << "timed out";
    }

    // Creates the configuration object and waits until its fetch has ended.
    OnLineConfig& Fetch() {
        // The wait ends on either of two final log lines, success or fallback to the local values.
        // A test that fetches more than once must clear the log in between, or an old line would
        // end the wait at once.
        OnLineConfig& config = world().CreateNode("OnLineConfig").AddComponent<OnLineConfig>();
        RunUntil([&] {
            return Logged("获取在线配置成功！") || Logged("获取在线配置失败，使用本地配置！");
        });
        return config;
    }

    // Takes a list of pairs rather than a map, so that duplicate keys and their order reach the
    // reply unchanged.
    std::string Entries(const std::vector<std::pair<std::string, std::string>>& entries) {
        json data = json::array();
        for (const auto& [k, v] : entries) data.push_back({{"configKey", k}, {"configValue", v}});
        return json{{"code", 200}, {"data", data}}.dump();
    }

    test::TestPki pki;
    std::shared_ptr<eng::RecordingHost> host;
    Script script;
    std::unique_ptr<test::LocalServer> server;
};

TEST_F(OnlineServicesTest, ConfigurationIsFetchedIndexedByVersionAndDefaultsWhereMissing) {
    // The last four entries must change nothing: one for the next version, one whose prefix is not
    // the version code, one without the underscore after the code, and a repeat of the first key.
    Serve({{200, Entries({{Code() + "_ABTest", "50,50"},
                          {Code() + "_ShopIP", "0"},
                          {Code() + "_ad_interval_forNatural", ""},
                          {std::to_string(CurrentBundleVersion::GetBundleVersionCode() + 1) +
                               "_ad_interval_forBuyer",
                           "9,9,9"},
                          {"1_0_ABTest", "1,1"},
                          {Code() + "ABTest", "2,2"},
                          {Code() + "_ABTest", "7,7"}})}});
    OnLineConfig& config = Fetch();
    ASSERT_EQ(script.Hits(), 1u);
    EXPECT_EQ(script.seen[0].path, ConfigPath());
    EXPECT_EQ(script.seen[0].get_header_value("Content-Type"), "application/json;charset=utf-8");
    EXPECT_TRUE(Logged("开始获取在线配置"));
    EXPECT_TRUE(Logged("获取在线配置成功！"));
    EXPECT_EQ(config.GetABTestConfig(), (std::vector<std::string>{"50", "50"}));
    EXPECT_TRUE(Logged("duplicate key", eng::LogLevel::Error)) << "the first one stands";
    EXPECT_EQ(config.GetShopIPConfig(), (std::vector<std::string>{"0"}));
    // A present but empty value is a setting and not a gap: it splits into one empty string
    // instead of falling back to the default.
    EXPECT_EQ(config.GetNaturalConfig(), (std::vector<std::string>{""}));
    // Another version's entry and a missing key leave the defaults.
    EXPECT_EQ(config.GetBuyerConfig(), (std::vector<std::string>{"1", "60", "60"}));
    EXPECT_EQ(config.GetAllInsertConfig(), (std::vector<std::string>{"1"}));
}

TEST_F(OnlineServicesTest, ConfigurationRepliesThatDoNotReadLeaveTheDefaults) {
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        // A bad HTTP status, an oversize body or a timeout leads to a second attempt. A 200 reply
        // whose content cannot be used is final after one.
        std::size_t hits;
        const char* logged;
    };
    const std::string good = Entries({{Code() + "_ABTest", "50,50"}});
    // The oversize body is valid JSON behind 2 MiB of spaces, so only its size can make it fail,
    // and the timeout case delays a good body for the same reason. A reply with entries for other
    // versions only is logged as a success, yet the defaults stay.
    const Case cases[] = {
        {"bad JSON", {{200, R"({"code":200,"data":[)"}}, 1, "获取在线配置失败"},
        {"data not a list",
         {{200, R"({"code":200,"data":{"a":1}})"}},
         1,
         "配置解析失败，请检查配置格式"},
        {"data missing", {{200, R"({"code":200})"}}, 1, "配置解析失败，请检查配置格式"},
        {"code 500", {{200, R"({"code":500,"data":[]})"}}, 1, "配置获取失败，错误码：500"},
        {"code missing", {{200, R"({"data":[]})"}}, 1, "配置获取失败，错误码："},
        {"HTTP 404 twice", {{404, "no"}}, 2, "请求配置失败，responseCode:404"},
        {"oversize", {{200, std::string(2u << 20, ' ') + good}}, 2, "请求配置失败，请检查网络！"},
        {"timeout", {{200, good, 1000}}, 2, "请求配置失败，请检查网络！"},
        {"only other versions", {{200, Entries({{"1_ABTest", "5,5"}})}}, 1, "获取在线配置成功！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        // The order matters: stop cuts a pending delay short, and the old server goes before seen
        // is cleared. stop must then be false again, or the next server would skip its delay and
        // the timeout case would get a good reply.
        script.stop = true;
        server.reset();
        script.stop = false;
        script.seen.clear();
        Serve(c.replies);
        OnLineConfig& config = Fetch();
        EXPECT_EQ(script.Hits(), c.hits);
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
        EXPECT_EQ(config.GetABTestConfig(), (std::vector<std::string>{"100", "0"}));
        eng::Destroy(config.node());
        RunFrames(1);
    }
}

TEST_F(OnlineServicesTest, ConfigurationCodeAsTextEscapesAndARetryAfterAServerError) {
    // The reply as sent is JSON with escapes; the parser undoes them, nothing before it does.
    Serve({{500, "busy"},
           {200, R"({"code":"200","data":[{"configKey":")" + Code() +
                     R"(_ABTest","configValue":"a\"b,\u4e2d\n"}]})"}});
    OnLineConfig& config = Fetch();
    EXPECT_EQ(script.Hits(), 2u);
    EXPECT_TRUE(Logged("请求配置失败，responseCode:500"));
    // The unescaped value is split at its comma only; the quote and the trailing line break stay
    // in the parts.
    EXPECT_EQ(config.GetABTestConfig(), (std::vector<std::string>{"a\"b", "中\n"}));
}

TEST_F(OnlineServicesTest, TlsFailuresAndAnUnreachableServiceEndWithTheDefaults) {
    struct Case {
        const char* name;
        // Each case sets exactly one of these, so a failure can be traced to a single broken link
        // in the connection.
        bool misnamed, plain, untrusted, closed;
    };
    const Case cases[] = {{"misnamed certificate", true, false, false, false},
                          {"untrusted authority", false, false, true, false},
                          {"plain HTTP behind https", false, true, false, false},
                          {"connection refused", false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        script.stop = true;
        server.reset();
        script.stop = false;
        script.seen.clear();
        // The scripted reply is a good one: if a connection did get through, the result would be
        // 50,50 and not the default 100,0.
        Serve({{200, Entries({{Code() + "_ABTest", "50,50"}})}}, c.misnamed, c.plain);
        eng::WebRequest::Defaults().caFile = c.untrusted ? pki.otherCa : pki.ca;
        if (c.closed) {
            // The address is taken from a live server that is then shut down, which leaves a
            // well-formed URL whose port refuses connections.
            const std::string url = server->Url("");
            server.reset();
            ServiceSettings settings;
            settings.release = url;
            ServiceSettings::SetCurrent(settings);
        }
        const auto start = std::chrono::steady_clock::now();
        OnLineConfig& config = Fetch();
        // Leaves room for two attempts of 0.5 s each and still catches a failure that hangs.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(script.Hits(), 0u) << "no request reached a handler";
        EXPECT_EQ(config.GetABTestConfig(), (std::vector<std::string>{"100", "0"}));
        eng::Destroy(config.node());
        RunFrames(1);
    }
}

TEST_F(OnlineServicesTest, ServicesOffMeansNoRequestAndDefaultsAtOnce) {
    ServiceSettings::SetCurrent({});
    OnLineConfig& config = world().CreateNode("OnLineConfig").AddComponent<OnLineConfig>();
    EXPECT_TRUE(config.url.empty());
    EXPECT_EQ(config.GetShopIPConfig(), (std::vector<std::string>{"1"}));
    int calls = 0;
    // Starts as true so that the false checked below must come from the callback. No frame runs
    // before the checks, so the callback has to happen inside UploadDeviceInfo itself.
    bool result = true;
    DeviceUtils::UploadDeviceInfo(1, "", "hello", [&](bool ok, const std::string&) {
        ++calls;
        result = ok;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
}

// The service's side of the signature: the query time equals the header, the time is now
// (minus eight hours), the sign is the md5 of the body as received, and the members come in the
// signed order.
std::string Verify(const httplib::Request& req) {
    // The result is the first mismatch as text, or empty when everything holds, so a failed
    // comparison names its cause.
    const std::string time = req.get_header_value("requestTime");
    if (req.get_param_value("requestTime") != time) return "query and header times differ";
    const long long now = std::stoll(TimeUtils::GetUTCTime());
    if (std::llabs(std::stoll(time) - now) > 5) return "stale time";
    const std::string sign = req.get_header_value("apiSign");
    // The signed text is project, device id, time and body, joined by colons. The device id is
    // empty on the Android platform, which leaves two colons side by side.
    if (sign != MD5Utils::GetMD5Hash(std::string(kProjectId) + "::" + time + ":" + req.body))
        return "bad sign";
    if (req.get_header_value("Content-Type") != "application/json;charset=utf-8")
        return "content type";
    // The ordered type is needed here, since a sorted one would hide the order in which the
    // members arrived.
    const auto body = nlohmann::ordered_json::parse(req.body, nullptr, false);
    std::vector<std::string> keys, info;
    for (const auto& [k, v] : body.items()) keys.push_back(k);
    for (const auto& [k, v] : body["eventInfo"].items()) info.push_back(k);
    if (keys != std::vector<std::string>{"device", "deviceNum", "eventInfo", "projectId"})
        return "body order";
    if (info !=
        std::vector<std::string>{"projectChannel", "projectVersion", "type", "email", "content"})
        return "eventInfo order";
    return {};
}

TEST_F(OnlineServicesTest, SignedEventPostIsAcceptedByAServerThatChecksIt) {
    Serve({{200, R"({"code":200,"data":"","message":"ok"})"}});
    // Quotes, a backslash, a line break and characters of several bytes: the sign covers the exact
    // bytes, so encoding the body again after signing would show up as "bad sign".
    const std::string message = "say \"hi\" \\ back\n中文 😀";
    int calls = 0;
    bool success = false;
    DeviceUtils::UploadDeviceInfo(2, "a@b.c(Email)", message, [&](bool ok, const std::string&) {
        ++calls;
        success = ok;
    });
    RunUntil([&] { return calls > 0; });
    // Extra frames give a second callback or a repeated request a chance to show before the counts
    // are checked.
    RunFrames(5);
    ASSERT_EQ(script.Hits(), 1u);
    const httplib::Request& req = script.seen[0];
    EXPECT_EQ(req.path, "/api/tovel/event/v1/submit");
    EXPECT_EQ(Verify(req), "");
    const json body = json::parse(req.body);
    EXPECT_EQ(body["eventInfo"]["type"], "1-2");
    EXPECT_EQ(body["eventInfo"]["content"], message);
    EXPECT_EQ(body["eventInfo"]["email"], "a@b.c(Email)");
    EXPECT_EQ(body["projectId"], kProjectId);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);
    // Nothing secret reaches the log: not the sign, not the body, not the project.
    for (const auto& entry : log().Entries()) {
        EXPECT_EQ(entry.text.find(kProjectId), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find(req.get_header_value("apiSign")), std::string::npos);
        EXPECT_EQ(entry.text.find("中文"), std::string::npos) << entry.text;
    }
}

TEST_F(OnlineServicesTest, EventPostFailuresCallBackOnceWithFalse) {
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        std::size_t hits;
        bool success;
    };
    // Only the 500 and the timeout are tried again; a reply with status 200 is final even when its
    // code or text is bad. The bad escape stands in front of otherwise valid JSON, so the reply
    // must be refused as a whole and not read from the brace onwards.
    const Case cases[] = {
        {"500 twice", {{500, "down"}}, 2, false},
        {"500 then ok",
         {{500, "down"}, {200, R"({"code":200,"data":"","message":"ok"})"}},
         2,
         true},
        {"service refuses", {{200, R"({"code":401,"message":"bad sign"})"}}, 1, false},
        {"reply not JSON", {{200, "hello"}}, 1, false},
        {"bad escape in reply", {{200, R"(\q{"code":200})"}}, 1, false},
        {"timeout", {{200, "{}", 1000}}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        script.stop = true;
        server.reset();
        script.stop = false;
        script.seen.clear();
        Serve(c.replies);
        int calls = 0;
        // Starts as the opposite of the expected value, so the check cannot pass unless the
        // callback sets it.
        bool success = !c.success;
        DeviceUtils::UploadDeviceInfo(3, "", "x", [&](bool ok, const std::string&) {
            ++calls;
            success = ok;
        });
        RunUntil([&] { return calls > 0; });
        RunFrames(40);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(script.Hits(), c.hits);
        // The error line belongs to the final outcome: a first 500 that the second attempt makes
        // good must not produce it.
        EXPECT_EQ(Logged("post error,url:"), !c.success);
    }
}

TEST_F(OnlineServicesTest, ACallbackWhoseOwnerIsGoneIsSkippedButThePostStillGoesOut) {
    // The delay of 200 ms stays below the 0.5 s timeout, so the request itself can succeed.
    Serve({{200, R"({"code":200,"data":"","message":"ok"})", 200}});
    eng::Node& owner = world().CreateNode("FeedBackPanel");
    int calls = 0;
    DeviceUtils::UploadDeviceInfo(1, "", "x",
                                  eng::Delegate<void(bool, const std::string&)>::Bind(
                                      &owner, [&](bool, const std::string&) { ++calls; }));
    // The owner goes before any frame has run, and so before a result could be delivered on one.
    eng::Destroy(owner);
    // A hit is counted when the request arrives, before the delayed answer, so this shows that the
    // post left although its owner is gone.
    RunUntil([&] { return script.Hits() == 1; });
    RunFrames(60);
    EXPECT_EQ(calls, 0);
}

TEST(NetworkController, UnescapeAndLoggedReplies) {
    std::string out;
    EXPECT_TRUE(NetworkController::Unescape(R"(a\"b\n\u4e2d\ud83d\ude00\x41\/)", out));
    EXPECT_EQ(out, "a\"b\n中😀A/");
    for (const char* bad : {R"(\q)", R"(\u12)", "end\\"}) {
        out = "kept";
        EXPECT_FALSE(NetworkController::Unescape(bad, out)) << bad;
        EXPECT_EQ(out, "kept");
    }
    // 601 bytes go in and at most 515 may come out, so a long reply cannot flood the log.
    const std::string logged = NetworkController::ForLog(std::string(600, 'x') + "\n");
    EXPECT_LE(logged.size(), 512u + 3u);
    // Control characters turn into spaces. The literal is split because \x takes every hex digit
    // that follows, and the c would become part of the escape.
    EXPECT_EQ(NetworkController::ForLog("a\nb\x1b"
                                        "c"),
              "a b c");
    // Text that is not JSON gives code 0, which cannot be mistaken for the 200 of a success.
    EXPECT_EQ(NetworkController::CheckRequestData("nope").code, 0);
    EXPECT_EQ(NetworkController::CheckRequestData(R"({"code":"200"})").code, 200);
}

TEST(ServiceSettings, DamagedOrUnsafeSettingsAreOff) {
    const auto dir = std::filesystem::temp_directory_path() / "vorella-services-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "services.json";
    auto load = [&](const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before Load opens it.
        std::ofstream(file) << text;
        return ServiceSettings::Load(file);
    };
    eng::LogCapture log;
    EXPECT_TRUE(load("{\"release\": ").release.empty());
    EXPECT_TRUE(log.Contains("not a JSON object", eng::LogLevel::Error));
    // Each field is judged by itself: the http address is dropped, the test address loses its
    // trailing slash, the number 7 is no text and leaves storePage empty, and the unknown field
    // only causes a warning.
    const ServiceSettings s = load(R"({"release":"http://127.0.0.1:1","test":"https://127.0.0.1:9/",
        "privacyPolicy":"https://example.invalid/p","storePage":7,"extra":1})");
    EXPECT_TRUE(s.release.empty()) << "plain http is never a service base";
    EXPECT_EQ(s.test, "https://127.0.0.1:9");
    EXPECT_EQ(s.privacyPolicy, "https://example.invalid/p");
    EXPECT_TRUE(s.storePage.empty());
    EXPECT_TRUE(log.Contains("unknown field extra", eng::LogLevel::Warning));
    EXPECT_TRUE(ServiceSettings::Load(dir / "missing.json").release.empty());
    std::filesystem::remove_all(dir);
}

TEST_F(OnlineServicesTest, EventPostSignsTheBytesItSends) {
    // The time is passed in, so the expected sign can be computed here without depending on the
    // clock.
    const DeviceUtils::EventPost post = DeviceUtils::BuildEventPost(2, "e", "Hi", "1699971200");
    EXPECT_EQ(post.apiSign,
              MD5Utils::GetMD5Hash(std::string(kProjectId) + ":" + NativeController::GetDeviceId() +
                                   ":1699971200:" + post.postData));
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(post.postData.rfind("{\"device\":{\"deviceType\":2,", 0), 0u) << post.postData;
    EXPECT_NE(post.postData.find(R"("type":"1-2","email":"e","content":"Hi"},"projectId")"),
              std::string::npos);
}

TEST_F(OnlineServicesTest, AHostWithoutDeviceFactsStillCallsBackOnce) {
    Serve({{200, R"({"code":200})"}});
    // Replaces the fixture's host with one that has no answers. The upload must then end before a
    // request is made, and still call back with false within the call itself, since no frame runs
    // here.
    eng::HostBridge::Install(std::make_shared<eng::RecordingHost>());
    int calls = 0;
    DeviceUtils::UploadDeviceInfo(1, "", "x", [&](bool ok, const std::string&) {
        ++calls;
        EXPECT_FALSE(ok);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(script.Hits(), 0u);
}

}  // namespace
