/*
 * Stores and rebuilds sprites: a picture plus an optional rect, a pivot and a 9-slice border. The
 * settings arrive either in a binary header in front of the picture or as sidecar JSON, and both
 * end up in a SpriteMeta. MakeSprite is where that meta is checked against the real texture size,
 * so the parsers before it check only form. Packing for bundles recodes the picture and carries
 * the header over byte for byte.
 */
#include "engine/assets/SpriteAsset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/TextureAsset.h"
#include "engine/assets/detail/Bytes.h"
#include "engine/core/Log.h"
#include "engine/render/PackedPicture.h"
#include "engine/render/PngCodec.h"

namespace eng {
namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'S', 'P', 'R'};
constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kHasRect = 0x01;
// 4 bytes of magic, 1 of version, 1 of flags, 2 reserved, 4 x 4 for the rect and 6 x 4 for pivot
// and border: 8 + 16 + 24 = 48. It has to change together with the fields written by
// EncodeSpriteAsset and read by DecodeSpriteAsset.
constexpr std::size_t kHeaderSize = 48;

bool Finite(float v) {
    return std::isfinite(v);
}

// Why `meta` does not fit a texture of w x h, or empty when it does.
std::string Misfit(const SpriteMeta& meta, int w, int h) {
    if (meta.rect) {
        const RectI& r = *meta.rect;
        if (r.w <= 0 || r.h <= 0) return "sprite rect has no area";
        // Subtracting from the texture size keeps the test free of overflow, which r.x + r.w could
        // hit with a huge stored value. In a texture 100 wide, a rect 40 wide may start at x = 60
        // but not at 61.
        if (r.x < 0 || r.y < 0 || r.x > w - r.w || r.y > h - r.h) {
            return "sprite rect lies outside the " + std::to_string(w) + "x" + std::to_string(h) +
                   " texture";
        }
    }
    if (!Finite(meta.pivot.x) || !Finite(meta.pivot.y)) return "sprite pivot is not a number";
    const auto& b = meta.border;
    for (float v : {b.left, b.bottom, b.right, b.top}) {
        if (!Finite(v) || v < 0) return "sprite border is negative or not a number";
    }
    // Borders are insets of the sprite's own rect, so they are measured against it and not against
    // the whole texture. Opposite insets may meet but not overlap: 10 + 22 fits a rect 32 wide, 11
    // + 22 does not.
    const float rw = static_cast<float>(meta.rect ? meta.rect->w : w);
    const float rh = static_cast<float>(meta.rect ? meta.rect->h : h);
    if (b.left + b.right > rw || b.bottom + b.top > rh) return "sprite border is wider than it";
    return {};
}

// A PNG starts with the byte 0x89, so bare PNG bytes can't be taken for a header.
bool HasSpriteHeader(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

}  // namespace

// The order of the writes is the format: DecodeSpriteAsset reads the same fields in the same
// order.
std::vector<std::uint8_t> EncodeSpriteAsset(std::span<const std::uint8_t> png,
                                            const SpriteMeta& meta) {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + png.size());
    detail::ByteWriter w(out);
    w.Bytes(kMagic);
    w.U8(kVersion);
    w.U8(meta.rect ? kHasRect : 0);
    w.U16(0);
    // Without a rect the four fields are still written, to keep the header at its fixed size. The
    // cleared flag tells the reader to ignore them.
    const RectI r = meta.rect.value_or(RectI{});
    w.I32(r.x);
    w.I32(r.y);
    w.I32(r.w);
    w.I32(r.h);
    w.F32(meta.pivot.x);
    w.F32(meta.pivot.y);
    w.F32(meta.border.left);
    w.F32(meta.border.bottom);
    w.F32(meta.border.right);
    w.F32(meta.border.top);
    w.Bytes(png);
    return out;
}

// The texture must not be null, since its size is read before anything else.
std::shared_ptr<Sprite> MakeSprite(std::string_view url, std::shared_ptr<Texture> texture,
                                   const SpriteMeta& meta) {
    const std::string misfit = Misfit(meta, texture->width(), texture->height());
    if (!misfit.empty()) {
        Log::Error(std::string(url) + ": bad sprite: " + misfit);
        return nullptr;
    }
    // Worked out before the texture is moved into the sprite below; after that move the pointer is
    // empty and its size can't be asked for.
    const RectI rect = meta.rect.value_or(RectI{0, 0, texture->width(), texture->height()});
    auto sprite =
        std::make_shared<Sprite>(std::move(texture), rect, AssetNameFromUrl(url), meta.pivot);
    sprite->SetBorder(meta.border);
    return sprite;
}

std::shared_ptr<Sprite> DecodeSpriteAsset(std::string_view url,
                                          std::span<const std::uint8_t> bytes) {
    SpriteMeta meta;
    std::span<const std::uint8_t> png = bytes;
    if (HasSpriteHeader(bytes)) {
        detail::ByteReader r(bytes.subspan(4));
        std::uint8_t version = 0, flags = 0;
        std::uint16_t reserved = 0;
        RectI rect;
        // The && chain reads strictly left to right and stops at the first failed read, so the
        // order here is the stored order.
        bool ok = r.U8(version) && r.U8(flags) && r.U16(reserved) && r.I32(rect.x) &&
                  r.I32(rect.y) && r.I32(rect.w) && r.I32(rect.h) && r.F32(meta.pivot.x) &&
                  r.F32(meta.pivot.y) && r.F32(meta.border.left) && r.F32(meta.border.bottom) &&
                  r.F32(meta.border.right) && r.F32(meta.border.top);
        if (!ok) {
            Log::Error(std::string(url) + ": bad sprite: header cut short (" +
                       std::to_string(bytes.size()) + " bytes)");
            return nullptr;
        }
        if (version != kVersion) {
            Log::Error(std::string(url) + ": bad sprite: unknown header version " +
                       std::to_string(version));
            return nullptr;
        }
        if (flags & kHasRect) meta.rect = rect;
        // In range because the reads above took 44 bytes after the 4 of magic, so at least 48 are
        // present.
        png = bytes.subspan(kHeaderSize);
    }
    // A failed decode has already logged its reason, so null is passed on without a second
    // message.
    auto texture = DecodePictureTexture(url, png, AssetNameFromUrl(url));
    return texture ? MakeSprite(url, std::move(texture), meta) : nullptr;
}

std::optional<std::vector<std::uint8_t>> PackPictureAsset(std::span<const std::uint8_t> bytes,
                                                          std::string& error) {
    // With a header cut short, say 20 bytes in all, the minimum keeps the subspan below within
    // bounds. The picture is then empty and its decoding fails.
    const std::size_t header = HasSpriteHeader(bytes) ? std::min(bytes.size(), kHeaderSize) : 0;
    const std::optional<Bitmap> image =
        DecodePng(bytes.subspan(header), "a picture being packed", error);
    if (!image) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> packed = EncodePackedPicture(*image, error);
    if (packed) packed->insert(packed->begin(), bytes.begin(), bytes.begin() + header);
    return packed;
}

std::optional<SpriteMeta> ParseSpriteMetaJson(std::string_view url, std::string_view json) {
    auto fail = [&](const std::string& what) -> std::optional<SpriteMeta> {
        Log::Error(std::string(url) + ": bad sprite settings: " + what);
        return std::nullopt;
    };
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("expected a JSON object");
    // An absent key counts as success and leaves the defaults in out. On failure out may be partly
    // overwritten, which does no harm because the caller then gives up on the whole document.
    auto numbers = [&](const char* key, std::size_t n, float* out) {
        auto it = doc.find(key);
        if (it == doc.end()) return true;
        if (!it->is_array() || it->size() != n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!(*it)[i].is_number()) return false;
            out[i] = (*it)[i].get<float>();
        }
        return true;
    };
    SpriteMeta meta;
    float rect[4] = {0, 0, 0, 0}, pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0};
    if (!numbers("rect", 4, rect)) return fail("\"rect\" must be [x, y, w, h]");
    if (!numbers("pivot", 2, pivot)) return fail("\"pivot\" must be [x, y]");
    if (!numbers("border", 4, border)) return fail("\"border\" must be [left, bottom, right, top]");
    // Presence is asked of the document, because four zeros in the array could be the default or
    // the file's own values.
    if (doc.contains("rect")) {
        for (float v : rect) {
            // The bound keeps the float to int casts below defined; they drop any fraction, so
            // 10.7 becomes 10. Whether the rect fits is left to MakeSprite, as no texture is known
            // here.
            if (!std::isfinite(v) || std::abs(v) > 1e8f) return fail("\"rect\" out of range");
        }
        meta.rect = RectI{static_cast<int>(rect[0]), static_cast<int>(rect[1]),
                          static_cast<int>(rect[2]), static_cast<int>(rect[3])};
    }
    meta.pivot = {pivot[0], pivot[1]};
    meta.border = {border[0], border[1], border[2], border[3]};
    return meta;
}

}  // namespace eng
