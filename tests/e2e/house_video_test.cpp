// The house video ad, opened by the W key in the running game: the close button's delay, the full
// height layout at three window sizes, a clip that moves, the link of a tap, the music switch, the
// weighted pick and an empty table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "ads/faker_video_panel.h"
#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/ui/video_player.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "state/game_data.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

// Each test drives a real headless game: `Start` builds a host over the temp folder, `Run` feeds
// it script lines that press keys and advance time, and the checks then read nodes, tables and
// pixels from that live host. `music` collects each sound-state event in order, so a test clears
// it before the step it wants to measure.
class HouseVideoE2E : public ::testing::Test {
protected:
    void Start(int width, int height) {
        // The old host goes first, so two games never run at once when a test calls `Start` again.
        host.reset();
        HeadlessGame game;
        game.width = width;
        game.height = height;
        // A fixed seed makes the weighted pick repeatable between runs.
        game.seed = 11;
        game.settings = R"({"network": {"reachability": "none"}})";
        host = game.Start(m_folder.Path());
        ASSERT_NE(host, nullptr);
        WQ::EventCenter::AddListener<EventType::OnSoundStateChange>(
            WQ::Callback<bool>::Make(this, 1, [this](bool on) { music.push_back(on); }));
    }
    // The `::` is needed: a plain `Run` would find this member and not the free function.
    void Run(const std::string& script) { ::Run(*host, script); }
    ScriptNode Node(const std::string& path) {
        const std::optional<ScriptNode> node = host->FindNode(path);
        EXPECT_TRUE(node.has_value()) << path;
        // A missing node is recorded as a failure, and the default value lets the remaining checks
        // run.
        return node.value_or(ScriptNode{});
    }
    // The RGBA pixels of the drawn frame inside the rectangle (output pixels).
    std::vector<uint8_t> PixelsOf(const engine::Rect& rect) {
        const std::vector<uint8_t> all = host->GetRenderer().ReadPixels();
        const int width = host->OutputWidth();
        std::vector<uint8_t> inside;
        // Edges are truncated to whole pixels, and rows are copied top to bottom. The offset is (y
        // * width + x) * 4 + c: at width 1280, pixel (10, 2) starts at byte 10280. There is no
        // clipping, so the rectangle must lie inside the output.
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x)
                for (int c = 0; c < 4; ++c) inside.push_back(all[(static_cast<size_t>(y) * width + x) * 4 + c]);
        return inside;
    }

    // Declared before the host, so the folder is deleted only after the host is destroyed.
    TempFolder m_folder;
    std::unique_ptr<GameHost> host;
    std::vector<bool> music;
};

TEST_F(HouseVideoE2E, WKeyOpensItCloseButtonAfterFiveSecondsTapOpensTheLinkMusicComesBackWithSound) {
    Start(1280, 720);
    Run("key W\nframes 1\nexpect-panel FakerVideoPanel\n");
    EXPECT_EQ(music, std::vector<bool>{false});
    // The two waits bracket the five second delay: still hidden at about 4.85 s, shown at about
    // 5.1 s.
    Run("wait 4.85\n");
    EXPECT_FALSE(Node("FakerVideoPanel/Top/CloseBtn").active);
    Run("wait 0.25\n");
    EXPECT_TRUE(Node("FakerVideoPanel/Top/CloseBtn").active);

    auto* panel = WQ::PanelController::Instance().Find<FakerVideoPanel>();
    ASSERT_NE(panel, nullptr);
    // The expected link is looked up by the id the panel picked, so the check holds whichever clip
    // came up.
    const std::string link = WQ::CommonData::Instance().AdvertisementTable.at(panel->PickedId).Link;
    Run("tap FakerVideoPanel/Video\nframes 1\n");
    std::ifstream links(m_folder / "data" / "links.jsonl");
    const std::string recorded((std::istreambuf_iterator<char>(links)), {});
    EXPECT_NE(recorded.find(link), std::string::npos) << recorded;

    // Closing with the sound off leaves the music off.
    ::GameData::Instance().SoundState(false);
    // Cleared after the switch, so that only events from closing the panel are compared.
    music.clear();
    Run("tap FakerVideoPanel/Top/CloseBtn\nframes 2\nexpect-no-panel FakerVideoPanel\n");
    EXPECT_EQ(music, std::vector<bool>{false});
    EXPECT_EQ(WQ::CommonData::Instance().insertTimer, 60);

    ::GameData::Instance().SoundState(true);
    music.clear();
    Run("key W\nframes 1\nwait 5.2\ntap FakerVideoPanel/Top/CloseBtn\nframes 2\n");
    // Opening turns the music off; closing turns it on again because the sound is on.
    EXPECT_EQ(music, (std::vector<bool>{false, true}));
}

TEST_F(HouseVideoE2E, VideoIsFullHeightAtEverySizeAndItsClipMoves) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 720}, {1920, 1080}, {2560, 1440}}) {
        Start(width, height);
        Run("key W\nframes 2\n");
        const ScriptNode video = Node("FakerVideoPanel/Video");
        EXPECT_NEAR(video.screenRect.y, 0, 0.5) << width;
        EXPECT_NEAR(video.screenRect.h, height, 0.5) << width;
        // Width follows from height by the 1080:1980 ratio: 720 gives about 392.7, 1440 about
        // 785.5.
        EXPECT_NEAR(video.screenRect.w, height * 1080.0 / 1980.0, 0.5) << width;
        // The button's bounds are checked only once its delay has passed.
        Run("wait 5.2\n");
        const ScriptNode close = Node("FakerVideoPanel/Top/CloseBtn");
        EXPECT_GE(close.screenRect.x, 0) << width;
        EXPECT_GE(close.screenRect.y, 0) << width;
        EXPECT_LE(close.screenRect.x + close.screenRect.w, width) << width;
        EXPECT_LE(close.screenRect.y + close.screenRect.h, height) << width;
        EXPECT_NEAR(Node("FakerVideoPanel/Top").screenRect.y, 0, 0.5) << "the bar stays at the top";
    }
    // Two frames half a second apart differ: the clip plays.
    auto* panel = WQ::PanelController::Instance().Find<FakerVideoPanel>();
    // This is the panel of the last pass, at 2560 x 1440, which was never closed.
    ASSERT_NE(panel, nullptr);
    engine::VideoPlayer* player = panel->Root()->Find("Video")->GetComponent<engine::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->IsPlaying());
    const float before = player->Time();
    const std::vector<uint8_t> first = PixelsOf(Node("FakerVideoPanel/Video").screenRect);
    ASSERT_FALSE(first.empty());
    Run("wait 0.5\n");
    // Tested for a difference, not an increase, since a clip that starts over would report a
    // smaller time.
    EXPECT_NE(player->Time(), before);
    EXPECT_NE(PixelsOf(Node("FakerVideoPanel/Video").screenRect), first);
}

TEST_F(HouseVideoE2E, WeightedPickOnTheSeededStreamAndAnEmptyTableOpensNothing) {
    // The same seed on a fresh data folder picks the same clip.
    std::vector<int> picks;
    for (int run = 0; run < 2; ++run) {
        host.reset();
        // Removed between the two hosts, so no saved state from the first run can influence the
        // second pick.
        std::filesystem::remove_all(m_folder / "data");
        Start(640, 360);
        Run("key W\nframes 1\n");
        auto* panel = WQ::PanelController::Instance().Find<FakerVideoPanel>();
        ASSERT_NE(panel, nullptr);
        picks.push_back(panel->PickedId);
        Run("wait 5.2\ntap FakerVideoPanel/Top/CloseBtn\nframes 2\n");
    }
    EXPECT_EQ(picks[0], picks[1]);

    const std::vector<int> list = FakerVideoPanel::BuildPickList();
    ASSERT_EQ(list.size(), 10u);
    engine::Random random(11);
    std::map<int, int> counts;
    // Drawing evenly from a list that repeats ids gives the weights: ids 1, 2 and 3 are expected
    // to fill about 5, 3 and 2 of the 10 slots. Over 10000 draws, a count divided by 100 is a
    // percentage, so 5000 hits read as 50 and the tolerance of 2 allows 200 draws either way.
    for (int i = 0; i < 10000; ++i) ++counts[list[random.Gameplay().Range(0, static_cast<int>(list.size()))]];
    EXPECT_NEAR(counts[1] / 100.0, 50, 2);
    EXPECT_NEAR(counts[2] / 100.0, 30, 2);
    EXPECT_NEAR(counts[3] / 100.0, 20, 2);

    // Emptied while the second run's game is still up, so the next key press meets a table with no
    // rows.
    WQ::CommonData::Instance().AdvertisementTable.clear();
    engine::LogCapture log;
    music.clear();
    Run("key W\nframes 2\nexpect-no-panel FakerVideoPanel\nkey W\nframes 2\n");
    EXPECT_TRUE(music.empty()) << "the music is left alone";
    // Two presses, one message: the warning is not repeated for the second attempt.
    EXPECT_EQ(log.Count("nothing to pick"), 1);
}

} // namespace
