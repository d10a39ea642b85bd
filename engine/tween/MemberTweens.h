#pragma once

#include <concepts>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace eng {

// Tweens of widget members, for any object type that has the member: `Color color` (every
// Graphic: images, texts), `float alpha` (a canvas group) or `float fillAmount` (an image).
// The type must derive from eng::Object so the tween belongs to the object: it dies with it and
// KillTweensOf(object) finds it.

template <class G>
concept ColorTweenable = std::derived_from<G, Object> && requires(G& g) {
    { g.color } -> std::same_as<Color&>;
};
template <class G>
concept AlphaTweenable = std::derived_from<G, Object> && requires(G& g) {
    { g.alpha } -> std::same_as<float&>;
};
template <class G>
concept FillTweenable = std::derived_from<G, Object> && requires(G& g) {
    { g.fillAmount } -> std::same_as<float&>;
};

namespace detail {
template <class G>
Tween MakeMemberTween(G& object, TweenCaptureFn capture, TweenApplyFn apply, TweenValue to,
                      float seconds) {
    TweenRequest request;
    request.owner = &object;
    request.target = &object;
    request.capture = capture;
    request.apply = apply;
    request.to = to;
    request.seconds = seconds;
    return TweenManager::For(object).Create(request);
}
}  // namespace detail

// The colour, all four channels.
template <ColorTweenable G>
Tween DOColor(G& graphic, Color to, float seconds) {
    return detail::MakeMemberTween(
        graphic,
        [](void* g, TweenValue& from, TweenValue&) {
            from = TweenValue::Of(static_cast<G*>(g)->color);
        },
        [](void* g, const TweenValue& from, const TweenValue& end, float t) {
            static_cast<G*>(g)->color = LerpAs<Color>(from, end, t);
        },
        TweenValue::Of(to), seconds);
}

// The opacity: `alpha` when the type has one (a canvas group), else the colour's alpha.
template <class G>
requires AlphaTweenable<G> || ColorTweenable<G> Tween DOFade(G& object, float to, float seconds) {
    return detail::MakeMemberTween(
        object,
        [](void* g, TweenValue& from, TweenValue&) {
            if constexpr (AlphaTweenable<G>)
                from.v[0] = static_cast<G*>(g)->alpha;
            else
                from.v[0] = static_cast<G*>(g)->color.a;
        },
        [](void* g, const TweenValue& from, const TweenValue& end, float t) {
            const float a = Lerp(from.v[0], end.v[0], t);
            if constexpr (AlphaTweenable<G>)
                static_cast<G*>(g)->alpha = a;
            else
                static_cast<G*>(g)->color.a = a;
        },
        TweenValue::Of(to), seconds);
}

// The fill amount of an image, 0 to 1.
template <FillTweenable G>
Tween DOFillAmount(G& image, float to, float seconds) {
    return detail::MakeMemberTween(
        image,
        [](void* g, TweenValue& from, TweenValue&) { from.v[0] = static_cast<G*>(g)->fillAmount; },
        [](void* g, const TweenValue& from, const TweenValue& end, float t) {
            static_cast<G*>(g)->fillAmount = Lerp(from.v[0], end.v[0], t);
        },
        TweenValue::Of(to), seconds);
}

}  // namespace eng
