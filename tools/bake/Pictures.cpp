/*
 * Turns JSON recipes into PNG bytes with cairo, and draws the tab and thumbnail pictures of
 * dress-up items from lists of pieces. DrawPicture picks a generator by the recipe's "gen" text,
 * asking the other art modules before its own list; a generator here reads its parameters through
 * the checked readers, paints back to front on its own Canvas and returns the encoded result. Tabs
 * and thumbnails go another way: Shown chooses the pieces and how many of them set the scale, then
 * ComposeInto paints them. The helpers share one cairo context, so a path, clip, source or fill
 * rule left by one step is still there for the next, and the order of calls matters.
 */
#include "tools/bake/Pictures.h"

#include "tools/bake/LiveArt.h"
#include "tools/bake/MenuArt.h"
#include "tools/bake/PanelArt.h"
#include "tools/bake/PhotoArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/bake/DressArt.h"
#include "tools/bake/CareerArt.h"
#include "tools/bake/EffectArt.h"

namespace bake {
namespace {

using nlohmann::json;

// Stops the bake with the recipe's url when the key is absent or holds another type. The contains
// test has to come first, because operator[] on a const json has no defined result for a missing
// key.
std::string Str(const json& r, const char* key) {
    if (!r.contains(key) || !r[key].is_string())
        throw std::runtime_error(r.value("url", std::string("?")) + ": missing text \"" + key +
                                 "\"");
    return r[key].get<std::string>();
}
double Num(const json& r, const char* key) {
    // Accepts whole and fractional JSON numbers alike. Callers that need pixels cast the result to
    // int, which cuts the fraction: 140.9 becomes 140.
    if (!r.contains(key) || !r[key].is_number())
        throw std::runtime_error(r.value("url", std::string("?")) + ": missing number \"" + key +
                                 "\"");
    return r[key].get<double>();
}
// A missing or non-text colour fails in Str with the recipe's url; turning the text into a colour
// is left to Rgba::Hex.
Rgba Col(const json& r, const char* key) {
    return Rgba::Hex(Str(r, key));
}

// Pictograms in y-down pixel space, centred at (cx, cy), about `s` across.
void Symbol(cairo_t* cr, const std::string& name, double cx, double cy, double s) {
    // The career symbols get the first try, so a name accepted there does not reach the chain
    // below. The branches below only build a path; the caller fills it, which is why one shape can
    // be white on one icon and coloured on another.
    if (CareerSymbol(cr, name, cx, cy, s)) return;
    cairo_new_path(cr);
    if (name == "star") {
        Star(cr, cx, cy, s * 0.5, s * 0.22, 5, M_PI);
    } else if (name == "heart") {
        Heart(cr, cx, cy + s * 0.05, s);
    } else if (name == "diamond") {
        Diamond(cr, cx, cy, s * 0.9, s * 0.75);
    } else if (name == "sparkle") {
        Star(cr, cx, cy, s * 0.5, s * 0.12, 4);
    } else if (name == "moon") {
        cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
        // cairo_arc joins the current point to its start with a straight line. Starting a new
        // sub-path keeps the two circles separate, here and in the other shapes built from several
        // parts.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx + s * 0.2, cy - s * 0.12, s * 0.34, 2 * M_PI, 0);
        // With even-odd filling the area covered by both circles stays empty, which cuts the bite
        // out of the moon. The rule belongs to the context and outlives this call, so later fills
        // of overlapping parts must set their own.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    } else if (name == "sun") {
        Star(cr, cx, cy, s * 0.5, s * 0.36, 12);
    } else if (name == "bolt") {
        // The six points mirror each other through the centre, for example (0.1, -0.5) and (-0.1,
        // 0.5), so moving one of them means moving its partner to keep the bolt balanced.
        cairo_move_to(cr, cx + s * 0.1, cy - s * 0.5);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.08);
        cairo_line_to(cr, cx, cy + s * 0.08);
        cairo_line_to(cr, cx - s * 0.1, cy + s * 0.5);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.08);
        cairo_line_to(cr, cx, cy - s * 0.08);
        cairo_close_path(cr);
    } else if (name == "crown") {
        cairo_move_to(cr, cx - s * 0.45, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.45, cy - s * 0.25);
        cairo_line_to(cr, cx - s * 0.22, cy);
        cairo_line_to(cr, cx, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.22, cy);
        cairo_line_to(cr, cx + s * 0.45, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.45, cy + s * 0.3);
        cairo_close_path(cr);
    } else if (name == "note") {
        cairo_arc(cr, cx - s * 0.18, cy + s * 0.28, s * 0.16, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, cx - s * 0.06, cy - s * 0.45, s * 0.1, s * 0.72);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - s * 0.06, cy - s * 0.45);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.15);
        cairo_line_to(cr, cx + s * 0.04, cy - s * 0.28);
        cairo_close_path(cr);
        // Head, stem and flag overlap and run in the same direction, so the winding rule merges
        // them into one shape. Even-odd would leave holes where they cross.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else {  // flower
        // Any name not matched above ends here, so a misspelt symbol gives a flower and no error.
        // The first petal points up, since -M_PI / 2 is upwards when y grows downwards. Petal
        // centres lie 0.24 s out with radius 0.2 s, so neighbours overlap while a small opening
        // stays in the middle.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 - M_PI / 2;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 0.24 * std::cos(a), cy + s * 0.24 * std::sin(a), s * 0.2, 0,
                      2 * M_PI);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
}

// Painted in three layers: a faint shadow shifted down by 0.06 r, the disc over it, then a pale
// highlight on the upper left. Changing the order would put the shadow on top of the disc.
void Badge(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    Ellipse(cr, cx, cy + r * 0.06, r, r);
    SetColor(cr, Rgba{0, 0, 0, 0.12});
    cairo_fill(cr);
    Ellipse(cr, cx, cy, r, r);
    FillSoft(cr, c, cy + r, cy - r, r * 0.06);
    // FillSoft can leave the path in place, as Avatar relies on when it clips right after filling.
    // Clearing it here keeps the disc from being filled again with the highlight.
    cairo_new_path(cr);
    Ellipse(cr, cx - r * 0.25, cy - r * 0.45, r * 0.5, r * 0.2);
    SetColor(cr, Rgba{1, 1, 1, 0.3});
    cairo_fill(cr);
}

// Scatters n soft spots whose colour fades to nothing at the rim, so no edge shows. The caller's
// Dice is advanced in the order radius, x, y, alpha for each spot; changing that order or the
// number of draws alters the picture for a given seed. Call it with an empty path, since a
// leftover current point would be joined to the first arc.
void Bokeh(cairo_t* cr, Dice& d, int n, double w, double h, const Rgba& c, double rMin,
           double rMax) {
    for (int i = 0; i < n; ++i) {
        const double r = d.Range(rMin, rMax);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
        const double x = d.Range(0, w), y = d.Range(0, h), a = d.Range(0.15, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_save(cr);
        // The gradient is built around the origin, and cairo ties a source to the coordinates in
        // force at cairo_set_source. The translation therefore has to come before it, or the spot
        // and its gradient would lie in different places.
        cairo_translate(cr, x, y);
        cairo_set_source(cr, g);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(g);
    }
}

void VerticalGradient(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // Drops this function's own reference; the context holds another while the pattern is its
    // source.
    cairo_pattern_destroy(g);
}

// Draws a head portrait in a disc with a white rim. The recipe chooses the background, skin, hair
// and eyes, while the eye colour, the smile and its colour are fixed here.
std::vector<std::uint8_t> Avatar(const json& r, const Skeleton& s) {
    const int size = static_cast<int>(Num(r, "size"));
    // framed on the head; the hair, the neck and the shoulders run out of the circle
    std::vector<Piece> pieces{{"head", 0, 150, 390, 390, [](cairo_t*) {}}};
    const Rgba skin = Col(r, "skin");
    for (const Piece& p : BodyPieces(s.body, skin))
        if (p.slot == "head" || p.slot == "earR" || p.slot == "earL") pieces.push_back(p);
    for (auto [slot, kind, color] : {std::tuple{100, Str(r, "hair"), Col(r, "haircolor")},
                                     std::tuple{101, Str(r, "eyes"), Rgba::Hex("6b4634")},
                                     std::tuple{102, std::string("smile"), Rgba::Hex("e8577e")}})
        for (const Piece& p : ItemPieces({slot, kind, color, Rgba::Hex("ffffff"), "plain"}))
            pieces.push_back(p);
    Canvas c(size, size);
    Ellipse(c.cr(), size / 2.0, size / 2.0, size / 2.0 - 2, size / 2.0 - 2);
    FillSoft(c.cr(), Col(r, "bg").Lighter(0.35), size, 0, 0);
    // Uses the disc path still present after FillSoft as the clip, so the pieces composed below
    // are cut to the circle.
    cairo_clip(c.cr());
    for (const Piece& p : BodyPieces(s.body, skin))
        if (p.slot == "neck" || p.slot == "body_torso") pieces.push_back(p);
    // The final 1 fits the picture to the first piece alone, the empty 390 by 390 frame on the
    // head. Long hair or wide shoulders therefore do not shrink the face; what runs out is cut by
    // the clip.
    ComposeInto(c.cr(), s, pieces, 0, size * 0.06, size, size, size * 0.08, 1);
    // The rim reaches further out than the clip: at size 200 its 5 wide line is centred on radius
    // 97 and ends at 99.5, while the clip stops at 98. Without this reset its outer part would be
    // cut off.
    cairo_reset_clip(c.cr());
    Ellipse(c.cr(), size / 2.0, size / 2.0, size / 2.0 - 3, size / 2.0 - 3);
    Stroke(c.cr(), Rgba::Hex("ffffff"), 5);
    return c.Png();
}

// Draws a plain head and shoulders with six small stars on a coloured disc. The purple set for the
// head stays the current source, so the shoulders are filled with it too.
std::vector<std::uint8_t> Mystery(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    Ellipse(cr, size / 2.0, size / 2.0, size / 2.0 - 2, size / 2.0 - 2);
    FillSoft(cr, Col(r, "bg"), size, 0, 0);
    cairo_new_path(cr);
    Ellipse(cr, size / 2.0, size * 0.4, size * 0.18, size * 0.2);
    SetColor(cr, Rgba::Hex("7d4e9e"));
    cairo_fill(cr);
    Ellipse(cr, size / 2.0, size * 0.95, size * 0.34, size * 0.3);
    cairo_fill(cr);
    // The seed is fixed and not read from the recipe, so the star draws do not vary from one
    // recipe to another except through the size.
    Dice d(999);
    for (int i = 0; i < 6; ++i) {
        Star(cr, d.Range(size * 0.15, size * 0.85), d.Range(size * 0.1, size * 0.6), size * 0.05,
             size * 0.015, 4);
        SetColor(cr, Rgba::Hex("ffe27a"));
        cairo_fill(cr);
    }
    return c.Png();
}

std::vector<std::uint8_t> SymbolPicture(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    Canvas c(size, size);
    const Rgba col = Col(r, "color");
    const bool badge = r.value("badge", false);
    if (badge) Badge(c.cr(), size / 2.0, size / 2.0, size / 2.0 - 4, col.Lighter(0.55));
    // The symbol shrinks to sit inside a badge. At size 200 it is about 112 across on a disc of
    // radius 96, and about 172 when it stands alone. The badge uses a lighter tint of the same
    // colour so that the symbol stands out.
    Symbol(c.cr(), Str(r, "symbol"), size / 2.0, size / 2.0, size * (badge ? 0.56 : 0.86));
    FillSoft(c.cr(), badge ? col : col, size * 0.9, size * 0.1, size * 0.03);
    return c.Png();
}

// Paints a seeded street map: ground, river, blocks, streets, then light spots. One Dice serves
// all the steps, so an added or removed draw shifts the random values of whatever is drawn after
// it.
std::vector<std::uint8_t> CityMap(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba base = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    VerticalGradient(cr, w, h, base.Lighter(0.75), base.Lighter(0.55));
    // The seed is read as a double, so it must be zero or more for this cast to be defined. Whole
    // numbers up to 2^53 keep their exact value.
    Dice d(static_cast<std::uint64_t>(Num(r, "seed")));
    // a river
    cairo_new_path(cr);
    const double rx = d.Range(0.2, 0.8) * w;
    // The left bank runs down and the right bank runs back up. The points of the right bank are
    // those of the left moved by 160, such as rx - 90 to rx + 70 and rx - 400 to rx - 240, so the
    // river is 160 wide at any height. Change both curves together.
    cairo_move_to(cr, rx - 90, 0);
    cairo_curve_to(cr, rx + 300, h * 0.3, rx - 400, h * 0.65, rx + 100, h);
    cairo_line_to(cr, rx + 260, h);
    cairo_curve_to(cr, rx - 240, h * 0.65, rx + 460, h * 0.3, rx + 70, 0);
    cairo_close_path(cr);
    FillSoft(cr, Rgba::Hex("8cc8f2"), h, 0, 0);
    cairo_new_path(cr);
    // blocks of buildings between streets
    for (double y = 60; y < h; y += 230)
        for (double x = 40; x < w; x += 250) {
            // A draw under 0.22 turns the cell into a park with three trees, the middle one 30
            // lower, and skips the buildings.
            if (d.Unit() < 0.22) {
                Ellipse(cr, x + 100, y + 90, 95, 80);
                FillSoft(cr, Rgba::Hex("8fdcc2"), y + 170, y + 10, 3);
                cairo_new_path(cr);
                for (int t = 0; t < 3; ++t) {
                    Ellipse(cr, x + 60 + t * 40, y + 70 + (t % 2) * 30, 22, 22);
                    FillSoft(cr, Rgba::Hex("2fa4a9"), y + 110, y + 40, 2);
                    cairo_new_path(cr);
                }
                continue;
            }
            const int n = d.Int(1, 4);
            for (int k = 0; k < n; ++k) {
                const double bw = d.Range(50, 90), bh = d.Range(60, 150);
                // Buildings start 68 apart but are 50 to 90 wide, so a wide one is partly covered
                // by the next. Subtracting the height from y + 170 puts them all on one ground
                // line.
                const double bx = x + 10 + k * 68, by = y + 170 - bh;
                RoundRect(cr, bx, by, bw, bh, 10);
                const Rgba bc =
                    base.Mix(Rgba::Hex(d.Unit() < 0.5 ? "fff4e0" : "c3a6ef"), d.Range(0.2, 0.7));
                FillSoft(cr, bc, by + bh, by, 3);
                cairo_new_path(cr);
                // Window strips come every 24 and stop early enough to stay inside the wall. For a
                // height of 60 they start at 14 and 38; the next, at 62, fails the test against
                // 44.
                for (double wy = by + 14; wy < by + bh - 16; wy += 24) {
                    RoundRect(cr, bx + 10, wy, bw - 20, 10, 4);
                    SetColor(cr, Rgba{1, 1, 1, 0.55});
                    cairo_fill(cr);
                }
            }
        }
    // streets
    for (double y = 230 - 20; y < h; y += 230) {
        RoundRect(cr, -10, y, w + 20, 30, 14);
        SetColor(cr, Rgba{1, 1, 1, 0.6});
        cairo_fill(cr);
    }
    Bokeh(cr, d, 24, w, h, Rgba::Hex("ffffff"), 30, 90);
    return c.Png();
}

// Builds a silhouette standing on y = base and about s tall, then fills it in one go and leaves
// the path empty. Several kinds share a shape, and an unknown kind becomes the statue, so a
// misspelt name raises no error.
void Landmark(cairo_t* cr, const std::string& kind, double cx, double base, double s,
              const Rgba& c) {
    cairo_new_path(cr);
    if (kind == "pearl" || kind == "spire" || kind == "sign") {
        cairo_rectangle(cr, cx - s * 0.05, base - s, s * 0.1, s);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, base - s * 0.62, s * 0.16, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, base - s * 0.25, s * 0.2, 0, 2 * M_PI);
    } else if (kind == "pagoda" || kind == "temple" || kind == "palace") {
        // Three tiers that narrow upwards: half widths 0.45 s, 0.35 s and 0.25 s. They are 0.3 s
        // apart but 0.22 s tall, which leaves a gap of 0.08 s between storeys.
        for (int i = 0; i < 3; ++i) {
            const double y = base - i * s * 0.3, hw = s * (0.45 - i * 0.1);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx - hw, y);
            cairo_line_to(cr, cx - hw * 0.75, y - s * 0.22);
            cairo_line_to(cr, cx + hw * 0.75, y - s * 0.22);
            cairo_line_to(cr, cx + hw, y);
            cairo_close_path(cr);
        }
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - s * 0.08, base - s * 0.86);
        cairo_line_to(cr, cx, base - s * 1.05);
        cairo_line_to(cr, cx + s * 0.08, base - s * 0.86);
        cairo_close_path(cr);
    } else if (kind == "dome") {
        cairo_rectangle(cr, cx - s * 0.4, base - s * 0.3, s * 0.8, s * 0.3);
        cairo_new_sub_path(cr);
        // From M_PI to 2 * M_PI is the upper half circle when y grows downwards. The dome tops out
        // at 0.62 s and the spike below starts at 0.6 s, so the two touch.
        cairo_arc(cr, cx, base - s * 0.3, s * 0.32, M_PI, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, cx - s * 0.03, base - s * 0.85, s * 0.06, s * 0.25);
    } else if (kind == "eiffel") {
        cairo_move_to(cr, cx - s * 0.35, base);
        cairo_curve_to(cr, cx - s * 0.1, base - s * 0.3, cx - s * 0.05, base - s * 0.7,
                       cx - s * 0.02, base - s);
        cairo_line_to(cr, cx + s * 0.02, base - s);
        cairo_curve_to(cr, cx + s * 0.05, base - s * 0.7, cx + s * 0.1, base - s * 0.3,
                       cx + s * 0.35, base);
        cairo_line_to(cr, cx + s * 0.15, base);
        // This curve returns between the feet and cuts the arch out of the outline. Its control
        // points are 0.15 s high, so the opening itself rises to about 0.11 s.
        cairo_curve_to(cr, cx + s * 0.05, base - s * 0.15, cx - s * 0.05, base - s * 0.15,
                       cx - s * 0.15, base);
        cairo_close_path(cr);
    } else if (kind == "clock") {
        cairo_rectangle(cr, cx - s * 0.12, base - s * 0.85, s * 0.24, s * 0.85);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - s * 0.14, base - s * 0.85);
        cairo_line_to(cr, cx, base - s * 1.08);
        cairo_line_to(cr, cx + s * 0.14, base - s * 0.85);
        cairo_close_path(cr);
    } else {  // statue
        cairo_rectangle(cr, cx - s * 0.16, base - s * 0.2, s * 0.32, s * 0.2);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, cx - s * 0.08, base - s * 0.7, s * 0.16, s * 0.5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, base - s * 0.78, s * 0.09, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, cx + s * 0.06, base - s * 1.02, s * 0.05, s * 0.35);
    }
    // Set here so that overlapping parts, such as the mast and its balls, merge into one shape
    // whatever rule the context had before.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillSoft(cr, c, base, base - s, 3);
    cairo_new_path(cr);
}

std::vector<std::uint8_t> Country(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const bool locked = r.value("locked", false);
    Rgba c = Col(r, "color");
    // Greying the colour up front carries through to the landmark; the island and the bushes pick
    // their own grey below.
    if (locked) c = c.Grey();
    Canvas cv(w, h);
    cairo_t* cr = cv.cr();
    // an island
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.08, h * 0.7);
    cairo_curve_to(cr, w * 0.02, h * 0.35, w * 0.3, h * 0.22, w * 0.52, h * 0.3);
    cairo_curve_to(cr, w * 0.8, h * 0.2, w * 1.0, h * 0.5, w * 0.9, h * 0.72);
    cairo_curve_to(cr, w * 0.75, h * 0.95, w * 0.2, h * 0.98, w * 0.08, h * 0.7);
    cairo_close_path(cr);
    FillSoft(cr, (locked ? Rgba::Hex("b9b4c7") : Rgba::Hex("8fdcc2")), h * 0.95, h * 0.2, 5);
    cairo_new_path(cr);
    // The foot stands at 0.72 h and the height is 0.55 h. The tallest tip, 1.08 times that height,
    // comes to about 0.13 h and stays inside the picture.
    Landmark(cr, Str(r, "landmark"), w * 0.5, h * 0.72, h * 0.55, c);
    Dice d(static_cast<std::uint64_t>(w + h));
    // The bushes come after the landmark so that they stand in front of it. Their places scale
    // with the picture, but their 26 by 18 radii are fixed pixels.
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, w * (0.2 + 0.2 * i), h * (0.72 + 0.04 * (i % 2)), 26, 18);
        FillSoft(cr, locked ? Rgba::Hex("9a96a8") : Rgba::Hex("2fa4a9"), h * 0.78, h * 0.66, 2);
        cairo_new_path(cr);
    }
    return cv.Png();
}

std::vector<std::uint8_t> LiveIcon(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    Canvas c(size, size);
    const Rgba col = Col(r, "color");
    RoundRect(c.cr(), 6, 6, size - 12, size - 12, size * 0.24);
    FillSoft(c.cr(), col, size - 6, 6, 4);
    cairo_new_path(c.cr());
    // Centred a little high to leave room for the bar: the symbol ends near 0.46 + 0.25 = 0.71 of
    // the size, and the bar starts at 0.74.
    Symbol(c.cr(), Str(r, "symbol"), size * 0.5, size * 0.46, size * 0.5);
    FillFlat(c.cr(), Rgba::Hex("ffffff"));
    cairo_new_path(c.cr());
    RoundRect(c.cr(), size * 0.22, size * 0.74, size * 0.56, size * 0.16, 8);
    FillFlat(c.cr(), Rgba::Hex("e8577e"));
    return c.Png();
}

std::vector<std::uint8_t> StopIcon(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    const bool locked = r.value("locked", false);
    Rgba col = Col(r, "color");
    if (locked) col = col.Grey();
    const std::string kind = Str(r, "kind");
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    Badge(cr, size / 2.0, size / 2.0, size / 2.0 - 8, col);
    // An unlisted kind gets the crown and raises no error. "flower" has no branch of its own in
    // Symbol and is drawn by its last one.
    const std::string sym = kind == "studio"    ? "star"
                            : kind == "cafe"    ? "heart"
                            : kind == "mall"    ? "diamond"
                            : kind == "park"    ? "flower"
                            : kind == "stage"   ? "note"
                            : kind == "gallery" ? "sparkle"
                            : kind == "beach"   ? "sun"
                                                : "crown";
    Symbol(cr, sym, size / 2.0, size / 2.0, size * 0.46);
    FillSoft(cr, locked ? Rgba::Hex("ecebf2") : Rgba::Hex("ffffff"), size * 0.75, size * 0.25, 0);
    cairo_new_path(cr);
    if (locked) {
        RoundRect(cr, size * 0.36, size * 0.55, size * 0.28, size * 0.22, 6);
        FillSoft(cr, Rgba::Hex("7a7688"), size * 0.77, size * 0.55, 2);
        cairo_new_path(cr);
        // The shackle is an upper half circle centred on the top edge of the lock's body, so both
        // its ends meet the body.
        cairo_arc(cr, size * 0.5, size * 0.55, size * 0.09, M_PI, 2 * M_PI);
        Stroke(cr, Rgba::Hex("7a7688"), 6);
    }
    return c.Png();
}

std::vector<std::uint8_t> Plate(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    Canvas c(w, h);
    // A corner radius of half the inner height gives fully round ends: for h = 60 the plate is 54
    // tall with radius 27.
    RoundRect(c.cr(), 3, 3, w - 6, h - 6, h / 2.0 - 3);
    FillSoft(c.cr(), Col(r, "color"), h - 3, 3, 4);
    return c.Png();
}

// Fills from y = top down to h with a dark floor whose back edge bows upwards, then lays a pool of
// light on it. The control points are 50 above top, so the edge rises 37.5 at the middle.
void StageFloor(cairo_t* cr, double w, double h, double top, const Rgba& wall, const Rgba& glow) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, top);
    cairo_curve_to(cr, w * 0.3, top - 50, w * 0.7, top - 50, w, top);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    FillSoft(cr, wall.Darker(0.35), h, top - 50, 0);
    cairo_new_path(cr);
    Ellipse(cr, w / 2, top + (h - top) * 0.35, w * 0.42, (h - top) * 0.22);
    // The gradient is a circle as wide as the ellipse and reaches zero at its left and right ends;
    // the flat ellipse path gives the light its lying shape.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, top + (h - top) * 0.35, 0, w / 2,
                                                     top + (h - top) * 0.35, w * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, glow.r, glow.g, glow.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Serves both the full backdrop and the small card. A card is clipped to rounded corners, has
// fewer light spots and gets a white border and a star at the end.
std::vector<std::uint8_t> StageBackdrop(const json& r, bool card) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba wall = Col(r, "wall"), glow = Col(r, "glow");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    if (card) {
        RoundRect(cr, 0, 0, w, h, 36);
        cairo_clip(cr);
    }
    VerticalGradient(cr, w, h, wall.Darker(0.25), wall.Lighter(0.15));
    Dice d(static_cast<std::uint64_t>(Num(r, "seed")) * 31);
    // panels of a screen wall
    const double cols = 6, pw = w / cols;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < 5; ++j) {
            // Six columns by five rows take 30 draws before the light spots use the same Dice. The
            // lowest row ends at 0.565 h, above the floor, which starts at 0.66 h.
            RoundRect(cr, i * pw + pw * 0.08, h * 0.08 + j * h * 0.1, pw * 0.84, h * 0.085, 10);
            SetColor(cr, glow.WithAlpha(d.Range(0.05, 0.22)));
            cairo_fill(cr);
        }
    Bokeh(cr, d, card ? 14 : 40, w, h * 0.62, glow, w * 0.02, w * 0.09);
    // curtains
    for (double s : {0.0, 1.0}) {
        cairo_new_path(cr);
        const double x = s * w;
        const double dir = s == 0 ? 1 : -1;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + dir * w * 0.2, 0);
        cairo_curve_to(cr, x + dir * w * 0.12, h * 0.3, x + dir * w * 0.16, h * 0.5,
                       x + dir * w * 0.06, h * 0.7);
        cairo_line_to(cr, x, h * 0.7);
        cairo_close_path(cr);
        FillSoft(cr, Rgba::Hex("b0306a"), h * 0.7, 0, 0);
        cairo_new_path(cr);
    }
    RoundRect(cr, -10, -10, w + 20, h * 0.05 + 10, 20);
    FillSoft(cr, Rgba::Hex("b0306a"), h * 0.05, 0, 0);
    cairo_new_path(cr);
    // Painted after the curtains on purpose: they hang down to 0.7 h, and the floor starting at
    // 0.66 h covers their hems.
    StageFloor(cr, w, h, h * 0.66, wall, glow);
    if (card) {
        cairo_reset_clip(cr);
        RoundRect(cr, 4, 4, w - 8, h - 8, 34);
        Stroke(cr, Rgba::Hex("ffffff"), 8);
        cairo_new_path(cr);
        Star(cr, w * 0.5, h * 0.4, w * 0.16, w * 0.07, 5, M_PI);
        FillSoft(cr, glow, h * 0.48, h * 0.32, 3);
    }
    return c.Png();
}

std::vector<std::uint8_t> ScoreBadge(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The stick goes first. It starts at 0.55 h and the disc reaches down to 0.72 h, so the disc
    // covers the joint.
    RoundRect(cr, w * 0.44, h * 0.55, w * 0.12, h * 0.43, 8);
    FillSoft(cr, Rgba::Hex("6b4634"), h * 0.98, h * 0.55, 3);
    cairo_new_path(cr);
    Ellipse(cr, w / 2.0, h * 0.38, w * 0.46, h * 0.34);
    FillSoft(cr, Col(r, "color"), h * 0.72, h * 0.04, 6);
    cairo_new_path(cr);
    Ellipse(cr, w / 2.0, h * 0.38, w * 0.34, h * 0.24);
    SetColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
    return c.Png();
}

// "lock" greys the banner, drops the sparkles and adds a padlock; "rec" adds a tick in the top
// right corner. Any other state draws the plain banner with sparkles.
std::vector<std::uint8_t> Banner(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const std::string state = Str(r, "state");
    Rgba col = Col(r, "color");
    if (state == "lock") col = col.Grey();
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    RoundRect(cr, 6, 6, w - 12, h - 12, 30);
    FillSoft(cr, col.Lighter(0.3), h - 6, 6, 5);
    cairo_new_path(cr);
    Dice d(static_cast<std::uint64_t>(Num(r, "seed")) * 7);
    // a dress silhouette as the suit's emblem
    cairo_new_path(cr);
    // The emblem is placed by the height but drawn in fixed pixels, 112 wide and 112 tall, so a
    // low banner would cut it off.
    const double cx = h * 0.62, cy = h / 2.0;
    cairo_move_to(cr, cx - 26, cy - 50);
    cairo_line_to(cr, cx + 26, cy - 50);
    cairo_line_to(cr, cx + 18, cy - 10);
    cairo_line_to(cr, cx + 56, cy + 62);
    cairo_line_to(cr, cx - 56, cy + 62);
    cairo_line_to(cr, cx - 18, cy - 10);
    cairo_close_path(cr);
    FillSoft(cr, state == "lock" ? Rgba::Hex("9a96a8") : col.Darker(0.1), cy + 62, cy - 50, 3);
    cairo_new_path(cr);
    for (int i = 0; i < (state == "lock" ? 0 : 7); ++i) {
        Star(cr, d.Range(w * 0.3, w * 0.95), d.Range(h * 0.15, h * 0.85), 12, 4, 4);
        SetColor(cr, Rgba{1, 1, 1, 0.8});
        cairo_fill(cr);
    }
    if (state == "rec") {
        Ellipse(cr, w - 70, 70, 40, 40);
        FillSoft(cr, Rgba::Hex("2fa4a9"), 110, 30, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, w - 88, 70);
        cairo_line_to(cr, w - 74, 86);
        cairo_line_to(cr, w - 50, 56);
        Stroke(cr, Rgba::Hex("ffffff"), 8);
    }
    if (state == "lock") {
        RoundRect(cr, w - 100, h / 2.0 - 10, 56, 46, 8);
        FillSoft(cr, Rgba::Hex("7a7688"), h / 2.0 + 36, h / 2.0 - 10, 2);
        cairo_new_path(cr);
        cairo_arc(cr, w - 72, h / 2.0 - 10, 18, M_PI, 2 * M_PI);
        Stroke(cr, Rgba::Hex("7a7688"), 7);
    }
    return c.Png();
}

std::vector<std::uint8_t> Word(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const std::string text = Str(r, "text");
    const Rgba col = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // DejaVu Sans Bold ships with the font package scripts/setup installs; the lean is ours, so
    // that every machine draws the same word
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_matrix_t lean;
    // Shears x by -0.22 y. Glyph tops have negative y, so a point 100 above the baseline moves 22
    // to the right.
    cairo_matrix_init(&lean, 1, 0, -0.22, 1, 0, 0);
    double size = h * 0.62;
    cairo_text_extents_t ext;
    // Shrinks the font by 8 percent at a time until the word takes at most 90 percent of the
    // width; for h = 100 the sizes run 62, 57.04, 52.48. Below size 10 it gives up, so a very long
    // text can still run over. Measuring before the test keeps ext in step with the size used for
    // drawing.
    for (;;) {
        cairo_matrix_t font;
        cairo_matrix_init_scale(&font, size, size);
        cairo_matrix_multiply(&font, &font, &lean);
        cairo_set_font_matrix(cr, &font);
        cairo_text_extents(cr, text.c_str(), &ext);
        if (ext.width <= w * 0.9 || size < 10) break;
        size *= 0.92;
    }
    // Subtracting the bearings centres the visible ink and not the pen origin. With h = 100, an
    // ink height of 45 and a y_bearing of -45, the baseline is 72.5 and the ink spans 27.5 to
    // 72.5.
    const double x = (w - ext.width) / 2 - ext.x_bearing, y = (h - ext.height) / 2 - ext.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The outline comes first because a stroke is centred on the letter edges; the fill then
    // covers its inner half and keeps the letters at full weight.
    Stroke(cr, Rgba::Hex("ffffff"), size * 0.22);
    FillSoft(cr, col, y, y - ext.height, size * 0.05);
    return c.Png();
}

std::vector<std::uint8_t> CityFlag(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    Ellipse(cr, size / 2.0, size / 2.0, size / 2.0 - 3, size / 2.0 - 3);
    FillSoft(cr, Col(r, "a"), size, 0, 3);
    // The clip keeps the bands inside the disc, using the path left by FillSoft. Save and restore
    // lift it again before the symbol is drawn.
    cairo_save(cr);
    cairo_clip(cr);
    const int stripes = static_cast<int>(Num(r, "stripes"));
    // Draws one band more than the number given: stripes = 2 gives bands at 0.2, 0.5 and 0.8 of
    // the size. A fourth would start at 1.1, below the canvas.
    for (int i = 0; i < stripes + 1; ++i) {
        cairo_rectangle(cr, 0, size * (0.2 + i * 0.3), size, size * 0.12);
        SetColor(cr, Col(r, "b").WithAlpha(0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Symbol(cr, Str(r, "symbol"), size / 2.0, size / 2.0, size * 0.46);
    FillSoft(cr, Rgba::Hex("ffffff"), size * 0.73, size * 0.27, 2);
    return c.Png();
}

}  // namespace

// The module tests run first, so a name one of them claims hides a branch of the same name below.
// A missing "gen" goes through the same chain as an empty text. The character is used for avatars
// alone.
std::vector<std::uint8_t> DrawPicture(const json& r, const Skeleton& character) {
    const std::string gen = r.value("gen", std::string());
    if (IsPanelArt(gen)) return DrawPanelArt(r);
    if (IsLiveArt(gen)) return DrawLiveArt(r);
    if (IsDressArt(gen)) return DrawDressArt(r);
    if (IsMenuArt(gen)) return DrawMenuArt(r);
    if (IsPhotoArt(gen)) return DrawPhotoArt(r);
    if (IsCareerArt(gen)) return DrawCareerArt(r);
    if (gen == "avatar") return Avatar(r, character);
    if (gen == "mystery") return Mystery(r);
    if (gen == "symbol") return SymbolPicture(r);
    if (gen == "citymap") return CityMap(r);
    if (gen == "country") return Country(r);
    if (gen == "liveicon") return LiveIcon(r);
    if (gen == "stopicon") return StopIcon(r);
    if (gen == "plate") return Plate(r);
    if (gen == "stagebg") return StageBackdrop(r, false);
    if (gen == "casecard") return StageBackdrop(r, true);
    if (gen == "scorebadge") return ScoreBadge(r);
    if (gen == "banner") return Banner(r);
    if (gen == "word") return Word(r);
    if (gen == "cityflag") return CityFlag(r);
    if (gen == "effect") return DrawEffect(r);
    throw std::runtime_error(r.value("url", std::string("?")) + ": unknown picture kind \"" + gen +
                             "\"");
}

namespace {

// What a thumbnail shows of an item: first an empty frame piece, the area the picture fits
// (a close-up of the face for what is worn on it), then the bare body parts that carry the
// item, then the item. Shoes show the right one alone, large.
struct Shot {
    std::vector<Piece> pieces;
    std::size_t fit;  // how many of the first pieces the picture is fitted to
};

// Slots in the table get a close-up, scaled to a fixed frame. Other slots show the item's own
// pieces, all of which count for the fit, so the whole item sets the scale.
Shot Shown(const Skeleton& character, const std::vector<Piece>& pieces, int slot) {
    struct Frame {
        const char* slot;
        double x, y, w, h;
        std::vector<std::string> body;
    };
    // Built once, on the first call. A frame is a box placed relative to a body slot, followed by
    // the body parts allowed in the picture; a smaller box means a closer view, such as 130 by 90
    // for slot 102 against 470 by 470 for slot 100.
    static const std::map<int, Frame> frames = {
        {99, {"body_torso", 0, 230, 420, 500, {"head", "earR", "earL", "neck", "body_torso"}}},
        {100, {"head", 0, 150, 470, 470, {"head", "earR", "earL"}}},
        {101, {"head", 0, 114, 210, 130, {"head", "earR", "earL"}}},
        {102, {"head", 0, 48, 130, 90, {"head", "earR", "earL"}}},
        {109, {"head", 0, 240, 420, 380, {"head", "earR", "earL"}}},
        {110, {"head", 0, 104, 300, 170, {"head", "earR", "earL"}}},
        {111, {"head", -110, 60, 150, 150, {"head", "earR", "earL"}}},
        {112, {"body_torso", 0, 104, 220, 170, {"neck", "body_torso"}}},
    };
    std::vector<Piece> out;
    auto it = frames.find(slot);
    if (it == frames.end()) {
        for (const Piece& p : pieces)
            if (slot != 108 || p.slot == "shoeR") out.push_back(p);
        // The list is copied before its size is read. Moving it instead would empty it first,
        // since braces evaluate from left to right, and the fit would come out as 0.
        return {out, out.size()};
    }
    const Frame& f = it->second;
    out.push_back({f.slot, f.x, f.y, f.w, f.h, [](cairo_t*) {}});
    // a body item is the body itself; other items go on the bare body parts they are worn on
    const std::vector<Piece> body =
        slot == 99 ? pieces : BodyPieces(character.body, character.skin);
    for (const Piece& p : body)
        if (std::find(f.body.begin(), f.body.end(), p.slot) != f.body.end()) out.push_back(p);
    // For slot 99 the pieces already went in through the body filter above; adding them here would
    // draw them twice.
    if (slot != 99) out.insert(out.end(), pieces.begin(), pieces.end());
    return {out, 1};
}

std::vector<std::uint8_t> Framed(const Skeleton& s, const Shot& shot, int size, const Rgba& bg,
                                 bool ring, double margin) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    RoundRect(cr, 4, 4, size - 8, size - 8, size * 0.2);
    FillSoft(cr, bg, size - 4, 4, ring ? 8 : 0);
    // a close-up stays inside the tile
    RoundRect(cr, 8, 8, size - 16, size - 16, size * 0.18);
    cairo_clip(cr);
    ComposeInto(cr, s, shot.pieces, 0, 0, size, size, margin, shot.fit);
    return c.Png();
}

}  // namespace

std::vector<std::uint8_t> DrawTab(const Skeleton& character, const std::vector<Piece>& pieces,
                                  int slot, bool selected) {
    return Framed(character, Shown(character, pieces, slot), 140,
                  selected ? Rgba::Hex("f7b2c4") : Rgba::Hex("fff4e0"), selected, 22);
}

std::vector<std::uint8_t> DrawThumbnail(const Skeleton& character, const std::vector<Piece>& pieces,
                                        int slot) {
    const int size = 360;
    Canvas c(size, size);
    Ellipse(c.cr(), size / 2.0, size / 2.0, size * 0.44, size * 0.44);
    SetColor(c.cr(), Rgba::Hex("fff4e0").WithAlpha(0.9));
    cairo_fill(c.cr());
    const Shot shot = Shown(character, pieces, slot);
    // a close-up stays inside the disc
    Ellipse(c.cr(), size / 2.0, size / 2.0, size * 0.44, size * 0.44);
    // Fewer fitted pieces than pieces in total means a close-up, which is cut to the disc. A whole
    // item is not clipped and may reach past it.
    if (shot.fit < shot.pieces.size()) cairo_clip(c.cr());
    // Clipping uses up the path, but without a clip the disc would still be there and could mix
    // with the first piece drawn.
    cairo_new_path(c.cr());
    ComposeInto(c.cr(), character, shot.pieces, 0, 0, size, size, 34, shot.fit);
    return c.Png();
}

}  // namespace bake
