#include "engine/assets/TextureAsset.h"

#include <cstring>
#include <mutex>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/PngHeader.h"

namespace eng {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// SDL_image initialises its PNG loader lazily and without a lock; do it once up front so
// worker threads and the main thread may decode at the same time.
void InitPngOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

}  // namespace

std::shared_ptr<Texture> DecodePngTexture(std::string_view url, std::span<const std::uint8_t> png,
                                          std::string name) {
    auto fail = [&](const std::string& what) {
        Log::Error(std::string(url) + ": bad picture: " + what);
        return nullptr;
    };
    if (const std::string why = CheckPngHeader(png); !why.empty()) return fail(why);
    if (png.size() > static_cast<std::size_t>(INT32_MAX)) return fail("too large");
    InitPngOnce();
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) return fail(SDL_GetError());
    Surface loaded(IMG_LoadPNG_RW(rw));
    SDL_RWclose(rw);
    if (!loaded) return fail(IMG_GetError());
    // ABGR8888 is R, G, B, A in memory on little-endian machines; RGBA32 names that order on
    // any machine.
    Surface rgba(loaded->format->format == SDL_PIXELFORMAT_RGBA32
                     ? loaded.release()
                     : SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return fail(SDL_GetError());

    const int w = rgba->w, h = rgba->h;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(h));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        std::memcpy(pixels.data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return std::make_shared<Texture>(w, h, std::move(pixels), std::move(name));
}

std::string AssetNameFromUrl(std::string_view url) {
    const auto slash = url.find_last_of('/');
    std::string_view file = slash == url.npos ? url : url.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    if (dot != file.npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

}  // namespace eng
