/*
 * Scrolls a content rectangle under a viewport, by drag while it is held and by spring or coasting
 * afterwards. BoundsOffset measures how far the content lies outside the viewport, and MoveContent
 * applies every shift, whether from OnDrag or from Update. Drag steps gather in dragDelta_, which
 * Update turns into a velocity while the drag lasts; once OnEndDrag has cleared the flag, Update
 * uses that velocity to coast.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Critically damped spring toward target, the usual way UI slides settle.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps omega finite when smoothTime is zero. For current 100, target 0, no
    // velocity, smoothTime 0.1 and dt 0.01, omega is 20, temp 20 and decay about 0.819, so the
    // result is about 98.3.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has passed the target or landed on it from above; stopping there keeps
    // the spring from swinging out the other side.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

// How far [lo, hi] must shift to sit inside [viewLo, viewHi]; a short span aligns with viewHi when
// alignHigh (the top of a column), else with viewLo (the left of a row).
float AxisOffset(float lo, float hi, float viewLo, float viewHi, bool alignHigh)
{
    // Content that fits has just one resting place. Longer content may rest anywhere that leaves
    // no gap at either end: with a view of 0 to 100, content from -150 to 80 must shift by 20,
    // while -50 to 150 gives 0.
    if (hi - lo <= viewHi - viewLo)
        return alignHigh ? viewHi - hi : viewLo - lo;
    if (hi < viewHi)
        return viewHi - hi;
    if (lo > viewLo)
        return viewLo - lo;
    return 0;
}

} // namespace

void ScrollRect::DescribeFields(Fields& f)
{
    f("content", content);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("movementType", movementType);
    f("elasticity", elasticity);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
}

Vector2 ScrollRect::BoundsOffset() const
{
    const auto* view = GetComponent<RectTransform>();
    const RectTransform* c = content.get();
    if (!view || !c)
        return {};
    const Rect& v = view->rect();
    const Rect& r = c->rect();
    Vector2 offset;
    if (horizontal)
        offset.x = AxisOffset(r.x, r.x + r.width, v.x, v.x + v.width, false);
    if (vertical)
        offset.y = AxisOffset(r.y, r.y + r.height, v.y, v.y + v.height, true);
    return offset;
}

void ScrollRect::MoveContent(Vector2 d)
{
    RectTransform* c = content.get();
    if (!c)
        return;
    // Dividing out the content's own scale leaves its parent's, which anchoredPosition is measured
    // in. With a parent scale of 2, a shift of 10 canvas units adds 5 to anchoredPosition but 10
    // to the computed rectangle.
    const float s = c->scale() != 0 ? c->scale() / c->transform().localScale().x : 1.0f;
    if (horizontal)
        c->anchoredPosition.x += d.x / s;
    if (vertical)
        c->anchoredPosition.y += d.y / s;
    // Keep the computed rectangle current until the next layout pass.
    Rect moved = c->rect();
    moved.x += horizontal ? d.x : 0;
    moved.y += vertical ? d.y : 0;
    c->SetComputed(moved, c->scale());
}

void ScrollRect::OnBeginDrag()
{
    dragging_ = true;
    velocity_ = {};
    springVelocity_ = {};
}

void ScrollRect::OnDrag(Vector2 delta)
{
    if (!dragging_)
        return;
    Vector2 step = delta;
    if (movementType == ScrollMovement::Clamped) {
        // Move first, then pull back by the overshoot, which BoundsOffset can read at once because
        // MoveContent updates the rectangle too.
        MoveContent(step);
        MoveContent(BoundsOffset());
    } else {
        MoveContent(step);
    }
    dragDelta_ += step;
}

void ScrollRect::OnEndDrag() { dragging_ = false; }

void ScrollRect::Update()
{
    const float dt = engine().time().unscaledDeltaTime();
    // A zero dt would divide by zero below; the gathered drag is kept for the next Update.
    if (dt <= 0)
        return;
    if (dragging_) {
        // Velocity from this frame's drag, smoothed, for the coast after release.
        velocity_ = Vector2::Lerp(velocity_, dragDelta_ / dt, std::min(1.0f, dt * 10));
        dragDelta_ = {};
        // The spring does not act during a drag, so Elastic content can be held beyond its bounds.
        return;
    }
    const Vector2 offset = BoundsOffset();
    Vector2 move{};
    for (int axis = 0; axis < 2; ++axis) {
        float& v = axis == 0 ? velocity_.x : velocity_.y;
        float& spring = axis == 0 ? springVelocity_.x : springVelocity_.y;
        const float off = axis == 0 ? offset.x : offset.y;
        float& m = axis == 0 ? move.x : move.y;
        if (movementType == ScrollMovement::Elastic && std::fabs(off) > 0.01f) {
            // The spring runs on the remaining offset toward zero, and the content moves by the
            // part used up: an offset going from 100 to 98.3 moves it 1.7. Clearing v ends any
            // coasting at the edge.
            m = off - SmoothDamp(off, 0.0f, spring, elasticity, dt);
            v = 0;
        } else if (movementType == ScrollMovement::Elastic && off != 0) {
            m = off; // close enough: settle exactly
            spring = 0;
        } else if (inertia && std::fabs(v) > 1) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is 135 after one second, however many frames that took.
            v *= std::pow(decelerationRate, dt);
            m = v * dt;
        } else {
            v = 0;
        }
    }
    MoveContent(move);
    if (movementType == ScrollMovement::Clamped)
        MoveContent(BoundsOffset());
}

} // namespace engine
