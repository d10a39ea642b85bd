/*
 * Turns the linear progress `t` of a tween into eased progress. EvaluateInline first settles
 * everything at or outside the ends, so the formulas in its switch see `t` strictly between 0 and
 * 1. The power curves go through Pow and its three wrappers, and the bounce curves are reflections
 * of OutBounce. The functions keep no state, and Back and Elastic results can leave the range 0 to
 * 1.
 */
#pragma once

#include <cmath>

#include "engine/tween/Ease.h"

// The easing formulas, inline so the tween manager's per-frame loop evaluates them without a
// call (always inlined: the compiler would otherwise keep the large switch out of line).
// Evaluate (Ease.h) is EvaluateInline.
namespace eng::detail {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kBack = 1.70158f;              // overshoot of Back: about 10 %
inline constexpr float kBackInOut = kBack * 1.525f;   // the same overshoot on each half
// Factor on the sine's argument, which grows by 10 per unit of `t`: a full swing takes 0.3 of the
// progress. InOut grows by 20 per unit and takes 0.225.
inline constexpr float kElasticPeriod = 2 * kPi / 3;  // three swings in the active part
inline constexpr float kElasticPeriodInOut = 2 * kPi / 4.5f;

// Four parabolas with the same steepness, each shifted to its own centre and raised so that
// neighbours meet at 1. For t = 0.5 the second applies: t becomes about -0.045 and the result is
// about 0.766.
inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Multiplies n - 1 times, so an `n` of 1 or less returns `t` itself.
inline float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// In, Out and InOut of t^n.
inline float InPow(float t, int n) {
    return Pow(t, n);
}
inline float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
// Each half is the curve at double speed and half height, and both give 0.5 in the middle. With n
// = 2, 0.25 gives 0.125 and 0.75 gives 0.875.
inline float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2;
}

[[gnu::always_inline]] inline float EvaluateInline(Ease ease, float t) {
    // Written as a negation so that NaN also ends up at 0. The exact ends matter because some
    // formulas miss them: InExpo would give 2^-10 at 0, not 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOut;
            if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        case Ease::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
        case Ease::InOutElastic: {
            // Both halves share this sine. At t = 0.5 it is -1, which makes both branches 0.5, so
            // the curve has no jump there.
            const float s = std::sin((20 * t - 11.125f) * kElasticPeriodInOut);
            return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2
                            : (std::exp2(10 - 20 * t) * s) / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no named Ease; it then plays linearly.
    return t;
}

}  // namespace eng::detail
