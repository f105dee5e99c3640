#pragma once
// Animations: named sets of keyframed timelines over a skeleton's bones and slots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timeline.h"

namespace engine {

class Skeleton;

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);
    const std::string& Name() const { return m_name; }
    float Duration() const { return m_duration; }
    const std::vector<std::unique_ptr<Timeline>>& Timelines() const { return m_timelines; }
    // Whether one of the timelines writes this property (Timeline::PropertyId).
    bool Touches(uint32_t propertyId) const;

    // A track time as a time inside the animation: wrapped into the duration when looping, else
    // clamped to it.
    float LocalTime(float time, bool loop) const;
    // Applies every timeline at time (wrapped into the duration when looping, else clamped).
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop, float alpha, MixBlend blend,
               std::vector<AnimationEvent>* events) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    std::vector<uint32_t> m_properties; // sorted
    float m_duration;
};

} // namespace engine
