#pragma once
// Starts the install-attribution SDK and turns its conversion data into the organic flag (which
// picks the natural or the buyer pacing values) and the attribution source. The SDK reports on
// its own thread; the handling is posted to the main thread.
#include <functional>
#include <string>

#include "engine/core/lifetime.h"

namespace engine {
class Settings;
namespace sdk {
class AttributionSdk;
}
} // namespace engine

class AttributionInit {
public:
    using MainThreadPost = std::function<void(std::function<void()>)>;

    // The SDK must stop reporting (its destruction) before the object goes.
    AttributionInit(engine::sdk::AttributionSdk& sdk, MainThreadPost post);
    ~AttributionInit();

    // "attribution.devKey" (never logged), "attribution.appId", "attribution.isDebug".
    void ReadSettings(const engine::Settings& settings);
    // Debug flag, host, init with this object as the conversion listener, start, "LuMo_AF".
    void Start();
    // Main thread: the organic flag, SetAfSource on the partner, "mediasource" (set once).
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    std::string devKey;
    std::string appID;
    bool isDebug = false;
    bool getConversionData = true;

private:
    engine::sdk::AttributionSdk& m_sdk;
    MainThreadPost m_post;
    engine::Lifetime m_lifetime;
};
