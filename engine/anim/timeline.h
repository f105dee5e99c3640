#pragma once
// Timelines: each a pure function of time onto one property of a skeleton (a bone's rotation,
// translation or scale; a slot's attachment or colour; the draw order). Event timelines collect
// the events they pass; nothing is called while timelines apply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/types.h"

namespace engine {

class Skeleton;

// How a key moves to the next one.
struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    // Bezier control points, in 0..1 of the segment's time (x) and value (y).
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    // Fraction of the value change at fraction t (0..1) of the segment's time.
    float Evaluate(float t) const;
};

// Where a timeline's value starts from when it applies with alpha below 1: the setup pose (an
// animation fading out) or the pose as it is now (an animation fading in over another).
enum class MixBlend { Setup, Current };

// An event fired by an animation, as delivered to listeners.
struct AnimationEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

enum class TimelineKind : uint32_t { Rotate = 1, Translate, Scale, Attachment, Color, DrawOrder, Event };

class Timeline {
public:
    virtual ~Timeline() = default;
    TimelineKind Kind() const { return m_kind; }
    // Bone or slot index (0 for draw order and events).
    int Target() const { return m_target; }
    // Identifies the property written, so mixing can tell whether two animations touch the same one.
    uint32_t PropertyId() const { return (static_cast<uint32_t>(m_kind) << 24) | static_cast<uint32_t>(m_target); }
    // Attachment and draw-order timelines switch, they do not blend.
    bool Discrete() const { return m_kind == TimelineKind::Attachment || m_kind == TimelineKind::DrawOrder; }
    const std::vector<float>& Times() const { return m_times; }
    float Duration() const { return m_times.empty() ? 0 : m_times.back(); }

    // Writes the value at time into the skeleton, blended by alpha from blend's base. Event
    // timelines append the events in (lastTime, time] to events (when not null) instead.
    virtual void Apply(Skeleton& skeleton, float lastTime, float time, float alpha, MixBlend blend,
                       std::vector<AnimationEvent>* events) const = 0;

protected:
    Timeline(TimelineKind kind, int target) : m_kind(kind), m_target(target) {}
    // Index of the last key at or before time; -1 before the first key.
    int KeyBefore(float time) const;

    TimelineKind m_kind;
    int m_target;
    std::vector<float> m_times;
};

// A timeline of N floats per key, interpolated by each key's curve.
class CurveTimeline : public Timeline {
public:
    int ValueCount() const { return m_valueCount; }
    // Appends a key; keys are added in time order.
    void AddKey(float time, const float* values, Curve curve);
    // The values at time (clamped to the first and last key) into out[0..ValueCount).
    void Evaluate(float time, float* out) const;

protected:
    CurveTimeline(TimelineKind kind, int target, int valueCount)
        : Timeline(kind, target), m_valueCount(valueCount) {}
    int m_valueCount;
    std::vector<float> m_values;
    std::vector<Curve> m_curves;
};

// Degrees added to the bone's setup rotation.
class RotateTimeline final : public CurveTimeline {
public:
    explicit RotateTimeline(int bone) : CurveTimeline(TimelineKind::Rotate, bone, 1) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, float alpha, MixBlend blend,
               std::vector<AnimationEvent>* events) const override;
};

// Offset added to the bone's setup position.
class TranslateTimeline final : public CurveTimeline {
public:
    explicit TranslateTimeline(int bone) : CurveTimeline(TimelineKind::Translate, bone, 2) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, float alpha, MixBlend blend,
               std::vector<AnimationEvent>* events) const override;
};

// Factors multiplied into the bone's setup scale.
class ScaleTimeline final : public CurveTimeline {
public:
    explicit ScaleTimeline(int bone) : CurveTimeline(TimelineKind::Scale, bone, 2) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, float alpha, MixBlend blend,
               std::vector<AnimationEvent>* events) const override;
};

// The slot's colour (red, green, blue, alpha), replacing its tint while it applies.
class ColorTimeline final : public CurveTimeline {
public:
    explicit ColorTimeline(int slot) : CurveTimeline(TimelineKind::Color, slot, 4) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, float alpha, MixBlend blend,
               std::vector<AnimationEvent>* events) const override;
};

// Attachment names by key (no name empties the slot), looked up in the skeleton's skins.
class AttachmentTimeline final : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : Timeline(TimelineKind::Attachment, slot) {}
    void AddKey(float time, std::optional<std::string> name);
    void Apply(Skeleton& skeleton, float lastTime, float time, float alpha, MixBlend blend,
               std::vector<AnimationEvent>* events) const override;

private:
    std::vector<std::optional<std::string>> m_names;
};

// Whole draw orders by key (slot indices back to front); an empty order means the setup order.
class DrawOrderTimeline final : public Timeline {
public:
    DrawOrderTimeline() : Timeline(TimelineKind::DrawOrder, 0) {}
    void AddKey(float time, std::vector<int> drawOrder);
    void Apply(Skeleton& skeleton, float lastTime, float time, float alpha, MixBlend blend,
               std::vector<AnimationEvent>* events) const override;

private:
    std::vector<std::vector<int>> m_orders;
};

class EventTimeline final : public Timeline {
public:
    EventTimeline() : Timeline(TimelineKind::Event, 0) {}
    void AddKey(AnimationEvent event);
    // Appends the events with lastTime < time <= current time; when time < lastTime (the
    // animation looped) the events after lastTime and those up to time.
    void Apply(Skeleton& skeleton, float lastTime, float time, float alpha, MixBlend blend,
               std::vector<AnimationEvent>* events) const override;

private:
    std::vector<AnimationEvent> m_events;
};

} // namespace engine
