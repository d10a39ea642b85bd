/*
 * Decodes picture bytes into a named texture and derives asset names from urls. The picture's
 * format is chosen by looking at the bytes and not at the url's extension, so a ".png" url may
 * hold a packed picture.
 */
#include "engine/assets/TextureAsset.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/render/PackedPicture.h"
#include "engine/render/PngCodec.h"

namespace eng {

std::shared_ptr<Texture> DecodePictureTexture(std::string_view url,
                                              std::span<const std::uint8_t> bytes,
                                              std::string name) {
    std::string error;
    std::optional<Bitmap> image =
        IsPackedPicture(bytes) ? DecodePackedPicture(bytes, error) : DecodePng(bytes, url, error);
    if (!image) {
        Log::Error(std::string(url) + ": bad picture: " + error);
        return nullptr;
    }
    return std::make_shared<Texture>(image->width, image->height, std::move(image->rgba),
                                     std::move(name));
}

std::string AssetNameFromUrl(std::string_view url) {
    const auto slash = url.find_last_of('/');
    std::string_view file = slash == url.npos ? url : url.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    // A dot in first place is not taken as an extension: ".png" keeps its whole name instead of
    // becoming empty.
    if (dot != file.npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

}  // namespace eng
