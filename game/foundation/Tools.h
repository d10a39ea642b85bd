#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/foundation/SingleTon.h"

namespace eng {
class Material;
class Node;
}  // namespace eng

namespace QX {

// Device and layout utilities. The calls that reach the phone go through the engine's host
// bridge (eng::HostBridge) and do not catch the host's failures. Main thread only.
class Tools : public SingleTon<Tools> {
  public:
    // The application's own identifier on the store (a build setting).
    static inline std::string applicationIdentifier = "com.vorella.game";

    static constexpr const char* kGrayMaterialUrl = "Assets/Dress/Shader/UIGray.mat";

    // The grey interface material, loaded on first use; null while it cannot be loaded.
    std::shared_ptr<eng::Material> grayMaterial;

    // Filled at start-up (ConnectGameHooks), because the loader and the profile sit above this
    // folder: loads a material by asset url (null when it cannot), and records in the profile
    // that the good-review prompt was seen. Unset, GetUIGray finds nothing and openPraise
    // records nothing.
    static inline std::function<std::shared_ptr<eng::Material>(const std::string& url)>
        LoadMaterialHook;
    static inline std::function<void()> OpenPraiseHook;

    // Tells the host whether the ad shown when the application starts is switched on.
    void SetVIPType(bool isVip);
    // The material that greys out buttons (grayMaterial).
    std::shared_ptr<eng::Material> GetUIGray();

    // Opens `url` with the system; false when the host would not or could not (logged).
    static bool OpenURL(std::string_view url);
    // Opens this application's store page, as OpenURL; the argument is not used.
    static bool OpenAppStore(std::string_view appStoreAppID);
    // Marks the good-review prompt as seen by the player and opens it.
    static void openPraise();

    // Layout for devices with a notch or a banner area: nothing to adjust on this platform.
    static bool CheckIphone() { return false; }
    static void BannerAdaptation(eng::Node& rect, float pos) {
        (void)rect;
        (void)pos;
    }
    static float GetAniEndPos(float endPos, float value) {
        (void)value;
        return endPos;
    }
    // The request time of the online services (TimeUtils::GetUTCTime).
    static std::string GetUTCTime();
};

}  // namespace QX
