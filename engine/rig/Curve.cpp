#include "engine/rig/Curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// One coordinate of the bezier with end points 0 and 1 and control values p1, p2.
float BezierAt(float p1, float p2, float s) {
    const float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

float BezierSlope(float p1, float p2, float s) {
    const float r = 1 - s;
    return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float Curve::Apply(float t) const {
    switch (type) {
        case Type::Linear:
            return t;
        case Type::Stepped:
            return 0;
        case Type::Bezier:
            break;
    }
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Find the curve parameter whose x is t: Newton steps from a linear guess, falling back to
    // bisection (x is monotonic because both control x lie in [0, 1]).
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 8; ++i) {
        const float error = BezierAt(x1, x2, s) - t;
        if (std::fabs(error) < 1e-6f) return BezierAt(y1, y2, s);
        if (error > 0)
            hi = s;
        else
            lo = s;
        const float slope = BezierSlope(x1, x2, s);
        const float next = slope > 1e-6f ? s - error / slope : lo;
        s = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    for (int i = 0; i < 24 && hi - lo > 1e-7f; ++i) {
        if (BezierAt(x1, x2, s) > t)
            hi = s;
        else
            lo = s;
        s = (lo + hi) / 2;
    }
    return BezierAt(y1, y2, std::clamp(s, 0.0f, 1.0f));
}

}  // namespace eng
