#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "engine/core/Guard.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace eng {

template <class T>
concept TweenNumber = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;

// A tween of a plain value from `from` to `to`, handed to `setter` every frame it plays (behind
// the exception barrier), in the current World. It belongs to nothing: when the setter touches
// an object, SetTarget(object) so the tween dies with it and KillTweensOf finds it; otherwise
// everything the setter reaches must outlive the tween.
template <TweenNumber T>
Tween DOValue(T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> setter) {
    World* world = World::Current();
    if (!world) throw std::logic_error("DOValue: no World exists to tween in");
    if (!setter) throw std::invalid_argument("DOValue: the setter is empty");
    TweenRequest request;
    request.apply = [](void* s, const TweenValue& a, const TweenValue& b, float t) {
        const T value = LerpAs<T>(a, b, t);
        auto& set = std::get<std::function<void(T)>>(*static_cast<detail::ValueSetter*>(s));
        Guarded("the setter of a value tween", [&] { set(value); });
    };
    request.from = TweenValue::Of(from);
    request.to = TweenValue::Of(to);
    request.seconds = seconds;
    return TweenManager::Of(*world).Create(request, std::move(setter));
}

}  // namespace eng
