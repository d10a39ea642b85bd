#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

std::string WritePng(const Bitmap& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return "cannot write '" + path + "': the image is empty or its size is inconsistent";
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return "cannot write '" + path + "': " + SDL_GetError();
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) return "cannot write '" + path + "': " + IMG_GetError();
    return {};
}

std::optional<Bitmap> ReadPng(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read '" + path + "': " + IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert '" + path + "': " + SDL_GetError();
        return std::nullopt;
    }
    Bitmap image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.rgba.begin() + y * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::shared_ptr<Texture> ToTexture(const Bitmap& image, std::string name) {
    return std::make_shared<Texture>(image.width, image.height, image.rgba, std::move(name));
}

}  // namespace eng
