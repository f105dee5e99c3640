// Start-up over the real game state, headless: each start counts itself in the preferences, the
// A/B group stays, and the first start loads the catalogue.
#include <gtest/gtest.h>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "engine/store/value_store.h"
#include "state/maker_common_data.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

class StartupStateE2E : public ::testing::Test {
protected:
    // Starts the game on the shared data folder, runs a few frames to the title screen, stops it.
    void StartAndStop() {
        ProgramOptions options = HeadlessOptions(Data(), 5);
        GameHostError error;
        std::unique_ptr<GameHost> host = GameHost::Create(options, error);
        ASSERT_NE(host, nullptr) << error.message;
        ScriptOutcome outcome = host->RunScriptText("frames 3\nexpect-panel StartPanel\n");
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
        m_dressRows = MakerCommonData::Instance().DressTableData.size();
    }
    std::filesystem::path Data() const { return m_folder / "data"; }
    int OpenCount() const { return engine::Preferences(Data()).GetInt("TotalOpenGameCount", -1); }

    TempFolder m_folder;
    size_t m_dressRows = 0;
};

TEST_F(StartupStateE2E, TwoStartsCountTwoAndKeepTheAbGroup) {
    engine::LogCapture log;
    StartAndStop();
    EXPECT_FALSE(log.Contains("skipped: MakerCommonData.Init"));
    EXPECT_FALSE(log.Contains("skipped: GameData.TotalOpenGameCount"));
    EXPECT_GT(m_dressRows, 0u) << "the catalogue was not loaded";
    EXPECT_EQ(OpenCount(), 1);
    const engine::ValueLoadResult group = engine::ValueStore(Data(), "unused").Load("abkey");
    ASSERT_TRUE(group.Ok());

    StartAndStop();
    EXPECT_EQ(OpenCount(), 2);
    const engine::ValueLoadResult again = engine::ValueStore(Data(), "unused").Load("abkey");
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.value, group.value);
}

} // namespace
