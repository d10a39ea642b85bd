/*
 * Binds two component names to factories that attach a default-constructed component to the node
 * passed in, leaving the JSON and the asset lookup unused. The lambdas capture nothing, so no
 * local state has to outlive the call.
 */
#include "game/core/CoreRegistration.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/core/DebugConsole.h"
#include "game/foundation/ConvertParticlesForUi.h"

void RegisterCoreComponents(eng::ComponentRegistry& registry) {
    registry.Register("DebugConsole",
                      [](eng::Node& node, const nlohmann::json&, const eng::AssetLookup&) {
                          node.AddComponent<DebugConsole>();
                      });
    registry.Register("ConvertParticlesForUi",
                      [](eng::Node& node, const nlohmann::json&, const eng::AssetLookup&) {
                          node.AddComponent<ConvertParticlesForUi>();
                      });
}
