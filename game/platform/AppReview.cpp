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
    eng::HostRef request;
    try {
        request =
            eng::HostBridge::Class("StoreReview")->CallStatic<eng::HostRef>("RequestReviewFlow");
    } catch (const eng::HostError& e) {
        eng::Log::Error(std::string("requestFlowOperation:") + e.what());
        co_return;
    }
    // Each step is a task of the host, polled once a frame until it is done.
    while (request && !request->Call<bool>("IsDone")) co_await eng::NextFrame();
    try {
        if (!request) throw eng::HostError("the review request made no task");
        if (const int code = request->Call<int>("GetErrorCode"); code != 0) {
            eng::Log::Error("requestFlowOperation:" + std::to_string(code));
            co_return;
        }
    } catch (const eng::HostError& e) {
        eng::Log::Error(std::string("requestFlowOperation:") + e.what());
        co_return;
    }
    eng::HostRef launch;
    try {
        const eng::HostRef info = request->Call<eng::HostRef>("GetResult");
        launch = eng::HostBridge::Class("StoreReview")
                     ->CallStatic<eng::HostRef>("LaunchReviewFlow", info);
    } catch (const eng::HostError& e) {
        eng::Log::Error(std::string("launchReviewFlow:") + e.what());
        co_return;
    }
    while (launch && !launch->Call<bool>("IsDone")) co_await eng::NextFrame();
    if (launch && launch->Call<int>("GetErrorCode") == 0) eng::Log::Message("open review over !");
}
