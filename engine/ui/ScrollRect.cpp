/*
 * Turns drags, wheel turns and leftover velocity into the content's anchored position. The
 * handlers and LateUpdate work out a wanted position, correct it with Offset where the movement
 * type asks for it, and pass it to SetContentPosition, which holds disabled axes still and raises
 * onValueChanged. During a drag OnDrag moves the content while LateUpdate only measures its speed.
 * After release LateUpdate spends that speed as a glide, or springs the content back to its
 * bounds.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"

namespace eng {
namespace {

// How far content overstretched by `overStretch` is shown to move, for a view of `viewSize`.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Nearly proportional at first, then levelling off below `viewSize`: in a view of 1000, a
    // stretch of 100 shows as about 52. The sign of the stretch is kept.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring. `velocity` is both read and written, so the caller must keep it
// between frames. `decay` approximates exp(-x) and stays between 0 and 1 however long the frame,
// so a slow frame does not make the spring blow up.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or passed the target, from either side; the motion then ends
    // exactly there with no velocity left.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

Node& ScrollRect::View() const {
    return viewport ? *viewport.get() : node();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectF r = GetLocalRect(View());
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds(Vec2 position) const {
    // Answers for a position the content need not have yet, without moving it. Without content the
    // view's own bounds are returned, which leaves no span to scroll.
    Node* c = content.get();
    if (!c) return ViewBounds();
    // Content is a child of the viewport: its rect scaled and moved by its local position.
    const RectF r = GetLocalRect(*c);
    // Anchored and local position differ by a fixed amount while the anchors and parent stay put,
    // so the local position is shifted by the same step the anchored one would take.
    const Vec2 old = c->rect().anchoredPosition;
    const Vec3 local = GetLocalPosition(*c);
    const Vec2 at = local.xy() + (position - old);
    const float sx = c->rect().localScale.x, sy = c->rect().localScale.y;
    return {{at.x + r.x * sx, at.y + r.y * sy}, {at.x + (r.x + r.w) * sx, at.y + (r.y + r.h) * sy}};
}

Vec2 ScrollRect::Offset(Vec2 position) const {
    if (movementType == MovementType::Unrestricted || !content) return {};
    const Bounds view = ViewBounds();
    Bounds b = ContentBounds(position);
    const Vec2 pivot = content->rect().pivot;
    Vec2 offset;
    const auto axis = [&](float viewMin, float viewMax, float& min, float& max, float p) {
        // Content smaller than the view is treated as view-sized, placed by its pivot.
        const float excess = (viewMax - viewMin) - (max - min);
        // A list 60 tall in a view of 100 with its pivot at the top grows 40 downwards, so it
        // rests against the top edge.
        if (excess > 0) {
            min -= excess * p;
            max += excess * (1 - p);
        }
        // The content is now at least as large as the view, so a gap can show at one edge only.
        // With a view of 0..100 and content at 20..220 the answer is -20.
        if (min > viewMin) return viewMin - min;
        if (max < viewMax) return viewMax - max;
        return 0.0f;
    };
    if (horizontal) offset.x = axis(view.min.x, view.max.x, b.min.x, b.max.x, pivot.x);
    if (vertical) offset.y = axis(view.min.y, view.max.y, b.min.y, b.max.y, pivot.y);
    return offset;
}

Vec2 ScrollRect::contentPosition() const {
    return content ? content->rect().anchoredPosition : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
    Node* c = content.get();
    if (!c) return;
    const Vec2 old = c->rect().anchoredPosition;
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    // LateUpdate calls this every frame, so listeners hear of real moves only.
    if (p == old) return;
    c->rect().anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() {
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds(contentPosition());
    Vec2 n;
    const float spanX = (b.max.x - b.min.x) - (view.max.x - view.min.x);
    const float spanY = (b.max.y - b.min.y) - (view.max.y - view.min.y);
    // The share of the hidden length that lies before the view: a view of 0..400 over content at
    // -150..850 has a span of 600 and gives 0.25. Content that fits has no span and reads as 0 or
    // 1.
    n.x = spanX > 0 ? (view.min.x - b.min.x) / spanX : (view.min.x > b.min.x ? 1.0f : 0.0f);
    n.y = spanY > 0 ? (view.min.y - b.min.y) / spanY : (view.min.y > b.min.y ? 1.0f : 0.0f);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    if (!content) return;
    const Bounds view = ViewBounds();
    const Vec2 pos = contentPosition();
    const Bounds b = ContentBounds(pos);
    Vec2 target = pos;
    const float spanX = (b.max.x - b.min.x) - (view.max.x - view.min.x);
    const float spanY = (b.max.y - b.min.y) - (view.max.y - view.min.y);
    // The inverse of normalizedPosition: finds where the content's lower edge must lie and adds
    // the distance from where it is. With the same numbers, n = 1 wants -600 and moves the content
    // by -450. An axis with nothing to scroll stays put.
    if (spanX > 0) target.x += (view.min.x - n.x * spanX) - b.min.x;
    if (spanY > 0) target.y += (view.min.y - n.y * spanY) - b.min.y;
    SetContentPosition(target);
    velocity = {};
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    // A press alone halts a glide, before any drag begins.
    velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity = {};
    // From where the finger went down, so the content stays under it past the drag threshold.
    dragStartPointer_ = ScreenToLocal(View(), e.pressPosition);
    dragStartContent_ = contentPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    const Vec2 pointer = ScreenToLocal(View(), e.position);
    // Measured from the start of the drag, not added up move by move, so corrections at the bounds
    // leave no drift and the content meets the finger again on the way back.
    Vec2 position = dragStartContent_ + Masked(pointer - dragStartPointer_);
    const Vec2 offset = Offset(position);
    if (movementType == MovementType::Clamped) {
        position = position + offset;
    } else if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        // Past the bounds the content follows the pointer with a growing lag.
        position = position + offset;
        // `offset` points back towards the bound, so subtracting the damped amount puts the
        // content outside again, but less far: pulled 1000 past the edge of a 1000 view, it shows
        // about 355 past.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.max.x - view.min.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.max.y - view.min.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // The velocity gathered during the drag is left in place for LateUpdate to use.
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData&, Vec2 notches) {
    if (dragging_ || !content) return;
    // Away from the user shows what is above (or, sideways only, what is to the left).
    Vec2 d{-notches.x, -notches.y};
    if (horizontal && !vertical) d = {notches.y - notches.x, 0};
    d = Masked(d * scrollSensitivity);
    if (d.x == 0 && d.y == 0) return;
    velocity = {};
    Vec2 position = contentPosition() + d;
    // The wheel gets the full correction even in Elastic mode, so it never overstretches the
    // content.
    if (movementType != MovementType::Unrestricted) position = position + Offset(position);
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    Vec2 position = contentPosition();
    if (!dragging_ && dt > 0) {
        const Vec2 offset = Offset(position);
        float* pos[2] = {&position.x, &position.y};
        float* vel[2] = {&velocity.x, &velocity.y};
        const float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            // Chosen per axis: one may spring back while the other glides. The spring starts from
            // the current velocity, so a release in motion turns round smoothly.
            if (movementType == MovementType::Elastic && off[axis] != 0) {
                *pos[axis] =
                    SmoothDamp(*pos[axis], *pos[axis] + off[axis], *vel[axis], elasticity, dt);
                if (std::abs(*vel[axis]) < 1) *vel[axis] = 0;
            } else if (inertia) {
                *vel[axis] *= std::pow(decelerationRate, dt);
                // Raising the rate to the power of dt makes the slowing independent of the frame
                // rate: at 0.135 a speed of 1000 is 135 a second later. Speeds below 1 are cut to
                // zero, which the decay would only creep towards.
                if (std::abs(*vel[axis]) < 1) *vel[axis] = 0;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        velocity = Masked(velocity);
        if (movementType == MovementType::Clamped) position = position + Offset(position);
        SetContentPosition(position);
    }
    // `position` still holds what OnDrag set, as the block above is skipped during a drag.
    // hasPrevious_ keeps the first frame from measuring against a position never recorded.
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        const Vec2 now = Masked((position - previousPosition_) * (1 / dt));
        // Blends over several frames so that one jerky move does not decide the throw: at 60
        // frames per second each frame counts for a sixth. A finger held still lets the speed die
        // away before release.
        velocity = Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    // Read back from the content, since SetContentPosition may have held an axis and a listener
    // may have moved it.
    previousPosition_ = contentPosition();
    hasPrevious_ = true;
}

}  // namespace eng
