#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace eng {

// The most pixels a picture may have (8192 x 8192, 256 MiB as RGBA). A header claiming more is
// refused before any pixel is allocated: a crafted 60000 x 60000 picture would cost gigabytes.
inline constexpr std::uint64_t kMaxPicturePixels = 8192ull * 8192ull;

// Looks at the PNG signature and the IHDR chunk that must follow it. "" when the picture's
// claimed size is within kMaxPicturePixels and the bytes could hold that many pixels at
// deflate's best ratio, else what is wrong ("not PNG data", the size).
std::string CheckPngHeader(std::span<const std::uint8_t> png);

}  // namespace eng
