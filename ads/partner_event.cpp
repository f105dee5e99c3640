/*
 * Passes events to the partner analytics object when there is one and otherwise does nothing.
 */
#include "ads/partner_event.h"

#include "framework/analytics/analytics_controller.h"

namespace WQ {

void SendPartnerEvent(const std::string& eventId, const engine::sdk::Properties& properties) {
    if (!AnalyticsController::HasInstance()) return;
    // The local shared_ptr keeps the object alive until OnNewEvent returns.
    const std::shared_ptr<IAnalytics> partner = AnalyticsController::Instance().analyticsInstance;
    if (partner) partner->OnNewEvent(eventId, properties);
}

void SendPartnerGameName(const std::string& eventId, const std::string& gameName) {
    SendPartnerEvent(eventId, {{"game_name", gameName}});
}

} // namespace WQ
