/*
 * Measures a spline once, in the constructor, as a table of running lengths, and later uses that
 * table to turn a fraction of the length into a point. PointAtDistanceFraction searches the table
 * for a segment and a parameter u, and SegmentPoint evaluates the cubic there.
 */
#include "engine/tween/catmull_rom.h"

#include <algorithm>
#include <cmath>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vec2> points, int samplesPerSegment)
    : m_samplesPerSegment(std::clamp(samplesPerSegment, 1, 1000)), m_points(std::move(points)) {
    // The table stays empty here; PointAtDistanceFraction returns before searching it in that
    // case.
    if (m_points.size() < 2) return;
    const size_t segments = m_points.size() - 1;
    // One entry per sample plus the leading 0: 4 points with 10 samples each give 31.
    m_lengths.reserve(segments * m_samplesPerSegment + 1);
    m_lengths.push_back(0);
    Vec2 previous = m_points.front();
    for (size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= m_samplesPerSegment; ++i) {
            const Vec2 p = SegmentPoint(s, static_cast<float>(i) / m_samplesPerSegment);
            const Vec2 d = p - previous;
            m_length += std::sqrt(d.x * d.x + d.y * d.y);
            m_lengths.push_back(m_length);
            previous = p;
        }
    }
}

Vec2 CatmullRomPath::SegmentPoint(size_t segment, float u) const {
    if (m_points.empty()) return {};
    if (m_points.size() == 1) return m_points.front();
    segment = std::min(segment, m_points.size() - 2);
    // End segments reuse their end point as the missing outer control point.
    const Vec2 p1 = m_points[segment];
    const Vec2 p2 = m_points[segment + 1];
    const Vec2 p0 = segment > 0 ? m_points[segment - 1] : p1;
    const Vec2 p3 = segment + 2 < m_points.size() ? m_points[segment + 2] : p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 this reduces to b and at u = 1 to c, so neighbouring segments meet exactly at their
    // shared point.
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * ((2 * b) + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

Vec2 CatmullRomPath::PointAtDistanceFraction(float fraction) const {
    if (m_points.empty()) return {};
    if (m_points.size() == 1 || m_length <= 0) return fraction < 1 ? m_points.front() : m_points.back();
    if (fraction <= 0) return m_points.front();
    if (fraction >= 1) return m_points.back();
    const float target = fraction * m_length;
    const auto it = std::lower_bound(m_lengths.begin(), m_lengths.end(), target);
    // At least 1, so that index - 1 is valid. The last entry equals m_length, so the search finds
    // one.
    const size_t index = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - m_lengths.begin()));
    const float before = m_lengths[index - 1];
    const float after = m_lengths[index];
    const float within = after > before ? (target - before) / (after - before) : 0;
    const size_t sample = index - 1; // sample steps from the start of the curve
    // With 10 samples per segment, index 24 gives sample 23: segment 2, and u = (3 + within) / 10.
    const size_t segment = sample / m_samplesPerSegment;
    const float u = (static_cast<float>(sample % m_samplesPerSegment) + within) / m_samplesPerSegment;
    return SegmentPoint(segment, u);
}

} // namespace engine
