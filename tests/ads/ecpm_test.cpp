// The mediation provider's price rules: the floor from the last three eCPMs, prices from the SDK
// read in the C locale, and the stored lists (a damaged one reads as empty).
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "ads/ads_mediation.h"
#include "engine/sdk/ad_mediation_sdk.h"
#include "tests/support/temp_dir.h"
#include "engine/core/log.h"
#include "framework/platform/services.h"
#include "state/prefs_data.h"
#include "tests/support/fake_preferences.h"

namespace {

using engine::sdk::PropertyValue;

TEST(EcpmFloor, OldestForFewClosestPairForThreeTiesToTheEarlierPair) {
    struct Case {
        std::vector<int> list;
        int floor;
    };
    const Case cases[] = {
        {{}, 0},
        {{40}, 40},
        {{40, 10}, 40},
        {{10, 20, 40}, 15},
        {{30, 10, 20}, 25},  // distances 20, 10, 10: (a,c) wins the tie
        {{5, 8, 100}, 6},
        {{10, 20, 30}, 15},  // all three pairs of 10 or 20: (a,b) first
        {{20, 30, 10}, 25},  // (a,b) 10 and (a,c) 10 tie: (a,b)
        {{1, 50, 51}, 50},   // (b,c)
        {{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0}, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(ADS_Mediation::EcpmFloor(c.list), c.floor) << testing::PrintToString(c.list);
}

TEST(ObjectToFloat, NumbersTextsAndJunkInTheCLocaleWhateverTheProcessLocale) {
    // A comma-decimal locale must not change how prices are read (when the system has one).
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        std::optional<PropertyValue> value;
        float expected;
    };
    const Case cases[] = {
        {std::nullopt, 0.f},
        {PropertyValue(12.5), 12.5f},
        {PropertyValue(std::int64_t{7}), 7.f},
        {PropertyValue(std::string("12.5")), 12.5f},
        {PropertyValue(std::string("12abc")), 12.f},
        {PropertyValue(std::string("12,5")), 12.f},
        {PropertyValue(std::string("abc")), 0.f},
        {PropertyValue(std::string("")), 0.f},
        {PropertyValue(std::string("NaN")), 0.f},
        {PropertyValue(std::numeric_limits<double>::infinity()), 0.f},
        {PropertyValue(1e30), 1e30f},
        {PropertyValue(std::string("1e30")), 1e30f},
        {PropertyValue(true), 0.f},
    };
    for (const Case& c : cases) {
        const float got = ADS_Mediation::ObjectToFloat(c.value ? &*c.value : nullptr);
        EXPECT_FLOAT_EQ(got, c.expected);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

class StoredEcpmTest : public ::testing::Test {
protected:
    void SetUp() override { WQ::Services::SetPreferences(&preferences); }
    void TearDown() override { WQ::Services::Reset(); }
    test_support::FakePreferences preferences;
};

TEST_F(StoredEcpmTest, ADamagedStoredListReadsAsEmptyAndIsLogged) {
    const char* const damaged[] = {"not json", "{\"a\":1}", "[1,\"2\",3]", "[1.5]", "[99999999999]", "7"};
    for (const char* text : damaged) {
        WQ::PrefsData::SetString(ADS_Mediation::kRewardKey, text);
        engine::LogCapture log;
        EXPECT_TRUE(ADS_Mediation::GetIntList(ADS_Mediation::kRewardKey).empty()) << text;
        EXPECT_TRUE(log.Contains("not a JSON array of ints")) << text;
    }
    WQ::PrefsData::SetString(ADS_Mediation::kRewardKey, "[30,10,20]");
    EXPECT_EQ(ADS_Mediation::GetIntList(ADS_Mediation::kRewardKey), (std::vector<int>{30, 10, 20}));
    EXPECT_TRUE(ADS_Mediation::GetIntList("missing").empty());
}

TEST_F(StoredEcpmTest, PricesFromOutsideNeverReachTheIntConversionUnchecked) {
    test_support::TempDir folder{"dressup-ecpm"};
    engine::sdk::AdMediationSdk sdk(folder.Path());
    // The main-thread post runs at once here.
    ADS_Mediation ads(sdk, {"R", "I", "B", "S", ""}, [](std::function<void()> work) { work(); });
    ads.UpdateEcpm("RewardVideo", -5.f);
    ads.UpdateEcpm("RewardVideo", std::numeric_limits<float>::quiet_NaN());
    ads.UpdateEcpm("RewardVideo", 1e30f);
    EXPECT_EQ(ads.RewardEcpmList, (std::vector<int>{0, 0, static_cast<int>(ADS_Mediation::kMaxEcpm)}));
    EXPECT_EQ(ads.GetEcpm("RewardVideo"), 0);
    ads.UpdateEcpm("Banner", 30.f); // other kinds are not remembered
    ads.UpdateEcpm("Interstitial", 12.9f);
    EXPECT_EQ(ads.InterstitialEcpmList, std::vector<int>{12});
    EXPECT_EQ(WQ::PrefsData::GetString(ADS_Mediation::kInterstitialKey, ""), "[12]");
    // The mean of a pair of huge values is taken in 64 bits.
    EXPECT_EQ(ADS_Mediation::EcpmFloor({2'000'000'000, 2'000'000'001, 5}), 2'000'000'000);
}

} // namespace
