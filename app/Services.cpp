#include "app/Services.h"

#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/host/HostMessages.h"
#include "game/platform/DesktopHostTable.h"
#include "game/platform/ServiceSettings.h"

namespace app {

Services::Services(bool headless) {
    // Headless, the silent output opens when a sound first plays or decodes (EnsureOpen), so
    // that the start does not wait for the mixer to load.
    if (!headless) eng::Audio::Open(eng::AudioOutput::Device);
    // The store page of the services settings serves the store review and, when set, the
    // game's store entry.
    DesktopHostSettings host;
    if (const std::string& page = ServiceSettings::Current().storePage; !page.empty()) {
        host.storePage = page;
        host.reviewPage = page;
    }
    eng::HostBridge::Install(MakeDesktopHost(std::move(host)));
}

Services::~Services() {
    eng::HostMessages::Attach(nullptr);
    eng::HostBridge::Install(nullptr);
    eng::Audio::Close();
}

void Services::Attach(eng::World& world) {
    eng::HostMessages::Attach(world.dispatcher());
}

}  // namespace app
