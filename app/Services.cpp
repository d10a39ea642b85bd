#include "app/Services.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/host/HostMessages.h"
#include "game/platform/DesktopHostTable.h"

namespace app {

Services::Services(bool headless) {
    eng::Audio::Open(headless ? eng::AudioOutput::Silent : eng::AudioOutput::Device);
    eng::HostBridge::Install(MakeDesktopHost());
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
