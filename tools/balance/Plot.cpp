/*
 * Draws the balance results as one PNG with cairo: win rate upwards, the career's sub-cases from
 * left to right, and a narrow panel for the special cases on the right. PlotPng owns the canvas
 * and hands its context to Frame, Legend, Career and Specials in turn; each paints over what is
 * already there, so the order of the calls is the order of the layers. Both panels map rates to
 * heights through RateY. Per-strategy arrays are read by the index of kStrategies.
 */
#include "tools/balance/Plot.h"

#include <cairo.h>

#include <algorithm>
#include <string>

#include "tools/bake/Paint.h"

namespace balance {
namespace {

using bake::Rgba;

// The layout is in absolute pixels, so a new canvas size also needs the panel bounds and the text
// positions below moved.
constexpr int kWidth = 1600;
constexpr int kHeight = 900;
// The career's plot area and the special cases' panel, in pixels.
constexpr double kLeft = 120, kRight = 1250, kTop = 190, kBottom = 760;
constexpr double kSpecialLeft = 1320, kSpecialRight = 1540;
// Only drawn as a shaded band; no rate is tested against it here.
constexpr double kTargetLow = 0.60, kTargetHigh = 0.95;

const Rgba kInk = Rgba::Hex("4a3a5c");
const Rgba kMuted = Rgba::Hex("8a7a9c");
const Rgba kGrid = Rgba::Hex("c9b6dc");
const Rgba kTarget = Rgba::Hex("5ccf9a");

Rgba ColourOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Best:
            return Rgba::Hex("ff5c9a");
        case Strategy::Random:
            return Rgba::Hex("4fb3e0");
        case Strategy::Idle:
            break;
    }
    return Rgba::Hex("ffa94d");
}

const char* LegendOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Best:
            return "Best piece";
        case Strategy::Random:
            return "Random piece";
        case Strategy::Idle:
            break;
    }
    return "Idle (the deadline's pick)";
}

// 10000 as "10,000".
std::string Thousands(long long value) {
    std::string digits = std::to_string(value);
    // Working from the right keeps the positions still to come valid: 1234567 gets its first comma
    // at 4 and the next at 1. Stopping at 0 keeps a comma from the front of a number such as 100.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// Text with its anchor at (x, baseline y): align 0 left, 0.5 centred, 1 right.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold,
           const Rgba& colour, double align = 0) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    bake::SetColor(cr, colour);
    // The advance width depends on the font and size set above, so the shift comes after
    // measuring: align 1 ends the text at x.
    cairo_move_to(cr, x - align * extents.x_advance, y);
    cairo_show_text(cr, text.c_str());
}

// Cairo's y grows downwards, so a rate of 0 lies at kBottom (760) and 1 at kTop (190); 0.95 gives
// 760 - 541.5 = 218.5.
double RateY(double rate) {
    return kBottom - rate * (kBottom - kTop);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& colour,
          double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    bake::Stroke(cr, colour, width);
}

void Dot(cairo_t* cr, double x, double y, const Rgba& colour, double radius) {
    // Cairo joins an arc to the current point with a line, and a Label drawn before leaves one
    // behind, so the path must start empty.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 6.283185307);
    bake::SetColor(cr, colour);
    cairo_fill_preserve(cr);
    bake::Stroke(cr, {1, 1, 1, 1}, 1.8);
}

// The card the plot sits on, the rate grid and the target band over both areas.
void Frame(cairo_t* cr, const Results& results) {
    bake::RoundRect(cr, 8, 8, kWidth - 16, kHeight - 16, 36);
    bake::FillSoft(cr, Rgba::Hex("fff1f6"), kHeight - 8, 8, 2);
    Label(cr, "Live-show win rates across the career", 60, 78, 36, true, kInk);
    Label(cr,
          Thousands(results.options.shows) + " first attempts per sub-case and strategy (seed " +
              std::to_string(results.options.seed) +
              "); shaded: the 95 % interval of each rate; green: the best piece's target band",
          60, 116, 18, false, kMuted);

    for (const auto& [left, right] : {std::pair{kLeft, kRight}, {kSpecialLeft, kSpecialRight}}) {
        bake::RoundRect(cr, left - 14, kTop - 14, right - left + 28, kBottom - kTop + 28, 18);
        bake::FillFlat(cr, {1, 1, 1, 0.85});
        cairo_new_path(cr);
        // The higher rate has the smaller y, so the band starts at 218.5 and reaches down 199.5
        // pixels to 418.
        cairo_rectangle(cr, left, RateY(kTargetHigh), right - left,
                        RateY(kTargetLow) - RateY(kTargetHigh));
        bake::FillFlat(cr, kTarget.WithAlpha(0.14));
        for (int tenth = 0; tenth <= 10; ++tenth) {
            const double y = RateY(tenth / 10.0);
            Line(cr, left, y, right, y, kGrid.WithAlpha(tenth % 5 == 0 ? 0.9 : 0.45),
                 tenth % 5 == 0 ? 1.6 : 1);
        }
    }
    for (int tenth = 0; tenth <= 10; tenth += 2)
        Label(cr, std::to_string(tenth * 10) + " %", kLeft - 22, RateY(tenth / 10.0) + 6, 16, false,
              kInk, 1);
    // The quarter turn makes the label read upwards about the middle of the axis; restoring keeps
    // it from turning everything drawn later.
    cairo_save(cr);
    cairo_translate(cr, 40, (kTop + kBottom) / 2);
    cairo_rotate(cr, -1.5707963);
    Label(cr, "Win rate (first attempt)", 0, 0, 19, true, kInk, 0.5);
    cairo_restore(cr);
}

void Legend(cairo_t* cr) {
    double x = 760;
    const double y = 160;
    for (Strategy strategy : kStrategies) {
        Line(cr, x, y - 6, x + 34, y - 6, ColourOf(strategy), 3.5);
        Dot(cr, x + 17, y - 6, ColourOf(strategy), 6);
        Label(cr, LegendOf(strategy), x + 44, y, 17, false, kInk);
        // Each step leaves room for the text just drawn: the entries start at 760, 930 and 1120.
        x += strategy == Strategy::Idle ? 0 : (strategy == Strategy::Best ? 170 : 190);
    }
}

// The career: sub-cases left to right, cities marked below the axis.
void Career(cairo_t* cr, const Results& results) {
    std::vector<const CaseResult*> career;
    for (const CaseResult& show : results.cases)
        if (show.city > 0) career.push_back(&show);
    if (career.empty()) return;
    const double step = (kRight - kLeft) / static_cast<double>(career.size());
    // The middle of slot i: 20 sub-cases would give a step of 56.5 and a first centre at 148.25.
    auto xOf = [&](std::size_t i) { return kLeft + step * (static_cast<double>(i) + 0.5); };

    for (const CityResult& city : results.cities) {
        // Starting values that leave first above last when no sub-case belongs to the city, which
        // then gets no band or label.
        std::size_t first = career.size(), last = 0;
        for (std::size_t i = 0; i < career.size(); ++i) {
            if (career[i]->city != city.city) continue;
            first = std::min(first, i);
            last = std::max(last, i);
        }
        if (first > last) continue;
        const double x0 = kLeft + step * static_cast<double>(first);
        // One past the last slot, so that neighbouring cities meet at the slot edge rather than at
        // the dots.
        const double x1 = kLeft + step * static_cast<double>(last + 1);
        if (city.city % 2 == 0) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x0, kTop, x1 - x0, kBottom - kTop);
            bake::FillFlat(cr, kGrid.WithAlpha(0.12));
        }
        Label(cr, "City " + std::to_string(city.city), (x0 + x1) / 2, kBottom + 62, 16, true, kInk,
              0.5);
    }
    for (std::size_t i = 0; i < career.size(); ++i)
        Label(cr, std::to_string(career[i]->liveCase), xOf(i), kBottom + 32, 13, false, kMuted,
              0.5);
    Label(cr, "Sub-case, four per city", (kLeft + kRight) / 2, kBottom + 100, 19, true, kInk, 0.5);

    for (std::size_t s = 0; s < kStrategies.size(); ++s) {
        const Rgba colour = ColourOf(kStrategies[s]);
        // The interval band is one closed outline: the upper ends left to right, then the lower
        // ends back again. With an empty path the first cairo_line_to only sets the starting
        // point.
        cairo_new_path(cr);
        for (std::size_t i = 0; i < career.size(); ++i)
            cairo_line_to(cr, xOf(i), RateY(career[i]->rate[s].High()));
        for (std::size_t i = career.size(); i-- > 0;)
            cairo_line_to(cr, xOf(i), RateY(career[i]->rate[s].Low()));
        cairo_close_path(cr);
        bake::FillFlat(cr, colour.WithAlpha(0.28));
        cairo_new_path(cr);
        for (std::size_t i = 0; i < career.size(); ++i)
            cairo_line_to(cr, xOf(i), RateY(career[i]->rate[s].Value()));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        bake::Stroke(cr, colour, 3);
    }
    // A second pass, so that no strategy's band or line covers another's dots.
    for (std::size_t s = 0; s < kStrategies.size(); ++s) {
        for (std::size_t i = 0; i < career.size(); ++i)
            Dot(cr, xOf(i), RateY(career[i]->rate[s].Value()), ColourOf(kStrategies[s]), 4.5);
    }
}

// The special cases beside the career: one column each, a dot and its interval per strategy.
void Specials(cairo_t* cr, const Results& results) {
    std::vector<const CaseResult*> special;
    for (const CaseResult& show : results.cases)
        if (show.city == 0) special.push_back(&show);
    // Drawn before the empty check, so the panel that Frame has painted keeps its title.
    Label(cr, "Special cases", (kSpecialLeft + kSpecialRight) / 2, kBottom + 62, 16, true, kInk,
          0.5);
    if (special.empty()) return;
    const double step = (kSpecialRight - kSpecialLeft) / static_cast<double>(special.size());
    for (std::size_t i = 0; i < special.size(); ++i) {
        const double centre = kSpecialLeft + step * (static_cast<double>(i) + 0.5);
        Label(cr, std::to_string(special[i]->liveCase), centre, kBottom + 32, 13, false, kMuted,
              0.5);
        for (std::size_t s = 0; s < kStrategies.size(); ++s) {
            // Subtracting 1 centres three strategies on the column: a step of 110 puts them at
            // -24.2, 0 and +24.2 pixels.
            const double x = centre + (static_cast<double>(s) - 1) * step * 0.22;
            const Rate& rate = special[i]->rate[s];
            Line(cr, x, RateY(rate.Low()), x, RateY(rate.High()), ColourOf(kStrategies[s]), 3);
            Dot(cr, x, RateY(rate.Value()), ColourOf(kStrategies[s]), 6);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> PlotPng(const Results& results) {
    bake::Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    Frame(cr, results);
    Legend(cr);
    Career(cr, results);
    Specials(cr, results);
    return canvas.Png();
}

}  // namespace balance
