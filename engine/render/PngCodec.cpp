/*
 * Converts between PNG bytes and RGBA bitmaps with libpng's simplified API. Both directions set up
 * a png_image, put a guard on it, run libpng in two steps and log a remaining warning only after
 * success.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include "engine/core/Log.h"
#include "engine/render/PngHeader.h"

namespace eng {
namespace {

// Frees what libpng holds for an image on every way out.
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

void LogWarning(const png_image& image, std::string_view source) {
    if ((image.warning_or_error & PNG_IMAGE_WARNING) != 0) {
        Log::Warning(std::string(source) + ": libpng: " + image.message);
    }
}

}  // namespace

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> png, std::string_view source,
                                std::string& error) {
    // Runs before libpng sees the data, so an implausible size costs no allocation.
    if (std::string why = CheckPngHeader(png); !why.empty()) {
        error = std::move(why);
        return std::nullopt;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Declared after the image is zeroed, so freeing is harmless even when the first libpng call
    // fails.
    ImageGuard guard{image};
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        error = std::string("libpng: ") + image.message;
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    // PNG_IMAGE_SIZE depends on the format, so that must be set first; RGBA takes 4 bytes a pixel.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = std::string("libpng: ") + image.message;
        return std::nullopt;
    }
    LogWarning(image, source);
    return out;
}

std::optional<std::string> EncodePng(const Bitmap& image, std::string& error) {
    // libpng is not told the buffer's length, so a short one would be read past its end. The cast
    // makes the product size_t rather than int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "the image is empty or its size is inconsistent";
        return std::nullopt;
    }
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width);
    info.height = static_cast<png_uint_32>(image.height);
    info.format = PNG_FORMAT_RGBA;
    ImageGuard guard{info};
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = std::string("libpng: ") + info.message;
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&info, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        error = std::string("libpng: ") + info.message;
        return std::nullopt;
    }
    // The second call stores the length actually written in `size`.
    bytes.resize(size);
    LogWarning(info, "a picture being encoded");
    return bytes;
}

}  // namespace eng
