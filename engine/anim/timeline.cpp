/*
 * Samples keyed animation at a given time and writes the result into a skeleton's bones, slots or
 * draw order. Bone and colour tracks share one path: find the key at or before the time, ease
 * towards the next key with that key's curve, then mix the result into the pose by alpha.
 * Attachment and draw-order tracks take the found key whole. Events are copied to the caller's
 * list and leave the skeleton alone. The key search is binary, so keys have to be added in
 * ascending time.
 */
#include "engine/anim/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton.h"

namespace engine {
namespace {

float Blend(float base, float value, float alpha) { return base + (value - base) * alpha; }

// The shortest turn from base to value, in degrees.
float AngleDelta(float base, float value) {
    // fmod leaves a value between -360 and 360, so one correction is enough. From 10 to 350 the
    // difference is 340, which becomes -20.
    float delta = std::fmod(value - base, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

// A cubic Bezier along one axis with its ends fixed at 0 and 1, so the term for the start point
// drops out.
float BezierAxis(float a, float b, float t) {
    const float u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

} // namespace

float Curve::Evaluate(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    switch (kind) {
    case Kind::Linear: return t;
    // The old value holds for the whole segment and switches only at its end.
    case Kind::Stepped: return t >= 1 ? 1 : 0;
    case Kind::Bezier: break;
    }
    // x(s) rises monotonically for control x values in 0..1: bisect for the s where x(s) = t.
    float low = 0, high = 1, s = t;
    // 24 halvings narrow s to about 0.00000006, near the precision of a float.
    for (int i = 0; i < 24; ++i) {
        s = (low + high) / 2;
        if (BezierAxis(x1, x2, s) < t) low = s;
        else high = s;
    }
    return BezierAxis(y1, y2, (low + high) / 2);
}

int Timeline::KeyBefore(float time) const {
    // upper_bound finds the first key later than time, so the one before it is wanted. With keys
    // at 0, 1 and 2, time 1 gives 2 - 1 = 1; of keys with equal times the last wins.
    const auto it = std::upper_bound(m_times.begin(), m_times.end(), time);
    return static_cast<int>(it - m_times.begin()) - 1;
}

void CurveTimeline::AddKey(float time, const float* values, Curve curve) {
    m_times.push_back(time);
    m_values.insert(m_values.end(), values, values + m_valueCount);
    m_curves.push_back(curve);
}

// Needs at least one key; the Apply methods return early when there are none.
void CurveTimeline::Evaluate(float time, float* out) const {
    const int count = static_cast<int>(m_times.size());
    // Before the first key KeyBefore gives -1, which is raised to 0 so that the first key's values
    // are copied below.
    const int key = std::max(0, KeyBefore(time));
    const float* from = &m_values[static_cast<size_t>(key) * m_valueCount];
    if (key + 1 >= count || time <= m_times[key]) {
        std::copy(from, from + m_valueCount, out);
        return;
    }
    const float* to = from + m_valueCount;
    const float span = m_times[key + 1] - m_times[key];
    const float t = span > 0 ? (time - m_times[key]) / span : 1;
    // The earlier key's curve shapes the segment, so the last key's curve has no effect.
    const float f = m_curves[key].Evaluate(t);
    for (int i = 0; i < m_valueCount; ++i) out[i] = from[i] + (to[i] - from[i]) * f;
}

void RotateTimeline::Apply(Skeleton& skeleton, float, float time, float alpha, MixBlend blend,
                           std::vector<AnimationEvent>*) const {
    if (m_times.empty()) return;
    Bone& bone = skeleton.Bones()[m_target];
    float angle = 0;
    Evaluate(time, &angle);
    const float value = bone.Data().rotation + angle;
    const float base = blend == MixBlend::Setup ? bone.Data().rotation : bone.rotation;
    // Full alpha assigns the value unwrapped, while a partial one takes the shortest turn. With
    // setup 0 and a key of 270, alpha 1 gives 270 but alpha 0.5 gives -45.
    bone.rotation = alpha >= 1 ? value : base + AngleDelta(base, value) * alpha;
}

void TranslateTimeline::Apply(Skeleton& skeleton, float, float time, float alpha, MixBlend blend,
                              std::vector<AnimationEvent>*) const {
    if (m_times.empty()) return;
    Bone& bone = skeleton.Bones()[m_target];
    float v[2];
    Evaluate(time, v);
    const bool setup = blend == MixBlend::Setup;
    // With setup x 10, current x 20, a key of 4 and alpha 0.5, Current gives 17 and Setup gives
    // 12.
    bone.x = Blend(setup ? bone.Data().x : bone.x, bone.Data().x + v[0], alpha);
    bone.y = Blend(setup ? bone.Data().y : bone.y, bone.Data().y + v[1], alpha);
}

void ScaleTimeline::Apply(Skeleton& skeleton, float, float time, float alpha, MixBlend blend,
                          std::vector<AnimationEvent>*) const {
    if (m_times.empty()) return;
    Bone& bone = skeleton.Bones()[m_target];
    float v[2];
    Evaluate(time, v);
    const bool setup = blend == MixBlend::Setup;
    // The key is a factor: setup scale 2 and key 1.5 aim at 3, and a key of 1 aims at the setup
    // scale itself.
    bone.scaleX = Blend(setup ? bone.Data().scaleX : bone.scaleX, bone.Data().scaleX * v[0], alpha);
    bone.scaleY = Blend(setup ? bone.Data().scaleY : bone.scaleY, bone.Data().scaleY * v[1], alpha);
}

void ColorTimeline::Apply(Skeleton& skeleton, float, float time, float alpha, MixBlend blend,
                          std::vector<AnimationEvent>*) const {
    if (m_times.empty()) return;
    Slot& slot = skeleton.Slots()[m_target];
    float v[4];
    Evaluate(time, v);
    // Colour keys are absolute, unlike bone keys; the setup colour serves only as a base to blend
    // from.
    const Color base = blend == MixBlend::Setup ? slot.Data().color : slot.GetColor();
    slot.SetColor({Blend(base.r, v[0], alpha), Blend(base.g, v[1], alpha), Blend(base.b, v[2], alpha),
                   Blend(base.a, v[3], alpha)});
}

void AttachmentTimeline::AddKey(float time, std::optional<std::string> name) {
    m_times.push_back(time);
    m_names.push_back(std::move(name));
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float, float time, float, MixBlend,
                               std::vector<AnimationEvent>*) const {
    if (m_times.empty()) return;
    // Before the first key its attachment already shows. Alpha and blend are ignored, so even a
    // small alpha switches the slot fully.
    const int key = std::max(0, KeyBefore(time));
    Slot& slot = skeleton.Slots()[m_target];
    const std::optional<std::string>& name = m_names[key];
    slot.SetAttachment(name ? skeleton.GetAttachment(m_target, *name) : nullptr);
}

void DrawOrderTimeline::AddKey(float time, std::vector<int> drawOrder) {
    m_times.push_back(time);
    m_orders.push_back(std::move(drawOrder));
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float, float time, float, MixBlend,
                              std::vector<AnimationEvent>*) const {
    if (m_times.empty()) return;
    const int key = std::max(0, KeyBefore(time));
    const std::vector<int>& order = m_orders[key];
    if (order.empty()) {
        // The setup order is each slot at its own index: 0, 1, 2 and so on. Comparing first avoids
        // setting an order that is already in place.
        std::vector<int> setup(skeleton.Slots().size());
        for (size_t i = 0; i < setup.size(); ++i) setup[i] = static_cast<int>(i);
        if (setup != skeleton.DrawOrder()) skeleton.SetDrawOrder(std::move(setup));
    } else if (order != skeleton.DrawOrder()) {
        skeleton.SetDrawOrder(order);
    }
}

void EventTimeline::AddKey(AnimationEvent event) {
    m_times.push_back(event.time);
    m_events.push_back(std::move(event));
}

void EventTimeline::Apply(Skeleton&, float lastTime, float time, float, MixBlend,
                          std::vector<AnimationEvent>* events) const {
    if (!events || m_events.empty()) return;
    auto fire = [&](float after, float upTo, bool includeAfter) {
        for (const AnimationEvent& e : m_events) {
            const bool pastStart = includeAfter ? e.time >= after : e.time > after;
            if (pastStart && e.time <= upTo) events->push_back(e);
        }
    };
    if (time >= lastTime) {
        // A negative lastTime lets an event at time 0 fire; starting from lastTime 0 would leave
        // it out.
        fire(lastTime, time, lastTime < 0);
    } else {
        // After a loop the tail comes first, so events keep playing order. Going from 0.9 to 0.1
        // fires those after 0.9, then those from 0 to 0.1, with 0 included.
        fire(lastTime, 1e30f, false);
        fire(0, time, true);
    }
}

} // namespace engine
