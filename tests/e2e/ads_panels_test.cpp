// The ad panels in the running game: the debug provider's TestAdPanel (finish grants once, early
// grants nothing) and the watch-an-ad dialog (both languages, the count badge, Yes while no video
// is ready, No, the sign-in label). With DRESSUP_SHOTS set to a folder, the screens are saved there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "ads/ads_ask_panel.h"
#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "state/game_data.h"
#include "state/wq_game_data.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

// Each test calls Start itself instead of using SetUp, because the debug flag, the language and
// the ad settings differ from test to test.
class AdsPanelsE2E : public ::testing::Test {
protected:
    // extra is pasted in just before the closing brace of the settings JSON, so it must be empty
    // or begin with a comma followed by complete members.
    void Start(bool debug, const std::string& language = "en", const std::string& extra = "") {
        HeadlessGame game;
        game.width = 1280;
        game.height = 720;
        game.debug = debug;
        game.settings = R"({"language": {"systemOverride": ")" + language + R"("}, "network": {"reachability": "local"})" + extra + "}";
        host = game.Start(m_folder.Path());
        ASSERT_NE(host, nullptr);
    }
    // The leading :: picks the free helper; a plain Run would find this member first and not
    // accept two arguments.
    void Run(const std::string& script) { ::Run(*host, script); }
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("DRESSUP_SHOTS")) host->SaveScreenshot(std::filesystem::path(folder) / name);
    }
    // A node that is absent or has no text gives "<missing>", so a wrong path shows up as a
    // readable mismatch instead of dereferencing an empty optional.
    std::string TextOf(const std::string& path) {
        const std::optional<ScriptNode> node = host->FindNode(path);
        return node && node->text ? *node->text : std::string("<missing>");
    }
    // False means either inactive or not found, so a false result alone does not prove that the
    // node exists.
    bool Active(const std::string& path) {
        const std::optional<ScriptNode> node = host->FindNode(path);
        return node && node->active;
    }
    void OpenAsk(AdsAskPanelPtr ptr) { WQ::PanelController::Instance().Open<AdsAskPanel>({std::move(ptr)}); }

    // Declared before host, so it is destroyed after it: the game shuts down while its data folder
    // still exists.
    TempFolder m_folder;
    std::unique_ptr<GameHost> host;
};

TEST_F(AdsPanelsE2E, DebugRewardedVideoFinishGrantsOnceEarlyGrantsNothing) {
    Start(true);
    int broadcasts = 0;
    // The lambda captures a local by reference, so the listener has to be removed before the test
    // returns.
    WQ::EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelRewrad>(WQ::Callback<>::Make(this, 1, [&] { ++broadcasts; }));
    int granted = 0;
    WQ::IAds& ads = *WQ::AdsController::Instance().AdsInstance;
    ASSERT_TRUE(ads.PlayStimulateAds([&] { ++granted; }, "DressPanelReward", WQ::DontRequireLocation::Dressitem));
    Run("frames 2\nexpect-panel TestAdPanel\nexpect-text TestAdPanel/Video/adName 激励视频\n");
    Shot("test_ad_panel.png");
    // The ad is still on screen here, so this one broadcast comes from the start and not from a
    // reward.
    EXPECT_EQ(broadcasts, 1);
    EXPECT_TRUE(WQ::CommonData::Instance().IsPlayingSimulateAd);
    Run("tap TestAdPanel/Video/finishBtn\nframes 2\nexpect-no-panel TestAdPanel\n");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(broadcasts, 3) << "start, then the reward's own and the finish's";
    EXPECT_EQ(WQ::GameData::Instance().StimulateAdsNum(), 1);
    // ::GameData and WQ::GameData are separate classes with their own counters; one finished video
    // raises both from 0 to 1.
    EXPECT_EQ(::GameData::Instance().Age_RewardADS(), 1);
    EXPECT_FALSE(WQ::CommonData::Instance().IsPlayingSimulateAd);

    // Second ad in the same game: the counters carry over, so the expected values stay at 1 rather
    // than 0, while the playing flag must clear again.
    ASSERT_TRUE(ads.PlayStimulateAds([&] { ++granted; }, "DressPanelReward", WQ::DontRequireLocation::Dressitem));
    Run("frames 2\ntap TestAdPanel/Video/earlyBtn\nframes 2\nexpect-no-panel TestAdPanel\n");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(WQ::GameData::Instance().StimulateAdsNum(), 1);
    EXPECT_FALSE(WQ::CommonData::Instance().IsPlayingSimulateAd);
    // Removal passes an empty lambda, so it relies on this and the number 1 to identify the
    // listener, not on the lambda.
    WQ::EventCenter::RemoveListener<AdInsertEventType::DressOrDiyPanelRewrad>(WQ::Callback<>::Make(this, 1, [] {}));
}

TEST_F(AdsPanelsE2E, AskDialogInBothLanguagesWithItsCountBadge) {
    for (const char* language : {"en", "zh_CN"}) {
        // Destroys the previous game before Start creates the next; assigning over host alone
        // would leave both alive for a moment on the same folder and singletons.
        host.reset();
        Start(true, language);
        OpenAsk({nullptr, "Watch a video for 3 coins", 1, [] {}, "shop", nullptr});
        Run("frames 2\nexpect-panel AdsAskPanel\n");
        // The third argument is the count: 1 hides the badge and 3 shows it. The later check on
        // the same path also proves that the path is right.
        EXPECT_FALSE(Active("AdsAskPanel/BG/NumText"));
        EXPECT_EQ(TextOf("AdsAskPanel/BG/title/Text"), std::string(language) == "en" ? "Tip" : "提示");
        EXPECT_EQ(TextOf("AdsAskPanel/BG/YesButton/Text"), std::string(language) == "en" ? "Yes" : "确定");
        WQ::PanelController::Instance().Close("AdsAskPanel");
        OpenAsk({nullptr, "Watch a video for 3 coins", 3, [] {}, "shop", nullptr});
        Run("frames 2\n");
        EXPECT_TRUE(Active("AdsAskPanel/BG/NumText"));
        Shot(std::string("ads_ask_panel_") + language + ".png");
    }
}

TEST_F(AdsPanelsE2E, AskDialogYesWithoutAVideoStaysOpenNoClosesThenRunsTheAlternative) {
    // A fill rate of 0 keeps a rewarded video from ever being ready, and debug is off so that
    // TestAdPanel does not stand in for one.
    Start(false, "en", R"(, "ads": {"rewarded": {"fillRate": 0.0, "loadDelaySeconds": 0.0}})");
    Run("wait 1.5\n");
    bool noRan = false;
    // Starts as true, so the final check passes only if the callback ran and found the dialog
    // closed.
    bool openWhenNoRan = true;
    OpenAsk({nullptr, "A dress for a video", 1, [] {}, "sign", [&] {
                 noRan = true;
                 // A panel that Find still returns but that is marked isCaching counts as closed;
                 // the null test must come before that flag is read.
                 openWhenNoRan = !WQ::PanelController::Instance().OpenPanelNames().empty() &&
                                 WQ::PanelController::Instance().Find("AdsAskPanel") != nullptr &&
                                 !WQ::PanelController::Instance().Find("AdsAskPanel")->isCaching;
             }});
    Run("frames 2\ntap AdsAskPanel/BG/YesButton\nframes 2\nexpect-panel AdsAskPanel\nexpect-panel WQ.ToastTip\n");
    // The location and the ID already hold these values although no video was shown.
    EXPECT_EQ(AdsInsert::Instance()._RewardLocation, RewardLocation::adstranscoin);
    EXPECT_EQ(::GameData::Instance().FirstRewardID(), 777);
    Run("tap AdsAskPanel/BG/NoButton\nframes 2\nexpect-no-panel AdsAskPanel\n");
    EXPECT_TRUE(noRan);
    EXPECT_FALSE(openWhenNoRan) << "the dialog closes before the alternative runs";
}

TEST_F(AdsPanelsE2E, DebugInterstitialEarlyResetsThePacingOnlyFinishCountsAndBroadcasts) {
    Start(true);
    // Records 0 for HomeInsert and 1 for DressOrDiyPanelInsert, so the later comparison with {0,
    // 1} checks the order as well as the count.
    std::vector<int> heard;
    WQ::EventCenter::AddListener<AdInsertEventType::HomeInsert>(WQ::Callback<>::Make(this, 1, [&] { heard.push_back(0); }));
    WQ::EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelInsert>(WQ::Callback<>::Make(this, 2, [&] { heard.push_back(1); }));
    int closed = 0;
    // A non-zero start makes the reset to 0 visible after the early close.
    WQ::CommonData::Instance().insertTimer = 12;
    AdsInsert::Instance().PlayDirectInsert([&] { ++closed; }, "capsule");
    Run("frames 2\nexpect-text TestAdPanel/Video/adName 插屏广告\ntap TestAdPanel/Video/earlyBtn\nframes 2\nexpect-no-panel TestAdPanel\n");
    EXPECT_EQ(WQ::CommonData::Instance().insertTimer, 0);
    EXPECT_FALSE(WQ::CommonData::Instance().canPlayInsert);
    EXPECT_FALSE(WQ::CommonData::Instance().IsPlayingInsertAd);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(::GameData::Instance().Age_InsertADS(), 0);

    // Called while canPlayInsert is still false, and the panel opens all the same: this call is
    // not held back by the pacing flag.
    AdsInsert::Instance().PlayDirectInsert([&] { ++closed; }, "capsule");
    Run("frames 2\ntap TestAdPanel/Video/finishBtn\nframes 2\nexpect-no-panel TestAdPanel\n");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    // Of the two attempts only the finished one counts here, giving 1, while the counter below
    // reaches 2.
    EXPECT_EQ(::GameData::Instance().Age_InsertADS(), 1);
    EXPECT_EQ(WQ::GameData::Instance().IntsertAdsNum(), 2) << "the debug provider counts every attempt as shown";
    WQ::EventCenter::RemoveListener<AdInsertEventType::HomeInsert>(WQ::Callback<>::Make(this, 1, [] {}));
    WQ::EventCenter::RemoveListener<AdInsertEventType::DressOrDiyPanelInsert>(WQ::Callback<>::Make(this, 2, [] {}));
}

} // namespace
