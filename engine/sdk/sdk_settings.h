#pragma once
// Reads the SDK stand-ins' configs from the game's settings ("ads.*", "attribution.*"), so the app
// hands the SDKs what the settings file says.
#include "engine/sdk/ad_mediation_sdk.h"
#include "engine/sdk/attribution_sdk.h"

namespace engine {
class Settings;
}

namespace engine::sdk {

// "ads.rewarded", "ads.interstitial", "ads.banner": fillRate, loadDelaySeconds, failureRate,
// closeDelaySeconds, revenue, ecpms. Keys that are missing keep the struct's defaults.
AdNetworkConfig ReadAdNetworkConfig(const Settings& settings);
// "attribution.delaySeconds" and the free map "attribution.conversionData".
AttributionConfig ReadAttributionConfig(const Settings& settings);

} // namespace engine::sdk
