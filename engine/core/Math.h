/*
 * Supplies small value types for vectors, colours and rectangles, plus a 2D affine transform and
 * linear interpolation. Operations return new values and leave their operands alone. Transforms
 * compose with `*`, act on points through Apply and on directions through ApplyVector, and are
 * undone with Inverse.
 */
#pragma once

#include <cmath>

namespace eng {

// Plain value types shared by every module. Units depend on the caller: reference pixels for
// rect transforms, world units for the camera space, degrees for euler angles.
struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    // Component by component, a scale and not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

// Linear colour, each channel in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(Color, Color) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    friend constexpr bool operator==(RectF, RectF) = default;
    // Both edges count as inside: x = 0, w = 10 accepts 10, so two rects that touch both contain a
    // point on their shared edge. A negative w or h contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    friend constexpr bool operator==(RectI, RectI) = default;
};

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Direction only (no translation).
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o): applies o first, then this.
    constexpr Affine2D operator*(const Affine2D& o) const {
        // Translate(10, 0) * Scale(2, 2) takes (3, 0) to (16, 0), while the reverse order takes it
        // to (26, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane, such as Scale(0, 1), has no inverse; the identity
        // is returned in its place.
        if (det == 0) return {};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    static constexpr Affine2D Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by `degrees` in a y-up space.
    static Affine2D Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        // Rotate(90) takes (1, 0) to (0, 1), up to rounding.
        return {cs, sn, -sn, cs, 0, 0};
    }
};

// `t` is not clamped: Lerp(0, 10, 1.5) is 15, so callers that must stay between the ends clamp it
// first.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
// Alpha is blended like the other channels and does not weight them: halfway from Clear to White
// is (0.5, 0.5, 0.5, 0.5).
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace eng
