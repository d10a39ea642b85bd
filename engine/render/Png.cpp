#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <exception>

#include "engine/core/FileRead.h"
#include "engine/render/PngHeader.h"
#include "engine/storage/FileLayer.h"

namespace eng {
namespace {

// An SDL stream that appends what is written to a string, so a picture is encoded in memory
// and reaches its file in one checked write.
struct Growing {
    std::string* bytes = nullptr;
    std::size_t at = 0;
};

Growing& StateOf(SDL_RWops* rw) {
    return *static_cast<Growing*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL GrowingSize(SDL_RWops* rw) {
    return static_cast<Sint64>(StateOf(rw).bytes->size());
}

Sint64 SDLCALL GrowingSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Growing& g = StateOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(g.at)
                                                : static_cast<Sint64>(g.bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    g.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(g.at);
}

size_t SDLCALL GrowingRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SDLCALL GrowingWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Growing& g = StateOf(rw);
    const std::size_t n = size * count;
    if (g.bytes->size() < g.at + n) g.bytes->resize(g.at + n);
    std::memcpy(g.bytes->data() + g.at, data, n);
    g.at += n;
    return count;
}

int SDLCALL GrowingClose(SDL_RWops*) {
    return 0;
}

}  // namespace

std::string WritePng(const Bitmap& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return "cannot write '" + path + "': the image is empty or its size is inconsistent";
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return "cannot write '" + path + "': " + SDL_GetError();
    std::string png;
    Growing state{&png, 0};
    SDL_RWops stream{};
    stream.size = GrowingSize;
    stream.seek = GrowingSeek;
    stream.read = GrowingRead;
    stream.write = GrowingWrite;
    stream.close = GrowingClose;
    stream.type = SDL_RWOPS_UNKNOWN;
    stream.hidden.unknown.data1 = &state;
    const int rc = IMG_SavePNG_RW(surface, &stream, 0);
    SDL_FreeSurface(surface);
    if (rc != 0) return "cannot write '" + path + "': " + IMG_GetError();
    try {
        PublishFile(path, png);
    } catch (const std::exception& e) {
        return "cannot write '" + path + "': " + e.what();
    }
    return {};
}

std::optional<Bitmap> ReadPng(const std::string& path, std::string& error) {
    std::string fault;
    const auto bytes = ReadFileBytes(path, fault);
    if (!bytes) {
        error = "cannot read '" + path + "': " + fault;
        return std::nullopt;
    }
    const std::span<const std::uint8_t> data(*bytes);
    if (const std::string why = CheckPngHeader(data); !why.empty()) {
        error = "cannot read '" + path + "': " + why;
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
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
