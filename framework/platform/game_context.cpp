/*
 * Checks that a context holds what a layer asks for before the layer's install runs. InstallLayer
 * hands GameContext::Has to CheckNeeds as the test, and a failed test becomes a
 * MissingServiceError whose text starts with ServiceName's answer.
 */
#include "framework/platform/game_context.h"

#include <array>

namespace WQ {

std::string_view ServiceName(Service service) {
    // Indexed by the enum's value, so the order must match Service: Clock is 1 and gives "clock".
    // A name left out at the end would compile and give an empty text.
    static constexpr std::array<std::string_view, kServiceCount> names = {
        "main loop", "clock",  "routines", "random streams", "preferences",   "value store",
        "UI root",   "templates", "sprites", "tweens",      "audio",         "device",
        "analytics SDK", "settings", "renderer", "data folder", "resources folder", "packaged data folder",
        "ad-mediation SDK", "attribution SDK", "collection SDK", "review SDK",
    };
    return names[static_cast<size_t>(service)];
}

bool GameContext::Has(Service service) const {
    // A pointer counts as present when it is not null, a folder when its path is not empty;
    // whether the folder exists on disk is not tested.
    switch (service) {
    case Service::MainLoop: return loop;
    case Service::Clock: return clock;
    case Service::Routines: return routines;
    case Service::Random: return random;
    case Service::Preferences: return preferences;
    case Service::ValueStore: return values;
    case Service::UiRoot: return ui;
    case Service::Templates: return templates;
    case Service::Sprites: return sprites;
    case Service::Tweens: return tweens;
    case Service::Audio: return audio;
    case Service::Device: return device;
    case Service::AnalyticsSdk: return analytics;
    case Service::Settings: return settings;
    case Service::Renderer: return renderer;
    case Service::DataFolder: return !dataDir.empty();
    case Service::ResourcesFolder: return !resources.empty();
    case Service::PackagedFolder: return !packaged.empty();
    case Service::AdMediationSdk: return adMediation;
    case Service::AttributionSdk: return attribution;
    case Service::CollectionSdk: return collection;
    case Service::ReviewSdk: return review;
    }
    // Reached only by a value outside the enum.
    return false;
}

void CheckNeeds(const GameLayer& layer, const std::function<bool(Service)>& has) {
    // Stops at the first gap in the order of the layer's list, so one error names one service.
    for (Service service : layer.needs)
        if (!has(service)) throw MissingServiceError(std::string(ServiceName(service)) + " (needed by " + layer.name + ")");
}

engine::Registrations InstallLayer(const GameLayer& layer, const GameContext& context) {
    CheckNeeds(layer, [&context](Service service) { return context.Has(service); });
    return layer.install(context);
}

} // namespace WQ
