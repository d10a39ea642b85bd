#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace eng {

// Decodes PNG bytes into an RGBA8 straight-alpha texture named `name`. Null, with an error
// naming `url`, when the bytes are no decodable PNG. Safe on any thread.
std::shared_ptr<Texture> DecodePngTexture(std::string_view url, std::span<const std::uint8_t> png,
                                          std::string name);

// The name an asset takes from its url: the file name without its last extension
// ("Assets/UI/head1.png" -> "head1", "a/b/x.rig.json" -> "x.rig").
std::string AssetNameFromUrl(std::string_view url);

}  // namespace eng
