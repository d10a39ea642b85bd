#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace eng {

// PNG through libpng's memory interface. libpng never prints: its errors are returned in
// `error`, and a warning (a questionable chunk in a picture that still decodes) is logged as a
// warning naming `source`. Safe on any thread.

// Decodes to 8-bit RGBA. The size the header claims is checked against kMaxPicturePixels
// (PngHeader.h) before any pixel is allocated.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> png, std::string_view source,
                                std::string& error);
// Encodes 8-bit RGBA (`image.rgba` must hold width * height * 4 bytes).
std::optional<std::string> EncodePng(const Bitmap& image, std::string& error);

}  // namespace eng
