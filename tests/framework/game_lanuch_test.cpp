// The launcher: the start-up steps in order, a failed step on screen, the frame hooks (press,
// reward report, W key), focus and pause, the A/B group and the tablet rule.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/store/value_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/widgets/click_effect.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/frame_event_type.h"
#include "framework/launch/game_lanuch.h"
#include "panel_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using framework_test::PanelTest;

// Shared by the fake game and the tests. It lives outside the fixture because the launcher creates
// the game through a factory and the tests hold no pointer to it; SetUp empties it before a test.
std::vector<std::string> s_log;

// Records what start-up had done when the game was started, and when FrameWorkLanuch came.
class FakeGame final : public WQ::IGame {
public:
    explicit FakeGame(engine::MainLoop& loop) : m_loop(loop) {}
    // Samples the state that the earlier start-up steps should have left behind. std::to_string
    // turns a bool into "1" or "0", so "tables:0" in the log would mean that the tables were still
    // empty when the game was started.
    void InitGame() override {
        const WQ::CommonData& data = WQ::CommonData::Instance();
        s_log.push_back("tables:" + std::to_string(!data.GlobalTable.empty()));
        s_log.push_back("texts:" + std::to_string(!data.LanguageData.empty()));
        s_log.push_back("layers:" + std::to_string(WQ::PanelController::Instance().Layer(WQ::PanelOrder::CanvasTips) != nullptr));
        s_log.push_back("burst:" + std::to_string(WQ::ClickEffect::Instance().clickPtc() != nullptr));
        s_log.push_back("InitGame@" + std::to_string(m_loop.GetClock().FrameCount()));
        // The listener is added during InitGame, so FrameWorkLanuch has to be raised after this
        // call for "Lanuch@" to appear. The frame count is read inside the callback and gives the
        // frame of the event, not that of the registration.
        WQ::EventCenter::AddListener(WQ::FrameEventType::FrameWorkLanuch, WQ::Callback<>::Make(this, 1, [this] {
            s_log.push_back("Lanuch@" + std::to_string(m_loop.GetClock().FrameCount()));
        }));
    }

private:
    engine::MainLoop& m_loop;
};

// Target for the W key test. It must carry the name the launcher opens, both in kTypeName and in
// the registration made by SetUp, and its template is the small "Test/Video" one.
class FakeVideoPanel final : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "FakerVideoPanel";
    void OnInit() override { PanelPath = "Test/Video"; }
};

class GameLanuchTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        s_log.clear();
        // With an empty reader and the real resource directory the launcher starts on the real
        // tables. The failure test later replaces just the root.
        WQ::Services::SetResourceReader({});
        WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
        // Cleared so that the "burst:1" entry can come only from an instance made during start-up,
        // not from one an earlier test left.
        WQ::ClickEffect::SetInstance(nullptr);
        values = std::make_unique<engine::ValueStore>(folder.Path(), "password", 1000);
        analytics = std::make_unique<engine::sdk::AnalyticsSdk>(folder.Path());
        WQ::EventAnalytics::Instance().SetSdk(analytics.get());
        WQ::GameLanuch::RegisterGame([this] { return std::make_unique<FakeGame>(loop); });
        Template("Test/Video", R"({"name": "FakerVideoPanel", "anchor": "stretch"})");
        WQ::PanelController::RegisterPanelType<FakeVideoPanel>("FakerVideoPanel");
        // The controller comes from the launcher's own start-up step.
        WQ::PanelController::SetInstance(nullptr);
    }
    // The launcher goes first, while the stores and the UI it was given raw pointers to still
    // exist. The factory is cleared because its lambda captures this fixture, and EventAnalytics
    // lets go of the SDK before the SDK is destroyed.
    void TearDown() override {
        launcher.reset();
        WQ::GameLanuch::RegisterGame({});
        WQ::EventAnalytics::Instance().SetSdk(nullptr);
        WQ::ClickEffect::OnRelease();
        analytics.reset();
        PanelTest::TearDown();
    }
    // Builds the launcher from the fixture's own services, hooks it into the loop and starts it.
    // Start runs inside this call, so its results can be checked before a frame has passed. The
    // fixture keeps ownership of what the engine struct points to.
    WQ::GameLanuch& Launch(bool forceTablet = false) {
        WQ::GameLanuchEngine engine;
        engine.loop = &loop;
        engine.ui = ui.get();
        engine.values = values.get();
        engine.random = &random;
        engine.forceTablet = forceTablet;
        launcher = std::make_unique<WQ::GameLanuch>(engine);
        // The hook finds the launcher through the fixture on each frame, so launcher must be set
        // whenever the loop runs.
        loop.AddHook(engine::FramePhase::PerFrame, [this] { launcher->Update(); });
        launcher->Start();
        return *launcher;
    }
    // Reads the whole record file as one string. A file that does not exist gives an empty string,
    // so a check that a record is absent also holds when nothing was written.
    std::string Records() const {
        std::ifstream in(folder / engine::sdk::AnalyticsSdk::kRecordFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Declared before the stores that write into it: members are destroyed in reverse order, so
    // the folder outlives them, and the launcher, declared last, goes first.
    test_support::TempDir folder;
    std::unique_ptr<engine::ValueStore> values;
    std::unique_ptr<engine::sdk::AnalyticsSdk> analytics;
    engine::Random random{7};
    std::unique_ptr<WQ::GameLanuch> launcher;
};

TEST_F(GameLanuchTest, StartUpRunsTheSixStepsInOrderThenLaunchesOneFrameLater) {
    Launch();
    // The frame count is still 0 because Start ran before the first RunFrame. The four flags come
    // first since InitGame logs them before its own entry.
    EXPECT_EQ(s_log, (std::vector<std::string>{"tables:1", "texts:1", "layers:1", "burst:1", "InitGame@0"}));
    loop.RunFrame();
    // The second frame shows that the launch event is not repeated: the log holds five start-up
    // entries and one "Lanuch@1", six in total.
    loop.RunFrame();
    ASSERT_EQ(s_log.size(), 6u);
    EXPECT_EQ(s_log.back(), "Lanuch@1");
    EXPECT_FALSE(launcher->StartFailed());

    const int group = WQ::CommonData::Instance().ABTest;
    // Either group is accepted. What matters is that the value in CommonData is the one saved
    // under "abkey", so that the next start finds the same group.
    EXPECT_TRUE(group == 0 || group == 1);
    EXPECT_EQ(values->Load("abkey").value, group);
    const std::string records = Records();
    EXPECT_NE(records.find("\"abkey\""), std::string::npos);
    EXPECT_NE(records.find("lumo_entertime"), std::string::npos);
}

TEST_F(GameLanuchTest, StoredAbGroupIsKept) {
    // Saved before Launch, because the group is settled during start-up.
    values->Save("abkey", 1);
    Launch();
    EXPECT_EQ(WQ::CommonData::Instance().ABTest, 1);
}

TEST_F(GameLanuchTest, FailedStartUpStepIsLoggedAndShownOnScreen) {
    // The directory does not exist, so the tables cannot be read and the first step fails. The
    // fake game leaves no entry in s_log, which shows that InitGame was not reached.
    WQ::Services::SetResourceRoot((folder / "no-resources").string());
    engine::LogCapture log;
    Launch();
    EXPECT_TRUE(launcher->StartFailed());
    EXPECT_EQ(launcher->FailedStep(), "CommonData.Init");
    EXPECT_TRUE(log.Contains("start-up step CommonData.Init failed"));
    EXPECT_TRUE(s_log.empty()) << "later steps do not run";
    engine::Node* error = ui->GetCanvas(engine::CanvasLayer::CanvasTips).FindChild("StartupError");
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->Find("Text")->GetComponent<engine::Text>()->GetText().find("could not start"), std::string::npos);
    // In a good start the launch event comes in frame 1. Three frames go past that point and still
    // leave no lumo_entertime record.
    loop.RunFrames(3);
    EXPECT_EQ(Records().find("lumo_entertime"), std::string::npos);
}

TEST_F(GameLanuchTest, PressRaisesOneClickDownPerFrame) {
    Launch();
    int presses = 0;
    WQ::EventCenter::AddListener(WQ::FrameEventType::OnMouseClickDown, WQ::Callback<>::Make(this, 9, [&] { ++presses; }));
    // Two presses at different places arrive before the frame runs. They are merged into one
    // event, and the second frame, without a new press, adds none: the count stays 1.
    launcher->HandleInput(engine::PointerEvent{engine::PointerAction::Down, 10, 10, 0});
    launcher->HandleInput(engine::PointerEvent{engine::PointerAction::Down, 20, 20, 1});
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(presses, 1);
}

TEST_F(GameLanuchTest, RewardReportFromWorkerThreadIsDeliveredOnceOnTheMainThread) {
    Launch();
    std::vector<std::thread::id> deliveries;
    // The vector needs no lock: the worker is joined before the first frame, and the delivery is
    // expected on the thread that runs the loop.
    WQ::RewardVideoReport::SetDelivery([&] { deliveries.push_back(std::this_thread::get_id()); });
    std::thread worker([] {
        // Setting the flag twice before a frame still counts as one report, and the frame that
        // delivers it also uses it up, so the second RunFrame delivers nothing.
        WQ::RewardVideoReport::isRewardCom = true;
        WQ::RewardVideoReport::isRewardCom = true;
    });
    worker.join();
    loop.RunFrame();
    loop.RunFrame();
    // The delivery lambda refers to a local vector, so it has to be removed before the test
    // returns.
    WQ::RewardVideoReport::SetDelivery({});
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0], std::this_thread::get_id());
}

TEST_F(GameLanuchTest, WKeyOpensTheHouseVideoUnlessAnInputFieldHasFocus) {
    Launch();
    engine::Node* fieldNode = ui->GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Name");
    auto* field = fieldNode->AddComponent<engine::InputField>();
    // With a focused field the W belongs to the text, so the frame opens nothing. After the focus
    // is cleared a new key event is sent, and that one opens the panel.
    ui->SetFocused(field);
    launcher->HandleInput(engine::KeyEvent{"W"});
    loop.RunFrame();
    EXPECT_EQ(WQ::PanelController::Instance().Find("FakerVideoPanel"), nullptr);
    ui->SetFocused(nullptr);
    launcher->HandleInput(engine::KeyEvent{"W"});
    loop.RunFrame();
    EXPECT_NE(WQ::PanelController::Instance().Find("FakerVideoPanel"), nullptr);
}

TEST_F(GameLanuchTest, FocusAndPause) {
    Launch();
    std::vector<std::string> heard;
    WQ::EventCenter::AddListener(WQ::FrameEventType::OnAppHome, WQ::Callback<>::Make(this, 10, [&] { heard.push_back("home"); }));
    WQ::EventCenter::AddListener(WQ::FrameEventType::OnAppBack, WQ::Callback<float>::Make(this, 11, [&](float away) {
        // Rounded because the time away is a float; 7 seconds of frames need not add up to exactly
        // 7.
        heard.push_back("back " + std::to_string(static_cast<int>(std::lround(away))));
    }));
    WQ::CommonData& data = WQ::CommonData::Instance();
    data.AllowFocusPanelNames = {"MakerPanel"};

    RunSeconds(1);
    data.CurOpenPanelName = "MakerPanel";
    launcher->HandleInput(engine::AppEvent{engine::AppEventKind::FocusLost});
    RunSeconds(7);
    data.IsPlayingInsertAd = true;
    launcher->HandleInput(engine::AppEvent{engine::AppEventKind::FocusGained});
    EXPECT_FALSE(data.IsPlayingInsertAd) << "cleared once the listeners ran";
    EXPECT_EQ(heard, (std::vector<std::string>{"home", "back 7"}));

    // Two losses that must leave no record, each for one reason: first an ad plays while the
    // listed panel is open, then the ad flag is off but StartPanel is not in the list. Together
    // with the loss from MakerPanel that is three events and one lumo_losefocus.
    data.IsPlayingSimulateAd = true;
    launcher->HandleInput(engine::AppEvent{engine::AppEventKind::FocusLost});
    data.IsPlayingSimulateAd = false;
    data.CurOpenPanelName = "StartPanel";
    launcher->HandleInput(engine::AppEvent{engine::AppEventKind::FocusLost});
    launcher->HandleInput(engine::AppEvent{engine::AppEventKind::Paused});

    const std::string records = Records();
    size_t loseFocus = 0;
    // Counts the matches by searching again from one character past the last hit.
    for (size_t at = records.find("lumo_losefocus"); at != std::string::npos; at = records.find("lumo_losefocus", at + 1)) ++loseFocus;
    EXPECT_EQ(loseFocus, 1u) << "only from the listed panels and not while an ad plays";
    EXPECT_NE(records.find("LoseFocus_MakerPanel"), std::string::npos);
    EXPECT_NE(records.find("lastquittime"), std::string::npos);
}

// A plain TEST, since IsTabletScreen is static and takes its input as arguments. By the figures
// beside the cases the diagonal is divided by three times the density and compared with 7: 2202 /
// 1260 is about 1.7, a phone, and 3018 / 300 about 10, a tablet.
TEST(GameLanuchTablet, TabletRule) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    };
    const Case cases[] = {
        {1080, 1920, 420, false}, // a phone: 2202 px / 1260 < 7
        {2560, 1600, 100, true},  // 3018 / 300 >= 7
        {1920, 1080, 0, false},   // no density reported: a phone, no division by zero
        {1920, 1080, -5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WQ::GameLanuch::IsTabletScreen(c.width, c.height, c.dpi), c.tablet) << c.width << "x" << c.height << "@" << c.dpi;
}

TEST_F(GameLanuchTest, ForcedTabletLayoutMatchesTheWidth) {
    Launch(true);
    EXPECT_TRUE(launcher->IsPad);
    // A match of 0 makes the canvas scale by its width alone.
    EXPECT_FLOAT_EQ(ui->GetCanvasComponent(engine::CanvasLayer::Canvas).Scaler().match, 0);
}

} // namespace
