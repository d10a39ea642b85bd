#pragma once

#include <optional>
#include <string_view>

namespace eng {

// Easing curves: map the linear progress t in [0, 1] of a tween to the progress of its value.
// Every curve gives 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot in between, and Bounce
// touches 1 several times before it settles.
enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress for `t`; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// The curve named exactly like the enumerator ("Linear", "InSine", "InOutBack"); empty when
// no curve has that name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace eng
