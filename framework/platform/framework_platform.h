#pragma once
// Connects the framework's services to the engine's for as long as it lives: dates from the clock,
// preferences from the store, the system language and device services from the device, the tween
// manager, and the built-in resources folder. Made once at start-up by the program; the engine
// objects must outlive it. Its destruction unregisters everything.
#include <filesystem>
#include <memory>

namespace engine {
class Clock;
class Device;
class Preferences;
class Routines;
class TweenManager;
} // namespace engine

namespace WQ {

class ClockDateSource;
class EnginePreferences;

struct FrameworkEngine {
    engine::Clock* clock = nullptr;             // required
    engine::Preferences* preferences = nullptr; // required
    engine::Device* device = nullptr;           // optional: clipboard, links, share, system language
    engine::TweenManager* tweens = nullptr;     // optional: repeating timers
    engine::Routines* routines = nullptr;       // optional: the main loop's routine host
    std::filesystem::path resources;            // the built-in resources folder ("resources/")
};

class FrameworkPlatform {
public:
    explicit FrameworkPlatform(const FrameworkEngine& engine);
    ~FrameworkPlatform();
    FrameworkPlatform(const FrameworkPlatform&) = delete;
    FrameworkPlatform& operator=(const FrameworkPlatform&) = delete;

private:
    std::unique_ptr<ClockDateSource> m_dates;
    std::unique_ptr<EnginePreferences> m_preferences;
};

} // namespace WQ
