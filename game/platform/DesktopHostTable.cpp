#include "game/platform/DesktopHostTable.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/host/DeviceInfo.h"
#include "engine/host/HostClassTable.h"
#include "engine/host/UrlLauncher.h"

namespace {

using namespace eng;

// The desktop has no permissions to ask for: it reports a platform level above any that a
// feature could require.
constexpr int kPlatformLevel = 1000;

constexpr std::string_view kStorePrefix = "market://details?id=";

const char* NetworkText(NetworkKind kind) {
    switch (kind) {
        case NetworkKind::Wifi:
            return "wifi";
        case NetworkKind::Ethernet:
            return "ethernet";
        case NetworkKind::Mobile:
            return "mobile";
        case NetworkKind::None:
            break;
    }
    return "notReachable";
}

bool IsAppId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
}

// Opens a page that passed IsWebUrl with the settings' opener, or xdg-open; false when xdg-open
// could not be started.
bool OpenPage(const std::function<void(const std::string&)>& open, const std::string& url) {
    if (open) {
        open(url);
        return true;
    }
    if (LaunchWithUrl("xdg-open", url)) return true;
    Log::Warning("OpenURL: xdg-open could not be started");
    return false;
}

class DesktopHost final : public TableHost {
  public:
    explicit DesktopHost(DesktopHostSettings settings) : settings_(std::move(settings)) {
        BuildTable();
    }

    bool OpenUrl(std::string_view url) override {
        std::string target(url);
        if (url.starts_with(kStorePrefix)) {
            const std::string_view id = url.substr(kStorePrefix.size());
            if (!IsAppId(id)) {
                Log::Warning("OpenURL: refused a store page url with a malformed app id");
                return false;
            }
            target = settings_.storePage;
            if (const auto at = target.find("{id}"); at != std::string::npos) {
                target.replace(at, 4, id);
            }
        }
        if (!IsWebUrl(target)) {
            Log::Warning("OpenURL: refused a url that is not an http or https page");
            return false;
        }
        return OpenPage(settings_.openUrl, target);
    }

  private:
    static HostValue Nothing() { return {}; }

    // Every class and member the game calls on its host, with the desktop's answers. The
    // entries capture values only: a class the game keeps stays usable without the host.
    void BuildTable() {
        auto text = [](auto read) {
            return [read](const HostArgs&) { return HostValue(std::string(read())); };
        };
        const std::filesystem::path root = settings_.root;
        auto fact = [root](std::string DeviceFacts::*member) {
            return [root, member](const HostArgs&) {
                return HostValue(ReadDeviceFacts(root).*member);
            };
        };
        // A field or result that is a new object of `cls`.
        auto make = [](HostClassTable& cls) {
            return [w = cls.weak_from_this()] {
                auto c = w.lock();
                return c ? HostValue(c->MakeObject()) : Nothing();
            };
        };

        // The host's tools class: device facts, vibration, sharing.
        AddClass("GameCallAndroid")
            .Static("DoVibrator",
                    [](const HostArgs& a) {
                        HostArg<int>(a, 0, "GameCallAndroid.DoVibrator");
                        return Nothing();
                    })
            .Static("GetDeviceManu", fact(&DeviceFacts::manufacturer))
            .Static("GetDeviceBoard", fact(&DeviceFacts::board))
            .Static("GetPhoneBrand", fact(&DeviceFacts::brand))
            .Static("GetPhoneModel", fact(&DeviceFacts::model))
            .Static("GetBuildVersion", fact(&DeviceFacts::osVersion))
            .Static("GetNetwork", text([] { return NetworkText(ReadNetworkKind()); }))
            .Static("GetCountry", text([] { return ReadLocale().country; }))
            .Static("GetProvider", text([] { return std::string(); }))
            .Static("GetLanguage", text([] { return ReadLocale().language; }))
            .Static("IsTablet", [](const HostArgs&) { return HostValue(false); })
            .Static("CanInitAds", [](const HostArgs&) { return HostValue(true); })
            .Static("GetAndroidVersion", [](const HostArgs&) { return HostValue(kPlatformLevel); })
            .Constructible()
            .Method("shareImage", [](HostObject&, const HostArgs& a) {
                for (std::size_t i = 0; i < 3; ++i) {
                    HostArg<std::string>(a, i, "GameCallAndroid.shareImage");
                }
                return Nothing();
            });

        // The host activity: ad switches, and the running instance.
        HostClassTable& activity =
            AddClass("CustomGameActivity")
                .Static("SetShowBeginAdSwitch",
                        [](const HostArgs& a) {
                            HostArg<bool>(a, 0, "CustomGameActivity.SetShowBeginAdSwitch");
                            return Nothing();
                        })
                .InstanceField("currentActivity")
                .Method("IsPlayingRewardAdOrInsertAd",
                        [](HostObject&, const HostArgs& a) {
                            HostArg<bool>(a, 0, "CustomGameActivity.IsPlayingRewardAdOrInsertAd");
                            return Nothing();
                        })
                .Method("IsRemovedSpAd", [](HostObject&, const HostArgs& a) {
                    HostArg<bool>(a, 0, "CustomGameActivity.IsRemovedSpAd");
                    return Nothing();
                });

        // The player class of the engine on the host: the activity it runs in.
        AddClass("HostPlayer").Field("currentActivity", make(activity));

        // The media index of saved pictures: the desktop's picture folders need none.
        AddClass("MediaScannerConnection").Static("scanFile", [](const HostArgs& a) {
            HostArg<std::vector<std::string>>(a, 1, "MediaScannerConnection.scanFile");
            return Nothing();
        });

        // The store's in-app review: requested, then launched; each step is a task the caller
        // polls. The desktop has no dialog: both complete at once without an error, and the
        // launch opens the review page when one is set.
        auto info = make(AddClass("StoreReviewInfo"));
        auto task = make(
            AddClass("HostTask")
                .Method("IsDone", [](HostObject&, const HostArgs&) { return HostValue(true); })
                .Method("GetErrorCode", [](HostObject&, const HostArgs&) { return HostValue(0); })
                .Method("GetResult", [info](HostObject&, const HostArgs&) { return info(); }));
        AddClass("StoreReview")
            .Static("RequestReviewFlow", [task](const HostArgs&) { return task(); })
            .Static("LaunchReviewFlow", [task, page = settings_.reviewPage,
                                         open = settings_.openUrl](const HostArgs&) {
                if (page.empty()) {
                    Log::Message("StoreReview: no review page is set; nothing to show");
                } else if (!IsWebUrl(page)) {
                    Log::Warning(
                        "StoreReview: refused a review page that is not an http or https page");
                } else {
                    OpenPage(open, page);
                }
                return task();
            });
    }

    DesktopHostSettings settings_;
};

}  // namespace

std::shared_ptr<eng::Host> MakeDesktopHost(DesktopHostSettings settings) {
    return std::make_shared<DesktopHost>(std::move(settings));
}
