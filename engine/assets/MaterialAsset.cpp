/*
 * Turns the JSON bytes of a material into a Material object, and maps shader kinds to the names
 * that JSON uses and back. Decoding checks the document field by field and stops at the first
 * fault, which is logged with the url and yields null, so a caller gets a complete material or
 * nothing.
 */
#include "engine/assets/MaterialAsset.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/TextureAsset.h"
#include "engine/core/Log.h"

namespace eng {

const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Default:
            return "Default";
        case ShaderKind::Grey:
            return "Grey";
        case ShaderKind::GuideMask:
            return "GuideMask";
    }
    return "?";
}

// Compares against ShaderKindName, so each spelling lives in one place. A new kind has to be added
// to this list as well as to the switch, or its name is refused as unknown. The match is exact:
// "grey" is not "Grey".
std::optional<ShaderKind> ShaderKindFromName(std::string_view name) {
    for (auto kind : {ShaderKind::Default, ShaderKind::Grey, ShaderKind::GuideMask}) {
        if (name == ShaderKindName(kind)) return kind;
    }
    return std::nullopt;
}

std::shared_ptr<Material> DecodeMaterialAsset(std::string_view url,
                                              std::span<const std::uint8_t> bytes) {
    auto fail = [&](const std::string& what) {
        Log::Error(std::string(url) + ": bad material: " + what);
        return nullptr;
    };
    // The last argument turns parse exceptions off. Bad input comes back as a discarded value,
    // which has to be tested before anything else reads doc.
    const auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("expected a JSON object");

    std::string name = AssetNameFromUrl(url);
    if (auto it = doc.find("name"); it != doc.end()) {
        if (!it->is_string()) return fail("\"name\" must be text");
        name = it->get<std::string>();
    }
    auto shaderIt = doc.find("shader");
    if (shaderIt == doc.end() || !shaderIt->is_string()) return fail("\"shader\" must be text");
    const auto shader = ShaderKindFromName(shaderIt->get<std::string>());
    if (!shader) return fail("unknown shader \"" + shaderIt->get<std::string>() + "\"");

    auto material = std::make_shared<Material>(std::move(name), *shader);
    if (auto it = doc.find("params"); it != doc.end()) {
        if (!it->is_object()) return fail("\"params\" must be an object");
        for (const auto& [key, value] : it->items()) {
            if (!value.is_number() || !std::isfinite(value.get<double>())) {
                return fail("parameter \"" + key + "\" must be a number");
            }
            material->Set(key, value.get<float>());
        }
    }
    return material;
}

}  // namespace eng
