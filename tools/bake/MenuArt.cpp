/*
 * Paints the menu pictures from JSON recipes and returns each as encoded bytes. DrawMenuArt
 * chooses a painter by "gen"; the painter reads its fields, creates a Canvas and layers shadow,
 * body, rim and gloss as its picture needs them. The round button also calls Glyph, which gets
 * most outlines from small path builders such as Gear and Crown and then fills them itself. Path,
 * fill rule and line style live in the shared cairo context, so the order of calls matters and a
 * changed setting must be put back.
 */
#include "tools/bake/MenuArt.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/bake/Paint.h"
#include "tools/bake/RecipeFields.h"

namespace bake {
namespace {

using nlohmann::json;

const Rgba kWhite = Rgba::Hex("ffffff");
const Rgba kShadow = Rgba::Hex("3b1446");

// A drop shadow, the body in a soft gradient with a white rim, and a gloss on the upper half.
void Bubble(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& c) {
    // The shadow is the body's own shape moved down by 6% of its height, so it reaches below y + h
    // and the caller must leave room for it.
    RoundRect(cr, x, y + h * 0.06, w, h, radius);
    SetColor(cr, kShadow.WithAlpha(0.22));
    cairo_fill(cr);
    RoundRect(cr, x, y, w, h, radius);
    FillSoft(cr, c, y + h, y, 0);
    // The rim grows with the height but never gets thinner than 3; the 5% takes over above a
    // height of 60.
    Stroke(cr, kWhite.WithAlpha(0.9), std::max(3.0, h * 0.05));
    RoundRect(cr, x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.38, radius * 0.7);
    SetColor(cr, kWhite.WithAlpha(0.3));
    cairo_fill(cr);
}

std::vector<std::uint8_t> Pill(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    Canvas c(w, h);
    const double pad = 6;
    // The extra 6% taken off the height is the room for Bubble's shadow. At h = 100 the body is 82
    // high and ends at 88, and its shadow ends at about 93, still inside the padding of 6.
    Bubble(c.cr(), pad, pad, w - 2 * pad, h - 2 * pad - h * 0.06, (h - 2 * pad) / 2.0,
           Col(r, "color"));
    return c.Png();
}

// Builds the outline only; Glyph fills it. The 16 arcs of 22.5 degrees switch between the full
// radius and 78% of it, and cairo_arc joins each to the end of the one before with a straight
// line, which forms the sides of the teeth.
void Gear(cairo_t* cr, double cx, double cy, double s) {
    const int teeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        const double rad = i % 2 == 0 ? s : s * 0.78;
        cairo_arc(cr, cx, cy, rad, a0, a1);
    }
    cairo_close_path(cr);
    // Without a new sub path cairo would draw a line from the rim to the hole. The hole also runs
    // against the direction of the rim.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, s * 0.36, 2 * M_PI, 0);
}

void Crown(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, cy + s * 0.6);
    cairo_line_to(cr, cx - s, cy - s * 0.5);
    cairo_line_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx + s, cy - s * 0.5);
    cairo_line_to(cr, cx + s, cy + s * 0.6);
    cairo_close_path(cr);
}

// Builds the outline only. The lens circle lies wholly inside the body, so the even-odd rule that
// Glyph sets leaves it open and the button shows through.
void Camera(cairo_t* cr, double cx, double cy, double s) {
    RoundRect(cr, cx - s, cy - s * 0.55, s * 2, s * 1.3, s * 0.25);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, cx - s * 0.35, cy - s * 0.8, s * 0.7, s * 0.3);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy + s * 0.1, s * 0.42, 2 * M_PI, 0);
}

void Medal(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.6, cy - s);
    cairo_line_to(cr, cx - s * 0.15, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.15, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.6, cy - s);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + s * 0.35, s * 0.6, 0, 2 * M_PI);
}

// dir is 1 for a tip on the right and -1 for one on the left; it mirrors the x offsets while the
// height stays the same.
void Arrow(cairo_t* cr, double cx, double cy, double s, double dir) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dir * s * 0.55, cy);
    cairo_line_to(cr, cx - dir * s * 0.35, cy - s * 0.75);
    cairo_line_to(cr, cx - dir * s * 0.35, cy + s * 0.75);
    cairo_close_path(cr);
}

// Draws one named glyph in white around (cx, cy), with s as its half size or thereabouts. Filled
// shapes leave their path for the shared code at the end; "close", "check", "sound" and "music"
// mix in strokes, so they paint themselves and return early. An unknown or empty name throws, and
// url serves only to name the recipe in that message.
void Glyph(cairo_t* cr, const std::string& glyph, double cx, double cy, double s,
           const std::string& url) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgba ink = kWhite;
    if (glyph == "play" || glyph == "right") {
        // The arrow is nudged towards its tip, because its wide base would otherwise make it look
        // off centre. With s = 50 the tip lies 31.5 right of cx and the base 13.5 left of it.
        Arrow(cr, cx + s * 0.08, cy, s, 1);
    } else if (glyph == "left" || glyph == "back") {
        Arrow(cr, cx - s * 0.08, cy, s, -1);
    } else if (glyph == "gear") {
        Gear(cr, cx, cy, s);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    } else if (glyph == "crown") {
        Crown(cr, cx, cy, s);
    } else if (glyph == "camera") {
        Camera(cr, cx, cy, s);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    } else if (glyph == "medal") {
        Medal(cr, cx, cy, s);
    } else if (glyph == "star") {
        Star(cr, cx, cy, s, s * 0.45, 5);
    } else if (glyph == "heart") {
        Heart(cr, cx, cy, s * 1.6);
    } else if (glyph == "close" || glyph == "check") {
        cairo_new_path(cr);
        if (glyph == "close") {
            cairo_move_to(cr, cx - s * 0.6, cy - s * 0.6);
            cairo_line_to(cr, cx + s * 0.6, cy + s * 0.6);
            cairo_move_to(cr, cx + s * 0.6, cy - s * 0.6);
            cairo_line_to(cr, cx - s * 0.6, cy + s * 0.6);
        } else {
            cairo_move_to(cr, cx - s * 0.65, cy);
            cairo_line_to(cr, cx - s * 0.15, cy + s * 0.5);
            cairo_line_to(cr, cx + s * 0.7, cy - s * 0.5);
        }
        Stroke(cr, ink, s * 0.32);
        return;
    } else if (glyph == "sound" || glyph == "music") {
        if (glyph == "sound") {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.8, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.35, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.15, cy - s * 0.8);
            cairo_line_to(cr, cx + s * 0.15, cy + s * 0.8);
            cairo_line_to(cr, cx - s * 0.35, cy + s * 0.3);
            cairo_line_to(cr, cx - s * 0.8, cy + s * 0.3);
            cairo_close_path(cr);
            FillFlat(cr, ink);
            cairo_new_path(cr);
            cairo_arc(cr, cx + s * 0.2, cy, s * 0.55, -M_PI / 3, M_PI / 3);
            Stroke(cr, ink, s * 0.16);
        } else {
            cairo_new_path(cr);
            Ellipse(cr, cx - s * 0.45, cy + s * 0.55, s * 0.3, s * 0.22);
            Ellipse(cr, cx + s * 0.5, cy + s * 0.4, s * 0.3, s * 0.22);
            FillFlat(cr, ink);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - s * 0.2, cy + s * 0.55);
            cairo_line_to(cr, cx - s * 0.2, cy - s * 0.65);
            cairo_line_to(cr, cx + s * 0.75, cy - s * 0.8);
            cairo_line_to(cr, cx + s * 0.75, cy + s * 0.4);
            Stroke(cr, ink, s * 0.16);
        }
        return;
    } else {
        throw std::runtime_error(url + ": unknown glyph \"" + glyph + "\"");
    }
    SetColor(cr, kShadow.WithAlpha(0.18));
    cairo_save(cr);
    cairo_translate(cr, 0, s * 0.08);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    FillFlat(cr, ink);
    // Puts back cairo's default rule, so the even-odd setting of the gear and the camera does not
    // leak into later fills on this context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

std::vector<std::uint8_t> RoundButton(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The centre sits above the middle to make room for the shadow. At size 200 the disc runs from
    // 6 to 182 and its shadow, 7 lower, ends at 189.
    const double rad = size * 0.44, cx = size / 2.0, cy = size * 0.47;
    Ellipse(cr, cx, cy + size * 0.035, rad, rad);
    SetColor(cr, kShadow.WithAlpha(0.22));
    cairo_fill(cr);
    Ellipse(cr, cx, cy, rad, rad);
    FillSoft(cr, Col(r, "color"), cy + rad, cy - rad, 0);
    Stroke(cr, kWhite.WithAlpha(0.95), size * 0.035);
    Ellipse(cr, cx, cy - rad * 0.45, rad * 0.7, rad * 0.38);
    SetColor(cr, kWhite.WithAlpha(0.25));
    cairo_fill(cr);
    // The glyph goes on last, above the gloss. A recipe without "glyph" passes an empty name,
    // which Glyph rejects with an exception.
    Glyph(cr, r.value("glyph", std::string()), cx, cy, size * 0.2,
          r.value("url", std::string("?")));
    return c.Png();
}

std::vector<std::uint8_t> Switch(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const bool on = r.value("on", false);
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double pad = 6, rad = (h - 2 * pad) / 2.0;
    RoundRect(cr, pad, pad, w - 2 * pad, h - 2 * pad, rad);
    FillSoft(cr, on ? Rgba::Hex("ff7fb0") : Rgba::Hex("d9cde6"), h - pad, pad, 0);
    Stroke(cr, kWhite, 4);
    // The knob's centre coincides with the centre of the track's round end. For 120 by 60 the
    // radius is 24, so the knob sits at x = 90 when on and at 30 when off.
    const double kx = on ? w - pad - rad : pad + rad;
    Ellipse(cr, kx, h / 2.0 + 3, rad * 0.82, rad * 0.82);
    SetColor(cr, kShadow.WithAlpha(0.2));
    cairo_fill(cr);
    Ellipse(cr, kx, h / 2.0, rad * 0.82, rad * 0.82);
    FillSoft(cr, kWhite, h / 2.0 + rad, h / 2.0 - rad, 0);
    return c.Png();
}

std::vector<std::uint8_t> BigStar(const json& r) {
    const int size = static_cast<int>(Num(r, "size"));
    const bool lit = r.value("lit", false);
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // None of these depend on lit, so a lit star of the same size covers the unlit one exactly.
    const double cx = size / 2.0, cy = size * 0.52, o = size * 0.46;
    // A lit star is always drawn over an unlit one and shares its shadow: a second shadow
    // would darken the edge below it.
    if (!lit) {
        Star(cr, cx, cy + size * 0.03, o, o * 0.48, 5);
        SetColor(cr, kShadow.WithAlpha(0.18));
        cairo_fill(cr);
    }
    Star(cr, cx, cy, o, o * 0.48, 5);
    FillSoft(cr, lit ? Rgba::Hex("ffc93c") : Rgba::Hex("e6dcef"), cy + o, cy - o, 0);
    // Rounds the rim where it turns at the star's points.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, kWhite, size * 0.04);
    if (lit) {
        Star(cr, cx - o * 0.18, cy - o * 0.25, o * 0.22, o * 0.1, 4);
        SetColor(cr, kWhite.WithAlpha(0.8));
        cairo_fill(cr);
    }
    return c.Png();
}

std::vector<std::uint8_t> Field(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The corner radius stops at 36, reached at a height of 120, so tall fields keep modest
    // corners instead of turning into pills.
    RoundRect(cr, 4, 4, w - 8, h - 8, std::min(h * 0.3, 36.0));
    FillSoft(cr, Rgba::Hex("fffafd"), h - 4, 4, 0);
    Stroke(cr, Rgba::Hex("f2bcd6"), 4);
    return c.Png();
}

std::vector<std::uint8_t> Chip(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const bool on = r.value("on", false);
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    RoundRect(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0);
    if (on) {
        FillSoft(cr, Col(r, "color"), h - 4, 4, 0);
    } else {
        FillSoft(cr, kWhite, h - 4, 4, 0);
        // An unselected chip shows the recipe's colour only as a paler outline, so "color" is read
        // in both states.
        Stroke(cr, Col(r, "color").Lighter(0.35), 4);
    }
    return c.Png();
}

std::vector<std::uint8_t> Halo(const json& r) {
    const int w = static_cast<int>(Num(r, "w")), h = static_cast<int>(Num(r, "h"));
    const Rgba col = Col(r, "color");
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Squashes a circle of diameter w into an ellipse that fills the canvas: for 300 by 100 the
    // scale is 1/3, and the centre (150, 150) lands on (150, 50). The cast matters, since
    // whole-number division would give 0 here.
    cairo_scale(cr, 1, static_cast<double>(h) / w);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(w / 2.0, w / 2.0, 0, w / 2.0, w / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0.6, col.r, col.g, col.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    // Must come after the scale: cairo ties a pattern to the transformation in force when it is
    // set, and the glow has to be squashed along with the circle.
    cairo_set_source(cr, g);
    cairo_arc(cr, w / 2.0, w / 2.0, w / 2.0, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    return c.Png();
}

}  // namespace

bool IsMenuArt(std::string_view gen) {
    return gen == "pill" || gen == "menubtn" || gen == "switch" || gen == "bigstar" ||
           gen == "field" || gen == "chip" || gen == "halo";
}

// Halo is the fallback for any name not listed, so ask IsMenuArt first and keep both lists in
// step.
std::vector<std::uint8_t> DrawMenuArt(const json& r) {
    const std::string gen = r.value("gen", std::string());
    if (gen == "pill") return Pill(r);
    if (gen == "menubtn") return RoundButton(r);
    if (gen == "switch") return Switch(r);
    if (gen == "bigstar") return BigStar(r);
    if (gen == "field") return Field(r);
    if (gen == "chip") return Chip(r);
    return Halo(r);
}

}  // namespace bake
