/*
 * Serves the picture and rig files of the rig tests without any image files on disk. A picture
 * request goes through Load to the sprite cache and, on a miss, to the table of parts, whose entry
 * is drawn with Cairo, converted to straight RGBA and cached. A rig request reads JSON from the
 * test data folder and hands the loader this same object, so the rig's pictures can be looked up
 * here too. The cache is shared by Load, Add, TextureOf and WritePictures, so a sprite set with
 * Add takes the place of a painted one for all of them.
 */
#include "tests/engine/rig/TestAssets.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/render/Png.h"
#include "engine/rig/RigLoader.h"

namespace test {

namespace {

// TwoDots and TwoRings share one outline; Paint fills the dots and strokes the rings.
enum class Shape { Ellipse, Box, TwoDots, TwoLines, TwoRings };

// The name is the picture's file name without ".png" and also its key in the sprite cache; rgb is
// packed as 0xRRGGBB.
struct Part {
    const char* name;
    int w, h;
    Shape shape;
    unsigned rgb;
};

// Every picture the sample rigs use; sizes in pixels.
constexpr Part kParts[] = {
    {"hair_back", 180, 230, Shape::Ellipse, 0x5a3825},
    {"armL_up", 44, 150, Shape::Box, 0xf2c6a0},
    {"armL_down", 40, 130, Shape::Box, 0xeab890},
    {"handL", 46, 46, Shape::Ellipse, 0xf2c6a0},
    {"armR_up", 44, 150, Shape::Box, 0xf2c6a0},
    {"armR_down", 40, 130, Shape::Box, 0xeab890},
    {"handR", 46, 46, Shape::Ellipse, 0xf2c6a0},
    {"legL", 60, 380, Shape::Box, 0x2f4f8f},
    {"legR", 60, 380, Shape::Box, 0x34579c},
    {"shoeL", 84, 40, Shape::Box, 0xc0392b},
    {"shoeR", 84, 40, Shape::Box, 0xc0392b},
    {"torso", 150, 250, Shape::Box, 0xf2c6a0},
    {"shirt", 176, 236, Shape::Box, 0x1abc9c},
    {"neck", 40, 56, Shape::Box, 0xeab890},
    {"head", 150, 172, Shape::Ellipse, 0xf5cfaa},
    {"eyes_open", 90, 24, Shape::TwoDots, 0x222222},
    {"eyes_closed", 90, 24, Shape::TwoLines, 0x222222},
    {"mouth", 44, 16, Shape::Ellipse, 0xc0392b},
    {"cheeks", 116, 26, Shape::TwoDots, 0xff8fa3},
    {"hair", 176, 104, Shape::Ellipse, 0x6b4430},
    {"hat", 128, 128, Shape::Box, 0x8e44ad},
    {"glasses", 116, 40, Shape::TwoRings, 0x111111},
};

const Part* FindPart(std::string_view name) {
    for (const Part& p : kParts) {
        if (name == p.name) return &p;
    }
    return nullptr;
}

// Multiplies each channel by shade, so 0.6 darkens: red 0x8e (142) becomes about 85. Alpha is left
// unscaled.
void Rgb(cairo_t* cr, unsigned rgb, double shade, double alpha = 1) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0 * shade,
                          ((rgb >> 8) & 255) / 255.0 * shade, (rgb & 255) / 255.0 * shade, alpha);
}

// Adds the outline to the current path without drawing it. Shapes are inset from the picture's
// edges because Paint strokes them 4 pixels wide, half of that outside the path.
void Path(cairo_t* cr, Shape shape, double w, double h) {
    switch (shape) {
        case Shape::Ellipse:
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            // A unit circle scaled to the part: "head", 150 x 172, gets radii 73 and 84. Restoring
            // the matrix before Paint strokes keeps the pen equally wide all round, as the path
            // itself is already transformed.
            cairo_scale(cr, w / 2 - 2, h / 2 - 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            break;
        case Shape::Box: {
            // The corner radius is a quarter of the shorter side, 15 for a 60 x 380 leg. Cairo
            // joins the four arcs with straight edges.
            const double r = std::min(w, h) / 4;
            cairo_new_sub_path(cr);
            cairo_arc(cr, w - 2 - r, 2 + r, r, -M_PI / 2, 0);
            cairo_arc(cr, w - 2 - r, h - 2 - r, r, 0, M_PI / 2);
            cairo_arc(cr, 2 + r, h - 2 - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, 2 + r, 2 + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case Shape::TwoDots:
        case Shape::TwoRings:
            // One circle near each end: for 90 x 24 the centres are at x 14 and 76 with radius 9.
            // The new sub-path keeps a line from joining the two.
            for (double cx : {h / 2 + 2, w - h / 2 - 2}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, h / 2, h / 2 - 3, 0, 2 * M_PI);
            }
            break;
        case Shape::TwoLines:
            for (double cx : {h / 2 + 2, w - h / 2 - 2}) {
                cairo_move_to(cr, cx - h / 2, h / 2);
                cairo_line_to(cr, cx + h / 2, h / 2);
            }
            break;
    }
}

std::shared_ptr<eng::Sprite> Paint(const Part& part) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.w, part.h);
    cairo_t* cr = cairo_create(surface);
    Path(cr, part.shape, part.w, part.h);
    cairo_set_line_width(cr, 4);
    if (part.shape == Shape::TwoRings || part.shape == Shape::TwoLines) {
        Rgb(cr, part.rgb, 1);
        cairo_stroke(cr);
    } else {
        Rgb(cr, part.rgb, 1);
        // Keeps the path after filling, so the darker outline can be stroked along the same shape.
        cairo_fill_preserve(cr);
        Rgb(cr, part.rgb, 0.6);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied native-endian ARGB; textures are straight RGBA.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(part.w * part.h * 4));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so they are stepped by the stride and not by width times 4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < part.w; ++x) {
            std::uint32_t argb;
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const unsigned a = argb >> 24;
            // Undoes the premultiplication, rounding to nearest: colour 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 gives 0 and avoids dividing by zero.
            const auto straight = [a](unsigned c) { return a ? (c * 255 + a / 2) / a : 0; };
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * part.w + x) * 4)];
            out[0] = static_cast<std::uint8_t>(straight((argb >> 16) & 255));
            out[1] = static_cast<std::uint8_t>(straight((argb >> 8) & 255));
            out[2] = static_cast<std::uint8_t>(straight(argb & 255));
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    // Frees the memory that data points to, so it has to come after the copy loop.
    cairo_surface_destroy(surface);
    auto texture = std::make_shared<eng::Texture>(part.w, part.h, std::move(rgba), part.name);
    return eng::Sprite::FromTexture(std::move(texture));
}

constexpr std::string_view kFolder = "Assets/Test/Rig/";

}  // namespace

// Returns null for a URL outside the folder, an unknown part, a rig file that can't be opened or
// another asset kind.
std::shared_ptr<eng::Object> TestAssets::Load(std::string_view url, eng::AssetKind kind) const {
    if (!url.starts_with(kFolder)) return nullptr;
    const std::string_view file = url.substr(kFolder.size());
    if (kind == eng::AssetKind::Sprite && file.ends_with(".png")) {
        const std::string_view part = file.substr(0, file.size() - 4);
        // Looked up before the table of parts, so a sprite from Add can replace a listed part or
        // supply one that isn't listed.
        if (auto it = sprites_.find(part); it != sprites_.end()) return it->second;
        const Part* p = FindPart(part);
        if (!p) return nullptr;
        auto sprite = Paint(*p);
        sprites_.emplace(std::string(part), sprite);
        return sprite;
    }
    if (kind == eng::AssetKind::RigData) {
        std::ifstream in(std::string(RIG_TEST_DATA) + "/" + std::string(file), std::ios::binary);
        if (!in) return nullptr;
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        return eng::LoadRigData(url, bytes, *this);
    }
    return nullptr;
}

// Paints the parts not yet cached and creates missing folders. The first failed write throws,
// leaving the files already written in place.
void TestAssets::WritePictures(const std::filesystem::path& root) const {
    const std::filesystem::path folder = root / kFolder;
    std::filesystem::create_directories(folder);
    for (const Part& part : kParts) {
        const eng::Texture& t = *TextureOf(part.name);
        const eng::Bitmap bitmap{t.width(), t.height(), t.pixels()};
        const std::string error =
            eng::WritePng(bitmap, (folder / (std::string(part.name) + ".png")).string());
        if (!error.empty()) throw std::runtime_error(error);
    }
}

// The raw pointer stays usable while the cache holds the sprite; replacing the part with Add may
// end that.
const eng::Texture* TestAssets::TextureOf(std::string_view part) const {
    auto sprite =
        Get<eng::Sprite>(std::string(kFolder) + std::string(part) + ".png", eng::AssetKind::Sprite);
    return sprite ? sprite->texture().get() : nullptr;
}

// The text is passed as a pointer and length without copying, so it need not be null-terminated.
std::shared_ptr<const eng::RigData> ParseRig(std::string_view json, const eng::AssetLookup& assets,
                                             std::string_view url) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
    return eng::LoadRigData(url, {bytes, json.size()}, assets);
}

}  // namespace test
