#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

// The form pictures take inside bundles: RGBA8 rows, top to bottom, as one LZ4 block behind a
// 20-byte header (layout in engine/assets/FORMATS.md). Lossless, about as small as PNG for the
// game's flat art and an order of magnitude faster to decode: no inflate, no unfiltering, no
// checksum per chunk (the bundle's CRC-32 covers the bytes). PNG stays the format of loose
// files, built-in resources and screenshots.

// True when `bytes` start with the packed picture magic (whether or not the rest is sound).
bool IsPackedPicture(std::span<const std::uint8_t> bytes);

// Packs `image` (`image.rgba` must hold width * height * 4 bytes, at most kMaxPicturePixels).
// Absent, with `error`, when the image is empty or inconsistent. Slow (the compressor searches
// hard): meant for the bake, whose output is read many times.
std::optional<std::vector<std::uint8_t>> EncodePackedPicture(const Bitmap& image,
                                                             std::string& error);

// Unpacks a packed picture. Absent, with `error` saying what is wrong, for a wrong magic or
// version, a size of zero or above kMaxPicturePixels, a block whose length disagrees with the
// bytes given or is too short for the size claimed (checked before any pixel is allocated), and
// a block that does not decode to exactly the claimed pixels. Safe on any thread.
std::optional<Bitmap> DecodePackedPicture(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace eng
