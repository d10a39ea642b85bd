/*
 * Turns an Ease value into eased progress and converts between curves and their names. The curve
 * maths comes from the inlined detail header.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/detail/EaseCurves.h"

#include <array>

namespace eng {
namespace {

// Indexed by the enum value, so the order must match Ease. Too many names fail to compile, but a
// missing one only leaves an empty last entry.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
    return detail::EvaluateInline(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    return kNames[static_cast<std::size_t>(ease)];
}

}  // namespace eng
