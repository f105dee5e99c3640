// The real game from a cold start, headless: start-up reaches the title screen, the start button
// pulses, the wipe asks first and removes the game's files and only those.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "engine/store/value_store.h"
#include "engine/ui/ui_root.h"
#include "framework/panels/panel_controller.h"
#include "png_info.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

// Runs each test against a real GameHost in a temporary data folder. Start may follow Stop within
// one test, and the new host then finds whatever the earlier one left in the folder.
class TitleE2E : public ::testing::Test {
protected:
    // ASSERT_NE needs a function returning void; on failure it leaves Start itself, not the
    // calling test.
    void Start() {
        ProgramOptions options = HeadlessOptions(m_folder / "data", 3);
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
    }
    // Destroys the host, so that a test can look at the data folder as a finished run leaves it.
    void Stop() { m_host.reset(); }
    ScriptOutcome Run(std::string_view script) { return m_host->RunScriptText(script); }
    std::filesystem::path Data(const std::string& name) const { return m_folder / "data" / name; }
    // A file that cannot be opened reads as an empty string, so a search in it finds nothing and
    // the expectation fails.
    std::string Read(const std::string& name) const {
        std::ifstream in(Data(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Declared before m_host: members are destroyed in reverse order, so the host goes first while
    // its folder object still exists.
    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
};

TEST_F(TitleE2E, ColdStartOpensTheTitleScreenWithSaveFoldersAndTheAbGroup) {
    Start();
    ScriptOutcome outcome = Run(R"(frames 3
expect-panel StartPanel
expect-text StartPanel/BG/StartButton/Text Start
expect-text StartPanel/BG/ClearAllDataBtn/Text Repair
)");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    for (const char* folder : {"BodySave", "RoomSave", "StudioSave", "StudioSlide"})
        EXPECT_TRUE(std::filesystem::is_directory(Data(folder))) << folder;
    EXPECT_EQ(m_host->OpenPanels(), (std::vector<std::string>{"StartPanel"}));
    Stop();

    // Opened after Stop, so the value comes from what the first run stored and not from a live
    // host.
    engine::ValueStore values(m_folder / "data", "unused");
    engine::ValueLoadResult group = values.Load("abkey");
    ASSERT_TRUE(group.Ok());
    // The test cannot know which of the two groups it gets, so it accepts either and remembers it
    // for the second start.
    EXPECT_TRUE(group.value == 0 || group.value == 1);
    const std::string records = Read("analytics.jsonl");
    EXPECT_NE(records.find("\"abkey\""), std::string::npos);
    EXPECT_NE(records.find("\"platform\":\"Google\""), std::string::npos);
    EXPECT_NE(records.find("lumo_entertime"), std::string::npos);
    EXPECT_NE(records.find("user_set_once"), std::string::npos);

    // A second start keeps the group.
    Start();
    ASSERT_EQ(Run("frames 2\nexpect-panel StartPanel\n").exitCode, 0);
    Stop();
    engine::ValueStore again(m_folder / "data", "unused");
    EXPECT_EQ(again.Load("abkey").value, group.value);
}

TEST_F(TitleE2E, StartButtonPulsesAndTheScreenDraws) {
    Start();
    ASSERT_EQ(Run("frames 1\n").exitCode, 0);
    // The node is looked up once and its pointer kept over the frames below, which relies on
    // StartPanel staying open.
    engine::Node* button = WQ::PanelController::Instance().Find("StartPanel")->Root()->Find("BG/StartButton");
    // The peak is collected over 70 frames because a frame need not fall exactly on the top of the
    // pulse; hence also the 0.02 tolerance around 1.2.
    float largest = 0;
    for (int frame = 0; frame < 70; ++frame) {
        m_host->RunFrame();
        largest = std::max(largest, button->LocalScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f);
    // A button that only grew would still stand near 1.2 after these frames; a scale under 1.1
    // shows that it shrinks again.
    for (int frame = 0; frame < 60; ++frame) m_host->RunFrame();
    EXPECT_LT(button->LocalScale().x, 1.1f) << "back and forth";
    ASSERT_EQ(Run("shot title.png\n").exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(Data("title.png")));
}

// The window resized (here the offscreen picture, as a resize event would): on the next frame the
// title screen is laid out for the new size, its buttons inside it and tappable there; a window
// squeezed to nothing and opened again shows the screen again.
TEST_F(TitleE2E, ResizesKeepTheButtonsOnScreenAndTappable) {
    Start();
    engine::LogCapture log;
    ASSERT_EQ(Run("frames 3\n").exitCode, 0);
    struct Size {
        int width, height;
    };
    // The order matters: the empty size comes just before 960x540, so the last round shows the
    // screen recovering from it.
    for (const Size size : {Size{1280, 720}, Size{2560, 1440}, Size{200, 150}, Size{0, 0}, Size{960, 540}}) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(name);
        ASSERT_EQ(Run("resize " + name + "\ndump " + name + ".json\n").exitCode, 0);
        // A side of zero is expected to become one pixel, so 0x0 must report an output width of 1.
        const int width = std::max(size.width, 1), height = std::max(size.height, 1);
        EXPECT_EQ(m_host->OutputWidth(), width);
        std::ifstream in(Data(name + ".json"));
        const nlohmann::json dump = nlohmann::json::parse(in);
        const nlohmann::json* background = nullptr;
        // The first child of the dumped root holds the panels. An opened panel carries the suffix
        // "(Clone)", and its first child is the background with the buttons.
        for (const auto& panel : dump["nodes"]["children"][0]["children"])
            if (panel["name"] == "StartPanel(Clone)") background = &panel["children"][0];
        ASSERT_NE(background, nullptr);
        for (const auto& child : (*background)["children"]) {
            if (child["name"] != "StartButton" && child["name"] != "ClearAllDataBtn") continue;
            // The rectangle is x, y, width, height in output pixels. Half a pixel of overhang is
            // allowed for rounding: at 200x150 a right edge of 200.5 still passes.
            const auto& rect = child["screenRect"];
            const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
            EXPECT_GE(x, 0) << child["name"];
            EXPECT_GE(y, 0) << child["name"];
            EXPECT_LE(x + w, width + 0.5f) << child["name"];
            EXPECT_LE(y + h, height + 0.5f) << child["name"];
            // For the 0x0 round the buttons may shrink to no area at all, so a visible area is
            // asked for from a width of 200 up.
            if (size.width >= 200) EXPECT_GT(w * h, 0) << child["name"];
        }
        if (size.width == 0) continue; // a point of a screen has nothing to tap
        // Answering No closes the dialog again, so the next size starts from the bare title
        // screen.
        const ScriptOutcome tapped = Run(R"(tap StartPanel/BG/ClearAllDataBtn
frames 2
expect-panel RepairAskPanel
tap RepairAskPanel/BG/NoButton
frames 2
expect-no-panel RepairAskPanel
)");
        EXPECT_EQ(tapped.exitCode, 0) << tapped.message;
    }
    // The capture was created before the first resize, so an error logged at one of the sizes
    // fails the test here.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
    ASSERT_EQ(Run("shot back.png\n").exitCode, 0);
    EXPECT_EQ(PngSize(Data("back.png")), (std::pair<int, int>{960, 540}));
}

TEST_F(TitleE2E, StartOpensTheHomeScreenThroughTheController) {
    Start();
    ScriptOutcome outcome = Run(R"(frames 2
tap StartPanel/BG/StartButton
frames 2
expect-no-panel StartPanel
)");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(WQ::PanelController::Instance().MainPanelName, "MakerPanel");
    // The host is still running, so the record must already be in the file and may not wait for
    // shutdown.
    EXPECT_NE(Read("analytics.jsonl").find("lumo_gamestart"), std::string::npos);
}

TEST_F(TitleE2E, WipeAsksFirstAndRemovesOnlyTheGamesFiles) {
    Start();
    ASSERT_EQ(Run("frames 2\n").exitCode, 0);
    m_host->GetPreferences().SetInt("Gold", 50);
    // Each unnamed stream closes at the end of its statement, so the files are complete before the
    // script runs. A stream creates no folders: BodySave must already exist from the start-up.
    std::ofstream(Data("MakerSave0.data")) << "save";
    std::ofstream(Data("BodySave") / "0.data") << "body";
    std::ofstream(Data("notes.txt")) << "the player's own file";
    // A link inside the data folder points to a folder outside it. The wipe must remove the link
    // without deleting what it leads to.
    std::filesystem::create_directories(m_folder / "elsewhere");
    std::ofstream(m_folder / "elsewhere" / "keep.data") << "outside";
    std::filesystem::create_directory_symlink(m_folder / "elsewhere", Data("outbox"));

    // First the refusal: the dialog closes, and both save files and the stored Gold value must
    // survive.
    ScriptOutcome answerNo = Run(R"(tap StartPanel/BG/ClearAllDataBtn
frames 1
expect-panel RepairAskPanel
expect-text RepairAskPanel/BG/toast All saved data will be deleted and cannot be recovered. Continue?
tap RepairAskPanel/BG/NoButton
frames 1
expect-no-panel RepairAskPanel
expect-file MakerSave0.data
expect-file BodySave/0.data
)");
    ASSERT_EQ(answerNo.exitCode, 0) << answerNo.message;
    EXPECT_EQ(m_host->GetPreferences().GetInt("Gold", 0), 50);

    ScriptOutcome answerYes = Run(R"(tap StartPanel/BG/ClearAllDataBtn
frames 1
tap RepairAskPanel/BG/YesButton
frames 1
expect-no-panel RepairAskPanel
expect-panel StartPanel
expect-file notes.txt
)");
    ASSERT_EQ(answerYes.exitCode, 0) << answerYes.message;
    // symlink_status looks at the link itself. Without it, exists would follow "outbox" to its
    // target, and a link left behind could be judged by the state of that target.
    for (const char* gone : {"MakerSave0.data", "BodySave", "RoomSave", "StudioSave", "StudioSlide", "analytics.jsonl",
                             "values.json", "outbox"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Data(gone)))) << gone;
    EXPECT_TRUE(std::filesystem::exists(m_folder / "elsewhere" / "keep.data")) << "never through a link";
    // Asked of the running host, so the preferences it holds must be emptied as well, not just a
    // file on disk.
    EXPECT_FALSE(m_host->GetPreferences().HasKey("Gold"));
    // Further frames and the shutdown are both occasions to save, so values.json is checked again
    // after them.
    for (int frame = 0; frame < 10; ++frame) m_host->RunFrame();
    Stop();
    EXPECT_FALSE(std::filesystem::exists(Data("values.json"))) << "the running game wrote nothing back";
    EXPECT_TRUE(std::filesystem::exists(Data("notes.txt")));
}

} // namespace

// Every text the built screens look up exists in each shipped language: a missing id would throw
// from the lookup and be logged by the panel that asked for it.
TEST_F(TitleE2E, BuiltScreensFindEveryTextInEachLanguage) {
    // The number is stored under "Language" before the start; the label is what the start button
    // must then show.
    struct Case {
        int language;
        const char* startLabel;
    };
    for (const Case& c : {Case{10, "Start"}, Case{40, "开始"}}) {
        SCOPED_TRACE(c.language);
        {
            // The folder may not exist before the first start. The inner scope ends this
            // Preferences object before the host opens the same folder.
            std::filesystem::create_directories(m_folder / "data");
            engine::Preferences preferences(m_folder / "data");
            preferences.SetInt("Language", c.language);
        }
        // Created before Start so that lookups made while the first panel is being built are
        // captured too.
        engine::LogCapture log;
        Start();
        const std::string script = std::string("frames 3\nexpect-text StartPanel/BG/StartButton/Text ") + c.startLabel +
                                   "\ntap StartPanel/BG/ClearAllDataBtn\nframes 2\nexpect-panel RepairAskPanel\n"
                                   "tap RepairAskPanel/BG/NoButton\nframes 2\nexpect-no-panel RepairAskPanel\n";
        ScriptOutcome outcome = Run(script);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
        EXPECT_EQ(log.Count("missing from the language table"), 0);
        // Stopping here lets the next round write its language while no host is using the folder.
        Stop();
    }
}
