/*
 * Steps a 1920 x 1080 UI by hand, one sixtieth of a second at a time, and watches the nodes
 * UiAdOverlay puts under CanvasTips. The countdown runs on these frames and not on real time, so
 * the moment the close button appears can be checked to the frame. Taps drive the click and close
 * callbacks. The last test joins the overlay to AdMediationSdk, where loading and rewards take
 * real time and the test has to poll.
 */
#include "engine/sdk/ui_ad_overlay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/sdk/ad_mediation_sdk.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "sdk_test_util.h"

using namespace engine::sdk;
using namespace std::chrono_literals;
using engine::Node;
using engine::UiRoot;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class UiAdOverlayTest : public ::testing::Test {
protected:
    // Layout follows Update so that rectangles and taps use this frame's nodes. Destroyed nodes
    // are flushed last, which is why the tests run a frame before they check that one is gone.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_root.Update(kFrame);
            m_root.Layout();
            m_root.FlushDestroyed();
        }
    }
    // Gives an empty text when the node is missing, so the comparison fails instead of
    // dereferencing null.
    std::string CountdownText() {
        Node* node = m_root.Find("CanvasTips/AdOverlay/Countdown");
        return node ? node->GetComponent<engine::Text>()->GetText() : "";
    }
    // Finds the button while it is inactive too, so a non-null result does not mean it can be
    // tapped; ActiveInHierarchy() tells that.
    Node* Close() { return m_root.Find("CanvasTips/AdOverlay/Close"); }

    // Being a fixture member, it outlives the overlays that the test bodies build on it.
    UiRoot m_root{1920, 1080, nullptr};
};

} // namespace

TEST_F(UiAdOverlayTest, CountdownThenTheCloseButtonClosesTheAdWatchedToTheEnd) {
    UiAdOverlay overlay(m_root);
    int closed = 0;
    bool watched = false;
    int clicks = 0;
    overlay.Show(AdKind::RewardedVideo, 3.0, [&](bool toEnd) { ++closed, watched = toEnd; }, [&] { ++clicks; });
    Frames(1);
    Node* ad = m_root.Find("CanvasTips/AdOverlay");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(m_root.ScreenRect(*ad).w, 1920);
    EXPECT_EQ(m_root.ScreenRect(*ad).h, 1080);
    EXPECT_EQ(m_root.Find("CanvasTips/AdOverlay/Title")->GetComponent<engine::Text>()->GetText(), "Video ad");
    // After one frame 2.983 s remain and "3" is shown, so the remainder is not rounded down.
    EXPECT_EQ(CountdownText(), "3");
    ASSERT_NE(Close(), nullptr);
    EXPECT_FALSE(Close()->ActiveInHierarchy());

    // A tap where the close button will be lands on the ad itself while it counts down.
    const auto closeCentre = m_root.ScreenCentre(*Close());
    // Tap goes by position and so reaches whatever accepts input there, while TapNode aims at one
    // given node.
    m_root.Tap(closeCentre);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(clicks, 1);

    // Frames so far: 1 + 60 = 61, leaving 1.983 s, shown as "2". Another 118 make 179, and the
    // last one makes 180, which is 3 s at 60 frames a second.
    Frames(60);
    EXPECT_EQ(CountdownText(), "2");
    Frames(118);
    EXPECT_FALSE(Close()->ActiveInHierarchy()) << "one frame before the end";
    Frames(1);
    EXPECT_TRUE(Close()->ActiveInHierarchy());
    EXPECT_FALSE(m_root.Find("CanvasTips/AdOverlay/Countdown")->ActiveInHierarchy());

    EXPECT_TRUE(m_root.TapNode(*Close()));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(watched);
    Frames(1);
    EXPECT_EQ(m_root.GetCanvas(engine::CanvasLayer::CanvasTips).TryFind("AdOverlay"), nullptr);
    EXPECT_FALSE(overlay.IsShowing());
}

TEST_F(UiAdOverlayTest, HideAndDestructionCloseAsNotWatched) {
    std::vector<bool> closes;
    {
        UiAdOverlay overlay(m_root);
        overlay.Show(AdKind::Interstitial, 1.0, [&](bool toEnd) { closes.push_back(toEnd); }, {});
        overlay.Hide();
        // Nothing is showing any more, so this second call must not report another close.
        overlay.Hide();
        // Left showing on purpose: the overlay's destructor has to report the close, which gives
        // the second false. The list is declared outside the scope because that callback runs at
        // its end.
        overlay.Show(AdKind::Interstitial, 1.0, [&](bool toEnd) { closes.push_back(toEnd); }, {});
    }
    Frames(1);
    EXPECT_EQ(closes, (std::vector<bool>{false, false}));
    EXPECT_EQ(m_root.GetCanvas(engine::CanvasLayer::CanvasTips).ChildCount(), 0);
}

TEST_F(UiAdOverlayTest, BannerIsAStripAlongItsEdgeBelowAFullScreenAd) {
    UiAdOverlay overlay(m_root);
    overlay.ShowBanner(BannerPosition::Bottom);
    Frames(1);
    Node* banner = m_root.Find("CanvasTips/AdBanner");
    ASSERT_NE(banner, nullptr);
    auto rect = m_root.ScreenRect(*banner);
    EXPECT_FLOAT_EQ(rect.w, 1920);
    EXPECT_FLOAT_EQ(rect.h, UiAdOverlay::kBannerHeight);
    EXPECT_FLOAT_EQ(rect.y + rect.h, 1080) << "along the bottom edge";

    overlay.Show(AdKind::RewardedVideo, 1.0, [](bool) {}, {});
    // Called while a banner is already up, this moves it to the other edge. It also comes after
    // Show, yet the ad must remain the last sibling and so stay above the banner.
    overlay.ShowBanner(BannerPosition::Top);
    Frames(1);
    // Looked up again rather than reused, so the check does not depend on the old node having been
    // kept.
    banner = m_root.Find("CanvasTips/AdBanner");
    rect = m_root.ScreenRect(*banner);
    EXPECT_FLOAT_EQ(rect.y, 0) << "along the top edge";
    EXPECT_EQ(overlay.OverlayNode()->SiblingIndex(), m_root.GetCanvas(engine::CanvasLayer::CanvasTips).ChildCount() - 1);

    overlay.HideBanner();
    Frames(1);
    EXPECT_EQ(m_root.GetCanvas(engine::CanvasLayer::CanvasTips).TryFind("AdBanner"), nullptr);
}

// The whole path a player takes: the SDK loads a rewarded video, the UI shows it, the player
// waits out the countdown and taps close, and the reward arrives on the SDK's thread.
TEST_F(UiAdOverlayTest, RewardedAdThroughTheSdkEndToEnd) {
    sdk_test::DataDir dir;
    // Declared before ads, so it is destroyed after the SDK that holds its address.
    UiAdOverlay overlay(m_root);
    AdNetworkConfig config;
    config.rewarded.loadDelaySeconds = 0.01;
    config.rewarded.closeDelaySeconds = 2.0;
    AdMediationSdk ads(dir.Path(), config);
    ads.SetOverlay(&overlay);
    // Atomic because the test thread polls flags that listeners set from another thread.
    std::atomic<bool> loaded{false};
    std::atomic<bool> rewarded{false};
    std::atomic<bool> rewardOnWorker{false};
    const auto testThread = std::this_thread::get_id();
    AdListener listener;
    listener.onLoaded = [&](const AdInfo&) { loaded = true; };
    listener.onReward = [&](const AdInfo&) {
        // Stored before rewarded, so once the wait sees rewarded the thread check already has its
        // answer.
        rewardOnWorker = std::this_thread::get_id() != testThread;
        rewarded = true;
    };
    ads.SetListener(AdKind::RewardedVideo, listener);
    ads.Load(AdKind::RewardedVideo, "REWARD");
    ASSERT_TRUE(sdk_test::WaitFor([&] { return loaded.load(); }));

    ads.Show("REWARD", "rwd");
    ads.Update();
    Frames(1);
    ASSERT_NE(Close(), nullptr);
    EXPECT_FALSE(m_root.TapNode(*Close())) << "no closing during the countdown";
    // Two seconds are about 120 frames, so the limit of 200 is reached only if the button never
    // appears.
    for (int frame = 0; frame < 200 && !Close()->ActiveInHierarchy(); ++frame) Frames(1);
    ASSERT_TRUE(m_root.TapNode(*Close()));
    ASSERT_TRUE(sdk_test::WaitFor([&] { return rewarded.load(); }));
    EXPECT_TRUE(rewardOnWorker);
    // The reward callback alone does not show that the worker has finished, so the records are
    // read after it is idle.
    ASSERT_TRUE(ads.WaitIdle(2s));
    EXPECT_EQ(sdk_test::RecordsOfKind(dir.Path() / "ads.jsonl", "reward").size(), 1u);
}
