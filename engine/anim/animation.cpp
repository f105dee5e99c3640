/*
 * Applies a set of timelines to a skeleton as one animation. The constructor takes ownership of
 * the timelines and sorts the ids of the properties they write, which lets Touches use a binary
 * search. LocalTime and Apply map track time by the same rule.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : m_name(std::move(name)), m_timelines(std::move(timelines)), m_duration(duration) {
    // Event timelines are left out, as they don't count as writing a property.
    for (const auto& timeline : m_timelines)
        if (timeline->Kind() != TimelineKind::Event) m_properties.push_back(timeline->PropertyId());
    std::sort(m_properties.begin(), m_properties.end());
}

bool Animation::Touches(uint32_t propertyId) const {
    return std::binary_search(m_properties.begin(), m_properties.end(), propertyId);
}

float Animation::LocalTime(float time, bool loop) const {
    // With a duration of 2, time 5 becomes 1 when looping and 2 otherwise.
    if (loop && m_duration > 0) return std::fmod(time, m_duration);
    return std::min(time, m_duration);
}

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop, float alpha, MixBlend blend,
                      std::vector<AnimationEvent>* events) const {
    if (loop && m_duration > 0) {
        time = std::fmod(time, m_duration);
        // A negative lastTime, meaning nothing was applied yet, is kept as it is.
        if (lastTime > 0) lastTime = std::fmod(lastTime, m_duration);
    } else {
        time = std::min(time, m_duration);
        lastTime = std::min(lastTime, m_duration);
    }
    for (const auto& timeline : m_timelines) timeline->Apply(skeleton, lastTime, time, alpha, blend, events);
}

} // namespace engine
