#pragma once
// A Catmull-Rom spline through a list of points, sampled by distance along the curve so that a
// tween along it moves at an even speed.
#include <vector>

#include "engine/render/types.h"

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    static constexpr int kDefaultSamplesPerSegment = 10;
    // The curve passes through every point, first to last. Fewer than two points: a fixed point.
    // Distances along the curve are measured over this many straight pieces per segment.
    explicit CatmullRomPath(std::vector<Vec2> points, int samplesPerSegment = kDefaultSamplesPerSegment);

    // Point on segment `segment` (between points[segment] and points[segment + 1]) at u in [0, 1].
    Vec2 SegmentPoint(size_t segment, float u) const;
    // Point at a fraction of the curve's length (0 = first point, 1 = last point).
    Vec2 PointAtDistanceFraction(float fraction) const;
    float Length() const { return m_length; }
    const std::vector<Vec2>& Points() const { return m_points; }

private:
    int m_samplesPerSegment = kDefaultSamplesPerSegment;
    std::vector<Vec2> m_points;
    // Cumulative length at each sample (m_samplesPerSegment per segment, plus the start).
    std::vector<float> m_lengths;
    float m_length = 0;
};

} // namespace engine
