/*
 * Moves a content node inside a viewport. Drags, wheel notches, normalized positions and the
 * per-frame motion each work out an anchored position and hand it to SetContentPosition, which
 * holds disabled axes still and raises the change event. CalculateOffset is the shared edge test:
 * callers apply its shift in full, soften it with RubberDelta or spring toward it. During a drag
 * the pointer sets the position and Update measures a velocity from it; after the drag Update
 * spends that velocity.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_root.h"

namespace engine {

namespace {

// Distance a rubber band gives when pulled `over` past an end of a view of `viewSize`: it grows
// ever slower and never reaches the view's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = over < 0 ? -1.f : 1.f;
    // In a view of 200, a pull of 100 gives about 43 and a pull of 200 about 71.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Critically damped spring toward target, reaching it in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). For x of 0 or more it stays between 0 and 1, so a long frame cannot
    // make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? 0 : velocity;
    }
    return result;
}

} // namespace

Node* ScrollView::Viewport() const {
    if (Node* viewport = m_viewport.Get()) return viewport;
    return NodePtr();
}

// ViewBounds, ContentBounds, CalculateOffset and SetContentPosition use the nodes unchecked, so
// their callers must test this first.
bool ScrollView::Ready() const { return m_content.Get() != nullptr && Viewport() != nullptr; }

ScrollView::Bounds ScrollView::ViewBounds() const {
    const Rect r = Viewport()->LocalRect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    Node* content = m_content.Get();
    Node* viewport = Viewport();
    const Rect r = content->LocalRect();
    // Corners of the content in the viewport's space (content is normally its direct child).
    const Affine2 toViewport = viewport->WorldMatrix().Inverse() * content->WorldMatrix();
    // Starts inside out so that the first corner sets both ends. All four corners are needed
    // because a rotated content can have its extremes at any of them.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y}}) {
        const Vec2 p = toViewport.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    const Bounds view = ViewBounds();
    const Vec2 pivot = content->Pivot();
    // Content smaller than the view is treated as exactly view-sized, with the spare room shared
    // out by the pivot. Content 60 high in a view of 100 with pivot y 1 gains all 40 below, so a
    // short list rests against the top.
    const Vec2 excess = view.Size() - b.Size();
    if (excess.x > 0) {
        b.min.x -= excess.x * pivot.x;
        b.max.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        b.min.y -= excess.y * pivot.y;
        b.max.y += excess.y * (1 - pivot.y);
    }
    return b;
}

Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movement == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min = content.min + delta;
    content.max = content.max + delta;
    if (m_horizontal) {
        // With the view from 0 to 100 and content from 0 to 300, a delta of 20 leaves a gap of 20
        // at the left and gives -20. ContentBounds is at least as large as the view, so only one
        // end of an axis can show a gap.
        if (content.min.x > view.min.x) offset.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x) offset.x = view.max.x - content.max.x;
    }
    if (m_vertical) {
        if (content.max.y < view.max.y) offset.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y) offset.y = view.min.y - content.min.y;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 position) {
    Node* content = m_content.Get();
    if (!m_horizontal) position.x = content->AnchoredPosition().x;
    if (!m_vertical) position.y = content->AnchoredPosition().y;
    // Returning here keeps a content that did not move from raising the event.
    if (position == content->AnchoredPosition()) return;
    content->SetAnchoredPosition(position);
    m_onValueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!Ready()) return {};
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vec2 hidden = content.Size() - view.Size();
    auto axis = [](float viewMin, float contentMin, float hiddenSize) {
        // With the view's minimum at 0, the content's at -50 and 200 hidden, the result is 0.25.
        // With nothing hidden there is no range to divide by, so the answer is just one end or the
        // other.
        return hiddenSize <= 0 ? (viewMin > contentMin ? 1.f : 0.f) : (viewMin - contentMin) / hiddenSize;
    };
    return {axis(view.min.x, content.min.x, hidden.x), axis(view.min.y, content.min.y, hidden.y)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!Ready()) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vec2 hidden = content.Size() - view.Size();
    Vec2 anchored = m_content.Get()->AnchoredPosition();
    // Inverts NormalizedPosition: for 0.5 with 200 hidden the content's minimum belongs at -100,
    // so from -50 it shifts by -50. An axis with nothing hidden stays put.
    if (hidden.x > 0) anchored.x += (view.min.x - position.x * hidden.x) - content.min.x;
    if (hidden.y > 0) anchored.y += (view.min.y - position.y * hidden.y) - content.min.y;
    const bool h = m_horizontal, v = m_vertical;
    // SetContentPosition would undo the change on a disabled axis, so both are enabled for this
    // one call and then restored.
    m_horizontal = m_vertical = true;
    SetContentPosition(anchored);
    m_horizontal = h;
    m_vertical = v;
    // Leftover speed would carry the content away from the position just set.
    m_velocity = {};
}

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

uint32_t ScrollView::PointerEventMask() const {
    return PointerEventKind::InitializePotentialDrag | PointerEventKind::BeginDrag | PointerEventKind::Drag |
           PointerEventKind::EndDrag;
}

void ScrollView::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    if (!Ready() || !data.root) return;
    Node* viewport = Viewport();
    Node* content = m_content.Get();
    switch (kind) {
    case PointerEventKind::InitializePotentialDrag: m_velocity = {}; break;
    case PointerEventKind::BeginDrag:
        m_dragging = true;
        m_pointerStart = data.root->ScreenToLocal(*viewport, data.position);
        m_contentStart = content->AnchoredPosition();
        break;
    case PointerEventKind::Drag: {
        if (!m_dragging) break;
        const Vec2 cursor = data.root->ScreenToLocal(*viewport, data.position);
        // Pointer movement in the viewport's space, expressed in the content's parent's units.
        Vec2 moved = cursor - m_pointerStart;
        if (Node* parent = content->Parent(); parent && parent != viewport) {
            const Affine2 toParent = parent->WorldMatrix().Inverse() * viewport->WorldMatrix();
            // A difference between two points takes the rotation and scale but not the
            // translation, hence ApplyVector.
            moved = toParent.ApplyVector(moved);
        }
        // Measured from the start of the drag rather than the last event, so the rubber band's
        // softening does not build up from one event to the next.
        Vec2 position = m_contentStart + moved;
        const Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
        // The full offset puts the content at the edge, and elastic movement then gives part of
        // the pull back: 100 past the end of a view of 200 shows a gap of about 43.
        position = position + offset;
        if (m_movement == MovementType::Elastic) {
            const Vec2 view = ViewBounds().Size();
            if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
        }
        SetContentPosition(position);
        break;
    }
    case PointerEventKind::EndDrag: m_dragging = false; break;
    default: break;
    }
}

void ScrollView::Scroll(float notches) {
    if (!Ready() || notches == 0 || (!m_vertical && !m_horizontal)) return;
    Node* content = m_content.Get();
    const float distance = notches * kWheelNotchDistance;
    // Rolled away shows what lies above: the content moves down (or right, sideways).
    const Vec2 delta = m_vertical ? Vec2{0, -distance} : Vec2{distance, 0};
    // A glide still under way would otherwise add to the notch.
    m_velocity = {};
    Vec2 position = content->AnchoredPosition() + delta;
    const Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    if (m_movement == MovementType::Clamped) {
        position = position + offset;
    } else if (m_movement == MovementType::Elastic) {
        position = position + offset;
        const Vec2 view = ViewBounds().Size();
        // The pull includes any stretch already there, so notches past an end yield less and less:
        // in a view of 200 the first shows about 28 units, and a second before any spring back
        // about 39.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

void ScrollView::Update(float dt) {
    // A dt of 0 would divide by zero in the velocity measurement below.
    if (!Ready() || dt <= 0) return;
    Node* content = m_content.Get();
    Vec2 offset = CalculateOffset({});
    // Rounding in the transforms leaves specks of offset at rest; they are no offset.
    if (std::fabs(offset.x) < 1e-3f) offset.x = 0;
    if (std::fabs(offset.y) < 1e-3f) offset.y = 0;
    if (!m_dragging && (offset != Vec2{} || m_velocity != Vec2{})) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& speed = axis == 0 ? m_velocity.x : m_velocity.y;
            const float off = axis == 0 ? offset.x : offset.y;
            // Chosen per axis: one can spring back to its edge while the other still glides. The
            // spring starts from the current speed, so a fling past the end runs on smoothly.
            if (m_movement == MovementType::Elastic && off != 0) {
                const float target = pos + off;
                pos = SmoothDamp(pos, target, speed, m_elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                // The spring approaches its end forever; the last hundredth of a unit snaps.
                if (speed == 0 && std::fabs(target - pos) < 0.01f) pos = target;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, whatever the frame length:
                // at 0.135, a speed of 1000 falls to 135.
                speed *= std::pow(m_decelerationRate, dt);
                // Decay alone never reaches zero; below 1 unit per second the content counts as
                // stopped.
                if (std::fabs(speed) < 1) speed = 0;
                pos += speed * dt;
            } else {
                speed = 0;
            }
        }
        // SetContentPosition ignores a disabled axis, so speed left on it would be reported
        // without any movement.
        if (!m_horizontal) m_velocity.x = 0;
        if (!m_vertical) m_velocity.y = 0;
        if (m_movement == MovementType::Clamped) {
            // Tests the new position before it is applied, so a clamped content stops exactly at
            // the edge and loses its speed there.
            const Vec2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position = position + clamp;
            if (clamp.x != 0) m_velocity.x = 0;
            if (clamp.y != 0) m_velocity.y = 0;
        }
        SetContentPosition(position);
    }
    // The first update has no earlier position, and measuring from the zero default would give a
    // false jump.
    if (m_dragging && m_inertia && m_hasPrevious) {
        const Vec2 current = content->AnchoredPosition();
        const Vec2 newVelocity = (current - m_previousPosition) * (1 / dt);
        // Blends toward the measured speed, a fifth of the way at dt 0.02 and all the way from 0.1
        // up, so one jerky frame does not decide the glide after release.
        m_velocity = m_velocity + (newVelocity - m_velocity) * std::min(1.f, dt * 10);
    }
    // Recorded on frames without a drag too, so a new drag is measured from the frame just before
    // it.
    m_previousPosition = content->AnchoredPosition();
    m_hasPrevious = true;
}

} // namespace engine
