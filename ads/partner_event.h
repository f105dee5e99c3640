#pragma once
// Partner events go through AnalyticsController.analyticsInstance and are skipped while it is
// null. Callable from the ad SDK's thread (the instance is set once at start-up and cleared only
// after the SDK workers have stopped).
#include <string>

#include "engine/sdk/sdk_types.h"

namespace WQ {

void SendPartnerEvent(const std::string& eventId, const engine::sdk::Properties& properties);
// The common one-property form: {"game_name": value}.
void SendPartnerGameName(const std::string& eventId, const std::string& gameName);

} // namespace WQ
