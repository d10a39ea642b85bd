/*
 * Computes patterned RGBA pixels and encodes them as PNG in memory through SDL_image.
 */
#include "tests/engine/assets/PngMaker.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

namespace test {

std::vector<std::uint8_t> PatternPixels(int w, int h, int seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 7 + seed);
            p[1] = static_cast<std::uint8_t>(y * 5 + seed * 3);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed);
            // The remainder is at most 127, so alpha stays between 128 and 255.
            p[3] = static_cast<std::uint8_t>(255 - (x + y) % 128);
        }
    }
    return px;
}

std::vector<std::uint8_t> EncodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
    // The surface borrows the pixels of `rgba` without copying them, at w * 4 bytes a row.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    // A memory stream cannot grow, so the buffer starts out larger than the raw pixels.
    std::vector<std::uint8_t> buffer(rgba.size() * 2 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int failed = IMG_SavePNG_RW(surface, rw, 0);
    // The write position is the PNG's length, so it is read before the stream closes.
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    if (failed) throw std::runtime_error(std::string("EncodePng: ") + IMG_GetError());
    return buffer;
}

}  // namespace test
