/*
 * Advances game time one frame at a time and derives the dates from it. The machine's date and UTC
 * offset are read at construction; after that, local time is a stored base plus the unscaled time
 * elapsed since the base was set, and UTC is that minus the offset. Dates therefore stand still
 * between two BeginFrame calls.
 */
#include "engine/core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

Clock::Clock(ClockMode mode)
    : m_mode(mode),
      m_localBaseSeconds(MachineLocalNow().ToEpochSeconds()),
      m_utcOffsetSeconds(MachineUtcOffsetSeconds()),
      m_realTimeSource(&Clock::MonotonicSeconds) {
    m_lastRealTime = m_realTimeSource();
}

void Clock::BeginFrame() {
    double delta = kFixedStep;
    if (m_mode == ClockMode::RealTime) {
        const double now = m_realTimeSource();
        // The first frame has no previous frame to measure from: it counts as one nominal step.
        delta = m_frameCount == 0 ? kFixedStep : std::clamp(now - m_lastRealTime, 0.0, kMaximumDelta);
        // Stored even when the delta was clamped, so a 2 s stall adds 1/3 s and the rest is
        // dropped, not caught up later.
        m_lastRealTime = now;
    }
    ++m_frameCount;
    m_unscaledDelta = delta;
    m_delta = delta * m_timeScale;
    m_unscaledTime += m_unscaledDelta;
    m_time += m_delta;
}

double Clock::LocalEpochSeconds() const {
    return static_cast<double>(m_localBaseSeconds) + (m_unscaledTime - m_dateBaseTime);
}

double Clock::UtcEpochSeconds() const { return LocalEpochSeconds() - m_utcOffsetSeconds; }

int64_t Clock::UtcEpochMilliseconds() const { return static_cast<int64_t>(std::floor(UtcEpochSeconds() * 1000.0)); }

DateTime Clock::LocalNow() const {
    // Unlike a plain cast, floor also rounds down before 1970: -0.5 becomes -1, not 0.
    return DateTime::FromEpochSeconds(static_cast<int64_t>(std::floor(LocalEpochSeconds() + 1e-9)));
}

DateTime Clock::UtcNow() const {
    return DateTime::FromEpochSeconds(static_cast<int64_t>(std::floor(UtcEpochSeconds() + 1e-9)));
}

void Clock::SetLocalDateTime(const DateTime& local) {
    m_localBaseSeconds = local.ToEpochSeconds();
    m_dateBaseTime = m_unscaledTime;
}

void Clock::SetRealTimeSource(RealTimeSource source) {
    m_realTimeSource = source ? std::move(source) : RealTimeSource(&Clock::MonotonicSeconds);
    // Two sources may count from different origins, so the baseline is taken again from the new
    // one.
    m_lastRealTime = m_realTimeSource();
}

DateTime Clock::MachineLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, and its seconds can reach 60 on a leap second.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            std::min(local.tm_sec, 59)};
}

int Clock::MachineUtcOffsetSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

double Clock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
