/*
 * Lays the settings that are present over default-constructed configs, so an absent key leaves the
 * struct's own value. One reader serves the three ad units, told apart by their key prefix, while
 * the attribution config is read key by key.
 */
#include "engine/sdk/sdk_settings.h"

#include <algorithm>
#include <string>

#include "engine/settings/settings.h"

namespace engine::sdk {
namespace {

void ReadUnit(const Settings& settings, const std::string& prefix, AdUnitSimulation& unit) {
    const auto read = [&](const char* key, double& value) {
        const std::string dotted = prefix + "." + key;
        // Has is asked first because GetDouble logs an error for a missing key. A value that is
        // not a number is logged and leaves the default in place.
        if (settings.Has(dotted)) value = settings.GetDouble(dotted, value);
    };
    read("fillRate", unit.fillRate);
    read("loadDelaySeconds", unit.loadDelaySeconds);
    read("failureRate", unit.failureRate);
    read("closeDelaySeconds", unit.closeDelaySeconds);
    read("revenue", unit.revenue);
    // The eCPM list: numbers only; anything else in it is left out.
    if (const nlohmann::json* list = settings.Find(prefix + ".ecpms"); list && list->is_array())
        for (const nlohmann::json& entry : *list)
            if (entry.is_number()) unit.ecpms.push_back(entry.get<double>());
    // A negative delay counts as no delay.
    unit.loadDelaySeconds = std::max(0.0, unit.loadDelaySeconds);
    unit.closeDelaySeconds = std::max(0.0, unit.closeDelaySeconds);
}

} // namespace

AdNetworkConfig ReadAdNetworkConfig(const Settings& settings) {
    AdNetworkConfig config;
    ReadUnit(settings, "ads.rewarded", config.rewarded);
    ReadUnit(settings, "ads.interstitial", config.interstitial);
    ReadUnit(settings, "ads.banner", config.banner);
    return config;
}

AttributionConfig ReadAttributionConfig(const Settings& settings) {
    AttributionConfig config;
    if (settings.Has("attribution.delaySeconds")) {
        const double seconds = std::max(0.0, settings.GetDouble("attribution.delaySeconds", 0.3));
        // Adding 0.5 before the cast rounds to the nearest millisecond: 0.0126 s gives 12.6 + 0.5
        // = 13.1, cut to 13.
        config.conversionDelay = std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0 + 0.5));
    }
    // When present, the map replaces the default data as a whole; values that are not texts arrive
    // as their JSON text.
    if (settings.Has("attribution.conversionData"))
        config.conversionData = settings.GetStringMap("attribution.conversionData");
    return config;
}

} // namespace engine::sdk
