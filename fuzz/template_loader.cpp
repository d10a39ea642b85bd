// Fuzzes parsing a template and instantiating what parses into a scene, with one registered
// component type that reads its properties the way widget factories do.
#include <cstdint>
#include <span>

#include "engine/assets/AssetFactory.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::SetStderr(false);
    static const bool registered = [] {
        eng::ComponentRegistry::Instance().Register(
            "Label", [](eng::Node& node, const nlohmann::json& props, const eng::AssetLookup&) {
                node.SetName(props.value("text", node.name()));
            });
        return true;
    }();
    (void)registered;

    auto tmpl = eng::Template::Parse("Assets/Fuzz/Template.json", std::span(data, size));
    if (!tmpl) return 0;
    eng::World world(eng::WorldConfig{1.0f / 60.0f});
    eng::NoAssets assets;
    auto& parent = world.CreateNode("Canvas");
    tmpl->Instantiate(parent, assets);
    tmpl->Instantiate(parent, assets);
    world.Step();
    return 0;
}
