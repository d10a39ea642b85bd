#include "tools/bake/Figure.h"

#include <cmath>

namespace bake {
namespace {

using Draw = std::function<void(cairo_t*)>;

Piece Make(std::string slot, double x, double y, double w, double h, Draw draw) {
    return Piece{std::move(slot), x, y, w, h, std::move(draw)};
}

// Mirrors a piece for the other side of the body (x flipped).
Piece Mirror(const Piece& p, std::string slot) {
    Draw inner = p.draw;
    return Make(std::move(slot), -p.x, p.y, p.width, p.height, [inner](cairo_t* cr) {
        cairo_scale(cr, -1, 1);
        inner(cr);
    });
}

const Rgba kLine = Rgba::Hex("3a3845");

void Soft(cairo_t* cr, const Rgba& c, double bottom, double top, double line = 3) {
    FillSoft(cr, c, bottom, top, line);
    cairo_new_path(cr);
}

void Shine(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.35) {
    Ellipse(cr, x, y, rx, ry);
    SetColor(cr, Rgba{1, 1, 1, alpha});
    cairo_fill(cr);
}

// ---------------------------------------------------------------- the body

Draw BodyShape(const std::string& shape, const Rgba& skin, double w, double h) {
    const Rgba under = Rgba::Hex("fff4e0");
    const double top = h / 2 - 4, bottom = -h / 2 + 4;
    if (shape == "thigh")
        return [=](cairo_t* cr) {
            Capsule(cr, top, bottom, w - 8, w * 0.78);
            Soft(cr, skin, bottom, top);
        };
    if (shape == "shin")
        return [=](cairo_t* cr) {
            Capsule(cr, top, bottom, w - 8, w * 0.62);
            Soft(cr, skin, bottom, top);
        };
    if (shape == "upperarm")
        return [=](cairo_t* cr) {
            Capsule(cr, top, bottom, w - 6, w * 0.82);
            Soft(cr, skin, bottom, top);
        };
    if (shape == "forearm")
        return [=](cairo_t* cr) {
            Capsule(cr, top, bottom, w - 6, w * 0.72);
            Soft(cr, skin, bottom, top);
        };
    if (shape == "neck")
        return [=](cairo_t* cr) {
            RoundRect(cr, -w / 2 + 6, bottom, w - 12, h - 8, 24);
            Soft(cr, skin.Darker(0.05), bottom, top);
        };
    if (shape == "hand")
        return [=](cairo_t* cr) {
            Ellipse(cr, 0, -4, w / 2 - 6, h / 2 - 8);
            Soft(cr, skin, bottom, top);
            Ellipse(cr, w / 2 - 12, 6, 9, 16);
            Soft(cr, skin, -10, 22, 2.5);
        };
    if (shape == "footR" || shape == "footL")
        return [=](cairo_t* cr) {
            const double s = shape == "footR" ? -1 : 1;
            cairo_new_path(cr);
            cairo_move_to(cr, -20 * s, top);
            cairo_line_to(cr, 20 * s, top);
            cairo_curve_to(cr, 24 * s, 0, 40 * s, bottom + 20, 30 * s, bottom + 4);
            cairo_line_to(cr, -26 * s, bottom + 4);
            cairo_curve_to(cr, -34 * s, bottom + 20, -24 * s, 0, -20 * s, top);
            cairo_close_path(cr);
            Soft(cr, skin, bottom, top);
        };
    if (shape == "ear")
        return [=](cairo_t* cr) {
            Ellipse(cr, 0, 0, w / 2 - 4, h / 2 - 4);
            Soft(cr, skin, bottom, top);
            Ellipse(cr, 0, 0, w / 5, h / 4);
            SetColor(cr, skin.Darker(0.15));
            cairo_fill(cr);
        };
    if (shape == "head")
        return [=](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, bottom + 6);
            cairo_curve_to(cr, 70, bottom + 6, w / 2 - 2, -30, w / 2 - 4, 30);
            cairo_curve_to(cr, w / 2 - 4, top + 4, -w / 2 + 4, top + 4, -w / 2 + 4, 30);
            cairo_curve_to(cr, -w / 2 + 2, -30, -70, bottom + 6, 0, bottom + 6);
            cairo_close_path(cr);
            Soft(cr, skin, bottom, top);
            Ellipse(cr, -58, -28, 22, 12);
            SetColor(cr, Rgba::Hex("ff8fa3").WithAlpha(0.35));
            cairo_fill(cr);
            Ellipse(cr, 58, -28, 22, 12);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -20, 8, M_PI * 1.1, M_PI * 1.9);
            Stroke(cr, skin.Darker(0.3), 3);
            cairo_new_path(cr);
        };
    if (shape == "torso")
        return [=](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_move_to(cr, -w / 2 + 14, top - 30);
            cairo_curve_to(cr, -w / 2 + 10, top, -40, top, 0, top);
            cairo_curve_to(cr, 40, top, w / 2 - 10, top, w / 2 - 14, top - 30);
            cairo_curve_to(cr, w / 2 - 30, 20, w / 2 - 46, -60, w / 2 - 40, bottom);
            cairo_line_to(cr, -w / 2 + 40, bottom);
            cairo_curve_to(cr, -w / 2 + 46, -60, -w / 2 + 30, 20, -w / 2 + 14, top - 30);
            cairo_close_path(cr);
            Soft(cr, skin, bottom, top);
            // a plain camisole keeps the undressed figure modest
            cairo_new_path(cr);
            cairo_move_to(cr, -w / 2 + 34, top - 70);
            cairo_curve_to(cr, -20, top - 100, 20, top - 100, w / 2 - 34, top - 70);
            cairo_curve_to(cr, w / 2 - 44, -60, w / 2 - 44, -90, w / 2 - 42, bottom + 2);
            cairo_line_to(cr, -w / 2 + 42, bottom + 2);
            cairo_curve_to(cr, -w / 2 + 44, -90, -w / 2 + 44, -60, -w / 2 + 34, top - 70);
            cairo_close_path(cr);
            Soft(cr, under, bottom, top, 2.5);
        };
    if (shape == "hips")
        return [=](cairo_t* cr) {
            cairo_new_path(cr);
            cairo_move_to(cr, -w / 2 + 22, top);
            cairo_line_to(cr, w / 2 - 22, top);
            cairo_curve_to(cr, w / 2, 10, w / 2 - 4, bottom + 20, w / 2 - 20, bottom);
            cairo_line_to(cr, -w / 2 + 20, bottom);
            cairo_curve_to(cr, -w / 2 + 4, bottom + 20, -w / 2, 10, -w / 2 + 22, top);
            cairo_close_path(cr);
            Soft(cr, skin, bottom, top);
            RoundRect(cr, -w / 2 + 14, -10, w - 28, top + 10, 30);
            Soft(cr, under, -10, top, 2.5);
        };
    return {};
}

// ---------------------------------------------------------------- garments

// A trapezoid skirt from the waist (y = waist) to the hem, flared; "scallop" waves the hem.
void SkirtPath(cairo_t* cr, double waist, double hem, double wTop, double wHem, int scallops) {
    cairo_new_path(cr);
    cairo_move_to(cr, -wTop / 2, waist);
    cairo_line_to(cr, wTop / 2, waist);
    cairo_curve_to(cr, wTop / 2 + 10, waist - 40, wHem / 2, hem + 60, wHem / 2, hem);
    if (scallops > 0) {
        const double step = wHem / scallops;
        for (int i = 0; i < scallops; ++i) {
            const double x0 = wHem / 2 - i * step;
            cairo_curve_to(cr, x0 - step * 0.2, hem - 22, x0 - step * 0.8, hem - 22, x0 - step,
                           hem);
        }
    } else {
        cairo_curve_to(cr, wHem / 4, hem - 14, -wHem / 4, hem - 14, -wHem / 2, hem);
    }
    cairo_curve_to(cr, -wHem / 2, hem + 60, -wTop / 2 - 10, waist - 40, -wTop / 2, waist);
    cairo_close_path(cr);
}

void Garment(cairo_t* cr, const ItemLook& look, double bottom, double top, double x0, double x1) {
    FillSoft(cr, look.main, bottom, top, 3);
    Pattern(cr, look.pattern, look.accent, x0, bottom, x1, top);
    cairo_new_path(cr);
}

// The body of a top: from the neckline at `top` to the hem at `hem` (chest frame).
void TopPath(cairo_t* cr, double top, double hem, double shoulder, double waist, double neck) {
    cairo_new_path(cr);
    cairo_move_to(cr, -shoulder / 2, top - 28);
    cairo_curve_to(cr, -shoulder / 2 + 4, top, -neck - 20, top, -neck, top);
    cairo_curve_to(cr, -neck / 2, top - 40, neck / 2, top - 40, neck, top);
    cairo_curve_to(cr, neck + 20, top, shoulder / 2 - 4, top, shoulder / 2, top - 28);
    cairo_curve_to(cr, shoulder / 2 - 18, top - 140, waist / 2 - 6, hem + 120, waist / 2, hem);
    cairo_curve_to(cr, waist / 4, hem - 8, -waist / 4, hem - 8, -waist / 2, hem);
    cairo_curve_to(cr, -waist / 2 + 6, hem + 120, -shoulder / 2 + 18, top - 140, -shoulder / 2,
                   top - 28);
    cairo_close_path(cr);
}

Piece TopPiece(std::string slot, const ItemLook& look, double hem, double shoulder, double waist,
               double neck, bool hood = false, bool straps = false) {
    const double top = 150, cy = (top + 20 + hem) / 2, h = top + 20 - hem + 24, w = shoulder + 60;
    return Make(std::move(slot), 0, cy, w, h, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -cy);
        if (hood) {
            Ellipse(cr, 0, top + 4, neck + 44, 34);
            Soft(cr, look.main.Darker(0.12), top - 30, top + 38);
        }
        if (straps) {
            TopPath(cr, top - 70, hem, shoulder - 60, waist, neck + 10);
        } else {
            TopPath(cr, top, hem, shoulder, waist, neck);
        }
        Garment(cr, look, hem, top, -w / 2, w / 2);
        if (straps) {
            for (double s : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, s * (shoulder / 2 - 50), top - 76);
                cairo_line_to(cr, s * (shoulder / 2 - 40), top - 8);
                Stroke(cr, look.accent, 9);
                cairo_new_path(cr);
            }
        }
        // hem band
        cairo_new_path(cr);
        cairo_move_to(cr, -waist / 2 + 2, hem + 10);
        cairo_curve_to(cr, -waist / 4, hem + 2, waist / 4, hem + 2, waist / 2 - 2, hem + 10);
        Stroke(cr, look.accent.WithAlpha(0.8), 6);
        cairo_new_path(cr);
    });
}

// A sleeve on an arm bone from the shoulder (y = 0) down to `length`.
Piece SleevePiece(std::string slot, const ItemLook& look, double start, double length, double width,
                  double puff = 0, bool cuff = true) {
    const double top = start, bottom = start - length;
    const double h = length + 30 + puff, cy = (top + bottom) / 2 + puff / 2;
    return Make(std::move(slot), 0, cy, width + 20 + puff, h, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -cy);
        if (puff > 0) {
            Ellipse(cr, 0, top - length * 0.45, width / 2 + puff / 2, length * 0.55 + 8);
        } else {
            Capsule(cr, top + 12, bottom - 4, width, width * 0.9);
        }
        Garment(cr, look, bottom, top, -width, width);
        if (cuff) {
            RoundRect(cr, -width * 0.47, bottom - 4, width * 0.94, 16, 8);
            Soft(cr, look.accent, bottom - 4, bottom + 12, 2);
        }
    });
}

std::vector<Piece> Sleeves(const ItemLook& look, const std::string& prefix, bool lower,
                           double upLen, double width, double puff = 0) {
    std::vector<Piece> out;
    Piece up = SleevePiece(prefix + "armR_up", look, 20, upLen, width, puff, !lower);
    out.push_back(up);
    out.push_back(Mirror(up, prefix + "armL_up"));
    if (lower) {
        Piece down = SleevePiece(prefix + "armR_down", look, 10, 200, width * 0.88);
        out.push_back(down);
        out.push_back(Mirror(down, prefix + "armL_down"));
    }
    return out;
}

std::vector<Piece> Hair(const ItemLook& look) {
    const Rgba c = look.main;
    const std::string k = look.kind;
    std::vector<Piece> out;
    auto back = [&](double w, double h, double cy, Draw d) {
        out.push_back(Make("hair_back", 0, cy, w, h, d));
    };
    const bool longHair = k == "long" || k == "waves" || k == "curly";
    // the cap behind the head
    if (longHair) {
        back(360, 560, 20, [=](cairo_t* cr) {
            cairo_translate(cr, 0, -20);
            cairo_new_path(cr);
            cairo_move_to(cr, -130, 130);
            cairo_curve_to(cr, -150, 300, 150, 300, 130, 130);
            if (k == "waves") {
                for (int i = 0; i < 5; ++i)
                    cairo_curve_to(cr, 160, 80 - i * 70, 120, 40 - i * 70, 150, 10 - i * 70);
            } else {
                cairo_curve_to(cr, 150, 0, 160, -150, 150, -250);
            }
            cairo_curve_to(cr, 60, -270, -60, -270, -150, -250);
            cairo_curve_to(cr, -160, -150, -150, 0, -130, 130);
            cairo_close_path(cr);
            if (k == "curly") {
                cairo_new_path(cr);
                for (int i = 0; i < 14; ++i) {
                    const double a = i * 2 * M_PI / 14;
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, 110 * std::cos(a),
                              20 + 190 * std::sin(a) * (std::sin(a) > 0 ? 1.2 : 1.3), 62, 0,
                              2 * M_PI);
                }
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            }
            Soft(cr, c, -270, 280);
            Shine(cr, -60, 180, 30, 60, 0.25);
        });
    } else {
        // a short cap behind the head, with the tails of tied styles hanging from it
        const bool tied = k == "ponytail" || k == "side" || k == "braid" || k == "twintails";
        back(tied ? 480 : 300, tied ? 660 : 320, tied ? 0 : 140, [=](cairo_t* cr) {
            if (!tied) cairo_translate(cr, 0, -140);
            const double side = k == "side" ? -1 : 1;
            auto tail = [&](double s, double x) {
                cairo_save(cr);
                cairo_translate(cr, x, 0);
                cairo_new_path(cr);
                if (k == "braid") {
                    for (int i = 0; i < 7; ++i) {
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, s * 10 * ((i % 2) ? 1 : -1), 200 - i * 62, 38 - i * 2, 0,
                                  2 * M_PI);
                    }
                } else {
                    cairo_move_to(cr, -40 * s, 250);
                    cairo_curve_to(cr, 80 * s, 240, 90 * s, -120, 20 * s, -300);
                    cairo_curve_to(cr, -30 * s, -140, -70 * s, 80, -40 * s, 250);
                    cairo_close_path(cr);
                }
                Soft(cr, c, -300, 250);
                cairo_restore(cr);
            };
            if (k == "ponytail" || k == "side" || k == "braid") tail(side, side * 140);
            if (k == "twintails") tail(-1, -165), tail(1, 165);
            cairo_new_path(cr);
            const double low = k == "bob" ? 10 : 60;
            cairo_move_to(cr, -128, low);
            cairo_curve_to(cr, -150, 330, 150, 330, 128, low);
            cairo_curve_to(cr, 120, low - 30, -120, low - 30, -128, low);
            cairo_close_path(cr);
            Soft(cr, c, low - 30, 300);
            Shine(cr, -50, 240, 26, 40, 0.25);
            if (k == "ponytail" || k == "side" || k == "twintails") {
                for (double s : {-1.0, 1.0}) {
                    if (k != "twintails" && s != side) continue;
                    RoundRect(cr, s * (k == "twintails" ? 165 : 140) - 26, 214, 52, 26, 10);
                    Soft(cr, Rgba::Hex("e8577e"), 214, 240, 2);
                }
            }
        });
    }
    if (k == "bun") {
        out.push_back(Make("hair_top", 0, 292, 140, 130, [=](cairo_t* cr) {
            Ellipse(cr, 0, 0, 58, 52);
            Soft(cr, c, -52, 52);
            Shine(cr, -18, 20, 14, 10, 0.3);
        }));
    }
    // bangs
    out.push_back(Make("hair_front", 0, 196, 270, 190, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -196);
        cairo_new_path(cr);
        cairo_move_to(cr, -126, 150);
        cairo_curve_to(cr, -130, 290, 130, 290, 126, 150);
        if (k == "pixie" || k == "side" || k == "ponytail") {
            cairo_curve_to(cr, 90, 170, 20, 150, -50, 190);
            cairo_curve_to(cr, -80, 160, -110, 130, -126, 150);
        } else if (k == "bob" || k == "long" || k == "twintails") {
            cairo_curve_to(cr, 110, 170, 100, 170, 80, 180);
            for (int i = 0; i < 4; ++i)
                cairo_curve_to(cr, 60 - i * 45, 170, 50 - i * 45, 175, 40 - i * 45, 186);
            cairo_curve_to(cr, -110, 180, -120, 160, -126, 150);
        } else {
            cairo_curve_to(cr, 100, 200, 40, 190, 0, 220);
            cairo_curve_to(cr, -40, 190, -100, 200, -126, 150);
        }
        cairo_close_path(cr);
        Soft(cr, c, 120, 290);
        Shine(cr, 40, 250, 40, 12, 0.3);
    }));
    return out;
}

std::vector<Piece> Face(const ItemLook& look) {
    const Rgba iris = look.main;
    const std::string k = look.kind;
    std::vector<Piece> out;
    out.push_back(Make("eyes", 0, 112, 180, 76, [=](cairo_t* cr) {
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, s * 44, 0);
            const double rx = k == "almond" || k == "cat" ? 24 : 21, ry = k == "sleepy" ? 14 : 25;
            Ellipse(cr, 0, 0, rx, ry);
            FillFlat(cr, Rgba::Hex("ffffff"));
            cairo_new_path(cr);
            if (k == "star") {
                Star(cr, 0, -2, 17, 8, 5);
            } else {
                Ellipse(cr, 0, -3, 16, k == "sleepy" ? 11 : 19);
            }
            FillSoft(cr, iris, -22, 16, 0);
            cairo_new_path(cr);
            Ellipse(cr, 0, -5, 7, 9);
            SetColor(cr, Rgba::Hex("2a2630"));
            cairo_fill(cr);
            Shine(cr, 6, 6, 5, 5, 0.95);
            if (k == "sparkle") Shine(cr, -6, -10, 3, 3, 0.9);
            // upper lash line
            cairo_new_path(cr);
            cairo_arc(cr, 0, -4, ry + 3, M_PI * 0.12, M_PI * 0.88);
            if (k == "cat") cairo_line_to(cr, s * (rx + 14) * -1 * -1, ry + 2);
            Stroke(cr, Rgba::Hex("2a2630"), 5);
            cairo_new_path(cr);
            if (k == "sleepy") {
                cairo_rectangle(cr, -rx - 2, 2, 2 * rx + 4, ry + 6);
                SetColor(cr, Rgba::Hex("f0c8b0").WithAlpha(0));
                cairo_new_path(cr);
            }
            cairo_restore(cr);
        }
    }));
    out.push_back(Make("brows", 0, 164, 180, 34, [=](cairo_t* cr) {
        for (double s : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, s * 24, k == "cat" ? -2 : -4);
            cairo_curve_to(cr, s * 40, 8, s * 56, 8, s * 68, -2);
            Stroke(cr, iris.Darker(0.55), 7);
            cairo_new_path(cr);
        }
    }));
    return out;
}

std::vector<Piece> Mouth(const ItemLook& look) {
    const Rgba lip = look.main;
    const std::string k = look.kind;
    return {Make("mouth", 0, 46, 76, 44, [=](cairo_t* cr) {
        cairo_new_path(cr);
        if (k == "grin" || k == "open") {
            if (k == "open")
                Ellipse(cr, 0, -2, 14, 15);
            else {
                cairo_move_to(cr, -24, 8);
                cairo_curve_to(cr, -18, -22, 18, -22, 24, 8);
                cairo_close_path(cr);
            }
            FillSoft(cr, lip.Darker(0.3), -18, 10, 2.5);
            cairo_new_path(cr);
            if (k == "grin") {
                cairo_rectangle(cr, -16, 1, 32, 6);
                SetColor(cr, Rgba::Hex("ffffff"));
                cairo_fill(cr);
            }
        } else if (k == "pout") {
            Heart(cr, 0, 0, 30);
            cairo_save(cr);
            FillSoft(cr, lip, -12, 12, 2.5);
            cairo_restore(cr);
            cairo_new_path(cr);
        } else {
            const double tilt = k == "smirk" ? 6 : 0;
            cairo_move_to(cr, -20, 6 - tilt);
            cairo_curve_to(cr, -8, -10, 8, -10, 22, 6 + tilt);
            Stroke(cr, lip.Darker(0.25), 6);
            cairo_new_path(cr);
        }
    })};
}

double SkirtHem(const std::string& k) {
    if (k == "mini") return -150;
    if (k == "tutu") return -190;
    if (k == "puff") return -230;
    if (k == "pleated") return -260;
    if (k == "pencil") return -300;
    if (k == "slip") return -330;
    if (k == "mermaid") return -600;
    if (k == "gown") return -620;
    return -280;
}

Piece SkirtPiece(std::string slot, const ItemLook& look) {
    const std::string k = look.kind;
    const double waist = 88, hem = SkirtHem(k);
    double wTop = 206, wHem = 380;
    int scallops = 0;
    if (k == "pencil" || k == "slip") wHem = 250;
    if (k == "mini") wHem = 330;
    if (k == "tutu") wHem = 520, scallops = 9;
    if (k == "puff") wHem = 440, scallops = 6;
    if (k == "gown") wHem = 640;
    if (k == "mermaid") wHem = 480;
    const double h = waist - hem + 40, cy = (waist + hem) / 2, w = wHem + 40;
    return Make(std::move(slot), 0, cy, w, h, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -cy);
        if (k == "mermaid") {
            cairo_new_path(cr);
            cairo_move_to(cr, -wTop / 2, waist);
            cairo_line_to(cr, wTop / 2, waist);
            cairo_curve_to(cr, 140, -150, 100, -330, 120, -400);
            cairo_curve_to(cr, 180, -480, wHem / 2, -560, wHem / 2, hem);
            cairo_curve_to(cr, 100, hem - 16, -100, hem - 16, -wHem / 2, hem);
            cairo_curve_to(cr, -wHem / 2, -560, -180, -480, -120, -400);
            cairo_curve_to(cr, -100, -330, -140, -150, -wTop / 2, waist);
            cairo_close_path(cr);
        } else {
            SkirtPath(cr, waist, hem, wTop, wHem, scallops);
        }
        Garment(cr, look, hem, waist, -w / 2, w / 2);
        if (k == "pleated" || k == "tutu") {
            for (int i = -3; i <= 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, i * wTop / 8, waist - 10);
                cairo_line_to(cr, i * wHem / 8, hem + 14);
                Stroke(cr, look.main.Darker(0.22), 3);
            }
            cairo_new_path(cr);
        }
        RoundRect(cr, -wTop / 2, waist - 22, wTop, 26, 10);
        Soft(cr, look.accent, waist - 22, waist + 4, 2);
    });
}

std::vector<Piece> Dress(const ItemLook& look) {
    std::vector<Piece> out;
    const bool straps = look.kind == "slip" || look.kind == "mermaid" || look.kind == "gown";
    out.push_back(TopPiece("dress_body", look, -200, 250, 196, 44, false, straps));
    out.push_back(SkirtPiece("dress_skirt", look));
    if (look.kind == "puff") {
        for (auto& p : Sleeves(look, "lsts_", false, 100, 76, 30)) out.push_back(p);
    }
    return out;
}

std::vector<Piece> Shirt(const ItemLook& look) {
    const std::string k = look.kind;
    std::vector<Piece> out;
    const double hem = k == "crop" ? -110 : -236;
    out.push_back(TopPiece("lsts_body", look, hem, 264, k == "crop" ? 214 : 236, 40, k == "hoodie",
                           k == "tank"));
    if (k == "tee" || k == "crop") {
        for (auto& p : Sleeves(look, "lsts_", false, 110, 80)) out.push_back(p);
    } else if (k == "blouse") {
        for (auto& p : Sleeves(look, "lsts_", false, 110, 78, 28)) out.push_back(p);
    } else if (k == "long" || k == "hoodie") {
        for (auto& p : Sleeves(look, "lsts_", true, 232, 76)) out.push_back(p);
    }
    return out;
}

std::vector<Piece> Coat(const ItemLook& look) {
    const std::string k = look.kind;
    std::vector<Piece> out;
    if (k == "cape") {
        out.push_back(Make("coat_body", 0, -90, 420, 520, [=](cairo_t* cr) {
            cairo_translate(cr, 0, 90);
            cairo_new_path(cr);
            cairo_move_to(cr, -60, 160);
            cairo_line_to(cr, 60, 160);
            cairo_curve_to(cr, 170, 130, 200, -200, 200, -330);
            cairo_line_to(cr, -200, -330);
            cairo_curve_to(cr, -200, -200, -170, 130, -60, 160);
            cairo_close_path(cr);
            Garment(cr, look, -330, 160, -210, 210);
            Ellipse(cr, 0, 140, 18, 18);
            Soft(cr, look.accent, 122, 158, 2);
        }));
        return out;
    }
    const double hem = k == "puffer" ? -236 : -270;
    out.push_back(Make("coat_body", 0, -60, 330, 450, [=](cairo_t* cr) {
        cairo_translate(cr, 0, 60);
        for (double s : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, s * 20, 150);
            cairo_line_to(cr, s * 140, 124);
            cairo_curve_to(cr, s * 146, 0, s * 132, -100, s * 136, hem);
            cairo_line_to(cr, s * 30, hem);
            cairo_curve_to(cr, s * 34, -40, s * 30, 60, s * 20, 150);
            cairo_close_path(cr);
            Garment(cr, look, hem, 150, -160, 160);
            if (k == "blazer" || k == "trench" || k == "jacket") {
                cairo_new_path(cr);
                cairo_move_to(cr, s * 22, 150);
                cairo_line_to(cr, s * 70, 126);
                cairo_line_to(cr, s * 52, 40);
                cairo_line_to(cr, s * 30, 20);
                cairo_close_path(cr);
                Soft(cr, look.accent, 20, 150, 2);
            }
            if (k == "puffer") {
                for (int i = 0; i < 4; ++i) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, s * 32, 80 - i * 80);
                    cairo_line_to(cr, s * 140, 80 - i * 80);
                    Stroke(cr, look.main.Darker(0.2), 3);
                }
                cairo_new_path(cr);
            }
        }
        if (k == "trench") {
            RoundRect(cr, -140, -120, 280, 22, 8);
            Soft(cr, look.accent, -120, -98, 2);
        }
        for (int i = 0; i < 3; ++i) {
            Ellipse(cr, 44, 60 - i * 90, 7, 7);
            Soft(cr, look.accent.Darker(0.1), 53 - i * 90, 67 - i * 90, 1.5);
        }
    }));
    if (k == "trench") {
        out.push_back(Make("coat_tail", 0, -190, 360, 360, [=](cairo_t* cr) {
            cairo_translate(cr, 0, 190);
            SkirtPath(cr, -20, -360, 250, 330, 0);
            Garment(cr, look, -360, -20, -180, 180);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -30);
            cairo_line_to(cr, 0, -350);
            Stroke(cr, look.main.Darker(0.3), 3);
            cairo_new_path(cr);
        }));
    }
    for (auto& p : Sleeves(look, "coat_", true, 236, 90)) out.push_back(p);
    return out;
}

std::vector<Piece> Pants(const ItemLook& look) {
    const std::string k = look.kind;
    std::vector<Piece> out;
    out.push_back(Make("pants_waist", 0, 4, 236, 176, [=](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, -104, 80);
        cairo_line_to(cr, 104, 80);
        cairo_curve_to(cr, 114, 20, 112, -40, 100, -82);
        cairo_line_to(cr, -100, -82);
        cairo_curve_to(cr, -112, -40, -114, 20, -104, 80);
        cairo_close_path(cr);
        Garment(cr, look, -82, 80, -118, 118);
        RoundRect(cr, -104, 56, 208, 24, 8);
        Soft(cr, look.accent, 56, 80, 2);
    }));
    const bool shorts = k == "shorts";
    const double upLen = shorts ? 170 : 360;
    const double wUp = k == "leggings" ? 108 : 124;
    Piece up = Make("pants_legR_up", 0, 10 - upLen / 2, wUp + 16, upLen + 30, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -(10 - upLen / 2));
        Capsule(cr, 24, -upLen, wUp, k == "leggings" ? wUp * 0.8 : wUp * 0.88);
        Garment(cr, look, -upLen, 24, -wUp, wUp);
        if (shorts) {
            RoundRect(cr, -wUp / 2, -upLen, wUp, 18, 8);
            Soft(cr, look.accent, -upLen, -upLen + 18, 2);
        }
    });
    out.push_back(up);
    out.push_back(Mirror(up, "pants_legL_up"));
    if (!shorts) {
        const double wBottom = k == "wide" ? 150 : k == "leggings" ? 66 : 94;
        Piece down =
            Make("pants_legR_down", 0, -170, std::max(wBottom, 104.0) + 20, 380, [=](cairo_t* cr) {
                cairo_translate(cr, 0, 170);
                cairo_new_path(cr);
                const double wTop = k == "leggings" ? 88 : 102;
                cairo_move_to(cr, -wTop / 2, 20);
                cairo_line_to(cr, wTop / 2, 20);
                cairo_line_to(cr, wBottom / 2, -340);
                cairo_line_to(cr, -wBottom / 2, -340);
                cairo_close_path(cr);
                Garment(cr, look, -340, 20, -wBottom, wBottom);
                if (k == "cargo") {
                    RoundRect(cr, 10, -120, 40, 56, 6);
                    Soft(cr, look.main.Darker(0.15), -120, -64, 2);
                }
                RoundRect(cr, -wBottom / 2, -340, wBottom, 16, 6);
                Soft(cr, look.accent, -340, -324, 2);
            });
        out.push_back(down);
        out.push_back(Mirror(down, "pants_legL_down"));
    }
    return out;
}

std::vector<Piece> Shoes(const ItemLook& look) {
    const std::string k = look.kind;
    const double tall = k == "boot" ? 70 : 0;
    Piece right = Make("shoeR", -6, -44 + tall / 2, 108, 120 + tall, [=](cairo_t* cr) {
        cairo_translate(cr, 0, -tall / 2);
        const double sole = k == "platform" ? 26 : 10;
        cairo_new_path(cr);
        cairo_move_to(cr, -36, 30 + tall);
        cairo_line_to(cr, 30, 30 + tall);
        cairo_curve_to(cr, 34, 0, 40, -30, 26, -50);
        cairo_line_to(cr, -40, -50);
        cairo_curve_to(cr, -50, -30, -40, 0, -36, 30 + tall);
        cairo_close_path(cr);
        Garment(cr, look, -50, 30 + tall, -50, 50);
        RoundRect(cr, -44, -50 - sole, 76, sole + 6, 6);
        Soft(cr, look.accent, -50 - sole, -44, 2);
        if (k == "heel") {
            RoundRect(cr, 16, -80, 12, 36, 4);
            Soft(cr, look.accent.Darker(0.2), -80, -44, 2);
        }
        if (k == "flat") {
            Ellipse(cr, -2, 14, 16, 9);
            Soft(cr, look.accent, 5, 23, 2);
        }
        if (k == "sneaker") {
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, -16, 16 - i * 14);
                cairo_line_to(cr, 14, 16 - i * 14);
                Stroke(cr, look.accent, 4);
            }
            cairo_new_path(cr);
        }
    });
    return {right, Mirror(right, "shoeL")};
}

std::vector<Piece> HeadAcc(const ItemLook& look) {
    const std::string k = look.kind;
    const Rgba c = look.main;
    if (k == "cap" || k == "beret" || k == "hat") {
        return {Make("hat", 0, 262, 320, 190, [=](cairo_t* cr) {
            cairo_translate(cr, 0, -262);
            if (k == "hat") {
                Ellipse(cr, 0, 200, 158, 34);
                Soft(cr, c.Darker(0.08), 166, 234);
                Ellipse(cr, 0, 250, 96, 70);
                Soft(cr, c, 200, 320);
                RoundRect(cr, -96, 206, 192, 22, 8);
                Soft(cr, Rgba::Hex("e8577e"), 206, 228, 2);
            } else if (k == "beret") {
                Ellipse(cr, 10, 262, 140, 54);
                Soft(cr, c, 208, 316);
                Ellipse(cr, 10, 318, 10, 10);
                Soft(cr, c.Darker(0.2), 308, 328, 2);
            } else {
                cairo_new_path(cr);
                cairo_arc(cr, 0, 220, 122, 0, M_PI);
                cairo_close_path(cr);
                Soft(cr, c, 220, 342);
                RoundRect(cr, -20, 208, 170, 24, 10);
                Soft(cr, c.Darker(0.15), 208, 232, 2);
            }
        })};
    }
    return {Make("headacc", 0, 262, 220, 140, [=](cairo_t* cr) {
        if (k == "bow") {
            for (double s : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, 0);
                cairo_curve_to(cr, s * 40, 50, s * 80, 40, s * 80, 0);
                cairo_curve_to(cr, s * 80, -40, s * 40, -50, 0, 0);
                cairo_close_path(cr);
                Soft(cr, c, -40, 50);
            }
            Ellipse(cr, 0, 0, 16, 16);
            Soft(cr, c.Darker(0.15), -16, 16);
        } else if (k == "crown" || k == "tiara") {
            const double h = k == "crown" ? 70 : 40;
            cairo_new_path(cr);
            cairo_move_to(cr, -80, -30);
            for (int i = 0; i <= 4; ++i) {
                cairo_line_to(cr, -80 + i * 40, -30 + h);
                if (i < 4) cairo_line_to(cr, -60 + i * 40, -30 + h * 0.45);
            }
            cairo_line_to(cr, 80, -30);
            cairo_close_path(cr);
            Soft(cr, c, -30, -30 + h);
            for (int i = 0; i < 3; ++i) {
                Diamond(cr, -40 + i * 40, -10, 16, 18);
                Soft(cr, Rgba::Hex(i == 1 ? "e8577e" : "8cc8f2"), -19, -1, 1.5);
            }
        } else {  // flower
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * M_PI / 5;
                Ellipse(cr, 30 * std::cos(a), 30 * std::sin(a), 26, 26);
                Soft(cr, c, -56, 56);
            }
            Ellipse(cr, 0, 0, 18, 18);
            Soft(cr, Rgba::Hex("ffb347"), -18, 18);
        }
    })};
}

std::vector<Piece> Glasses(const ItemLook& look) {
    const std::string k = look.kind;
    return {Make("glasses", 0, 110, 230, 96, [=](cairo_t* cr) {
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, s * 46, 0);
            if (k == "heart") {
                cairo_scale(cr, 1, -1);
                Heart(cr, 0, 0, 64);
            } else if (k == "star") {
                Star(cr, 0, 0, 40, 20, 5);
            } else if (k == "cat") {
                cairo_new_path(cr);
                cairo_move_to(cr, -34, 16);
                cairo_line_to(cr, 40 * s * s, 24);
                cairo_curve_to(cr, 40, -20, -30, -30, -34, 16);
                cairo_close_path(cr);
            } else if (k == "aviator") {
                Ellipse(cr, 0, -4, 36, 30);
            } else {
                Ellipse(cr, 0, 0, 32, 32);
            }
            SetColor(cr, Rgba::Hex(k == "aviator" ? "6b4634" : "8cc8f2").WithAlpha(0.35));
            cairo_fill_preserve(cr);
            Stroke(cr, look.main, 7);
            cairo_new_path(cr);
            cairo_restore(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, -12, 6);
        cairo_curve_to(cr, -4, 14, 4, 14, 12, 6);
        Stroke(cr, look.main, 6);
        cairo_new_path(cr);
    })};
}

std::vector<Piece> Earrings(const ItemLook& look) {
    const std::string k = look.kind;
    Piece right = Make("earringR", -110, 72, 56, 90, [=](cairo_t* cr) {
        if (k == "hoop") {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -4, 22, 0, 2 * M_PI);
            Stroke(cr, look.main, 7);
        } else if (k == "drop") {
            Ellipse(cr, 0, 20, 6, 6);
            Soft(cr, Rgba::Hex("e8b84a"), 14, 26, 1.5);
            Diamond(cr, 0, -12, 22, 44);
            Soft(cr, look.main, -34, 10, 2);
        } else if (k == "star") {
            Star(cr, 0, -6, 22, 10, 5);
            Soft(cr, look.main, -28, 16, 2);
        } else if (k == "heart") {
            cairo_scale(cr, 1, -1);
            Heart(cr, 0, 6, 40);
            Soft(cr, look.main, 22, -14, 2);
        } else {
            Ellipse(cr, 0, 6, 14, 14);
            Soft(cr, look.main, -8, 20, 2);
        }
        cairo_new_path(cr);
    });
    return {right, Mirror(right, "earringL")};
}

std::vector<Piece> Necklace(const ItemLook& look) {
    const std::string k = look.kind;
    return {Make("necklace", 0, 100, 180, 130, [=](cairo_t* cr) {
        cairo_new_path(cr);
        const double depth = k == "choker" ? 24 : 60;
        cairo_move_to(cr, -62, 40);
        cairo_curve_to(cr, -50, 40 - depth, 50, 40 - depth, 62, 40);
        if (k == "pearl") {
            cairo_new_path(cr);
            for (int i = 0; i <= 10; ++i) {
                const double t = i / 10.0;
                const double x = -62 + 124 * t, y = 40 - depth * 4 * t * (1 - t) * 0.75;
                Ellipse(cr, x, y, 8, 8);
                Soft(cr, look.main, y - 8, y + 8, 1.5);
            }
            return;
        }
        Stroke(cr, k == "choker" ? look.main : Rgba::Hex("e8b84a"), k == "choker" ? 14 : 4);
        cairo_new_path(cr);
        const double py = 40 - depth * 0.75;
        if (k == "heart") {
            cairo_save(cr);
            cairo_scale(cr, 1, -1);
            Heart(cr, 0, -py + 18, 36);
            cairo_restore(cr);
            Soft(cr, look.main, py - 36, py);
        } else if (k == "pendant") {
            Diamond(cr, 0, py - 18, 28, 36);
            Soft(cr, look.main, py - 36, py);
        } else if (k == "chain") {
            Ellipse(cr, 0, py - 10, 10, 10);
            Soft(cr, look.main, py - 20, py);
        }
    })};
}

std::vector<Piece> Bag(const ItemLook& look) {
    const std::string k = look.kind;
    return {Make("bag", 10, -110, 170, 190, [=](cairo_t* cr) {
        if (k != "clutch") {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 30, 40, 0, M_PI);
            Stroke(cr, look.main.Darker(0.25), 8);
            cairo_new_path(cr);
        }
        if (k == "heart") {
            cairo_scale(cr, 1, -1);
            Heart(cr, 0, 20, 120);
            cairo_scale(cr, 1, -1);
        } else if (k == "star") {
            Star(cr, 0, -20, 66, 32, 5);
        } else if (k == "clutch") {
            RoundRect(cr, -66, -50, 132, 70, 14);
        } else if (k == "mini") {
            RoundRect(cr, -42, -70, 84, 90, 18);
        } else {
            RoundRect(cr, -62, -80, 124, 112, 16);
        }
        Garment(cr, look, -80, 30, -70, 70);
        Ellipse(cr, 0, -14, 8, 8);
        Soft(cr, Rgba::Hex("e8b84a"), -22, -6, 1.5);
    })};
}

std::vector<Piece> Wings(const ItemLook& look) {
    const std::string k = look.kind;
    return {Make("wings", 0, 60, 720, 580, [=](cairo_t* cr) {
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_scale(cr, s, 1);
            cairo_new_path(cr);
            if (k == "bat") {
                cairo_move_to(cr, 40, 40);
                cairo_curve_to(cr, 160, 220, 300, 230, 340, 160);
                for (int i = 0; i < 3; ++i)
                    cairo_curve_to(cr, 300 - i * 90, 80, 270 - i * 90, 60, 250 - i * 90, -20);
                cairo_curve_to(cr, 80, -40, 50, 0, 40, 40);
            } else if (k == "angel") {
                cairo_move_to(cr, 40, 60);
                cairo_curve_to(cr, 140, 260, 330, 270, 340, 130);
                for (int i = 0; i < 4; ++i)
                    cairo_curve_to(cr, 320 - i * 50, 60 - i * 40, 280 - i * 60, 20 - i * 40,
                                   250 - i * 60, -40 - i * 30);
                cairo_curve_to(cr, 100, -160, 50, -20, 40, 60);
            } else {
                cairo_move_to(cr, 40, 40);
                cairo_curve_to(cr, 120, 270, 330, 270, 320, 120);
                cairo_curve_to(cr, 310, 40, 200, 10, 60, 20);
                cairo_curve_to(cr, 220, -20, 280, -120, 240, -200);
                cairo_curve_to(cr, 200, -260, 80, -160, 40, 40);
            }
            cairo_close_path(cr);
            const double alpha = k == "fairy" ? 0.6 : 1;
            FillSoft(cr, look.main.WithAlpha(alpha), -240, 270, 3);
            cairo_new_path(cr);
            if (k == "butterfly") {
                Ellipse(cr, 220, 150, 36, 36);
                Soft(cr, look.accent.WithAlpha(0.8), 114, 186, 2);
            }
            cairo_restore(cr);
        }
    })};
}

}  // namespace

std::vector<Piece> BodyPieces(const std::vector<BodyPart>& parts, const Rgba& skin) {
    std::vector<Piece> out;
    for (const BodyPart& p : parts) {
        Draw d = BodyShape(p.shape, skin, p.width, p.height);
        if (!d) continue;
        out.push_back(Make(p.slot, p.x, p.y, p.width, p.height, std::move(d)));
    }
    return out;
}

std::vector<Piece> ItemPieces(const ItemLook& look) {
    switch (look.slot) {
        case 100:
            return Hair(look);
        case 101:
            return Face(look);
        case 102:
            return Mouth(look);
        case 103:
            return Dress(look);
        case 104:
            return Shirt(look);
        case 105:
            return Coat(look);
        case 106:
            return Pants(look);
        case 107:
            return {SkirtPiece("skirt", look)};
        case 108:
            return Shoes(look);
        case 109:
            return HeadAcc(look);
        case 110:
            return Glasses(look);
        case 111:
            return Earrings(look);
        case 112:
            return Necklace(look);
        case 113:
            return Bag(look);
        case 114:
            return Wings(look);
        default:
            return {};
    }
}

}  // namespace bake
