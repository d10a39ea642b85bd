/*
 * Turns the JSON properties of a template component into a RigGraphic on a node, and the bytes of
 * a rig file into an asset. The two register functions hand callbacks to the component registry
 * and the asset factory. The builder asks the asset lookup for the same asset kind that the
 * decoder registered here produces, so a rig named in a template is read by LoadRigData.
 */
#include "engine/rig/RigRegistration.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/rig/RigGraphic.h"
#include "engine/rig/RigLoader.h"

namespace eng {

namespace {

// The string property `key`; empty (logged unless absent) when it is missing or not a string.
std::string StringProp(const Node& node, const nlohmann::json& props, const char* key) {
    // When `props` is not a JSON object, find gives end(), so it reads as having no properties. An
    // explicit null counts as absent too.
    auto it = props.find(key);
    if (it == props.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    Log::Error("RigGraphic on '" + node.name() + "': " + key + ": expected a string");
    return {};
}

void BuildRigGraphic(Node& node, const nlohmann::json& props, const AssetLookup& assets) {
    const std::string where = "RigGraphic on '" + node.name() + "': ";
    std::shared_ptr<const RigData> data;
    const std::string rig = StringProp(node, props, "rig");
    if (rig.empty()) {
        Log::Error(where + "rig: missing");
    } else {
        data = assets.Get<RigData>(rig, AssetKind::RigData);
        if (!data) Log::Error(where + "rig: \"" + rig + "\" could not be loaded");
    }
    std::shared_ptr<Material> material;
    const std::string materialUrl = StringProp(node, props, "material");
    // Leaving the material out is normal: the graphic then gets null, with no error logged here.
    if (!materialUrl.empty()) {
        material = assets.Get<Material>(materialUrl, AssetKind::Material);
        if (!material) Log::Error(where + "material: \"" + materialUrl + "\" could not be loaded");
    }
    auto& graphic = node.AddComponent<RigGraphic>(std::move(data), std::move(material));

    bool loop = true;
    // Unlike in the string properties, an explicit null here is logged as a wrong type, and
    // looping stays on.
    if (auto it = props.find("loop"); it != props.end()) {
        if (it->is_boolean())
            loop = it->get<bool>();
        else
            Log::Error(where + "loop: expected true or false");
    }
    const std::string animation = StringProp(node, props, "animation");
    if (!animation.empty()) graphic.SetAnimation(animation, loop);
}

}  // namespace

void RegisterRigComponents(ComponentRegistry& registry) {
    registry.Register("RigGraphic", BuildRigGraphic);
}

// The lambda's declared return type converts the RigData pointer to an Object pointer that shares
// ownership; a null from a failed load stays null.
void RegisterRigAssets(AssetFactory& factory) {
    factory.Register(
        AssetKind::RigData,
        [](std::string_view url, std::span<const std::uint8_t> bytes, const AssetLookup& lookup)
            -> std::shared_ptr<Object> { return LoadRigData(url, bytes, lookup); },
        DecodeThread::Main);
}

}  // namespace eng
