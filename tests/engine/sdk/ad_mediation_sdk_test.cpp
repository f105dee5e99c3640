/*
 * Drives the ad SDK through load, show and close with short delays and a recording overlay in
 * place of real ads. A request goes in on the test thread, the SDK's worker calls the listeners,
 * and overlay changes wait until the test calls Update. Results are checked in three places: the
 * listener log, the overlay's state and calls, and the records in ads.jsonl. Because the worker
 * runs on its own time, tests wait for an event count, for readiness or for WaitIdle before they
 * compare anything.
 */
#include "engine/sdk/ad_mediation_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/sdk/recording_ad_overlay.h"
#include "sdk_test_util.h"

using namespace engine::sdk;
using namespace std::chrono_literals;
using sdk_test::DataDir;
using sdk_test::ReadRecords;
using sdk_test::RecordsOfKind;
using sdk_test::WaitFor;

namespace {

// Keeps every listener call as "event unit" with the thread it came on.
class ListenerLog {
public:
    // The callbacks capture this, so the log must outlive the SDK that holds them. Failures append
    // the error message and shown appends the placement, so a show without a placement ends in a
    // space, as in "shown B ".
    AdListener Listener() {
        AdListener listener;
        listener.onLoaded = [this](const AdInfo& info) { Add("loaded " + info.unitId); };
        listener.onLoadFailed = [this](const AdInfo& info, const AdError& error) {
            Add("load_failed " + info.unitId + " " + error.message);
        };
        listener.onShown = [this](const AdInfo& info) { Add("shown " + info.unitId + " " + info.placement); };
        listener.onShowFailed = [this](const AdInfo& info, const AdError& error) {
            Add("show_failed " + info.unitId + " " + error.message);
        };
        listener.onClicked = [this](const AdInfo& info) { Add("clicked " + info.unitId); };
        listener.onClosed = [this](const AdInfo& info) { Add("closed " + info.unitId); };
        listener.onReward = [this](const AdInfo& info) { Add("reward " + info.unitId); };
        return listener;
    }
    // The event and its thread are stored under one lock, because calls arrive on the SDK's worker
    // while the test thread reads.
    void Add(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_threads.insert(std::this_thread::get_id());
    }
    // Returns a copy, so the caller can go through it while further events arrive.
    std::vector<std::string> Events() {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    std::set<std::thread::id> Threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }
    // Waits for at least count events. More may already have come, so a test that compares the
    // whole list must know that nothing else is due.
    bool WaitForCount(std::size_t count) {
        return WaitFor([&] { return Events().size() >= count; });
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::set<std::thread::id> m_threads;
};

class AdMediationTest : public ::testing::Test {
protected:
    // Shortens only the load delays, to 10 ms. Fill, failure rates and the other values keep their
    // defaults, and each test changes just what it is about.
    AdNetworkConfig Config() {
        AdNetworkConfig config;
        config.rewarded.loadDelaySeconds = 0.01;
        config.interstitial.loadDelaySeconds = 0.01;
        config.banner.loadDelaySeconds = 0.01;
        return config;
    }
    // The overlay and listeners are attached before any load, so no event is missed. The three
    // kinds share one log and are told apart by unit id. Tests keep the result in a local
    // variable, which is destroyed before the fixture's overlay, log and folder.
    std::unique_ptr<AdMediationSdk> Make(AdNetworkConfig config) {
        auto ads = std::make_unique<AdMediationSdk>(m_dir.Path(), config);
        ads->SetOverlay(&m_overlay);
        for (AdKind kind : {AdKind::RewardedVideo, AdKind::Interstitial, AdKind::Banner})
            ads->SetListener(kind, m_log.Listener());
        return ads;
    }
    std::vector<std::string> RecordKinds() {
        std::vector<std::string> kinds;
        for (const auto& record : ReadRecords(Records())) kinds.push_back(record["kind"]);
        return kinds;
    }
    std::filesystem::path Records() const { return m_dir.Path() / "ads.jsonl"; }

    DataDir m_dir;
    RecordingAdOverlay m_overlay;
    ListenerLog m_log;
};

} // namespace

// Follows one rewarded ad through its full cycle, including the load that the SDK starts by itself
// after closing.
TEST_F(AdMediationTest, RewardedWithFullFillLoadsShowsItsOverlayAndRewardsOnAWorkerThread) {
    auto ads = Make(Config());
    std::mutex impressionMutex;
    std::vector<Properties> impressions;
    ads->SetImpressionListener([&](const Properties& impression) {
        // The callback and the check further down take the same lock, so the test does not depend
        // on which thread reports the impression.
        std::lock_guard lock(impressionMutex);
        impressions.push_back(impression);
    });
    ads->Load(AdKind::RewardedVideo, "REWARD", {{{"custom_ecpm", "15"}}, true, BannerPosition::Bottom});
    ASSERT_TRUE(m_log.WaitForCount(1));
    EXPECT_TRUE(ads->IsReady("REWARD"));

    ads->Show("REWARD", "rwd");
    EXPECT_FALSE(m_overlay.IsShowing()) << "the overlay changes on the main thread's Update";
    ads->Update();
    ASSERT_TRUE(m_overlay.IsShowing());
    EXPECT_EQ(m_overlay.ShownKind(), AdKind::RewardedVideo);
    EXPECT_DOUBLE_EQ(m_overlay.ShownSeconds(), 5.0);
    // Showing uses up the loaded ad, so the unit is not ready again until the reload has finished.
    EXPECT_FALSE(ads->IsReady("REWARD"));
    ASSERT_TRUE(m_log.WaitForCount(2));

    // Closing through the overlay counts as watching to the end, which is what earns the reward;
    // compare Hide in the early-hidden test.
    ASSERT_TRUE(m_overlay.Close());
    ASSERT_TRUE(m_log.WaitForCount(5));  // reward, closed, and the SDK's own reload
    ASSERT_TRUE(ads->WaitIdle(2s));
    EXPECT_EQ(m_log.Events(), (std::vector<std::string>{"loaded REWARD", "shown REWARD rwd", "reward REWARD",
                                                         "closed REWARD", "loaded REWARD"}));
    // A single thread id covers all five events, the reload included, and it must be the worker's
    // and not the test's.
    const auto threads = m_log.Threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    EXPECT_EQ(*threads.begin(), ads->WorkerThreadId());

    {
        std::lock_guard lock(impressionMutex);
        ASSERT_EQ(impressions.size(), 1u);
        const Properties& impression = impressions[0];
        // Searches the name and value pairs in order. A missing key gives the string "missing", so
        // a text check fails with a readable value and std::get<double> throws.
        const auto value = [&](const std::string& key) {
            for (const auto& [name, v] : impression)
                if (name == key) return v;
            return PropertyValue{std::string("missing")};
        };
        EXPECT_EQ(std::get<std::string>(value("tpAdUnitId")), "REWARD");
        EXPECT_DOUBLE_EQ(std::get<double>(value("ecpm")), 20.0);
        // The ecpm is a price per thousand impressions, so one impression at 20.0 earns 20.0 /
        // 1000 = 0.02. The custom_ecpm of 15 passed to Load does not change it.
        EXPECT_DOUBLE_EQ(std::get<double>(value("revenue")), 0.02);
    }

    // The file has its own vocabulary: it notes the show request and the impression, where the
    // listener hears only "shown". The last two records are the automatic reload.
    EXPECT_EQ(RecordKinds(), (std::vector<std::string>{"load", "loaded", "show", "impression", "reward", "closed",
                                                      "load", "loaded"}));
    const auto loads = RecordsOfKind(Records(), "load");
    EXPECT_EQ(loads[0]["name"], "REWARD");
    EXPECT_EQ(loads[0]["properties"]["custom_ecpm"], "15");
    EXPECT_EQ(loads[0]["properties"]["ad_type"], "rewarded_video");
    EXPECT_EQ(loads[0]["properties"]["automatic"], false);
    EXPECT_EQ(loads[1]["properties"]["custom_ecpm"], "15") << "the SDK's own reload keeps the last options";
    EXPECT_EQ(loads[1]["properties"]["automatic"], true);
    EXPECT_EQ(RecordsOfKind(Records(), "closed").at(0)["properties"]["watched_to_end"], true);
}

// Each case loads the same unit twice and compares both the messages given to the listener and the
// codes written to the file, such as "no fill" against "no_fill".
TEST_F(AdMediationTest, LoadFailuresFromTheConfig) {
    struct Case {
        const char* label;
        double fill;
        double failureRate;
        int failedLoads;
        std::vector<std::string> events;  // of two loads in a row
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"fill 0", 0.0, 0.0, 0, {"load_failed U no fill", "load_failed U no fill"}, {"no_fill", "no_fill"}},
        {"failure rate 1", 1.0, 1.0, 0, {"load_failed U network error", "load_failed U network error"},
         {"network_error", "network_error"}},
        {"one network failure", 1.0, 0.0, 1, {"load_failed U network error", "loaded U"}, {"network_error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder and log for each case keep its records and events apart from the previous
        // ones. Both are declared before the SDK, so they outlive it.
        DataDir dir;
        ListenerLog log;
        AdNetworkConfig config = Config();
        config.interstitial.fillRate = c.fill;
        config.interstitial.failureRate = c.failureRate;
        config.failedLoads = c.failedLoads;
        AdMediationSdk ads(dir.Path(), config);
        ads.SetListener(AdKind::Interstitial, log.Listener());
        ads.Load(AdKind::Interstitial, "U");
        // The first load must have ended before the second starts, because a load of a unit that
        // is still loading is ignored.
        ASSERT_TRUE(log.WaitForCount(1));
        EXPECT_FALSE(ads.IsReady("U"));
        ads.Load(AdKind::Interstitial, "U");
        ASSERT_TRUE(log.WaitForCount(2));
        EXPECT_EQ(log.Events(), c.events);
        std::vector<std::string> errors;
        for (const auto& record : RecordsOfKind(dir.Path() / "ads.jsonl", "load_failed"))
            errors.push_back(record["properties"]["error"]);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(AdMediationTest, ShowWithoutAReadyAdFailsAndShowsNothing) {
    AdNetworkConfig config = Config();
    // The load fails, so the SDK knows the unit but has no ad for it. That is a failed show the
    // listener hears about, unlike a show of an unknown unit, which it does not.
    config.rewarded.fillRate = 0;
    auto ads = Make(config);
    ads->Load(AdKind::RewardedVideo, "R");
    ASSERT_TRUE(m_log.WaitForCount(1));
    ads->Show("R", "rwd");
    // Gives the overlay its chance to change, so the check that nothing is showing means
    // something.
    ads->Update();
    ASSERT_TRUE(m_log.WaitForCount(2));
    EXPECT_EQ(m_log.Events().back(), "show_failed R no ad ready");
    EXPECT_FALSE(m_overlay.IsShowing());
    EXPECT_EQ(RecordsOfKind(Records(), "show").at(0)["properties"]["ready"], false);
}

TEST_F(AdMediationTest, ConfiguredShowFailureReportsAndReloads) {
    AdNetworkConfig config = Config();
    // Only the first show fails. The third event is the reload, which must follow a failed show
    // just as it follows a closed one.
    config.failedShows = 1;
    auto ads = Make(config);
    ads->Load(AdKind::Interstitial, "I");
    ASSERT_TRUE(m_log.WaitForCount(1));
    ads->Show("I", "capsule");
    ads->Update();
    ASSERT_TRUE(m_log.WaitForCount(3));
    EXPECT_EQ(m_log.Events(), (std::vector<std::string>{"loaded I", "show_failed I the ad could not be shown",
                                                         "loaded I"}));
    EXPECT_FALSE(m_overlay.IsShowing());
}

TEST_F(AdMediationTest, InterstitialAndEarlyHiddenVideoGiveNoReward) {
    auto ads = Make(Config());
    ads->Load(AdKind::Interstitial, "I");
    ads->Load(AdKind::RewardedVideo, "R");
    // Waits for readiness and not for events, because two units are loading at once and the test
    // does not rely on which finishes first.
    ASSERT_TRUE(WaitFor([&] { return ads->IsReady("I") && ads->IsReady("R"); }));

    ads->Show("I", "dressplay");
    ads->Update();
    EXPECT_DOUBLE_EQ(m_overlay.ShownSeconds(), 3.0);
    EXPECT_TRUE(m_overlay.Click());
    EXPECT_TRUE(m_overlay.Close());
    ads->Show("R", "rwd");
    ads->Update();
    m_overlay.Hide();  // taken down before its end
    ASSERT_TRUE(ads->WaitIdle(2s));
    // Both units must have reloaded by themselves, the one that was closed as well as the one that
    // was hidden.
    ASSERT_TRUE(WaitFor([&] { return ads->IsReady("I") && ads->IsReady("R"); }));
    const auto events = m_log.Events();
    // Events are counted and not compared as a list, since the reloads of the two units may fall
    // between the others.
    EXPECT_EQ(std::count(events.begin(), events.end(), "clicked I"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed I"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed R"), 1);
    // rfind with position 0 matches only at the start, so this counts reward events of any unit.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("reward", 0) == 0; }),
              0);
    // The interstitial closed first, so index 1 is the rewarded video, which was hidden early.
    EXPECT_EQ(RecordsOfKind(Records(), "closed").at(1)["properties"]["watched_to_end"], false);
}

TEST_F(AdMediationTest, BannerHiddenByItsLoadedListenerStaysHiddenUntilShown) {
    auto ads = Make(Config());
    // Starts from the usual logging callbacks and replaces only onLoaded.
    AdListener listener = m_log.Listener();
    // As the game does: a banner that loads while banners are not wanted is hidden at once,
    // from the listener, on the SDK's thread.
    listener.onLoaded = [&](const AdInfo& info) {
        m_log.Add("loaded " + info.unitId);
        ads->HideBanner(info.unitId);
    };
    ads->SetListener(AdKind::Banner, listener);
    ads->Load(AdKind::Banner, "B", {{}, true, BannerPosition::Top});
    ASSERT_TRUE(m_log.WaitForCount(1));
    // The event is logged before HideBanner is called, so the count alone could let the test go on
    // too early. Waiting for idle lets the listener finish first.
    ASSERT_TRUE(ads->WaitIdle(2s));
    ads->Update();
    EXPECT_FALSE(m_overlay.IsBannerShown());
    EXPECT_TRUE(m_overlay.Calls().empty()) << "no flash of the banner";

    // No position is passed; the banner must come up at the top because its Load said so.
    ads->ShowBanner("B");
    ads->Update();
    EXPECT_TRUE(m_overlay.IsBannerShown());
    EXPECT_EQ(m_overlay.BannerPlace(), BannerPosition::Top);
    ASSERT_TRUE(m_log.WaitForCount(2));
    EXPECT_EQ(m_log.Events().back(), "shown B ");

    ads->HideBanner("B");
    ads->Update();
    EXPECT_FALSE(m_overlay.IsBannerShown());
    EXPECT_EQ(m_overlay.Calls(), (std::vector<std::string>{"banner top", "banner hidden"}));
}

TEST_F(AdMediationTest, BannerShowsWhenItLoadsUnlessHiddenFirst) {
    auto ads = Make(Config());
    // The unit has not been loaded yet, so the SDK must remember the wish to hide it until the
    // load arrives.
    ads->HideBanner("B2");
    ads->Load(AdKind::Banner, "B1");
    ads->Load(AdKind::Banner, "B2");
    ASSERT_TRUE(m_log.WaitForCount(2));
    ASSERT_TRUE(ads->WaitIdle(2s));
    ads->Update();
    // B1 was loaded without options and takes the default place at the bottom. B2 leaves no trace
    // on the overlay.
    EXPECT_EQ(m_overlay.Calls(), (std::vector<std::string>{"banner bottom"}));
    const auto shown = RecordsOfKind(Records(), "banner_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["name"], "B1");
}

TEST_F(AdMediationTest, WithoutAnOverlayAVideoPlaysUnseenAndCloses) {
    AdNetworkConfig config = Config();
    config.rewarded.closeDelaySeconds = 0.05;
    auto ads = Make(config);
    // Takes away the overlay that Make attached. With nothing to close the video, the 0.05 s close
    // delay ends it, and no Update is needed.
    ads->SetOverlay(nullptr);
    ads->Load(AdKind::RewardedVideo, "R");
    ASSERT_TRUE(m_log.WaitForCount(1));
    ads->Show("R", "rwd");
    ASSERT_TRUE(m_log.WaitForCount(4));
    const auto events = m_log.Events();
    // Only the first four events are compared, because the automatic reload may already have added
    // a fifth.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
              (std::vector<std::string>{"loaded R", "shown R rwd", "reward R", "closed R"}));
}

TEST_F(AdMediationTest, RequestsThatDoNotFitAreRecordedAndRefused) {
    engine::LogCapture log;
    auto ads = Make(Config());
    ads->Load(AdKind::RewardedVideo, "R");
    // Follows at once, while the 10 ms delay of the first load is still running; that is what
    // makes it a repeat to ignore.
    ads->Load(AdKind::RewardedVideo, "R");  // still loading
    ads->Load(AdKind::Banner, "R");         // another kind
    ads->Show("nothing", "rwd");
    ASSERT_TRUE(ads->WaitIdle(2s));
    EXPECT_EQ(m_log.Events(), (std::vector<std::string>{"loaded R"}));
    const auto loads = RecordsOfKind(Records(), "load");
    // Refused and ignored calls are recorded as loads too, with the reason in their properties,
    // though the listener hears of one load only.
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[1]["properties"]["ignored"], "loading");
    EXPECT_EQ(loads[2]["properties"]["refused"], "kind_mismatch");
    EXPECT_EQ(RecordsOfKind(Records(), "show").at(0)["properties"]["refused"], "unknown_unit");
    EXPECT_TRUE(log.Contains("load is refused"));
}

// The inner scope destroys the SDK while its video is still on the overlay, which belongs to the
// fixture and lives on.
TEST_F(AdMediationTest, OverlayClosedAfterTheSdkIsGoneIsIgnored) {
    {
        auto ads = Make(Config());
        ads->Load(AdKind::RewardedVideo, "R");
        ASSERT_TRUE(m_log.WaitForCount(1));
        ads->Show("R", "rwd");
        ads->Update();
        ASSERT_TRUE(m_overlay.IsShowing());
    }
    // The overlay still closes its own ad and returns true, but the call must not reach the
    // destroyed SDK, so no closed record appears.
    EXPECT_TRUE(m_overlay.Close());
    EXPECT_EQ(RecordsOfKind(Records(), "closed").size(), 0u);
}
