/*
 * Tells the component registry how to build the panel framework's components from template data.
 * Types without properties share one generic factory, while FlipButton has its own because it
 * reads a property.
 */
#include "game/ui/PanelRegistration.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/ui/ClickPar.h"
#include "game/ui/FlipButton.h"
#include "game/ui/NetWorkPanel.h"
#include "game/ui/SoundHelper.h"
#include "game/ui/Toast.h"
#include "game/ui/UiCommBg.h"
#include "game/ui/UiGoodDes.h"

namespace {

// Makes a factory that only adds a T to the node and ignores the template's properties and the
// asset lookup.
template <class T>
eng::ComponentFactory Plain() {
    return [](eng::Node& node, const nlohmann::json&, const eng::AssetLookup&) {
        node.AddComponent<T>();
    };
}

}  // namespace

void RegisterPanelComponents(eng::ComponentRegistry& registry) {
    registry.Register("UiCommBg", Plain<UiCommBg>());
    registry.Register("NetWorkPanel", Plain<NetWorkPanel>());
    registry.Register("Toast", Plain<Toast>());
    registry.Register(
        "FlipButton", [](eng::Node& node, const nlohmann::json& props, const eng::AssetLookup&) {
            auto& button = node.AddComponent<FlipButton>();
            // An absent or non-boolean value leaves the button's default in place; the type check
            // comes first because get<bool>() throws on other JSON types.
            if (auto it = props.find("interactable"); it != props.end() && it->is_boolean()) {
                button.interactable = it->get<bool>();
            }
        });
    registry.Register("SoundHelper", Plain<SoundHelper>());
    registry.Register("ClickPar", Plain<ClickPar>());
}
