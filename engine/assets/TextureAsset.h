#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace eng {

// Decodes a picture, PNG or packed (PackedPicture.h, the bundles' form), into an RGBA8
// straight-alpha texture named `name`. Null, with an error naming `url`, when the bytes are
// neither, or damaged. Safe on any thread.
std::shared_ptr<Texture> DecodePictureTexture(std::string_view url,
                                              std::span<const std::uint8_t> bytes,
                                              std::string name);

// The name an asset takes from its url: the file name without its last extension
// ("Assets/UI/head1.png" -> "head1", "a/b/x.rig.json" -> "x.rig").
std::string AssetNameFromUrl(std::string_view url);

}  // namespace eng
