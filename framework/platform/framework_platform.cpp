/*
 * Wraps the engine's clock and preferences in adapters and registers them, with the optional
 * device, tween and routine pointers, in the global Services. Services keeps raw pointers, so the
 * adapters stay members here until the destructor resets it.
 */
#include "framework/platform/framework_platform.h"

#include <cassert>

#include "engine/device/device.h"
#include "framework/platform/date_source.h"
#include "framework/platform/preference_store.h"
#include "framework/platform/services.h"

namespace WQ {

FrameworkPlatform::FrameworkPlatform(const FrameworkEngine& engine) {
    assert(engine.clock && engine.preferences && "FrameworkPlatform needs the clock and the preferences store");
    m_dates = std::make_unique<ClockDateSource>(*engine.clock);
    m_preferences = std::make_unique<EnginePreferences>(*engine.preferences);
    Services::SetDateSource(m_dates.get());
    Services::SetPreferences(m_preferences.get());
    Services::SetResourceRoot(engine.resources.string());
    Services::SetDevice(engine.device);
    Services::SetTweens(engine.tweens);
    Services::SetRoutines(engine.routines);
    // Without a device no language source is set, and Services answers with its own fallback.
    if (engine::Device* device = engine.device) {
        Services::SetSystemLanguage([device] { return device->SystemLanguage(); });
    }
}

// The body runs before the members are destroyed, so Services has dropped its pointers before the
// adapters go.
FrameworkPlatform::~FrameworkPlatform() { Services::Reset(); }

} // namespace WQ
