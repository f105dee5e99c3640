/*
 * Checks how Settings values turn into the ad and attribution configs, first from the defaults
 * file and then after an override applied to the same object. The configs are read again after the
 * override.
 */
#include "engine/sdk/sdk_settings.h"

#include <gtest/gtest.h>

#include "engine/settings/settings.h"

using namespace engine::sdk;

TEST(SdkSettings, DefaultsFileAndOverridesReachTheConfigs) {
    engine::Settings settings;
    ASSERT_TRUE(engine::Settings::Load(settings, DRESSUP_RESOURCE_DIR));
    const AdNetworkConfig defaults = ReadAdNetworkConfig(settings);
    // Compared with the setting itself, so a changed default does not break the check.
    EXPECT_DOUBLE_EQ(defaults.rewarded.fillRate, settings.GetDouble("ads.rewarded.fillRate"));
    EXPECT_DOUBLE_EQ(defaults.interstitial.closeDelaySeconds, settings.GetDouble("ads.interstitial.closeDelaySeconds"));
    EXPECT_DOUBLE_EQ(defaults.banner.revenue, settings.GetDouble("ads.banner.revenue"));
    EXPECT_EQ(ReadAttributionConfig(settings).conversionData.at("af_status"), "Organic");

    // The negative delay is accepted as an override and becomes 0 in the config.
    ASSERT_TRUE(settings.ApplyOverrideText(R"({
        "ads": {"rewarded": {"fillRate": 0, "loadDelaySeconds": -2}},
        "attribution": {"delaySeconds": 0.25,
                        "conversionData": {"af_status": "Non-organic", "media_source": "Net", "cost": 3}}})",
                                           "test"));
    const AdNetworkConfig ads = ReadAdNetworkConfig(settings);
    EXPECT_DOUBLE_EQ(ads.rewarded.fillRate, 0.0);
    EXPECT_DOUBLE_EQ(ads.rewarded.loadDelaySeconds, 0.0) << "a negative delay is no delay";
    const AttributionConfig attribution = ReadAttributionConfig(settings);
    // The setting is in seconds and the config in milliseconds: 0.25 * 1000 = 250.
    EXPECT_EQ(attribution.conversionDelay, std::chrono::milliseconds(250));
    // The number 3 arrives as the text "3", since the map holds only strings.
    EXPECT_EQ(attribution.conversionData,
              (std::map<std::string, std::string>{{"af_status", "Non-organic"}, {"media_source", "Net"}, {"cost", "3"}}));
}
