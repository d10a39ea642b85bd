/*
 * Releases a node's hold on its resource from the component's destructor.
 */
#include "game/ResourceFramework/AutoUnload.h"

#include "engine/core/Guard.h"
#include "game/ResourceFramework/ResourceManager.h"

namespace ResourceFramework {

AutoUnload::~AutoUnload() {
    if (!resource) return;
    const std::shared_ptr<IResource> held = std::move(resource);
    // An exception leaving a destructor would end the program.
    eng::Guarded([&] { return "AutoUnload of " + held->url(); },
                 [&] { ResourceManager::instance.Unload(held); });
}

}  // namespace ResourceFramework
