#include "game/platform/AppReview.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/HostValue.h"
#include "game/platform/NativeController.h"

void AppReview::OpenReview() {
    NativeController::OpenReview();
}

void AppReview::OpenAndroidReview() {
    AppReview* host = Instance();
    if (!host) {
        eng::Log::Error("AppReview: no scene to run the review in");
        return;
    }
    host->StartRoutine(host->Review());
}

eng::Routine AppReview::Review() {
    // Each step is a task of the host's review client, polled once a frame until it is done. A
    // host without the client, or a task that fails to answer, ends the review with a log line.
    std::string failed;
    try {
        eng::HostRef request =
            eng::HostBridge::Class("StoreReview")->CallStatic<eng::HostRef>("RequestReviewFlow");
        if (!request) throw eng::HostError("the review request made no task");
        while (!request->Call<bool>("IsDone")) co_await eng::NextFrame();
        if (const int code = request->Call<int>("GetErrorCode"); code != 0) {
            eng::Log::Error("requestFlowOperation:" + std::to_string(code));
            co_return;
        }
        failed = "launchReviewFlow:";
        const eng::HostRef info = request->Call<eng::HostRef>("GetResult");
        eng::HostRef launch = eng::HostBridge::Class("StoreReview")
                                  ->CallStatic<eng::HostRef>("LaunchReviewFlow", info);
        if (!launch) throw eng::HostError("the review launch made no task");
        while (!launch->Call<bool>("IsDone")) co_await eng::NextFrame();
        if (const int code = launch->Call<int>("GetErrorCode"); code != 0) {
            eng::Log::Error("launchReviewFlow:" + std::to_string(code));
            co_return;
        }
    } catch (const eng::HostError& e) {
        eng::Log::Error((failed.empty() ? std::string("requestFlowOperation:") : failed) +
                        e.what());
        co_return;
    }
    eng::Log::Message("open review over !");
    if (ReviewOverHook) ReviewOverHook();
}
