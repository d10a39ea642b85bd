#pragma once

namespace eng {

// How a value moves from one animation key to the next. `Apply` maps the normalised time
// between the two keys (0..1) to the normalised value (0 = first key, 1 = next key).
struct Curve {
    enum class Type { Linear, Stepped, Bezier };

    Type type = Type::Linear;
    // Control points of a cubic bezier from (0, 0) to (1, 1); x is time, y is value.
    // x1 and x2 lie in [0, 1], so time is monotonic along the curve.
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    static constexpr Curve Linear() { return {}; }
    static constexpr Curve Stepped() { return {Type::Stepped}; }
    static constexpr Curve Bezier(float x1, float y1, float x2, float y2) {
        return {Type::Bezier, x1, y1, x2, y2};
    }

    float Apply(float t) const;
};

}  // namespace eng
