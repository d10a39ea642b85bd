#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

// What a stored sprite says beyond its pixels.
struct SpriteMeta {
    // In texture pixels, y down from the top-left corner; the whole texture when absent.
    std::optional<RectI> rect;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect, y up
    Sprite::Border border;   // 9-slice insets in pixels
};

// The stored bytes of a Sprite asset: a 48-byte header carrying `meta`, then the PNG
// (layout in engine/assets/FORMATS.md). Bare PNG bytes are a valid Sprite asset too: the whole
// texture with a centred pivot and no border.
std::vector<std::uint8_t> EncodeSpriteAsset(std::span<const std::uint8_t> png,
                                            const SpriteMeta& meta);

// The bundles' form of a Texture or Sprite asset: its PNG packed (engine/render/PackedPicture.h),
// a sprite header kept as it is. Absent, with `error`, when the PNG does not decode. For the bake.
std::optional<std::vector<std::uint8_t>> PackPictureAsset(std::span<const std::uint8_t> bytes,
                                                          std::string& error);

// Decodes a Sprite asset (either form, its picture PNG or packed). Null, with an error naming
// `url`, when the header is cut short, the PNG is bad, or the rect, pivot or border do not fit the
// texture.
std::shared_ptr<Sprite> DecodeSpriteAsset(std::string_view url,
                                          std::span<const std::uint8_t> bytes);

// The loose-file form of the metadata, a JSON sidecar `<picture>.sprite.json`:
// {"rect": [x, y, w, h], "pivot": [x, y], "border": [left, bottom, right, top]}, each optional.
// Nullopt, with an error naming `url`, for malformed JSON or fields of the wrong shape.
std::optional<SpriteMeta> ParseSpriteMetaJson(std::string_view url, std::string_view json);

// A sprite over `texture` with `meta`; null, with an error naming `url`, when `meta` does not
// fit the texture.
std::shared_ptr<Sprite> MakeSprite(std::string_view url, std::shared_ptr<Texture> texture,
                                   const SpriteMeta& meta);

}  // namespace eng
