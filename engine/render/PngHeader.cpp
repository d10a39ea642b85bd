#include "engine/render/PngHeader.h"

#include <cstring>

namespace eng {
namespace {

constexpr std::uint64_t kMaxDeflateRatio = 1032;
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

std::string CheckPngHeader(std::span<const std::uint8_t> png) {
    if (png.size() < sizeof kSignature || std::memcmp(png.data(), kSignature, 8) != 0) {
        return "not PNG data";
    }
    // Signature, then the first chunk: length 13, "IHDR", width, height (big-endian).
    if (png.size() < 24 || BigEndian(png.data() + 8) != 13 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        return "no PNG header";
    }
    const std::uint64_t w = BigEndian(png.data() + 16), h = BigEndian(png.data() + 20);
    if (w == 0 || h == 0) return "the picture has no pixels";
    if (w * h > kMaxPicturePixels) {
        return "the picture claims " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels, more than the " + std::to_string(kMaxPicturePixels) + " allowed";
    }
    // Deflate packs at most 1032 bytes into one, and every row holds at least a filter byte and
    // one bit a pixel: a file too short for the size it claims is damaged, found before the
    // pixels are allocated rather than after.
    const std::uint64_t leastData = h * (1 + (w + 7) / 8);
    if (leastData > kMaxDeflateRatio * png.size()) {
        return "the picture claims " + std::to_string(w) + " x " + std::to_string(h) +
               " pixels, more than its " + std::to_string(png.size()) + " bytes can hold";
    }
    return {};
}

}  // namespace eng
