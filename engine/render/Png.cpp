/*
 * Moves pictures between PNG files, bitmaps and textures, leaving the coding to PngCodec and
 * adding the path to each error.
 */
#include "engine/render/Png.h"

#include <exception>

#include "engine/core/FileRead.h"
#include "engine/render/PngCodec.h"
#include "engine/storage/FileLayer.h"

namespace eng {

std::string WritePng(const Bitmap& image, const std::string& path) {
    std::string error;
    const std::optional<std::string> png = EncodePng(image, error);
    if (!png) return "cannot write '" + path + "': " + error;
    try {
        // Failure arrives as an exception here and leaves as a message, so callers have one kind
        // of result to check.
        PublishFile(path, *png);
    } catch (const std::exception& e) {
        return "cannot write '" + path + "': " + e.what();
    }
    return {};
}

std::optional<Bitmap> ReadPng(const std::string& path, std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path, error);
    std::optional<Bitmap> image;
    if (bytes) image = DecodePng(*bytes, path, error);
    // Reached when either reading or decoding failed; `error` already holds the reason.
    if (!image) error = "cannot read '" + path + "': " + error;
    return image;
}

std::shared_ptr<Texture> ToTexture(const Bitmap& image, std::string name) {
    return std::make_shared<Texture>(image.width, image.height, image.rgba, std::move(name));
}

}  // namespace eng
