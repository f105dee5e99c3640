/*
 * Starts the analytics, ad, partner and attribution SDKs one after another from the pointers in
 * m_standIns. SetStandIns must come before Init, since a second Init returns at once.
 */
#include "ads/sdk_manager.h"

#include "ads/ads_controller.h"
#include "ads/ads_mediation.h"
#include "ads/ads_test_sdk.h"
#include "ads/attribution_init.h"
#include "ads/jux_sdk.h"
#include "engine/core/log.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/analytics/collection_analytics.h"
#include "framework/analytics/event_analytics.h"

namespace WQ {

SDKManager::SDKManager() = default;
// Defined here because unique_ptr needs the complete AttributionInit type to delete it.
SDKManager::~SDKManager() = default;

void SDKManager::Init() {
    if (m_started) return;
    m_started = true;
    EventAnalytics::Instance().InitAnalytics();
    if (m_standIns.isDebug) {
        AdsController::Instance().Init(std::make_unique<ADS_TestSDK>());
    } else {
        // Outside debug mode adMediation and settings must both be set, as they are dereferenced
        // here; attribution and collection may be null and are then skipped.
        AdsController::Instance().Init(std::make_unique<ADS_Mediation>(
            *m_standIns.adMediation, MediationUnits::FromSettings(*m_standIns.settings), m_standIns.post));
    }
    AnalyticsController::Instance().InitAnalytics(std::make_shared<JUX_SDK>());
    if (m_standIns.attribution) {
        m_attribution = std::make_unique<AttributionInit>(*m_standIns.attribution, m_standIns.post);
        if (m_standIns.settings) m_attribution->ReadSettings(*m_standIns.settings);
        m_attribution->Start();
    }
    if (m_standIns.collection)
        AnalyticsController::Instance().InitCollection(std::make_shared<CollectionAnalytics>(*m_standIns.collection));
}

} // namespace WQ
