/*
 * Passes device requests on to the host bridge, the start-up hooks or TimeUtils, and stores
 * nothing itself but the grey material.
 */
#include "game/foundation/Tools.h"

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/render/Material.h"
#include "game/foundation/TimeUtils.h"

namespace QX {

void Tools::SetVIPType(bool isVip) {
    eng::HostBridge::Class("CustomGameActivity")->CallStatic("SetShowBeginAdSwitch", isVip);
}

std::shared_ptr<eng::Material> Tools::GetUIGray() {
    // A failed load leaves the pointer null, so the next call tries again; after a success the
    // hook is not needed.
    if (!grayMaterial && LoadMaterialHook) grayMaterial = LoadMaterialHook(kGrayMaterialUrl);
    return grayMaterial;
}

bool Tools::OpenURL(std::string_view url) {
    return eng::HostBridge::OpenUrl(url);
}

bool Tools::OpenAppStore(std::string_view appStoreAppID) {
    (void)appStoreAppID;
    return eng::HostBridge::OpenUrl("market://details?id=" + applicationIdentifier);
}

void Tools::openPraise() {
    if (OpenPraiseHook) OpenPraiseHook();
}

std::string Tools::GetUTCTime() {
    return TimeUtils::GetUTCTime();
}

}  // namespace QX
