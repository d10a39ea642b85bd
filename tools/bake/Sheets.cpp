/*
 * Draws the character in many looks, the hair styles and the item thumbnails onto large canvases
 * and saves each canvas as a PNG. WriteContactSheets gathers pieces through `piecesOf`, and
 * DrawFigure places them on a skeleton at a fixed scale, with no fitting to the canvas. The
 * backdrop covers the whole canvas, so it must be painted before the figures. Positions and scales
 * are constants in rig units and pixels, so a skeleton of another height may need new ones.
 */
#include "tools/bake/Sheets.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "tools/bake/Pictures.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// Replaces an existing file of that name. The folder must exist already, as std::ofstream creates
// none.
void Save(const fs::path& file, const std::vector<std::uint8_t>& png) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// The pieces on `posed` at scale `k`, the rig's origin (the floor under the feet) at (x, y).
void DrawFigure(cairo_t* cr, const Skeleton& posed, const std::vector<Piece>& pieces, double x,
                double y, double k) {
    // Pairs each piece with its slot index, which is its draw depth. A piece on an unknown slot
    // gets -1, sorts to the front and is skipped below.
    std::vector<std::pair<int, const Piece*>> order;
    for (const Piece& p : pieces) order.push_back({posed.SlotIndex(p.slot), &p});
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [slot, p] : order) {
        if (slot < 0) continue;
        const Affine m =
            posed.bones[posed.slots[slot].bone].world * Affine::Local(p->x, p->y, 0, 1, 1);
        cairo_save(cr);
        // A rig point (X, Y) lands at pixel (x + k * X, y - k * Y): with y = 860 and k = 0.52, a
        // point 1000 units above the floor is drawn at row 340.
        cairo_translate(cr, x, y);
        cairo_scale(cr, k, -k);
        cairo_matrix_t mm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_transform(cr, &mm);
        p->draw(cr);
        cairo_restore(cr);
    }
}

void Backdrop(cairo_t* cr, double h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.93, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.88, 0.98);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Eight looks far apart in style; together they fill every slot.
const std::vector<std::vector<int>> kOutfits = {
    {99001, 100001, 101001, 102001, 104002, 106002, 108001, 113002, 111001},
    {99005, 100008, 101003, 102003, 103007, 108004, 109005, 112002, 111002, 114003},
    {99003, 100004, 101005, 102002, 104007, 105007, 106004, 108007, 109002, 110004},
    {99002, 100003, 101002, 102005, 104001, 105002, 107003, 108909, 110001, 113003, 112001},
    {99001, 100010, 101006, 102004, 103004, 108002, 109004, 114001, 111004},
    {99004, 100012, 101004, 102001, 104008, 105004, 106003, 108003, 109003, 113001, 112003},
    {99005, 100002, 101005, 102003, 104010, 107006, 108009, 110002, 112005, 114004, 111005},
    {99002, 100009, 101002, 102002, 104005, 107002, 108006, 109007, 110005, 113004, 111003},
};

// Eight more, for the cuts the first eight leave out.
const std::vector<std::vector<int>> kMoreOutfits = {
    {99002, 100011, 101003, 102003, 103006, 108008, 109006, 112004},
    {99001, 100007, 101002, 102002, 104003, 106001, 108005, 110003, 113005},
    {99004, 100005, 101001, 102001, 104004, 105003, 106005, 108003},
    {99005, 100006, 101006, 102004, 104006, 105006, 107005, 108006, 109001},
    {99003, 100002, 101004, 102005, 103003, 108004, 114002, 111003},
    {99001, 100004, 101005, 102002, 104011, 106006, 108001, 109002},
    {99002, 100003, 101003, 102001, 103002, 108002, 112003, 113001},
    {99004, 100010, 101002, 102005, 104012, 105005, 106009, 108007, 110005},
};

}  // namespace

void WriteContactSheets(const fs::path& out, const Skeleton& character, const nlohmann::json& items,
                        const std::function<std::vector<Piece>(const std::string&)>& piecesOf) {
    // dressed as the game dresses: the clash table's covers applied (a hat hides the crown of
    // the hair, a coat the sleeves of the top under it)
    auto outfit = [&](const std::vector<int>& ids) {
        std::vector<Piece> pieces;
        for (int id : ids) {
            const std::string key = std::to_string(id);
            // An id missing from `items` is left out, and the look is drawn with what remains.
            if (!items.contains(key)) continue;
            for (const Piece& p : piecesOf(key)) pieces.push_back(p);
        }
        auto worn = [&](const char* slot) {
            return std::any_of(pieces.begin(), pieces.end(),
                               [&](const Piece& p) { return p.slot == slot; });
        };
        // Both answers are taken before anything is erased, since the pieces shift during the
        // removal. The coat rule needs a top's body as well as the coat's; rfind(..., 0) == 0 is a
        // prefix test, so slots starting with "lsts_arm" go while "lsts_body" stays.
        const bool hat = worn("hat"), coat = worn("coat_body") && worn("lsts_body");
        std::erase_if(pieces, [&](const Piece& p) {
            return (hat && p.slot == "hair_top") || (coat && p.slot.rfind("lsts_arm", 0) == 0);
        });
        return pieces;
    };
    {
        // the bare body, then the first look in a few animations
        const std::vector<Piece> bare = BodyPieces(character.body, character.skin);
        const std::vector<Piece> dressed = outfit(kOutfits[0]);
        // The empty name stands for the setup pose, shown twice: column 0 is bare, column 1
        // dressed.
        const std::vector<std::pair<std::string, double>> poses = {
            {"", 0},        {"", 0},          {"idle", 1.2},  {"wave", 0.5},
            {"cheer", 0.4}, {"victory", 1.0}, {"pose1", 1.0}, {"photo4", 0.6}};
        Canvas c(360 * static_cast<int>(poses.size()), 900);
        Backdrop(c.cr(), c.height());
        for (std::size_t i = 0; i < poses.size(); ++i)
            DrawFigure(c.cr(), Posed(character, poses[i].first, poses[i].second),
                       i == 0 ? bare : dressed, 180 + 360.0 * i, 860, 0.52);
        Save(out / "sheet_body.png", c.Png());
        Canvas close(1400, 1400);
        Backdrop(close.cr(), close.height());
        DrawFigure(close.cr(), character, bare, 350, 1370, 0.9);
        DrawFigure(close.cr(), character, dressed, 1050, 1370, 0.9);
        Save(out / "sheet_closeup.png", close.Png());
        Canvas coats(2100, 1400);
        Backdrop(coats.cr(), coats.height());
        for (int i = 0; i < 3; ++i)
            DrawFigure(coats.cr(), character,
                       outfit(i == 0   ? kOutfits[3]
                              : i == 1 ? kMoreOutfits[2]
                                       : kOutfits[5]),
                       350 + 700.0 * i, 1370, 0.9);
        Save(out / "sheet_closeup2.png", coats.Png());
        // the face as the dress panel's close view shows it
        Canvas face(1000, 800);
        Backdrop(face.cr(), face.height());
        // The floor lies far below the canvas, at row 2400, so just the upper part shows: at 1.6
        // pixels per unit the 800 rows cover rig heights 1000 to 1500.
        DrawFigure(face.cr(), character, outfit(kOutfits[1]), 500, 800 + 1000 * 1.6, 1.6);
        Save(out / "sheet_face.png", face.Png());
    }
    for (const auto& [looks, name] : {std::pair{&kOutfits, "sheet_outfits.png"},
                                      std::pair{&kMoreOutfits, "sheet_outfits2.png"}}) {
        // There is room for four columns and two rows, so a list may hold eight looks at most.
        // Look 5 goes to column 1, row 1, with its floor point at (660, 1690).
        Canvas c(4 * 440, 2 * 860);
        Backdrop(c.cr(), c.height());
        for (std::size_t i = 0; i < looks->size(); ++i)
            DrawFigure(c.cr(), character, outfit((*looks)[i]), 220 + 440.0 * (i % 4),
                       830 + 860.0 * (i / 4), 0.5);
        Save(out / name, c.Png());
    }
    {
        // every hair style with a face, head and shoulders
        std::vector<std::string> hair;
        for (const auto& [id, item] : items.items())
            if (item.at("slot").get<int>() == 100) hair.push_back(id);
        // Adding 5 rounds the row count up: 13 styles give 18 / 6 = 3 rows, 1140 pixels high.
        Canvas c(6 * 300, static_cast<int>((hair.size() + 5) / 6) * 380);
        Backdrop(c.cr(), c.height());
        for (std::size_t i = 0; i < hair.size(); ++i) {
            std::vector<Piece> pieces = outfit({99001, 101001, 102001, 104001});
            // The style joins after outfit() has run, so the cover rules can't drop any part of
            // it.
            for (const Piece& p : piecesOf(hair[i])) pieces.push_back(p);
            cairo_save(c.cr());
            // The floor point is 770 pixels below the cell's top but the cell is 380 high, so at
            // scale 0.5 it shows rig heights 780 to 1540. Without the clip the rest of the body
            // would spill into the cells below.
            cairo_rectangle(c.cr(), 300.0 * (i % 6), 380.0 * (i / 6), 300, 380);
            cairo_clip(c.cr());
            DrawFigure(c.cr(), character, pieces, 150 + 300.0 * (i % 6),
                       380.0 * (i / 6) + 1540 * 0.5, 0.5);
            cairo_restore(c.cr());
        }
        Save(out / "sheet_hair.png", c.Png());
    }
    {
        // every thumbnail at the size of a dress panel cell, one row per slot
        std::map<int, std::vector<std::string>> bySlot;
        for (const auto& [id, item] : items.items())
            bySlot[item.at("slot").get<int>()].push_back(id);
        std::size_t cols = 0;
        for (const auto& [slot, ids] : bySlot) cols = std::max(cols, ids.size());
        const int cell = 132;
        Canvas c(static_cast<int>(cols) * cell, static_cast<int>(bySlot.size()) * cell);
        Backdrop(c.cr(), c.height());
        int row = 0;
        for (const auto& [slot, ids] : bySlot) {
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const std::vector<Piece> pieces = piecesOf(ids[i]);
                const std::vector<std::uint8_t> png = DrawThumbnail(character, pieces, slot);
                // Cairo pulls the PNG bytes through a plain function pointer, so the lambda can't
                // capture, and the vector and read position travel in `closure`. Both are needed
                // just until the call returns, as the image is decoded within it.
                struct Reader {
                    const std::vector<std::uint8_t>* bytes;
                    std::size_t at = 0;
                } reader{&png};
                cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
                    [](void* closure, unsigned char* data, unsigned int length) {
                        auto* r = static_cast<Reader*>(closure);
                        // The callback has no way to report a short read, so a request past the
                        // end fails as a whole.
                        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
                        std::copy_n(r->bytes->data() + r->at, length, data);
                        r->at += length;
                        return CAIRO_STATUS_SUCCESS;
                    },
                    &reader);
                cairo_save(c.cr());
                // Moving before scaling keeps the offset in cell pixels. The width alone sets the
                // factor, 0.5 for a thumbnail 264 pixels wide, so a picture taller than wide would
                // run into the row below.
                cairo_translate(c.cr(), static_cast<double>(i) * cell, row * cell);
                const double k = static_cast<double>(cell) / cairo_image_surface_get_width(s);
                cairo_scale(c.cr(), k, k);
                cairo_set_source_surface(c.cr(), s, 0, 0);
                cairo_paint(c.cr());
                cairo_restore(c.cr());
                // After cairo_restore the context no longer has this image as its source, so it
                // can be released before the next one is decoded.
                cairo_surface_destroy(s);
            }
            ++row;
        }
        Save(out / "sheet_items.png", c.Png());
    }
}

}  // namespace bake
