/*
 * Configures and starts the attribution SDK, then carries its conversion answer to the main
 * thread, where it becomes the organic flag and the media source. ReadSettings has to come before
 * Start, which hands the key, the app id and the debug flag to the SDK; getConversionData is also
 * read only there. Start hooks up just the two conversion handlers, not the app-open ones.
 */
#include "ads/attribution_init.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/sdk/attribution_sdk.h"
#include "engine/settings/settings.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/analytics/event_analytics.h"
#include "framework/tables/common_data.h"

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

AttributionInit::AttributionInit(engine::sdk::AttributionSdk& sdk, MainThreadPost post)
    : m_sdk(sdk), m_post(std::move(post)) {}

// Work that was posted but has not run yet finds the lifetime expired and does nothing.
AttributionInit::~AttributionInit() { m_lifetime.End(); }

void AttributionInit::ReadSettings(const engine::Settings& settings) {
    devKey = settings.GetString("attribution.devKey");
    appID = settings.GetString("attribution.appId");
    isDebug = settings.GetBool("attribution.isDebug");
}

void AttributionInit::Start() {
    m_sdk.SetDebug(isDebug);
    m_sdk.SetHost("", "attribution.example.com");
    engine::sdk::AttributionListener listener;
    if (getConversionData) {
        // The lambda itself runs on the SDK's thread and reads m_post through this, so the object
        // must still exist at that moment; the lifetime check covers only the later run on the
        // main thread. Without a post function the report is dropped.
        const auto post = [this](std::function<void()> work) {
            if (m_post) m_post([alive = m_lifetime.Ref(), work = std::move(work)] {
                if (!alive.Expired()) work();
            });
        };
        // The text is copied into the posted work, since the reference may not outlive the SDK's
        // callback.
        listener.onConversionData = [this, post](const std::string& data) { post([this, data] { onConversionDataSuccess(data); }); };
        listener.onConversionDataFail = [this, post](const std::string& error) { post([this, error] { onConversionDataFail(error); }); };
    }
    // The listener goes in before Start, so it is in place when the SDK begins to work.
    m_sdk.Init(devKey, appID, std::move(listener));
    m_sdk.Start();
    WQ::EventAnalytics::Instance().SetProperty("LuMo_AF", "AF", WQ::PropertyType::Once);
}

void AttributionInit::onConversionDataSuccess(const std::string& conversionData) {
    engine::Log::Info("didReceiveConversionData " + conversionData);
    const std::map<std::string, std::string> data = engine::sdk::AttributionSdk::ConversionDataToMap(conversionData);
    // Nothing could be read from the data, so the organic flag and the source properties stay as
    // they are.
    if (data.empty()) return;
    std::string source;
    WQ::CommonData& common = WQ::CommonData::Instance();
    // An organic status wins even if a media source is present. Otherwise a media_source of "ABC"
    // gives the source "abc" and clears the flag. With no status, or a non-organic one without
    // media_source, the flag keeps its earlier value and source stays empty.
    if (const auto status = data.find("af_status"); status != data.end()) {
        if (status->second == "Organic" || Lower(status->second) == "organic") {
            common.IsOrganicUser = true;
            source = "organic";
        } else if (const auto media = data.find("media_source"); media != data.end()) {
            source = Lower(media->second);
            common.IsOrganicUser = false;
        }
    }
    // A missing controller or partner skips only the partner call; the property below is set
    // either way.
    if (WQ::AnalyticsController::HasInstance())
        if (const auto& partner = WQ::AnalyticsController::Instance().analyticsInstance) partner->SetAfSource(source);
    WQ::EventAnalytics::Instance().SetProperty("mediasource", WQ::AnalyticsValue(source), WQ::PropertyType::Once);
}

void AttributionInit::onConversionDataFail(const std::string& error) {
    engine::Log::Info("didReceiveConversionDataWithError " + error);
}

void AttributionInit::onAppOpenAttribution(const std::string& attributionData) {
    engine::Log::Info("onAppOpenAttribution " + attributionData);
    (void)engine::sdk::AttributionSdk::ConversionDataToMap(attributionData);
}

void AttributionInit::onAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Info("onAppOpenAttributionFailure " + error);
}
