/*
 * Turns one show's JSON recipe into a complete rig. A skeleton description with bones, slots and
 * two animations is first assembled as JSON in memory and parsed by Skeleton::Parse. Then come the
 * drawable pieces, each tied to the skeleton only by its slot name, so the names in both halves
 * must agree. The recipe's colours and seed are copied into the drawing callbacks, which run
 * later, when the pictures are made.
 */
#include "tools/bake/Stage.h"

#include <cmath>
#include <string>

namespace bake {
namespace {

using nlohmann::json;

// Starting from json::array() keeps an empty key list an array instead of null.
json Keys(std::initializer_list<std::pair<double, double>> keys) {
    json out = json::array();
    for (auto [t, v] : keys) out.push_back({{"time", t}, {"value", v}});
    return out;
}

}  // namespace

// Rotation keys are added to the setup rotation of their bone (the beams lean in by 18 degrees).
StageRig BuildStage(const json& r) {
    // A field missing from the recipe takes its default; a number where a string is wanted makes
    // value() throw.
    const Rgba beam = Rgba::Hex(r.value("beam", std::string("ffffff")));
    const Rgba spark = Rgba::Hex(r.value("spark", std::string("ffe27a")));
    const int seed = r.value("seed", 1);
    json j;
    j["id"] = r.value("id", 0);
    j["bones"] = json::array(
        {{{"name", "root"}},
         {{"name", "beamL"}, {"parent", "root"}, {"x", -420}, {"y", 1720}, {"rotation", 18}},
         {{"name", "beamR"}, {"parent", "root"}, {"x", 420}, {"y", 1720}, {"rotation", -18}},
         {{"name", "bulbs"}, {"parent", "root"}, {"x", 0}, {"y", 1560}},
         {{"name", "confetti"}, {"parent", "root"}, {"x", 0}, {"y", 1500}}});
    // The towers have slots of their own on the beam bones, so each lamp turns together with its
    // beam.
    j["slots"] = json::array({{{"name", "beamL"}, {"bone", "beamL"}},
                              {{"name", "beamR"}, {"bone", "beamR"}},
                              {{"name", "bulbs"}, {"bone", "bulbs"}},
                              {{"name", "confetti"}, {"bone", "confetti"}},
                              {{"name", "towerL"}, {"bone", "beamL"}},
                              {{"name", "towerR"}, {"bone", "beamR"}}});
    j["body"] = json::object();
    json anim;
    // A slow sway: the left beam goes from 18 to 26 degrees and back in 4 seconds, the right one
    // mirrored. First and last keys are equal, so repeating it shows no jump.
    anim["stand"] = {{"duration", 4.0},
                     {"bones",
                      {{"beamL", {{"rotate", Keys({{0, 0}, {2, 8}, {4, 0}})}}},
                       {"beamR", {{"rotate", Keys({{0, 0}, {2, -8}, {4, 0}})}}}}}};
    // The beams mirror each other: at 1.5 s they stand at 18 + 32 = 50 and -18 - 32 = -50 degrees.
    // Beams and bulbs end where they began, but the confetti does not: it drops 1100 units, the
    // height of its own picture.
    anim["animation"] = {
        {"duration", 10.0},
        {"bones",
         {{"beamL",
           {{"rotate",
             Keys({{0, 0}, {1.5, 32}, {3, -4}, {4.5, 28}, {6, -7}, {7.5, 34}, {10, 0}})}}},
          {"beamR",
           {{"rotate",
             Keys({{0, 0}, {1.5, -32}, {3, 4}, {4.5, -28}, {6, 7}, {7.5, -34}, {10, 0}})}}},
          {"bulbs",
           {{"scale", json::array({{{"time", 0}, {"x", 1}, {"y", 1}},
                                   {{"time", 5}, {"x", 1.04}, {"y", 1.04}},
                                   {{"time", 10}, {"x", 1}, {"y", 1}}})}}},
          {"confetti",
           {{"translate", json::array({{{"time", 0}, {"x", 0}, {"y", 0}},
                                       {{"time", 10}, {"x", 0}, {"y", -1100}}})}}}}},
        {"slots",
         {{"bulbs",
           {{"color", json::array({{{"time", 0}, {"color", "ffffffff"}},
                                   {{"time", 0.5}, {"color", "ffffff80"}},
                                   {{"time", 1}, {"color", "ffffffff"}},
                                   {{"time", 5}, {"color", "ffffff80"}},
                                   {{"time", 10}, {"color", "ffffffff"}}})}}}}}};
    j["animations"] = anim;
    StageRig out{Skeleton::Parse(j, "stage rig " + std::to_string(j["id"].get<int>())), {}};

    // Only this helper refers to `out`. The callbacks handed to it outlive BuildStage, so they
    // must capture by value.
    auto piece = [&](std::string slot, double x, double y, double w, double h,
                     std::function<void(cairo_t*)> d, double resolution = 1) {
        out.pieces.push_back(Piece{std::move(slot), x, y, w, h, std::move(d), resolution});
    };
    // The beams are soft gradients as tall as the screen: half the pixels look the same.
    constexpr double kBeamResolution = 0.5;
    // Centred 700 below the bone and 1400 tall, the beam has its top edge exactly on the bone and
    // therefore swings about the lamp.
    for (const char* side : {"beamL", "beamR"}) {
        piece(
            side, 0, -700, 520, 1400,
            [beam](cairo_t* cr) {
                // Drawing coordinates are centred on the piece with y up: the light is strongest
                // at the lamp end (700) and fades to nothing at -700, while widening from 60 to
                // 500 units inside the 520 wide box.
                cairo_pattern_t* g = cairo_pattern_create_linear(0, 700, 0, -700);
                cairo_pattern_add_color_stop_rgba(g, 0, beam.r, beam.g, beam.b, 0.55);
                cairo_pattern_add_color_stop_rgba(g, 1, beam.r, beam.g, beam.b, 0);
                cairo_new_path(cr);
                cairo_move_to(cr, -30, 700);
                cairo_line_to(cr, 30, 700);
                cairo_line_to(cr, 250, -700);
                cairo_line_to(cr, -250, -700);
                cairo_close_path(cr);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                // Cairo holds its own reference while the pattern is the source; this releases
                // ours, which would otherwise leak on every draw.
                cairo_pattern_destroy(g);
            },
            kBeamResolution);
        piece(std::string(side) == "beamL" ? "towerL" : "towerR", 0, 0, 110, 110,
              [spark](cairo_t* cr) {
                  RoundRect(cr, -46, -40, 92, 80, 18);
                  FillSoft(cr, Rgba::Hex("3a3845"), -40, 40, 3);
                  cairo_new_path(cr);
                  Ellipse(cr, 0, -10, 30, 30);
                  FillSoft(cr, spark.Lighter(0.4), -40, 20, 2);
              });
    }
    piece("bulbs", 0, 0, 1080, 90, [spark, seed](cairo_t* cr) {
        // The dice are created inside the callback, so drawing the piece again starts from the
        // same seed.
        Dice d(static_cast<std::uint64_t>(seed));
        cairo_new_path(cr);
        cairo_move_to(cr, -540, 30);
        cairo_curve_to(cr, -200, -40, 200, -40, 540, 30);
        Stroke(cr, Rgba::Hex("3a3845"), 4);
        cairo_new_path(cr);
        for (int i = 0; i < 18; ++i) {
            const double t = (i + 0.5) / 18, x = -540 + 1080 * t;
            // This is the height of the wire's curve at t, 30 - 210 * t * (1 - t), less 14 so that
            // the bulb hangs below it. In the middle the wire is at -22.5 and the bulb at -36.5.
            const double y = 30 - 70 * 4 * t * (1 - t) * 0.75 - 14;
            Ellipse(cr, x, y, 13, 15);
            FillSoft(cr, (i % 2 ? spark : Rgba::Hex("ffffff")).WithAlpha(d.Range(0.8, 1)), y - 15,
                     y + 15, 2);
            cairo_new_path(cr);
        }
    });
    piece("confetti", 0, -550, 1080, 1100, [spark, beam, seed](cairo_t* cr) {
        Dice d(static_cast<std::uint64_t>(seed) * 97);
        for (int i = 0; i < 70; ++i) {
            // Centres stay 20 units inside the sides and 10 inside the top and bottom, so a turned
            // strip, reaching under 8 units from its centre, is not cut off.
            const double x = d.Range(-520, 520), y = d.Range(-540, 540);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, d.Range(0, M_PI));
            // Shape goes by threes and colour by twos, so stars and strips both appear in both
            // colours.
            if (i % 3 == 0) {
                Star(cr, 0, 0, 10, 4, 4);
            } else {
                RoundRect(cr, -7, -3, 14, 6, 2);
            }
            SetColor(cr, (i % 2 ? spark : beam).WithAlpha(0.9));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    return out;
}

}  // namespace bake
