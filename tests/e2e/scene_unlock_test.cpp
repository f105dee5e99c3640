// The scene editor's video rows with the simulated ad network: a filled video unlocks the row once,
// counted as the scene editor's ("roomplay"); without fill the ad layer says no video is ready and
// nothing is granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/ui/ui_root.h"
#include "framework/panels/panel_controller.h"
#include "scenes/room_panel.h"
#include "state/game_data.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;

constexpr int kVideoRow = 700102; // a classroom prop for a rewarded video
constexpr const char* kCell = "RoomPanel/UI/List/ItemGroup/RoomVerticalGroupItem(Clone)/Viewport/Content/RoomItem_700102";

// Each test starts the real game with its own rewarded fill rate, taps the row by script, then
// judges the outcome from the JSON lines files under data, the owned items and the node tree.
class SceneUnlockE2E : public ::testing::Test {
protected:
    // Waits until two load results are recorded, loaded or failed, before opening the panel.
    // Without that wait a tap could come before the video's load had been answered.
    void Start(double rewardedFill) {
        HeadlessGame game;
        game.width = 960;
        game.height = 540;
        game.seed = 11;
        // Zero fill for the interstitial and the banner leaves the rewarded video as the ad under
        // test, and the zero delays keep the waits short.
        game.settings = json{{"ads",
                              {{"rewarded", {{"fillRate", rewardedFill}, {"loadDelaySeconds", 0.0}, {"closeDelaySeconds", 0.0}}},
                               {"interstitial", {{"fillRate", 0.0}, {"loadDelaySeconds", 0.0}}},
                               {"banner", {{"fillRate", 0.0}}}}},
                        {"network", {{"reachability", "local"}}}}
                            .dump();
        host = game.Start(m_folder.Path());
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(RunUntil(*host, [this] { return Count("loaded") + Count("load_failed") >= 2; }));
        ::Run(*host, "open-panel RoomPanel\nwait 1.2\nexpect-panel RoomPanel\n");
    }
    // Reads the whole file again on every call, so polling sees new lines. A file that does not
    // exist yet gives an empty list, and a line that is not JSON throws.
    std::vector<json> Records(const char* file) const {
        std::vector<json> lines;
        std::ifstream in(m_folder / "data" / file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(json::parse(line));
        return lines;
    }
    int Count(const std::string& kind) const {
        int count = 0;
        // The comparison adds 0 or 1; a line without a kind counts as an empty string.
        for (const json& line : Records("ads.jsonl")) count += line.value("kind", "") == kind;
        return count;
    }
    std::vector<json> Analytics(const std::string& name) const {
        std::vector<json> found;
        for (const json& line : Records("analytics.jsonl"))
            if (line.value("name", "") == name) found.push_back(line["properties"]);
        return found;
    }
    static bool Owns(int id) {
        const std::vector<int> owned = GameData::Instance().GetRoomItem();
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    // False means either an inactive badge or no such node.
    bool Badge() const {
        std::optional<ScriptNode> badge = host->FindNode(std::string(kCell) + "/ads");
        return badge && badge->active;
    }

    // Declared before the host so that the folder is destroyed after it.
    TempFolder m_folder;
    std::unique_ptr<GameHost> host;
};

TEST_F(SceneUnlockE2E, AFilledVideoUnlocksTheRowOnce) {
    Start(1.0);
    ASSERT_TRUE(Badge());
    ::Run(*host, std::string("tap ") + kCell + "\nframes 2\n");
    // The overlay opens some frames after the tap, so the test polls for its close button and does
    // not count frames.
    ASSERT_TRUE(RunUntil(*host, [this] { return host->Ui().Find("CanvasTips/AdOverlay/Close") != nullptr; }));
    ::Run(*host, "frames 2\ntap AdOverlay/Close\n");
    ASSERT_TRUE(RunUntil(*host, [] { return WQ::PanelController::Instance().Find("RewardPanel") != nullptr; }));
    ::Run(*host, "wait 1\n");
    // The reward window has opened by now, so the grant, the hidden badge and the analytics can be
    // checked together.
    EXPECT_TRUE(Owns(kVideoRow));
    EXPECT_FALSE(Badge());
    const std::vector<json> unlocks = Analytics("lumo_unlockacc");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0], (json{{"unlock_type", "ads"}, {"parts_class", "decoration"}, {"parts_type", "classroom"},
                                {"dressID", std::to_string(kVideoRow)}}));
    EXPECT_EQ(Count("reward"), 1);
    // The video counts as the scene editor's.
    const std::vector<json> videos = Analytics("lumo_adcomp");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0], (json{{"adcom_mode", "roomplay"}}));
    // Now owned, the next tap places the prop.
    ::Run(*host, "tap RewardPanel/Ani/BG/OK\nwait 0.5\ntap " + std::string(kCell) + "\nframes 2\n");
    EXPECT_NE(host->FindNode("RoomPanel/Content/Obj1"), std::nullopt);
    // Still one reward: the second tap placed the prop and played no further video.
    EXPECT_EQ(Count("reward"), 1);
    EXPECT_EQ(Analytics("lumo_unlockacc").size(), 1u);
}

TEST_F(SceneUnlockE2E, WithoutFillNoVideoIsReadyAndNothingIsGranted) {
    Start(0.0);
    ::Run(*host, std::string("tap ") + kCell + "\nframes 2\nexpect-panel WQ.ToastTip\n"
                 "expect-text ToastTip/Text \"No video is ready yet. Please try again later.\"\nwait 2\n"
                 "expect-no-panel RewardPanel\n");
    EXPECT_FALSE(Owns(kVideoRow));
    // The badge stays, so the row can still be tried later.
    EXPECT_TRUE(Badge());
    EXPECT_TRUE(Analytics("lumo_unlockacc").empty());
    EXPECT_EQ(host->FindNode("RoomPanel/Content/Obj1"), std::nullopt);
}

} // namespace
