#pragma once

#include <array>

#include "engine/core/Math.h"

namespace eng {

class Object;

enum class LoopType : unsigned char {
    Restart,  // every loop plays from the start again
    Yoyo,     // odd loops play backwards, so an even number of loops ends where it began
};

// Up to four floats: the start or end value of a tween (a float, Vec2, Vec3 or Color).
struct TweenValue {
    std::array<float, 4> v{};

    static TweenValue Of(float f) { return {{f, 0, 0, 0}}; }
    static TweenValue Of(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
    static TweenValue Of(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }

    template <class T>
    T As() const;
};

template <>
inline float TweenValue::As<float>() const {
    return v[0];
}
template <>
inline Vec2 TweenValue::As<Vec2>() const {
    return {v[0], v[1]};
}
template <>
inline Vec3 TweenValue::As<Vec3>() const {
    return {v[0], v[1], v[2]};
}
template <>
inline Color TweenValue::As<Color>() const {
    return {v[0], v[1], v[2], v[3]};
}

// Component-wise interpolation of the first `n` floats.
inline TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t, int n = 4) {
    TweenValue r = a;
    for (int i = 0; i < n; ++i) {
        r.v[static_cast<std::size_t>(i)] =
            Lerp(a.v[static_cast<std::size_t>(i)], b.v[static_cast<std::size_t>(i)], t);
    }
    return r;
}

// How a tween reads and writes its target. Both functions are plain function pointers so a
// running tween costs no allocation and no virtual call beyond them.
//   capture: reads the start value when the tween first starts (after its delay); it may also
//            adjust the end value (a shortest-way rotation does).
//   apply:   writes the value for the eased progress `t` (0 = from, 1 = to; beyond for
//            overshooting curves).
// `target` is the pointer given in the spec, cast back by the functions.
using TweenCaptureFn = void (*)(void* target, TweenValue& from, TweenValue& to);
using TweenApplyFn = void (*)(void* target, const TweenValue& from, const TweenValue& to, float t);

struct TweenSpec {
    // The object the tween animates: it dies with it, and KillTweensOf finds it by it.
    // Null for a tween of a plain value (see DOValue).
    const Object* owner = nullptr;
    void* target = nullptr;
    TweenCaptureFn capture = nullptr;  // null: `from` is used as given
    TweenApplyFn apply = nullptr;
    TweenValue from;
    TweenValue to;
    float seconds = 0;
};

}  // namespace eng
