#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/Material.h"

namespace eng {

// "Default", "Grey", "GuideMask".
const char* ShaderKindName(ShaderKind kind);
std::optional<ShaderKind> ShaderKindFromName(std::string_view name);

// A Material asset: JSON {"name": text, "shader": "Default" | "Grey" | "GuideMask",
// "params": {"key": number, ...}}; "name" defaults to the url's file name, "params" to none.
// Null, with an error naming `url`, for bad JSON, an unknown shader or a non-number parameter.
std::shared_ptr<Material> DecodeMaterialAsset(std::string_view url,
                                              std::span<const std::uint8_t> bytes);

}  // namespace eng
