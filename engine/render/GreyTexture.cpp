/*
 * Reduces colours and whole textures to their weighted luminance, storing a texture's grey copy on
 * the texture together with the version it was made from.
 */
#include "engine/render/GreyTexture.h"

#include <cmath>

namespace eng {

Color Greyed(Color c) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

const Texture& GreyOf(const Texture& texture) {
    if (texture.greyCopy && texture.greyVersion == texture.version()) return *texture.greyCopy;
    std::vector<std::uint8_t> pixels = texture.pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Adding 500 rounds to nearest: pure red gives (76245 + 500) / 1000 = 76.
        const int y = (299 * pixels[i] + 587 * pixels[i + 1] + 114 * pixels[i + 2] + 500) / 1000;
        pixels[i] = pixels[i + 1] = pixels[i + 2] = static_cast<std::uint8_t>(y);
    }
    texture.greyCopy = std::make_shared<Texture>(texture.width(), texture.height(),
                                                 std::move(pixels), texture.name() + " (grey)");
    texture.greyVersion = texture.version();
    return *texture.greyCopy;
}

}  // namespace eng
