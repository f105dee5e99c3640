// The script runner driving the real game host headless, on fixture screens: every command acts
// on the game as a player would, and a failing check stops with its line.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_host.h"
#include "engine/store/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "png_info.h"
#include "temp_folder.h"

namespace {

// Lists the fixture screens under the canvases as open panels, as the panel controller will.
class FixturePanels final : public PanelDirectory {
public:
    explicit FixturePanels(engine::UiRoot& ui) : m_ui(ui), m_canvases(ui) {}
    // Lists active children, those of Canvas before those of CanvasWindows. The name is cut at the
    // clone suffix, so "StartPanel(Clone)" becomes "StartPanel"; without the suffix find returns
    // npos and substr keeps the whole name.
    std::vector<std::string> OpenPanels() const override {
        std::vector<std::string> open;
        for (engine::CanvasLayer layer : {engine::CanvasLayer::Canvas, engine::CanvasLayer::CanvasWindows})
            for (const auto& child : m_ui.GetCanvas(layer).Children())
                if (child->ActiveInHierarchy()) open.push_back(child->Name().substr(0, child->Name().find("(Clone)")));
        return open;
    }
    // Lookup by type name is left to the canvas directory; this class adds the list of open
    // panels.
    engine::Node* PanelRoot(std::string_view typeName) override { return m_canvases.PanelRoot(typeName); }

private:
    engine::UiRoot& m_ui;
    CanvasPanelDirectory m_canvases;
};

// SetUp builds a bare host, puts the fixture StartPanel on its canvas and hooks up listeners that
// count clicks and keep app events. Run then feeds script text to that same host, so clicks,
// scroll position and the frame count carry over from one Run to the next within a test.
class ScriptE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramOptions options;
        // Relative paths in the scripts, such as shots/start.png, are looked for under this
        // folder.
        options.dataDir = m_folder / "data";
        options.headless = true;
        // Half the reference size keeps software drawing under the sanitizers quick; the canvases
        // scale by 0.5, so a reference unit is half a pixel.
        options.width = 960;
        options.height = 540;
        options.seed = 1;
        GameHostError error;
        m_host = GameHost::Create(options, error, GameHostPaths::BuildDefaults(), GameHostMode::Bare);
        ASSERT_NE(m_host, nullptr) << error.message;
        // The library gets the address of the host's text rasterizer, so the host has to exist
        // first and outlive it.
        m_templates = std::make_unique<engine::TemplateLibrary>(std::filesystem::path(DRESSUP_TEST_DIR) /
                                                                    "e2e/fixtures/ui",
                                                                nullptr, &m_host->GetTextRasterizer());
        m_start = m_templates->Instantiate("StartPanel", m_host->Ui().GetCanvas(engine::CanvasLayer::Canvas));
        ASSERT_NE(m_start, nullptr);
        // The script's panel checks ask this directory, so it must be in place before the first
        // Run.
        m_host->SetPanelDirectory(std::make_unique<FixturePanels>(m_host->Ui()));

        // The start button counts its clicks on screen and in the preferences.
        auto* button = m_start->Find("UI/Start")->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        // One click shows up in three places, the member, the Counter text and the preferences, so
        // a test can check the screen and the store against the real count.
        button->OnClicked().AddListener([this] {
            ++m_clicks;
            m_start->Find("UI/Counter")->GetComponent<engine::Text>()->SetText(std::to_string(m_clicks));
            m_host->GetPreferences().SetInt("StartClicks", m_clicks);
        });
        // The listener is given input events of several kinds; get_if returns null for those that
        // are not app events, and they are skipped.
        m_host->AddInputListener([this](const engine::InputEvent& event) {
            if (auto* app = std::get_if<engine::AppEvent>(&event)) m_appEvents.push_back(app->kind);
        });
    }

    // Opens the cover window on the windows canvas; its blocker takes every tap below it.
    void OpenCover() {
        m_cover = m_templates->Instantiate("Cover", m_host->Ui().GetCanvas(engine::CanvasLayer::CanvasWindows));
        ASSERT_NE(m_cover, nullptr);
        // Clicks on the blocker have their own counter, so a test can tell which of the two
        // buttons took a tap.
        m_cover->Find("Blocker")->GetComponent<engine::Button>()->OnClicked().AddListener([this] { ++m_coverClicks; });
    }

    ScriptOutcome Run(std::string_view script) { return m_host->RunScriptText(script); }

    // Dereferences the lookup at once, so the fixture screen must contain this path.
    engine::Node& Content() { return *m_start->Find("UI/List/Viewport/Content"); }

    TempFolder m_folder;
    // Members are destroyed in reverse order: the templates go before the host whose rasterizer
    // they were given, and the temporary folder goes last.
    std::unique_ptr<GameHost> m_host;
    std::unique_ptr<engine::TemplateLibrary> m_templates;
    // Plain pointers to nodes on the host's canvases, not to be deleted here. m_cover stays null
    // until OpenCover runs.
    engine::Node* m_start = nullptr;
    engine::Node* m_cover = nullptr;
    int m_clicks = 0;
    int m_coverClicks = 0;
    std::vector<engine::AppEventKind> m_appEvents;
};

} // namespace

TEST_F(ScriptE2E, TapsTextKeysAndChecksActOnTheRealScreen) {
    // For tap-at, x is 480 - 250 = 230 and y is 270 - 90 = 180, since screen y runs down.
    // Backspace has to remove one whole character, although 好 takes three bytes in UTF-8. After
    // quit the last check must not run, or the script would fail on a panel that does not exist.
    ScriptOutcome outcome = Run("frames 2\n"
                                "expect-panel StartPanel\n"
                                "expect-no-panel Cover\n"
                                "expect-text StartPanel/UI/Title Welcome\n"
                                "expect-text StartPanel/UI/Start Start   # the label below the button\n"
                                "tap StartPanel/UI/Start\n"
                                "expect-text StartPanel/UI/Counter 1\n"
                                "tap-at 230 180   # the start button's centre: (-500, 180) from the middle, halved\n"
                                "expect-text StartPanel/UI/Counter 2\n"
                                "tap StartPanel/UI/Name\n"
                                "type Ann 你好\n"
                                "key Backspace\n"
                                "expect-text StartPanel/UI/Name \"Ann 你\"\n"
                                "key Return\n"
                                "expect-file prefs.sqlite\n"
                                "quit\n"
                                "expect-panel NotReached\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    // One click came from the node path and one from the screen position.
    EXPECT_EQ(m_clicks, 2);
    EXPECT_EQ(m_host->GetPreferences().GetInt("StartClicks"), 2);
    auto* field = m_start->Find("UI/Name")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->GetText(), "Ann 你");
    // Return has ended the editing, so the field no longer takes keys.
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(ScriptE2E, ATapGoesToWhateverCoversTheNode) {
    // Runs a frame with the start screen alone, before the cover is put over it.
    ASSERT_EQ(Run("frames 1").exitCode, 0);
    OpenCover();
    // The tap names the start button, yet it is delivered at that place on the screen, where the
    // blocker is on top.
    ScriptOutcome outcome = Run("frames 1\nexpect-panel Cover\ntap StartPanel/UI/Start\nexpect-text StartPanel/UI/Counter 0");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(m_clicks, 0);
    EXPECT_EQ(m_coverClicks, 1);
}

TEST_F(ScriptE2E, DragScrollsTheListAndWaitRunsGameTime) {
    ASSERT_EQ(Run("frames 2").exitCode, 0);
    // Later positions are compared with this one, so the checks do not depend on where the layout
    // starts the content.
    const float top = Content().AnchoredPosition().y;
    const int64_t frame = m_host->GetClock().FrameCount();
    // 300 pixels up is 600 reference units at half scale; the list scrolls with the finger.
    ScriptOutcome outcome = Run("drag StartPanel/UI/List 0 -300 0.5\nwait 1.5");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_NEAR(Content().AnchoredPosition().y, top + 600, 25);
    // Down, 30 moves, up; then 90 frames of 1/60 s.
    EXPECT_EQ(m_host->GetClock().FrameCount() - frame, 32 + 90);
    // Twelve cells of 120 and their spacing (1550) in a 720 viewport: the list stops 830 down.
    ASSERT_EQ(Run("drag StartPanel/UI/List 0 -600 0.25").exitCode, 0);
    EXPECT_NEAR(Content().AnchoredPosition().y, top + 830, 1);
}

TEST_F(ScriptE2E, AppEventsShotsAndDumpsReachTheirTargets) {
    ScriptOutcome outcome = Run("frames 1\nfocus-out\nfocus-in\npause\nresume\n"
                                "shot shots/start.png\nexpect-file shots/start.png\ndump state.json\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    const engine::AppEventKind expected[] = {engine::AppEventKind::FocusLost, engine::AppEventKind::FocusGained,
                                             engine::AppEventKind::Paused, engine::AppEventKind::Resumed};
    // Compares the whole list, so the order counts and an extra event would fail too.
    EXPECT_EQ(m_appEvents, std::vector<engine::AppEventKind>(std::begin(expected), std::end(expected)));

    const std::filesystem::path shot = m_host->DataDir() / "shots/start.png";
    EXPECT_EQ(PngSize(shot), (std::pair{960, 540}));
    // Kept for a person to look at; the temporary folder goes at the end of the test.
    if (const char* keep = std::getenv("DRESSUP_KEEP_SHOTS")) std::filesystem::copy_file(shot, keep,
                                                                   std::filesystem::copy_options::overwrite_existing);

    std::ifstream in(m_host->DataDir() / "state.json");
    nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["panels"], nlohmann::json::array({"StartPanel"}));
    const nlohmann::json& root = state["nodes"];
    EXPECT_EQ(root["name"], "CanvasRoot");
    std::vector<std::string> canvases;
    for (const auto& canvas : root["children"]) canvases.push_back(canvas["name"]);
    EXPECT_EQ(canvases, (std::vector<std::string>{"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"}));
    // The indexes follow the child order in the fixture: the background is child 0 of the panel
    // and UI is child 1. Reordering the fixture breaks these lookups.
    const nlohmann::json& panel = root["children"][0]["children"][0];
    EXPECT_EQ(panel["name"], "StartPanel(Clone)");
    const nlohmann::json& ui = panel["children"][1];
    const nlohmann::json& title = ui["children"][0];
    EXPECT_EQ(title["name"], "Title");
    EXPECT_EQ(title["text"], "Welcome");
    EXPECT_EQ(title["active"], true);
    // Title: 1200x140 reference units centred 420 above the middle, at half scale; the screen is
    // 10 world units high.
    const double titleRect[] = {180, 25, 600, 70};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(title["screenRect"][i].get<double>(), titleRect[i], 0.01) << i;
    // 540 pixels show 10 world units, which is 54 pixels a unit, so 70 pixels are about 1.296
    // units.
    EXPECT_NEAR(title["worldRect"][3].get<double>(), 70.0 / 54.0, 1e-4);
    EXPECT_EQ(title["scale"], nlohmann::json::array({1.0, 1.0}));
    EXPECT_EQ(title["rotation"], 0.0);
    // An image tells its sprite (none here) and colour.
    const nlohmann::json& background = panel["children"][0];
    EXPECT_EQ(background["image"]["sprite"], "");
    EXPECT_NEAR(background["image"]["color"][0].get<double>(), 0xFC / 255.0, 1e-3);
    // An inactive node is still written to the dump, marked as not active.
    const nlohmann::json& hidden = ui["children"][4];
    EXPECT_EQ(hidden["name"], "Hidden");
    EXPECT_EQ(hidden["active"], false);
    EXPECT_TRUE(state["preferences"].is_object());
}

TEST_F(ScriptE2E, AFailingCheckOrActionStopsWithItsLine) {
    struct Case {
        std::string_view script;
        int line;
        std::string_view message;
    };
    const Case cases[] = {
        {"frames 1\nexpect-panel SetPanel\nframes 1", 2, "script:2: expect-panel SetPanel: not open (open: StartPanel)"},
        {"# c\nexpect-no-panel StartPanel", 2, "script:2: expect-no-panel StartPanel: it is open"},
        {"frames 1\n\nexpect-text StartPanel/UI/Title Goodbye", 3,
         "script:3: expect-text StartPanel/UI/Title: expected \"Goodbye\", found \"Welcome\""},
        {"expect-text StartPanel/UI/Nothing x", 1, "script:1: expect-text StartPanel/UI/Nothing: no such node"},
        {"expect-text NoPanel/UI/Title x", 1, "script:1: expect-text NoPanel/UI/Title: no such node"},
        {"frames 1\nframes 1\nframes 1\nexpect-file saves/none.data", 4, "script:4: expect-file saves/none.data"},
        {"tap StartPanel/UI/Hidden", 1, "script:1: tap StartPanel/UI/Hidden: the node is not active"},
    };
    // The cases share one host, so each starts from the screen the one before it left. None of
    // them opens or closes a panel.
    for (const Case& c : cases) {
        const int64_t framesBefore = m_host->GetClock().FrameCount();
        ScriptOutcome outcome = Run(c.script);
        EXPECT_EQ(outcome.exitCode, 1) << c.script;
        EXPECT_EQ(outcome.line, c.line) << c.script;
        // Compares just the beginning, so a message may go on with further detail, as the
        // expect-file one can after the path.
        EXPECT_TRUE(outcome.message.starts_with(c.message)) << outcome.message;
        // Nothing after the failing line ran.
        EXPECT_LE(m_host->GetClock().FrameCount() - framesBefore, 4) << c.script;
    }
}
