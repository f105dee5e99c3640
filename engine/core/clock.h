#pragma once
// Game time. The only place that reads the system clock: everything else takes its dt, its time
// and its dates from here, so headless runs (a fixed 1/60 s per frame) are reproducible.
#include <cstdint>
#include <functional>

#include "engine/core/date_time.h"

namespace engine {

enum class ClockMode {
    RealTime, // in a window: each frame's delta is the measured real time since the last frame
    Fixed,    // headless: each frame advances exactly 1/60 s, however fast the machine runs
};

class Clock {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    // Longest delta a real-time frame reports (after a stall, a debugger stop, a window drag).
    static constexpr double kMaximumDelta = 1.0 / 3.0;

    // Starts at frame 0, time 0, with the machine's local date-time and UTC offset.
    explicit Clock(ClockMode mode = ClockMode::Fixed);

    // Begins a new frame: frame count + 1, time advances by one delta. Called by MainLoop.
    void BeginFrame();

    ClockMode Mode() const { return m_mode; }
    // Number of the frame being run: 0 before the first frame, 1 during the first, and so on.
    int64_t FrameCount() const { return m_frameCount; }
    // Scaled game time in seconds since start (affected by the time scale).
    double Time() const { return m_time; }
    // Unscaled game time in seconds since start.
    double UnscaledTime() const { return m_unscaledTime; }
    // This frame's scaled / unscaled delta in seconds (0 before the first frame).
    float DeltaTime() const { return static_cast<float>(m_delta); }
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
    double DeltaTimePrecise() const { return m_delta; }
    double UnscaledDeltaTimePrecise() const { return m_unscaledDelta; }

    // Multiplies scaled time; 0 pauses scaled time (unscaled keeps going). Negative is treated as 0.
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }

    // Local date-time: the start value (the machine's, or the one set by --clock) advanced by the
    // unscaled game time since it was set. Not affected by the time scale.
    DateTime LocalNow() const;
    // UTC = local minus the UTC offset.
    DateTime UtcNow() const;
    // The same instants as seconds since 1970-01-01 of their zone (fractional part kept).
    double LocalEpochSeconds() const;
    double UtcEpochSeconds() const;
    int64_t UtcEpochMilliseconds() const;

    // Sets the local date-time now; it then advances with game time (the --clock option, tests).
    void SetLocalDateTime(const DateTime& local);
    // Local minus UTC in seconds (e.g. +28800 for UTC+8). Defaults to the machine's.
    int UtcOffsetSeconds() const { return m_utcOffsetSeconds; }
    void SetUtcOffsetSeconds(int seconds) { m_utcOffsetSeconds = seconds; }

    // Source of monotonic real seconds for RealTime mode (tests inject one). Default: steady clock.
    using RealTimeSource = std::function<double()>;
    void SetRealTimeSource(RealTimeSource source);

    // The machine's current local date-time and UTC offset (read once at start by the Clock).
    static DateTime MachineLocalNow();
    static int MachineUtcOffsetSeconds();
    // Monotonic real seconds, for pacing frames; not game time.
    static double MonotonicSeconds();

private:
    ClockMode m_mode;
    int64_t m_frameCount = 0;
    double m_time = 0;
    double m_unscaledTime = 0;
    double m_delta = 0;
    double m_unscaledDelta = 0;
    float m_timeScale = 1;
    // Local epoch seconds at the moment m_dateBase was set, and the unscaled time then.
    int64_t m_localBaseSeconds = 0;
    double m_dateBaseTime = 0;
    int m_utcOffsetSeconds = 0;
    RealTimeSource m_realTimeSource;
    double m_lastRealTime = 0;
};

} // namespace engine
