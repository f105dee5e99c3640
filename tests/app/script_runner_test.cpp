/*
 * Runs short scripts through ScriptRunner against a fake game and checks the input, files and
 * outcome they produce. Input posted by the runner waits in a pending list until RunFrame moves it
 * into a frame record, so a test can say exactly which frame a press, a move or a key reached.
 * Time in the fake game is the number of frames divided by 60, so waits are exact and need no real
 * clock. The fixture gives each test its own data folder and a small table of nodes. The target
 * outlives a single Run, so its records add up until a test clears them.
 */
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <unistd.h>

namespace {

// A game stand-in: records the input of each frame and answers from a table of nodes.
class FakeTarget : public ScriptTarget {
public:
    // The input that had been posted when this frame ran; a frame without input is still recorded,
    // so the list length is the number of frames run.
    struct Frame {
        std::vector<engine::InputEvent> input;
    };

    // A moved-from vector has no guaranteed content, so the pending list is cleared before the
    // next frame fills it. The quit check comes after the push and therefore counts the current
    // frame: with a limit of 3, the third frame is recorded and then raises the flag.
    void RunFrame() override {
        m_frames.push_back({std::move(m_pending)});
        m_pending.clear();
        if (m_quitAfterFrames > 0 && static_cast<int>(m_frames.size()) >= m_quitAfterFrames) m_quit = true;
    }
    // Sixty frames make one second. A wait of 0.01 s ends after a single frame, as that already
    // moves the clock by about 0.0167 s.
    double UnscaledSeconds() const override { return static_cast<double>(m_frames.size()) / 60.0; }
    void PostInput(engine::InputEvent event) override { m_pending.push_back(std::move(event)); }
    // An unknown path gives nullopt, which is how the runner learns that a node does not exist; a
    // hidden node is found but carries false as its first value.
    std::optional<ScriptNode> FindNode(std::string_view path) override {
        auto found = m_nodes.find(std::string(path));
        if (found == m_nodes.end()) return std::nullopt;
        return found->second;
    }
    std::vector<std::string> OpenPanels() override { return m_panels; }
    // Keeps the path just as the runner passed it, so a test can see how a relative name was
    // resolved.
    bool SaveScreenshot(const std::filesystem::path& file) override {
        std::ofstream(file) << "png";
        m_shots.push_back(file);
        return true;
    }
    nlohmann::json Dump() override { return {{"panels", m_panels}, {"frames", m_frames.size()}}; }
    std::filesystem::path DataDir() const override { return m_dataDir; }
    int OutputWidth() const override { return 1920; }
    int OutputHeight() const override { return 1080; }
    bool QuitRequested() const override { return m_quit; }
    void ResizeOutput(int width, int height) override { m_resizes.push_back({width, height}); }
    // An answer of nullopt stands for a cancelled pick, so it is recorded like any other answer.
    void SetGalleryAnswer(std::optional<std::filesystem::path> path) override { m_galleryAnswers.push_back(path); }

    std::vector<Frame> m_frames;
    std::vector<engine::InputEvent> m_pending;
    std::map<std::string, ScriptNode> m_nodes;
    std::vector<std::string> m_panels;
    std::vector<std::filesystem::path> m_shots;
    std::vector<std::pair<int, int>> m_resizes;
    std::vector<std::optional<std::filesystem::path>> m_galleryAnswers;
    std::filesystem::path m_dataDir;
    // Zero turns the automatic quit off.
    int m_quitAfterFrames = 0;
    bool m_quit = false;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        m_dir = std::filesystem::temp_directory_path() / ("dressup-runner-" + std::to_string(getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that was cut short may still be there
        // and would make file checks pass wrongly.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_target.m_dataDir = m_dir;
        // The rectangle is x, y, width, height, so the centre used throughout the tests is (100 +
        // 50/2, 200 + 20/2) = (125, 210).
        m_target.m_nodes["StartPanel/UI/Start"] = ScriptNode{true, {100, 200, 50, 20}, "Start"};
        // Two nodes that exist but cannot be used: this one is inactive, and the next has its
        // centre at x = 3005, to the right of the 1920-wide screen.
        m_target.m_nodes["StartPanel/UI/Hidden"] = ScriptNode{false, {0, 0, 10, 10}, std::nullopt};
        m_target.m_nodes["StartPanel/UI/Away"] = ScriptNode{true, {3000, 10, 10, 10}, std::nullopt};
        m_target.m_panels = {"StartPanel"};
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Each call makes a fresh runner over the same target, so frames and a raised quit flag carry
    // over from one call to the next.
    ScriptOutcome Run(std::string_view text) { return ScriptRunner(m_target).RunText(text); }

    // std::get throws when the event is of another kind, so a wrong kind fails the test instead of
    // being misread.
    static const engine::PointerEvent& Pointer(const engine::InputEvent& event) {
        return std::get<engine::PointerEvent>(event);
    }

    std::filesystem::path m_dir;
    FakeTarget m_target;
};

} // namespace

TEST_F(ScriptRunnerTest, FramesAndWaitAdvanceTheGame) {
    ScriptOutcome outcome = Run("frames 5\nwait 1\nwait 0.01\nwait 0\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    // 5 frames, 60 frames for one second, one frame for 0.01 s, none for 0 s.
    EXPECT_EQ(m_target.m_frames.size(), 66u);
}

TEST_F(ScriptRunnerTest, TapPressesAndReleasesAtTheNodeCentre) {
    // A tap takes two frames, the press in one and the release in the next, so the two taps make
    // four frames. tap-at uses its point as given, without a node.
    ASSERT_EQ(Run("tap StartPanel/UI/Start\ntap-at 5 6").exitCode, 0);
    ASSERT_EQ(m_target.m_frames.size(), 4u);
    const auto& down = Pointer(m_target.m_frames[0].input.at(0));
    const auto& up = Pointer(m_target.m_frames[1].input.at(0));
    EXPECT_EQ(down.action, engine::PointerAction::Down);
    EXPECT_EQ(up.action, engine::PointerAction::Up);
    EXPECT_FLOAT_EQ(down.x, 125);
    EXPECT_FLOAT_EQ(down.y, 210);
    EXPECT_FLOAT_EQ(up.x, 125);
    EXPECT_FLOAT_EQ(Pointer(m_target.m_frames[2].input.at(0)).x, 5);
    EXPECT_FLOAT_EQ(Pointer(m_target.m_frames[3].input.at(0)).y, 6);
}

TEST_F(ScriptRunnerTest, DragMovesFrameByFrameAndEndsAtTheDistance) {
    // The distance is spread evenly: 0.1 s is 6 frames, so each move goes -60 / 6 = -10 and y runs
    // 200, 190 and so on from 210 down to 150. The release then repeats the last point.
    ASSERT_EQ(Run("drag StartPanel/UI/Start 0 -60 0.1").exitCode, 0);
    // Down, 6 moves (0.1 s at 60 frames a second), up.
    ASSERT_EQ(m_target.m_frames.size(), 8u);
    EXPECT_EQ(Pointer(m_target.m_frames[0].input.at(0)).action, engine::PointerAction::Down);
    for (int i = 1; i <= 6; ++i) {
        const auto& move = Pointer(m_target.m_frames[i].input.at(0));
        EXPECT_EQ(move.action, engine::PointerAction::Move);
        EXPECT_FLOAT_EQ(move.y, 210 - 10.0f * i);
    }
    const auto& up = Pointer(m_target.m_frames[7].input.at(0));
    EXPECT_EQ(up.action, engine::PointerAction::Up);
    EXPECT_FLOAT_EQ(up.x, 125);
    EXPECT_FLOAT_EQ(up.y, 150);
}

TEST_F(ScriptRunnerTest, KeysTextAndAppEventsReachTheGame) {
    ASSERT_EQ(Run("key Shift+Left\ntype 你好\nfocus-out\nfocus-in\npause\nresume").exitCode, 0);
    ASSERT_EQ(m_target.m_frames.size(), 6u);
    // Key down and key up share one frame, unlike a tap, so the six commands take six frames. The
    // modifier is split off the name and arrives as a flag on the event.
    const auto& keys = m_target.m_frames[0].input;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(std::get<engine::KeyEvent>(keys[0]).key, "Left");
    EXPECT_TRUE(std::get<engine::KeyEvent>(keys[0]).down);
    EXPECT_TRUE(std::get<engine::KeyEvent>(keys[0]).shift);
    EXPECT_FALSE(std::get<engine::KeyEvent>(keys[1]).down);
    EXPECT_EQ(std::get<engine::TextEvent>(m_target.m_frames[1].input.at(0)).text, "你好");
    const engine::AppEventKind kinds[] = {engine::AppEventKind::FocusLost, engine::AppEventKind::FocusGained,
                                          engine::AppEventKind::Paused, engine::AppEventKind::Resumed};
    // Frames 0 and 1 belong to the key and the text, so the four app events start at index 2.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::get<engine::AppEvent>(m_target.m_frames[2 + i].input.at(0)).kind, kinds[i]);
}

TEST_F(ScriptRunnerTest, ChecksThatHoldPassAndQuitStopsTheScript) {
    // Written into the data folder because expect-file resolves its relative name there.
    std::ofstream(m_dir / "prefs.sqlite") << "x";
    // The last line would fail if it ran, as no such panel is open; an exit code of 0 therefore
    // proves that quit ended the script.
    ScriptOutcome outcome = Run("expect-panel StartPanel\n"
                                "expect-no-panel SetPanel\n"
                                "expect-text StartPanel/UI/Start Start\n"
                                "expect-file prefs.sqlite\n"
                                "shot shots/one.png\n"
                                "dump out/state.json\n"
                                "quit\n"
                                "expect-panel NeverChecked\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    ASSERT_EQ(m_target.m_shots.size(), 1u);
    // A relative shot path is joined to the data folder before it reaches the target.
    EXPECT_EQ(m_target.m_shots[0], m_dir / "shots/one.png");
    std::ifstream dump(m_dir / "out/state.json");
    nlohmann::json state = nlohmann::json::parse(dump);
    EXPECT_EQ(state["panels"], nlohmann::json::array({"StartPanel"}));
    // No temporary file may stay beside the finished dump.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out/state.json.tmp"));
}

TEST_F(ScriptRunnerTest, AFailureStopsWithItsLineAndReason) {
    // message is the start of the expected text, not the whole of it, which lets the off-screen
    // case stop before the rest of its sentence.
    struct Case {
        std::string_view script;
        int line;
        std::string_view message;
    };
    const Case cases[] = {
        {"frames 1\nexpect-panel SetPanel", 2, "script:2: expect-panel SetPanel: not open (open: StartPanel)"},
        {"expect-no-panel StartPanel", 1, "script:1: expect-no-panel StartPanel: it is open"},
        {"\n\nexpect-text StartPanel/UI/Start Go", 3,
         "script:3: expect-text StartPanel/UI/Start: expected \"Go\", found \"Start\""},
        {"expect-text StartPanel/UI/Hidden x", 1, "script:1: expect-text StartPanel/UI/Hidden: the node has no text"},
        {"expect-text StartPanel/Nope x", 1, "script:1: expect-text StartPanel/Nope: no such node"},
        {"expect-file missing.txt", 1, "script:1: expect-file missing.txt: no such file"},
        {"tap StartPanel/Nope", 1, "script:1: tap StartPanel/Nope: no such node"},
        {"tap StartPanel/UI/Hidden", 1, "script:1: tap StartPanel/UI/Hidden: the node is not active"},
        {"drag StartPanel/UI/Away 1 1", 1, "script:1: drag StartPanel/UI/Away: the node's centre (3005, 15) lies off"},
        {"tap-at 1920 5", 1, "script:1: tap-at: the point lies outside the 1920x1080 screen"},
        {"frames 1\nbogus", 2, "script:2: unknown command \"bogus\""},
    };
    for (const Case& c : cases) {
        m_target.m_frames.clear();
        ScriptOutcome outcome = Run(c.script);
        // Exit code 1 means that a step failed while the script ran, and 2 that the script could
        // not be read. The unknown command is the one case of the second kind, so the expected
        // code is derived from its message.
        EXPECT_EQ(outcome.exitCode, c.message.find("unknown command") != std::string_view::npos ? 2 : 1) << c.script;
        EXPECT_EQ(outcome.line, c.line) << c.script;
        EXPECT_TRUE(outcome.message.starts_with(c.message)) << outcome.message;
    }
    // A bad line anywhere stops the script before anything runs.
    m_target.m_frames.clear();
    EXPECT_EQ(Run("frames 10\nwait x").exitCode, 2);
    EXPECT_TRUE(m_target.m_frames.empty());
}

TEST_F(ScriptRunnerTest, TheGameQuittingEndsTheScriptAsAFailure) {
    m_target.m_quitAfterFrames = 3;
    ScriptOutcome outcome = Run("frames 2\nwait 10\nframes 1");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(m_target.m_frames.size(), 3u);
    // A script file that cannot be opened gives 2, the same code as a script that cannot be
    // parsed.
    EXPECT_EQ(ScriptRunner(m_target).RunFile(m_dir / "no-such-script.txt").exitCode, 2);
}

TEST_F(ScriptRunnerTest, WheelActsAtTheNodesCentreAndResizeRunsAFrame) {
    // Both commands run one frame each. The wheel event lands there with its sign kept, at the
    // node's centre (125, 210).
    ScriptOutcome outcome = Run("wheel StartPanel/UI/Start -3\nresize 200x150\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    ASSERT_EQ(m_target.m_frames.size(), 2u);
    ASSERT_EQ(m_target.m_frames[0].input.size(), 1u);
    const auto& wheel = std::get<engine::WheelEvent>(m_target.m_frames[0].input[0]);
    EXPECT_FLOAT_EQ(wheel.x, 125);
    EXPECT_FLOAT_EQ(wheel.y, 210);
    EXPECT_FLOAT_EQ(wheel.notches, -3);
    EXPECT_EQ(m_target.m_resizes, (std::vector<std::pair<int, int>>{{200, 150}}));
    EXPECT_EQ(Run("wheel StartPanel/UI/Hidden 1\n").message, "script:1: wheel StartPanel/UI/Hidden: the node is not active");
}

TEST_F(ScriptRunnerTest, GalleryPickSetsTheAnswerRelativeFilesInTheDataFolder) {
    // The three forms differ: a relative path is joined to the data folder, an absolute one is
    // kept, and the word cancel becomes an empty answer.
    ScriptOutcome outcome = Run("gallery-pick photos/a.png\ngallery-pick /abs/b.jpg\ngallery-pick cancel\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    using Answer = std::optional<std::filesystem::path>;
    EXPECT_EQ(m_target.m_galleryAnswers,
              (std::vector<Answer>{m_dir / "photos/a.png", std::filesystem::path("/abs/b.jpg"), std::nullopt}));
    EXPECT_TRUE(m_target.m_frames.empty()); // it only sets the answer
}
