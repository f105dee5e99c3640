/*
 * Checks how the text language is chosen at start-up, changed at run time and kept between runs.
 * The fixture feeds small in-memory tables, and its Start drops both singletons and initialises
 * them again, so calling it twice acts as a restart with the same preferences. A stored choice
 * comes before the system language, and English is the last resort. The last test leaves the
 * fixture out and runs the same start on the real resources through the engine's own services.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/clock.h"
#include "engine/store/preferences.h"
#include "framework/platform/framework_platform.h"
#include "framework/tables/helper.h"
#include "tests/support/temp_dir.h"
#include "framework/platform/panel_gateway.h"
#include "framework/tables/table_manager.h"
#include "framework_fixture.h"

namespace {

using WQ::CommonData;
using WQ::LanguageManager;

class RecordingPanels final : public WQ::PanelGateway {
public:
    int closes = 0;
    std::vector<std::string> toasts;
    void CloseMainPanel() override { ++closes; }
    void ShowTextToast(std::string_view content) override { toasts.emplace_back(content); }
};

class LanguageTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A language number finds its row under ID = number + 1: 14 is row 15 (French), 22 is row
        // 23 (Japanese), 10 is row 11 (English). Row 32 names a table that is not provided, so
        // language 31 has a row but no texts.
        resources["Table/default_language"] = "[\n"
                                              "{\"ID\":11,\"jsonName\":\"lang_en\"},\n"
                                              "{\"ID\":15,\"jsonName\":\"lang_fr\"},\n"
                                              "{\"ID\":23,\"jsonName\":\"lang_ja\"},\n"
                                              "{\"ID\":32,\"jsonName\":\"lang_missing\"}\n"
                                              "]";
        resources["Table/global"] = "[\n]";
        resources["Table/Advertisement"] = "[\n]";
        resources["Table/lang_en"] = "[\n{\"ID\":10001,\"text\":\"Start\"}\n]";
        resources["Table/lang_fr"] = "[\n{\"ID\":10001,\"text\":\"Commencer\"}\n]";
        resources["Table/lang_ja"] = "[\n{\"ID\":10001,\"text\":\"スタート\"}\n]";
        WQ::PanelGateway::Set(&panels);
    }
    void TearDown() override {
        // The gateway holds a pointer to the panels member, so it is cleared before the fixture
        // goes away.
        WQ::PanelGateway::Set(nullptr);
        FrameworkTest::TearDown();
    }
    // A start of the app: framework tables, then the language.
    void Start() {
        // The tables come before the language because Init picks its row from the language list.
        // The preferences are left alone, which is what lets a stored choice survive the restart.
        CommonData::SetInstance(nullptr);
        LanguageManager::SetInstance(nullptr);
        CommonData::Instance().InitCommonTable();
        LanguageManager::Instance().Init();
    }
    RecordingPanels panels;
};

TEST_F(LanguageTest, SystemLanguageChoosesItsRowUntilAChoiceIsStored) {
    systemLanguage = 14; // French
    Start();
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 14);
    EXPECT_EQ(WQ::Tools::GetLanguage(10001), "Commencer");
    // A language taken from the system is not written back, so a later start can follow a changed
    // device setting.
    EXPECT_FALSE(preferences.HasKey("Language"));

    // A successful change does three things, checked below: it stores the number, swaps the texts
    // at once and closes the main panel once.
    EXPECT_TRUE(LanguageManager::Instance().changeLanguage(22));
    EXPECT_EQ(preferences.GetInt("Language", -1), 22);
    EXPECT_EQ(WQ::Tools::GetLanguage(10001), "スタート");
    EXPECT_EQ(panels.closes, 1);

    Start(); // a restart keeps Japanese whatever the device's language
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 22);
    EXPECT_EQ(WQ::Tools::GetLanguage(10001), "スタート");
}

TEST_F(LanguageTest, ChangingToALanguageThatCannotLoadChangesNothing) {
    systemLanguage = 10;
    Start();
    engine::LogCapture log;
    // 30, -1 and 99 have no row. All four must be refused before anything is stored or swapped,
    // and each refusal logs one line.
    for (int language : {30, 31, -1, 99}) { // 31: its row names a table that does not exist
        EXPECT_FALSE(LanguageManager::Instance().changeLanguage(language)) << language;
    }
    EXPECT_FALSE(preferences.HasKey("Language"));
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 10);
    EXPECT_EQ(WQ::Tools::GetLanguage(10001), "Start");
    EXPECT_EQ(panels.closes, 0);
    EXPECT_EQ(log.Count("changeLanguage"), 4);
}

TEST_F(LanguageTest, AStoredLanguageWithoutARowFallsBackToTheSystemThenEnglish) {
    // Language 30 would need row 31, which is not in the list.
    preferences.SetInt("Language", 30);
    systemLanguage = 14;
    engine::LogCapture log;
    Start();
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 14);
    EXPECT_EQ(WQ::Tools::GetLanguage(10001), "Commencer");

    systemLanguage = 36; // Thai: no row either
    Start();
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 10);
    EXPECT_EQ(WQ::Tools::GetLanguage(10001), "Start");
    EXPECT_EQ(preferences.GetInt("Language", -1), 30); // the stored choice is left as it was
    // The two starts pass over three languages in total (30, then 30 and 36), yet the message is
    // counted twice.
    EXPECT_EQ(log.Count("has no row in the language list"), 2);
}

TEST_F(LanguageTest, NoUsableRowOrAnUnreadableTextTableStopsInit) {
    // The list holds French alone, so neither the system's 10 nor the English fallback finds its
    // row 11, and Init throws instead of taking the French row.
    resources["Table/default_language"] = "[\n{\"ID\":15,\"jsonName\":\"lang_fr\"}\n]";
    systemLanguage = 10;
    EXPECT_THROW(Start(), WQ::TableError);

    // Here row 11 exists but its table cannot be loaded, which ends in the same TableError.
    resources["Table/default_language"] = "[\n{\"ID\":11,\"jsonName\":\"../../etc/passwd\"}\n]";
    EXPECT_THROW(Start(), WQ::TableError);
}

TEST_F(LanguageTest, WithoutAPanelControllerTheChangeStillHappensAndIsLoggedOnce) {
    // Set before Start, so no gateway is present for the whole test. Both changes still return
    // true, while the message about it appears once.
    WQ::PanelGateway::Set(nullptr);
    Start();
    engine::LogCapture log;
    EXPECT_TRUE(LanguageManager::Instance().changeLanguage(14));
    EXPECT_TRUE(LanguageManager::Instance().changeLanguage(22));
    EXPECT_EQ(log.Count("No panel controller registered yet"), 1);
    EXPECT_EQ(preferences.GetInt("Language", -1), 22);
}

TEST_F(LanguageTest, TheChoiceIsKeptInThePreferencesStoreAcrossRuns) {
    test_support::TempDir dir;
    {
        // The inner block ends the first store and its adapter before the same directory is opened
        // again, so the second store must get the choice from disk.
        engine::Preferences store(dir.Path());
        WQ::EnginePreferences adapter(store);
        WQ::Services::SetPreferences(&adapter);
        Start();
        EXPECT_TRUE(LanguageManager::Instance().changeLanguage(14));
    }
    engine::Preferences reopened(dir.Path());
    WQ::EnginePreferences adapter(reopened);
    WQ::Services::SetPreferences(&adapter);
    // The system language differs from the stored 14, so French texts can only come from the
    // reopened store.
    systemLanguage = 22;
    Start();
    EXPECT_EQ(LanguageManager::Instance().TargetLanguage, 14);
    EXPECT_EQ(WQ::Tools::GetLanguage(10001), "Commencer");
}

} // namespace

namespace {

TEST(FrameworkPlatformTest, StartsTheLanguageFromTheEngineServices) {
    test_support::TempDir dir;
    engine::Clock clock(engine::ClockMode::Fixed);
    clock.SetLocalDateTime({2026, 7, 1, 10, 0, 0});
    engine::Preferences store(dir.Path());
    // Stored before the platform is built. 40 has to have a row in the real language list.
    store.SetInt("Language", 40);
    {
        // The platform installs the clock and the store as the framework's services, which the
        // date and marker checks below confirm. It refers to both, so they are declared before it.
        WQ::FrameworkPlatform platform({&clock, &store, nullptr, nullptr, nullptr, DRESSUP_RESOURCE_DIR});
        WQ::CommonData::SetInstance(nullptr);
        WQ::LanguageManager::SetInstance(nullptr);
        WQ::CommonData::Instance().InitCommonTable();
        WQ::LanguageManager::Instance().Init();
        EXPECT_EQ(WQ::LanguageManager::Instance().TargetLanguage, 40);
        EXPECT_EQ(WQ::Services::Dates().LocalNow(), (engine::DateTime{2026, 7, 1, 10, 0, 0}));
        EXPECT_TRUE(WQ::Helper::IsNewDay("DailyTaskDay"));
        // The first question about the key writes yesterday's marker into the engine store: 1 July
        // becomes 30 June.
        EXPECT_EQ(store.GetString("DailyTaskDay"), "2026-06-30 10:00:00");
    }
    // Both singletons hold data loaded here, so they are dropped to give the next test a fresh
    // start.
    WQ::CommonData::SetInstance(nullptr);
    WQ::LanguageManager::SetInstance(nullptr);
}

} // namespace
