// The ad layer in the running game, headless: the start-up order of the SDKs, the first loads, the
// banner, the rewarded and interstitial protocols through the facade on the ad stand-in, and the
// editors' pacing on injected remote lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "ads/ads_test_sdk.h"
#include "ads/attribution_init.h"
#include "ads/sdk_manager.h"
#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/store/preferences.h"
#include "engine/ui/ui_root.h"
#include "framework/base/current_bundle_version.h"
#include "framework/config/common_config.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/launch/game_lanuch.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "state/game_data.h"
#include "state/prefs_data.h"
#include "state/wq_game_data.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;

// Reads a record file with one JSON object per line. The file is read again from the top at each
// call, so the result includes what the game has written up to now. A file that does not exist yet
// gives an empty list, which lets a test ask about records before the first one is written.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

// Runs a headless game in a temporary folder and judges it by the record files it writes there:
// ads, analytics, attribution, collection and native calls. A test may drop the host and call
// Start again. The folder stays the same, so the second run finds the stored preferences, and its
// records follow those of the first.
class AdsE2E : public ::testing::Test {
protected:
    // The ad stand-in answers at once; full-screen countdowns as in the defaults (5 s, 3 s).
    void Start(const json& settings = json::object(), bool debug = false) {
        json all = {{"ads", {{"rewarded", {{"loadDelaySeconds", 0.0}}},
                             {"interstitial", {{"loadDelaySeconds", 0.0}}},
                             {"banner", {{"loadDelaySeconds", 0.0}}}}},
                    {"attribution", {{"delaySeconds", 0.0}}},
                    {"network", {{"reachability", "local"}}}};
        // A merge patch goes down into nested objects, so a test that sets just the interstitial's
        // fillRate keeps the zero load delay beside it. Arrays are not merged but replaced whole.
        all.merge_patch(settings);
        HeadlessGame game;
        game.debug = debug;
        game.settings = all.dump();
        host = game.Start(m_folder.Path());
        ASSERT_NE(host, nullptr);
    }
    // The member hides the free function of the same name, hence the leading colons; the same goes
    // for RunUntil.
    void Run(const std::string& script) { ::Run(*host, script); }
    bool RunUntil(const std::function<bool()>& condition, int frames = 3000) { return ::RunUntil(*host, condition, frames); }
    std::filesystem::path Data() const { return m_folder / "data"; }
    std::vector<json> Records(const char* file) const { return Lines(Data() / file); }
    // Both kind and name must match. A record that lacks one of them is read as having an empty
    // string there, so passing "" as the name finds the kinds that carry no name, such as
    // collection_on.
    int Count(const char* file, const std::string& kind, const std::string& name) const {
        int count = 0;
        for (const json& line : Records(file))
            if (line.value("kind", "") == kind && line.value("name", "") == name) ++count;
        return count;
    }
    // Partner events as sent: "id payload".
    std::vector<std::string> PartnerEvents() const {
        // The payload is itself JSON text inside the record, so it is compared as a string and the
        // order of its keys matters. With the id and a space in front, a test can match an event
        // by its prefix.
        std::vector<std::string> events;
        for (const json& call : Records("native.jsonl"))
            if (call["method"] == "onNewEvent") events.push_back(call["args"][0].get<std::string>() + " " + call["args"][1].get<std::string>());
        return events;
    }
    // Returns the properties alone, in the order of writing, so size() tells how often the event
    // was sent and back() gives the latest.
    std::vector<json> Analytics(const std::string& name) const {
        std::vector<json> found;
        for (const json& line : Records("analytics.jsonl"))
            if (line.value("name", "") == name) found.push_back(line["properties"]);
        return found;
    }
    std::vector<bool> PlayingNotices() const {
        // One value per notice to the native side: true as a full-screen ad begins and false once
        // it is over.
        std::vector<bool> notices;
        for (const json& call : Records("native.jsonl"))
            if (call["method"] == "PlayintAds") notices.push_back(call["args"][0].get<bool>());
        return notices;
    }
    // With DRESSUP_SHOTS set to a folder, saves the screen there.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("DRESSUP_SHOTS")) host->SaveScreenshot(std::filesystem::path(folder) / name);
    }
    // Becomes true with the first load and stays true, since the records are kept. A test that
    // needs a further load compares counts instead.
    bool Ready(const char* unit) const { return Count("ads.jsonl", "loaded", unit) > 0; }
    engine::Node* Find(const char* path) { return host->Ui().Find(path); }
    // Gives false while there is no Close node to tap, so callers first let the countdown run out.
    bool CloseOverlay() {
        engine::Node* close = Find("CanvasTips/AdOverlay/Close");
        return close && host->Ui().TapNode(*close);
    }

    // Declared before host so that it is destroyed after it: the game shuts down while its folder
    // still exists.
    TempFolder m_folder;
    std::unique_ptr<GameHost> host;
};

TEST_F(AdsE2E, FreshStartSendsTheSdkStartsInOrderAndLoadsBannerRewardedInterstitialOnTime) {
    Start();
    const std::vector<json> native = Records("native.jsonl");
    // Finds the first call of each sort. -1 means not seen, so the ASSERT_GT below also fails when
    // no partner event was sent at all.
    int think = -1, firstPartner = -1;
    for (int i = 0; i < static_cast<int>(native.size()); ++i) {
        if (native[i]["method"] == "thinkInitCom" && think < 0) think = i;
        if (native[i]["method"] == "onNewEvent" && firstPartner < 0) firstPartner = i;
    }
    ASSERT_GE(think, 0);
    ASSERT_GT(firstPartner, think);
    // The folder is new, so both day counters stand at 1.
    EXPECT_EQ(native[firstPartner]["args"], json::array({"app_open", R"({"_day":1,"user_day":1})"}));
    EXPECT_EQ(Count("collection.jsonl", "collection_on", ""), 1);
    // The records of both files share one sequence: the attribution start comes after app_open.
    const std::vector<json> attribution = Records("attribution.jsonl");
    const auto start = std::find_if(attribution.begin(), attribution.end(), [](const json& line) { return line["kind"] == "start"; });
    ASSERT_NE(start, attribution.end());
    EXPECT_EQ((*start)["properties"]["initialised"], true);
    // The two records lie in different files, so their order can be read only from the shared
    // sequence number.
    EXPECT_GT((*start)["seq"].get<std::int64_t>(), native[firstPartner]["seq"].get<std::int64_t>());

    const std::vector<json> ads = Records("ads.jsonl");
    ASSERT_FALSE(ads.empty());
    // The banner is asked for at once, while the rewarded ad has not been requested at this point.
    EXPECT_EQ(ads[0]["kind"], "load");
    EXPECT_EQ(ads[0]["name"], "banner-sim");
    EXPECT_EQ(Count("ads.jsonl", "load", "rewarded-sim"), 0);
    // The rewarded load is due one second after the start: absent at 0.9 s, present at 1.1 s.
    // Checking on both sides catches a load that comes early as well as one that comes late.
    Run("wait 0.9\n");
    EXPECT_EQ(Count("ads.jsonl", "load", "rewarded-sim"), 0);
    Run("wait 0.2\n");
    EXPECT_EQ(Count("ads.jsonl", "load", "rewarded-sim"), 1);
    for (const json& line : Records("ads.jsonl")) {
        if (line["kind"] == "load" && line["name"] == "rewarded-sim") {
            // No earlier revenue is stored in a fresh folder, so the first request asks for a
            // floor of 0.
            EXPECT_EQ(line["properties"]["custom_ecpm"], "0");
        }
    }
    // 1.1 s have passed, so this reaches 4.8 s, where the interstitial must still be missing; the
    // next step reaches 5.0 s, where it must have been requested exactly once.
    Run("wait 3.7\n");
    EXPECT_EQ(Count("ads.jsonl", "load", "interstitial-sim"), 0);
    Run("wait 0.2\n");
    EXPECT_EQ(Count("ads.jsonl", "load", "interstitial-sim"), 1);

    // The banner: top-left at its standard size.
    ASSERT_TRUE(RunUntil([&] { return host->Ui().GetCanvas(engine::CanvasLayer::CanvasTips).FindChild("AdBanner"); }));
    const engine::Rect banner = host->Ui().ScreenRect(*Find("CanvasTips/AdBanner"));
    EXPECT_NEAR(banner.x, 0, 1);
    EXPECT_NEAR(banner.y, 0, 1);
    // The ratio of width to height is compared instead of pixels, so the check does not depend on
    // how the canvas is scaled.
    EXPECT_NEAR(banner.w / banner.h, 6.4, 0.05);
    Shot("banner.png");

    // A reconnect reloads every kind; the listeners stay single: one interstitial close, one close work.
    engine::LogCapture log;
    // The loss and the return of the network are both reported, and the request for ads may be
    // logged once, for the return.
    WQ::GameLanuch::_instance->onNetConnectionStatusChanged(engine::Reachability::None);
    WQ::GameLanuch::_instance->onNetConnectionStatusChanged(engine::Reachability::LocalAreaNetwork);
    EXPECT_EQ(log.Count("请求广告"), 1);
    // Longer than the five seconds that the first interstitial load took after the start.
    Run("wait 5.5\n");
    ASSERT_TRUE(RunUntil([&] { return Ready("interstitial-sim"); }));
    AdsInsert::Instance().PlayDirectInsert(nullptr, "capsule");
    // The interstitial's countdown is 3 s, so its Close button is there after 3.5 s.
    Run("wait 3.5\n");
    ASSERT_TRUE(CloseOverlay());
    ASSERT_TRUE(RunUntil([&] { return ::GameData::Instance().Age_InsertADS() > 0; }));
    // The extra frames give a second listener, had the reconnect added one, time to count the same
    // close again. A value that is still 1 shows there is just one.
    Run("frames 30\n");
    EXPECT_EQ(::GameData::Instance().Age_InsertADS(), 1);
}

TEST_F(AdsE2E, DebugFlagNeverCallsTheMediationSdk) {
    Start(json::object(), true);
    // Six seconds lie past the start of both delayed loads, about 1 s for the rewarded ad and 5 s
    // for the interstitial, so an empty record file means they were not requested rather than not
    // yet due.
    Run("wait 6\n");
    EXPECT_TRUE(Records("ads.jsonl").empty());
    EXPECT_EQ(host->Ui().GetCanvas(engine::CanvasLayer::CanvasTips).FindChild("AdBanner"), nullptr);
}

TEST_F(AdsE2E, RewardedVideoRewardsAtTheCountdownOnTheMainThreadNextFrameAndClosesOnTap) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Ready("rewarded-sim"); }));
    std::vector<bool> seenByListeners;
    // The owner and the number identify the listener: the removal further down passes the same
    // pair with an empty body.
    WQ::EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelRewrad>(WQ::Callback<>::Make(this, 1, [&] {
        // Takes the flag at the moment of the broadcast. The first reward is expected to show
        // false, so the listeners can still tell it from later ones.
        seenByListeners.push_back(::GameData::Instance().isRewardAdsCom);
    }));
    // Set before playing, because the analytics and partner events of this video take their
    // location name from it.
    AdsInsert::Instance()._RewardLocation = RewardLocation::dressplay;
    int granted = 0;
    // Filled inside the callback, to be compared with the test's own thread, which is the one that
    // drives the frames.
    std::thread::id grantedOn;
    ASSERT_TRUE(WQ::AdsController::Instance().AdsInstance->PlayStimulateAds(
        [&] {
            ++granted;
            grantedOn = std::this_thread::get_id();
        },
        "DressPanelReward", WQ::DontRequireLocation::Dressitem));
    ASSERT_EQ(Analytics("lumo_rwdready").size(), 1u);
    // State 1 belongs to a request that found an ad ready. The location is reported as dressplay,
    // not as the "DressPanelReward" handed to the call.
    EXPECT_EQ(Analytics("lumo_rwdready")[0], json({{"rwdimp_mode", "dressplay"}, {"rwdimp_state", 1}}));
    EXPECT_EQ(PlayingNotices(), std::vector<bool>{true});
    const std::vector<std::string> partner = PartnerEvents();
    EXPECT_NE(std::find(partner.begin(), partner.end(), R"(video_play {"game_name":"dressplay","_day":1,"user_day":1})"), partner.end());
    EXPECT_EQ(Count("attribution.jsonl", "in_app_event", "level_Ads"), 1);

    Run("wait 2\n");
    Shot("rewarded_overlay.png");
    EXPECT_NE(Find("CanvasTips/AdOverlay/Creative"), nullptr) << "the overlay plays a house clip";
    // Together with the 2 s above this makes 4.8 s, just short of the 5 s countdown, so a reward
    // by now would be too early.
    Run("wait 2.8\n");
    EXPECT_EQ(granted, 0);
    ASSERT_TRUE(RunUntil([&] { return granted > 0; }, 600));
    // An ad SDK may report from a thread of its own; game code in the callback relies on running
    // on the main thread.
    EXPECT_EQ(grantedOn, std::this_thread::get_id());
    EXPECT_EQ(Count("ads.jsonl", "reward", "rewarded-sim"), 1);
    EXPECT_EQ(Count("ads.jsonl", "closed", "rewarded-sim"), 0) << "the reward comes while the video is on screen";
    EXPECT_EQ(seenByListeners, std::vector<bool>{false});
    EXPECT_EQ(Analytics("lumo_adcomp").size(), 1u);
    EXPECT_EQ(WQ::GameData::Instance().StimulateAdsNum(), 1);
    // The reward has been given but the overlay is still open, so the game has to go on treating
    // the video as playing until the tap on Close.
    EXPECT_TRUE(WQ::CommonData::Instance().IsPlayingSimulateAd);

    ASSERT_TRUE(CloseOverlay());
    // Waits for the second notice, the false one that follows the close; the few frames after it
    // let the playing flag drop too.
    ASSERT_TRUE(RunUntil([&] { return PlayingNotices().size() == 2; }));
    Run("frames 3\n");
    EXPECT_EQ(PlayingNotices(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(WQ::CommonData::Instance().IsPlayingSimulateAd);
    EXPECT_EQ(granted, 1);
    // The listener holds a reference to the local seenByListeners, so it must be gone before this
    // test returns.
    WQ::EventCenter::RemoveListener<AdInsertEventType::DressOrDiyPanelRewrad>(WQ::Callback<>::Make(this, 1, [] {}));

    // A later run counts on from the stored number.
    host.reset();
    // The record file still holds the loads of the first run, so Ready would be true at once.
    // Comparing with this count waits for a load made by the new run.
    const int loadedBefore = Count("ads.jsonl", "loaded", "rewarded-sim");
    Start();
    ASSERT_TRUE(RunUntil([&] { return Count("ads.jsonl", "loaded", "rewarded-sim") > loadedBefore; }));
    ASSERT_TRUE(WQ::AdsController::Instance().AdsInstance->PlayStimulateAds([] {}, "", WQ::DontRequireLocation::None));
    // The records of both runs are read together: "1" comes from the first run, and "2" shows that
    // the counter was read back from storage.
    std::vector<std::string> levels;
    for (const json& line : Records("attribution.jsonl"))
        if (line.value("name", "") == "level_Ads") levels.push_back(line["properties"]["af_AdsLevel"]);
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "2"}));
}

TEST_F(AdsE2E, RefusedRequestsNeverTakeTheWaitingRewardAndAReportWithNothingWaitingGrantsNothing) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return Ready("rewarded-sim"); }));
    WQ::IAds& ads = *WQ::AdsController::Instance().AdsInstance;
    int first = 0, second = 0;
    // This video takes the waiting place; the two refused requests after it bring callbacks that
    // must not replace its own.
    ASSERT_TRUE(ads.PlayStimulateAds([&] { ++first; }, "first", WQ::DontRequireLocation::None));
    // A quick second tap while the video is on screen is refused and leaves the first reward alone.
    EXPECT_FALSE(ads.PlayStimulateAds([&] { ++second; }, "second", WQ::DontRequireLocation::None));
    EXPECT_NE(WQ::PanelController::Instance().Find("WQ.ToastTip"), nullptr);
    // Refused again within the second: without asking the SDK, no second "video_noAds".
    EXPECT_FALSE(ads.PlayStimulateAds([&] { ++second; }, "second", WQ::DontRequireLocation::None));
    int noAds = 0;
    // The space after the id makes the match cover the whole event name. Each comparison adds 0 or
    // 1.
    for (const std::string& event : PartnerEvents()) noAds += event.rfind("video_noAds ", 0) == 0;
    EXPECT_EQ(noAds, 1);
    // Goes past the 5 s countdown, so the reward of the first video falls due and any mix-up of
    // callbacks would show in second.
    Run("wait 5.2\n");
    ASSERT_TRUE(RunUntil([&] { return first > 0; }, 600));
    EXPECT_EQ(second, 0);

    // A late report with nothing waiting counts, but grants nothing.
    WQ::AdsController::isRewardCom = true;
    // The report is only a flag, so a frame has to run before the game picks it up. The first
    // reward has used up its callback, which leaves nothing to call, but the counter still moves
    // from 1 to 2.
    Run("frames 2\n");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(WQ::GameData::Instance().StimulateAdsNum(), 2);
}

TEST_F(AdsE2E, InterstitialsFollowThePacingFlagTheRemoteSwitchAndReadiness) {
    // A fill rate of 0 makes interstitial loads fail, so the test can look at attempts made with
    // no ad ready.
    Start(json{{"ads", {{"interstitial", {{"fillRate", 0.0}}}}}});
    Run("wait 5.5\n");
    ASSERT_TRUE(RunUntil([&] { return Count("ads.jsonl", "load_failed", "interstitial-sim") > 0; }));
    WQ::IAds& ads = *WQ::AdsController::Instance().AdsInstance;
    // PlayInsertAds obeys this flag and leaves no trace when it is false. PlayDirectInsert below
    // goes ahead with the flag still false.
    WQ::CommonData::Instance().canPlayInsert = false;
    ads.PlayInsertAds(nullptr, "capsule");
    EXPECT_TRUE(Analytics("lumo_adimp").empty()) << "no attempt without the pacing flag";

    AdsInsert::Instance()._InsertLocation = InsertLocation::capsule;
    AdsInsert::Instance().PlayDirectInsert(nullptr, "capsule");
    ASSERT_EQ(Analytics("lumo_adimp").size(), 1u);
    // State 0 marks an attempt that had no ad to show. It is reported to analytics and to the
    // partner, and it raises the interstitial counter, even though nothing appeared.
    EXPECT_EQ(Analytics("lumo_adimp")[0], json({{"adim_mode", "capsule"}, {"adim_state", 0}}));
    EXPECT_EQ(WQ::GameData::Instance().IntsertAdsNum(), 1);
    const std::vector<std::string> partner = PartnerEvents();
    EXPECT_NE(std::find(partner.begin(), partner.end(), R"(insert_nonet {"game_name":"capsule","_day":1,"user_day":1})"), partner.end());
}

TEST_F(AdsE2E, EditorsPacingOnInjectedRemoteLists) {
    Start();
    // A separate client and config let the test put the lists in by hand instead of downloading
    // them.
    engine::HttpClient http({}, host->Loop().PostedResults());
    WQ::CommonConfig config(WQ::CommonConfig::Settings::From(host->GetSettings()), http, host->Loop().GetRoutines());
    const std::string version = CurrentBundleVersion::version;
    // Keys are the version followed by the list's name. The values are, in order, the compliance
    // switch, the normal interval in seconds and the interval after later rewards. The lists
    // differ only in the first value, 1 for organic users and 0 for buyers.
    config.commonConfigDataDic = std::map<std::string, WQ::CommonConfig::Values>{
        {version + "_NaturalConfig", {"1", "3", "7"}}, {version + "_BuyerConfig", {"0", "3", "7"}}};
    Run("wait 5.5\n");
    ASSERT_TRUE(RunUntil([&] { return Ready("interstitial-sim"); }));

    AdsInsert& pacing = AdsInsert::Instance();
    // No editor panel is open in this test, so it registers the two recovery steps itself; they
    // restart the pacing after a closed interstitial and after a reward.
    WQ::EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelInsert>(WQ::Callback<>::Make(&pacing, 1, [&pacing] { pacing.DressOrDiyInsertRecover(); }));
    WQ::EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelRewrad>(WQ::Callback<>::Make(&pacing, 2, [&pacing] { pacing.DressOrDiyInsert_PlayRewardRecover(); }));
    // A quick restart of an interval routine ends the first one: one count a second, not two.
    struct Routine {
        const char* name;
        std::function<void()> start, stop;
        const int& seconds;
    };
    // seconds is a reference to the live counter, so the loop below reads its current value and
    // not a copy taken here.
    const Routine routines[] = {
        {"editors", [&] { pacing.DressorDiySwtichAdInsert(); }, [&] { pacing.StopDressorDiySwtichAdInsert(); }, pacing.dressOrDiyCurrentInsertTimer},
        {"home", [&] { pacing.HomeSwitchAdInsert(); }, [&] { pacing.StopHomeSwitchAdInsertCoroutine(); }, pacing.homeCurrentInsertTimer},
    };
    for (const Routine& routine : routines) {
        // Started twice on purpose. Were both routines alive, the counter would read 2 after 1.05
        // s and 4 a second later, instead of 1 and 2. The extra 0.05 s keeps the reading clear of
        // the tick itself.
        routine.start();
        routine.start();
        Run("wait 1.05\n");
        EXPECT_EQ(routine.seconds, 1) << routine.name;
        Run("wait 1\n");
        EXPECT_EQ(routine.seconds, 2) << routine.name;
        routine.stop();
        Run("wait 1\n");
    }
    pacing.DressorDiySwtichAdInsert();
    // Does what a tab switch in the editor does: it asks for an interstitial and leaves the
    // decision to the pacing.
    const auto tab = [&] { pacing.DressOrDiyPlayIntervlInsert(nullptr, "dressplay"); };
    Run("wait 1.05\n");
    EXPECT_EQ(pacing.dressOrDiyCurrentInsertTimer, 1);
    // One second of the three has passed, so the request is turned down; after three more seconds
    // the same call succeeds.
    tab();
    EXPECT_FALSE(WQ::CommonData::Instance().IsPlayingInsertAd);
    Run("wait 3\n");
    tab();
    EXPECT_TRUE(WQ::CommonData::Instance().IsPlayingInsertAd) << "an interstitial after the interval";
    Run("wait 3.2\n");
    ASSERT_TRUE(CloseOverlay());
    // The close has to clear the permission and put the counter back to 0, which is where the next
    // interval begins.
    ASSERT_TRUE(RunUntil([&] { return !pacing.dressOrDiyCanInsert && pacing.dressOrDiyCurrentInsertTimer == 0; }));
    ASSERT_TRUE(RunUntil([&] { return Ready("interstitial-sim") && !WQ::CommonData::Instance().IsPlayingInsertAd; }));
    // At about two seconds of the new interval the tab switch comes too soon again, although an ad
    // is loaded.
    Run("wait 2.1\n");
    tab();
    EXPECT_FALSE(WQ::CommonData::Instance().IsPlayingInsertAd) << "the next one needs a full interval";

    // A first reward restarts the interval with the normal value and keeps it; later ones take the third.
    WQ::AdsController::Instance().SetRewardVideoCallBack([] {});
    // Setting the flag by hand takes the reward path without playing a video. The callback is set
    // first so that a reward is waiting when the next frame handles the flag.
    WQ::AdsController::isRewardCom = true;
    Run("frames 1\n");
    EXPECT_EQ(pacing.dressOrDiyInsertTimer, 3);
    EXPECT_TRUE(pacing.adsOver);
    WQ::AdsController::Instance().SetRewardVideoCallBack([] {});
    WQ::AdsController::isRewardCom = true;
    Run("frames 1\n");
    // The first reward kept the second value of the list, 3; from this second one on the third
    // value, 7, applies.
    EXPECT_EQ(pacing.dressOrDiyInsertTimer, 7);

    // The buyer list (compliance 0): tab switches never show one; the stand-in's install is organic.
    ASSERT_TRUE(WQ::CommonData::Instance().IsOrganicUser);
    // Changing the flag switches to the buyer list, whose first value is 0. Eight seconds is
    // longer than either interval, so the refusal below comes from that switch and not from the
    // timer.
    WQ::CommonData::Instance().IsOrganicUser = false;
    pacing.DressorDiySwtichAdInsert();
    Run("wait 8\n");
    tab();
    EXPECT_FALSE(WQ::CommonData::Instance().IsPlayingInsertAd);
    pacing.StopDressorDiySwtichAdInsert();
    // pacing is a single object that outlives the test, so its listeners would otherwise stay
    // registered and react to later broadcasts.
    WQ::EventCenter::RemoveListener<AdInsertEventType::DressOrDiyPanelInsert>(WQ::Callback<>::Make(&pacing, 1, [] {}));
    WQ::EventCenter::RemoveListener<AdInsertEventType::DressOrDiyPanelRewrad>(WQ::Callback<>::Make(&pacing, 2, [] {}));
}

TEST_F(AdsE2E, NoRemoteListGivesTheBuiltInPacing) {
    Start();
    EXPECT_TRUE(::GameData::Instance().GetIsCompliance());
    // With no list loaded, the interval is 60 s both before and after the reward flag is set,
    // unlike the remote lists, which can tell the two apart.
    EXPECT_EQ(::GameData::Instance().GetInsertCD(), 60);
    ::GameData::Instance().isRewardAdsCom = true;
    EXPECT_EQ(::GameData::Instance().GetInsertCD(), 60);
}

TEST_F(AdsE2E, EcpmMemoryKeepsTheLastThreeAndTheNextLoadAsksTheirFloor) {
    // Plays one rewarded video from load to close. The count is passed by reference and renewed
    // just before playing, so the load that follows this video counts as new for the next call.
    const auto watch = [this](int& loadedBefore) {
        ASSERT_TRUE(RunUntil([&] { return Count("ads.jsonl", "loaded", "rewarded-sim") > loadedBefore; }));
        loadedBefore = Count("ads.jsonl", "loaded", "rewarded-sim");
        ASSERT_TRUE(WQ::AdsController::Instance().AdsInstance->PlayStimulateAds([] {}, "", WQ::DontRequireLocation::None));
        // These settings open the Close button after 1 s, so the wait can be much shorter than
        // with the default 5 s.
        Run("wait 1.1\n");
        ASSERT_TRUE(CloseOverlay());
        ASSERT_TRUE(RunUntil([&] { return !WQ::CommonData::Instance().IsPlayingSimulateAd; }));
        Run("wait 1.1\n"); // the debounce tick and the posted save
    };
    // One value for each of the three videos in turn, in no sorted order, so the stored text shows
    // that they are kept in order of arrival.
    const json fast = {{"ads", {{"rewarded", {{"closeDelaySeconds", 1.0}, {"ecpms", {30, 10, 20}}}}}}};
    Start(fast);
    int loaded = 0;
    for (int i = 0; i < 3; ++i) watch(loaded);
    // The result of the wait is not checked; the comparison after it fails with the text actually
    // stored, which says more than a timeout.
    RunUntil([&] { return WQ::PrefsData::GetString("RewardEcpm", "") == "[30,10,20]"; }, 200);
    EXPECT_EQ(WQ::PrefsData::GetString("RewardEcpm", ""), "[30,10,20]");
    const std::vector<std::string> partner = PartnerEvents();
    // eCPM is revenue per thousand views, so the video worth 20 reports 20 / 1000 = 0.02.
    EXPECT_NE(std::find(partner.begin(), partner.end(),
                        R"(ads_revenue {"revenue":0.02,"adzcode":"RewardVideo","_day":1,"user_day":1})"),
              partner.end());

    // The next run's first load asks the floor of the stored three; a 50 drops the oldest.
    host.reset();
    json next = fast;
    next["ads"]["rewarded"]["ecpms"] = {50};
    Start(next);
    Run("wait 1.1\n");
    // The file also holds the loads of the first run. The loop overwrites the value each time, so
    // what remains is the floor asked by the latest load, the one of this run.
    std::string floor;
    for (const json& line : Records("ads.jsonl"))
        if (line["kind"] == "load" && line["name"] == "rewarded-sim" && line["properties"].contains("custom_ecpm"))
            floor = line["properties"]["custom_ecpm"];
    // The stored 30, 10 and 20 lead to a floor of 25 for this request.
    EXPECT_EQ(floor, "25");
    // One less than the count, so that watch accepts the ad this run has already loaded and does
    // not wait for a further one.
    loaded = Count("ads.jsonl", "loaded", "rewarded-sim") - 1;
    watch(loaded);
    // The memory holds three values: 50 goes in at the end and 30, the oldest, drops out, although
    // it is larger than the two that stay.
    RunUntil([&] { return WQ::PrefsData::GetString("RewardEcpm", "") == "[10,20,50]"; }, 200);
    EXPECT_EQ(WQ::PrefsData::GetString("RewardEcpm", ""), "[10,20,50]");
}

TEST_F(AdsE2E, ABannerHiddenBeforeItsLoadStaysHiddenUntilShown) {
    // The delay of 0.3 s leaves time to call HideBanner before the banner has loaded; with the
    // fixture's zero delay the two could not be kept apart.
    Start(json{{"ads", {{"banner", {{"loadDelaySeconds", 0.3}}}}}});
    WQ::AdsController::Instance().AdsInstance->HideBanner();
    ASSERT_TRUE(RunUntil([&] { return Ready("banner-sim"); }));
    // A few more frames let the game handle the finished load, which must not bring the banner up
    // by itself.
    Run("frames 5\n");
    engine::Node& tips = host->Ui().GetCanvas(engine::CanvasLayer::CanvasTips);
    EXPECT_EQ(tips.FindChild("AdBanner"), nullptr);
    WQ::AdsController::Instance().AdsInstance->ShowBanner(1);
    // The banner node may take some frames to appear after ShowBanner, so the test waits for it.
    EXPECT_TRUE(RunUntil([&] { return tips.FindChild("AdBanner") != nullptr; }));
}

TEST_F(AdsE2E, AppRunEveryTwentySecondsOfPlay) {
    Start();
    // 41 s takes in the marks at 20 s and 40 s and stops well before 60 s, hence two events.
    Run("wait 41\n");
    int runs = 0;
    for (const std::string& event : PartnerEvents()) {
        if (event.rfind("app_run ", 0) != 0) continue;
        ++runs;
        // The duration is the length of one stretch, so it reads 20.0 both times and does not grow
        // to 40.
        EXPECT_EQ(event, R"(app_run {"_duration":20.0,"_day":1,"user_day":1})");
    }
    EXPECT_EQ(runs, 2);
}

TEST_F(AdsE2E, ConversionDataSetTheOrganicFlagTheSourceAndTheUserProperty) {
    // Delivered by the attribution stand-in on its thread, handled on the main thread.
    Start(json{{"attribution", {{"conversionData", {{"af_status", "Non-organic"}, {"media_source", "Some_Net"}}}}}});
    ASSERT_TRUE(RunUntil([&] { return Count("attribution.jsonl", "conversion_data", "") > 0; }));
    Run("frames 2\n");
    EXPECT_FALSE(WQ::CommonData::Instance().IsOrganicUser);

    // startFlag is put in place before the data arrives. The cases that should change the flag
    // start from the opposite value, so an update that did nothing would be noticed.
    struct Case {
        const char* data;
        bool startFlag;
        bool flag;
        const char* source;
    };
    // The status is compared without regard to case, and the source is passed on in lower case.
    // With either field missing the flag keeps its value, and an empty source is still sent.
    const Case cases[] = {
        {R"({"af_status":"Organic"})", false, true, "organic"},
        {R"({"af_status":"organic"})", false, true, "organic"},
        {R"({"af_status":"Non-organic","media_source":"Some_Net"})", true, false, "some_net"},
        {R"({"media_source":"Some_Net"})", true, true, ""},   // no status: the flag stays
        {R"({"af_status":"Non-organic"})", true, true, ""},   // no source
    };
    AttributionInit& attribution = *WQ::SDKManager::Instance().Attribution();
    for (const Case& c : cases) {
        WQ::CommonData::Instance().IsOrganicUser = c.startFlag;
        // Marks where the file ends now, so that only the calls caused by this case are examined.
        const size_t before = Records("native.jsonl").size();
        // Called straight on the main thread with no frame run afterwards, so the flag and the
        // native call have to be in place when it returns.
        attribution.onConversionDataSuccess(c.data);
        EXPECT_EQ(WQ::CommonData::Instance().IsOrganicUser, c.flag) << c.data;
        std::vector<std::string> sources;
        const std::vector<json> native = Records("native.jsonl");
        for (size_t i = before; i < native.size(); ++i)
            if (native[i]["method"] == "setAfSource") sources.push_back(native[i]["args"][0]);
        EXPECT_EQ(sources, std::vector<std::string>{c.source}) << c.data;
    }
    engine::LogCapture log;
    attribution.onConversionDataFail("timeout");
    EXPECT_TRUE(log.Contains("didReceiveConversionDataWithError timeout"));
    // "mediasource" is set once per user: the first source stays.
    int mediasource = 0;
    // Searches the full text of each record, so the property is found wherever in the record it
    // stands.
    for (const json& line : Records("analytics.jsonl"))
        if (line.dump().find("mediasource") != std::string::npos) ++mediasource;
    EXPECT_GE(mediasource, 1);
}

TEST_F(AdsE2E, AShownInterstitialClosesOnTheMainThreadBroadcastsThenCallsBack) {
    Start();
    Run("wait 5.2\n");
    ASSERT_TRUE(RunUntil([&] { return Ready("interstitial-sim"); }));
    std::vector<std::string> order;
    // The two listeners and the callback write to the same list, which makes their order visible:
    // the home broadcast, the editors' broadcast, then the caller's own function.
    WQ::EventCenter::AddListener<AdInsertEventType::HomeInsert>(WQ::Callback<>::Make(this, 3, [&] { order.push_back("0"); }));
    WQ::EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelInsert>(WQ::Callback<>::Make(this, 4, [&] { order.push_back("1"); }));
    std::thread::id calledOn;
    AdsInsert::Instance()._InsertLocation = InsertLocation::roomplay;
    AdsInsert::Instance().PlayDirectInsert([&] {
        order.push_back("callback");
        calledOn = std::this_thread::get_id();
    }, "roomplay");
    // The playing flag is set by the call itself, with no frame in between, so code that runs
    // right after it already sees an ad on screen.
    EXPECT_TRUE(WQ::CommonData::Instance().IsPlayingInsertAd);
    EXPECT_EQ(Analytics("lumo_adimp").back(), json({{"adim_mode", "roomplay"}, {"adim_state", 1}}));
    // Past the 3 s countdown, so the overlay can be closed; nothing is expected in the list before
    // that tap.
    Run("wait 3.2\n");
    ASSERT_TRUE(CloseOverlay());
    ASSERT_TRUE(RunUntil([&] { return !order.empty(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "callback"}));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(::GameData::Instance().Age_InsertADS(), 1);
    Run("frames 3\n");
    EXPECT_FALSE(WQ::CommonData::Instance().IsPlayingInsertAd) << "the app has its focus back";
    // Both listeners refer to the local list, so they are taken off before it goes out of scope.
    WQ::EventCenter::RemoveListener<AdInsertEventType::HomeInsert>(WQ::Callback<>::Make(this, 3, [] {}));
    WQ::EventCenter::RemoveListener<AdInsertEventType::DressOrDiyPanelInsert>(WQ::Callback<>::Make(this, 4, [] {}));
}

TEST_F(AdsE2E, TheProviderIsKeptOnASecondInitAndGoldAdsReportWhereTheyCameFrom) {
    Start();
    WQ::AdsController& controller = WQ::AdsController::Instance();
    // A plain pointer, kept to compare identities. The second Init brings a different object, and
    // the controller must go on using the first.
    WQ::IAds* provider = controller.AdsInstance.get();
    controller.Init(std::make_unique<ADS_TestSDK>());
    EXPECT_EQ(controller.AdsInstance.get(), provider);

    AdsInsert& context = AdsInsert::Instance();
    // This location marks an ad watched for coins. Such ads report through lumo_adtransform and
    // not lumo_adcomp, and with the origin None there is nothing to report either way.
    context._RewardLocation = RewardLocation::adstranscoin;
    context._AdCoinTransForm = AdCoinTransForm::None;
    // Calls the success path directly, so no video has to be loaded or played.
    controller.PlaySucceed({}, {});
    EXPECT_TRUE(Analytics("lumo_adcomp").empty());
    EXPECT_TRUE(Analytics("lumo_adtransform").empty());
    EXPECT_TRUE(::GameData::Instance().IsFirstPlayReward()) << "a gold ad does not end the first-reward state";

    context._AdCoinTransForm = AdCoinTransForm::GaChaPanel;
    controller.PlaySucceed({}, {});
    ASSERT_EQ(Analytics("lumo_adtransform").size(), 1u);
    EXPECT_EQ(Analytics("lumo_adtransform")[0], json({{"locate", "GaChaPanel"}}));
    // The origin is used up by the report and falls back to None, so it must be set again before
    // each coin ad that should be traced.
    EXPECT_EQ(context._AdCoinTransForm, AdCoinTransForm::None);
    // Both calls count as watched videos, including the first one, which sent no analytics.
    EXPECT_EQ(WQ::GameData::Instance().StimulateAdsNum(), 2);
}

} // namespace
