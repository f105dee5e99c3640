// In-app review and screenshot sharing in the running game: the review's request-then-launch
// logging, the drawn frame saved and shared through the outbox, a share whose file never appears,
// and clearing that deletes only the game's own screenshots.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/app_review.h"
#include "ads/share_pic.h"
#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/sdk/review_sdk.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own headless game with the network set to unreachable. Members are destroyed
// in reverse order, so host goes before m_folder, the folder it works in.
class ReviewShareE2E : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGame game;
        game.settings = R"({"network": {"reachability": "none"}})";
        host = game.Start(m_folder.Path());
        ASSERT_NE(host, nullptr);
    }
    // The :: is needed because inside the class the name Run finds this member first.
    void Run(const std::string& script) { ::Run(*host, script); }
    fs::path Data() const { return m_folder / "data"; }
    // Reads one JSON object per line. A missing file gives an empty list, which is how a test sees
    // that nothing was shared.
    std::vector<nlohmann::json> Shares() const {
        std::vector<nlohmann::json> shares;
        std::ifstream in(Data() / "share.jsonl");
        for (std::string line; std::getline(in, line);) shares.push_back(nlohmann::json::parse(line));
        return shares;
    }

    TempFolder m_folder;
    std::unique_ptr<GameHost> host;
};

TEST_F(ReviewShareE2E, ReviewLogsARequestErrorAndNoLaunchOrTheLaunch) {
    engine::LogCapture log;
    AppReview::Instance().OpenReview();
    Run("frames 3\n");
    EXPECT_EQ(log.Count("open review over !"), 1);

    // This SDK makes the request fail with code 3, the number expected in the log line below.
    engine::sdk::ReviewSdk failing(m_folder / "failing", {3, 0, {}});
    AppReview::SetSdk(&failing);
    AppReview::Instance().OpenReview();
    Run("frames 3\n");
    // The SDK is a local variable, so the pointer to it must be cleared before the test returns.
    AppReview::SetSdk(nullptr);
    EXPECT_EQ(log.Count("requestFlowOperation:3"), 1);
    // Still 1 from the first review: the failed request must not add another.
    EXPECT_EQ(log.Count("open review over !"), 1);
    std::ifstream in(m_folder / "failing" / engine::sdk::ReviewSdk::kRecordFileName);
    const std::string records((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(records.find("launch"), std::string::npos) << records;
}

TEST_F(ReviewShareE2E, TheDrawnFrameIsSavedUnderItsNameAndShared) {
    WQ::SharePic::Instance().Screenshot();
    Run("frames 3\n");
    std::vector<fs::path> saved;
    // The test does not know the file's name beforehand, so it looks for names that the game
    // recognises as its own.
    for (const auto& entry : fs::directory_iterator(Data()))
        if (WQ::SharePic::IsOwnScreenshotName(entry.path().filename().string())) saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_GT(fs::file_size(saved[0]), 1000u);
    const std::vector<nlohmann::json> shares = Shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["body"], "Test text");
    EXPECT_EQ(shares[0]["subject"], "Test subject.");
    EXPECT_EQ(shares[0]["type"], "image/png");
    EXPECT_EQ(shares[0]["chooser"], "Select sharing app");
    EXPECT_TRUE(shares[0]["link"].is_null());
}

// The first wait passes the limit of 10 s by a little; the second shows that the message is not
// repeated, so the polling has ended.
TEST_F(ReviewShareE2E, AMissingFileStopsPollingAfterTenSeconds) {
    engine::LogCapture log;
    WQ::SharePic::Instance().ShareScreenshotWithText("look", Data() / "never.png");
    Run("wait 10.2\n");
    EXPECT_EQ(log.Count("did not appear within 10 s"), 1);
    Run("wait 1\n");
    EXPECT_EQ(log.Count("did not appear within 10 s"), 1);
    EXPECT_TRUE(Shares().empty());
}

// Two different rules are tested. holiday.png is spared because of its name, while the link has a
// name that fits the screenshot pattern and is spared although it does. Both the link and the file
// it points to must remain.
TEST_F(ReviewShareE2E, ClearingSparesAPlayersPngAndALinksTarget) {
    const fs::path ours = Data() / "01-02-2026_10:00:00_screenshot.png";
    const fs::path players = Data() / "holiday.png";
    const fs::path outside = m_folder / "elsewhere.png";
    const fs::path link = Data() / "02-02-2026_10:00:00_screenshot.png";
    for (const fs::path& file : {ours, players, outside}) std::ofstream(file) << "png";
    fs::create_symlink(outside, link);
    WQ::SharePic::Instance().Clear_SavedScreenShots();
    EXPECT_FALSE(fs::exists(ours));
    EXPECT_TRUE(fs::exists(players));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::is_symlink(link));
}

} // namespace
