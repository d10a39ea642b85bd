#pragma once

#include <array>
#include <type_traits>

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
};

// Interpolation between two values read as T (float, Vec2, Vec3 or Color). Each component is
// computed straight into the result, so a tween's write costs no copy through memory.
template <class T>
T LerpAs(const TweenValue& a, const TweenValue& b, float t) {
    const auto& x = a.v;
    const auto& y = b.v;
    if constexpr (std::is_same_v<T, float>) {
        return Lerp(x[0], y[0], t);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {Lerp(x[0], y[0], t), Lerp(x[1], y[1], t)};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {Lerp(x[0], y[0], t), Lerp(x[1], y[1], t), Lerp(x[2], y[2], t)};
    } else {
        return {Lerp(x[0], y[0], t), Lerp(x[1], y[1], t), Lerp(x[2], y[2], t), Lerp(x[3], y[3], t)};
    }
}

// How a tween reads and writes its target. Both functions are plain function pointers so a
// running tween costs no allocation and no virtual call beyond them.
//   capture: reads the start value when the tween first starts (after its delay); it may also
//            adjust the end value (a shortest-way rotation does).
//   apply:   writes the value for the eased progress `t` (0 = from, 1 = to; beyond for
//            overshooting curves).
// `target` is the pointer given in the request, cast back by the functions.
using TweenCaptureFn = void (*)(void* target, TweenValue& from, TweenValue& to);
using TweenApplyFn = void (*)(void* target, const TweenValue& from, const TweenValue& to, float t);

struct TweenRequest {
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
