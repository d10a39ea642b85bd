/*
 * Registers factories that add a SoundHelper or ClickPar to a node when its name turns up as a
 * component. Both ignore the JSON and the asset lookup. Registration must come before templates
 * naming them are instantiated.
 */
#include "game/ui/UiEffectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/ui/ClickPar.h"
#include "game/ui/SoundHelper.h"

void RegisterUiEffectComponents(eng::ComponentRegistry& registry) {
    registry.Register("SoundHelper",
                      [](eng::Node& node, const nlohmann::json&, const eng::AssetLookup&) {
                          node.AddComponent<SoundHelper>();
                      });
    registry.Register("ClickPar", [](eng::Node& node, const nlohmann::json&,
                                     const eng::AssetLookup&) { node.AddComponent<ClickPar>(); });
}
