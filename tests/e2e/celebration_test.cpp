// The celebration after a save, in the real game headless (1/60 s per frame): the controls go at
// once, the worn thumbnails stand on a ring at 1.1 s with a gap for a default item, and the end
// (veil, interstitial, hand-over to the home screen) comes once, at the action's end or at 4 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/game_host.h"
#include "engine/anim/animation.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_circle_panel.h"
#include "home/dress_data_new.h"
#include "home/dress_item_mgr.h"
#include "home/dress_panel.h"
#include "home/dress_panel_new.h"
#include "home/editor_hooks.h"
#include "state/event_keys.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class CelebrationE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulated network's interstitial and banner would load in real time and cover the
        // editor whenever a slow run reaches its next tap after them; the count below needs neither.
        ProgramOptions options = HeadlessOptions(m_folder / "data", 5);
        options.settingsPath = m_folder / "settings.json";
        std::ofstream(*options.settingsPath) << R"({"ads": {"interstitial": {"fillRate": 0.0}, "banner": {"fillRate": 0.0}}})";
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
        Run("frames 3");
        // Count the interstitials the end asks for, passing them on.
        EditorHooks hooks = EditorServices::Hooks();
        hooks.directInsert = [this, real = hooks.directInsert] {
            ++m_interstitials;
            if (real) real();
        };
        EditorServices::SetHooks(hooks);
    }
    void TearDown() override { EditorServices::SetGuideOverlay({}); }
    ScriptOutcome Run(std::string_view script) { return m_host->RunScriptText(script); }

    // A new character in a front and back hair (defaults), a top and a hat; with gap, also the
    // default item 55005 (a fixture row of the shown category Brow).
    void DressAndSave(bool gap) {
        MakerCommonData& tables = MakerCommonData::Instance();
        tables.GlobalTable.at("displayType").param1 = gap ? "2#3#5#7#15" : "2#3#7#15";
        WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Create, {}});
        ASSERT_EQ(Run("wait 1.2\nexpect-panel DressPanelNew\n").exitCode, 0);
        DressDataNew& data = DressDataNew::Instance();
        for (int id : {70002, 150002}) DressItemMgr::Instance().OnClickDressItem(*data.Find(id));
        if (gap) {
            DressJsonObject& row = tables.DressTableData[55005] = tables.DressTableData.at(50002);
            row.ID = 55005;
            auto [entry, added] = data.DressAllGridItem.try_emplace(55005, row, nullptr, 9999);
            DressItemMgr::Instance().CreateByData(entry->second);
        }
        WQ::EventCenter::Broadcast<EventType::OnDressChange>(); // what a cell's tap raises: the save button shows
        ASSERT_EQ(Run("frames 2\ntap DressPanelNew/UI/Save\n").exitCode, 0);
        m_start = m_host->UnscaledSeconds() - kFrame; // the tap's frame is t = 0
    }
    double Elapsed() const { return m_host->UnscaledSeconds() - m_start; }
    void RunUntil(double t) {
        while (Elapsed() + kFrame / 2 < t) m_host->RunFrame();
    }
    // Frames until the end starts (at most 5 s); its time.
    double EndTime(DressCirclePanel& circle) {
        while (!circle.Ended() && Elapsed() < 5) m_host->RunFrame();
        return Elapsed();
    }
    static DressCirclePanel* Circle() {
        auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
        engine::Node* ring = panel ? panel->Root()->Find("Circle") : nullptr;
        return ring ? ring->GetComponent<DressCirclePanel>() : nullptr;
    }
    static engine::TrackEntry Action() {
        return SpineManager::Instance().DressRole->_SkeletonGraphic()->GetAnimationState().GetCurrent(0);
    }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("DRESSUP_SHOTS");
        m_host->SaveScreenshot((folder ? std::filesystem::path(folder) : m_folder.Path()) / name);
    }

    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
    engine::LogCapture m_log; // the home screen is not there yet: its open is reported
    int m_interstitials = 0;
    double m_start = 0;
};

TEST_F(CelebrationE2E, TheRingStandsAt1Point1SecondsWithAGapAndTheActionsEndHandsOverOnce) {
    DressAndSave(true);
    DressCirclePanel* circle = Circle();
    ASSERT_NE(circle, nullptr);
    auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
    EXPECT_FALSE(panel->Root()->Find("UI")->ActiveSelf()) << "the controls go at t = 0";
    const std::string action = Action().AnimationName();
    bool ours = false;
    for (int id = 516001; id < 516010; ++id) ours = ours || MakerCommonData::Instance().RoleAnimationTable.at(id).aminName == action;
    EXPECT_TRUE(ours) << action << " is not one of the nine celebration actions";
    const float length = Action().GetAnimation()->Duration();
    ASSERT_LT(length, 3.5f);

    RunUntil(1.1 + 2 * kFrame); // the moves end at 1.1 s
    EXPECT_EQ(circle->dressIds, (std::vector<int>{20001, 30001, 55005, 70002, 150002}));
    EXPECT_FLOAT_EQ(circle->Angle, 72);
    EXPECT_FLOAT_EQ(circle->radius, 330);
    ASSERT_EQ(circle->list_CircleItem.size(), 4u) << "no thumbnail for the default item";
    EXPECT_EQ(circle->GetNode().TryFind("CircleItem_55005"), nullptr);
    const int slots[] = {0, 1, 3, 4}; // the default item's place (2) stays empty
    for (size_t k = 0; k < 4; ++k) {
        engine::Node* item = circle->list_CircleItem[k].m_rectTransform.Get();
        ASSERT_NE(item, nullptr);
        const double a = slots[k] * 72 * 3.14159265358979 / 180;
        EXPECT_NEAR(item->AnchoredPosition().x, 330 * std::cos(a), 0.5) << k;
        EXPECT_NEAR(item->AnchoredPosition().y, 330 * std::sin(a), 0.5) << k;
        EXPECT_NEAR(item->LocalScale().x, 0.8, 0.01) << k;
    }
    EXPECT_NEAR(circle->list_CircleItem[0].m_rectTransform->AnchoredPosition().x, 330, 0.5) << "the first on the right";
    Shot("celebration_ring.png");

    const double end = EndTime(*circle);
    EXPECT_NEAR(end, length, 2 * kFrame) << "the end starts with the action's end";
    RunUntil(end + 0.5);
    EXPECT_NEAR(panel->Root()->Find("YellowMask")->GetComponent<engine::Image>()->GetColor().a, 0.3, 0.02); // out-quad
    EXPECT_EQ(m_interstitials, 0);
    RunUntil(6);
    EXPECT_EQ(Run("expect-no-panel DressPanelNew\n").exitCode, 0);
    EXPECT_EQ(m_interstitials, 1);
    // The editor hands over to the home screen.
    EXPECT_EQ(Run("wait 1\nexpect-panel MakerPanel\n").exitCode, 0);
}

// Ends at 4 s when the action outlasts it or its row is missing; the late completion starts no
// second end; the tutorial overlay keeps the interstitial back.
TEST_F(CelebrationE2E, TheTimerEndsItAt4SecondsOnceWhenTheActionIsLongOrMissing) {
    struct Case {
        const char* name;
        bool missingRows;
        bool tutorial;
    };
    // The missing rows come first, before the catalogue binds its action cells to rows.
    for (const Case c : {Case{"missing rows", true, false}, Case{"slow action", false, false},
                         Case{"slow action, tutorial", false, true}}) {
        SCOPED_TRACE(c.name);
        EditorServices::SetGuideOverlay([tutorial = c.tutorial] { return tutorial; });
        m_interstitials = 0;
        auto& actions = MakerCommonData::Instance().RoleAnimationTable;
        const auto saved = actions;
        if (c.missingRows)
            for (int id = 516001; id < 516010; ++id) actions.erase(id);
        DressAndSave(false);
        DressCirclePanel* circle = Circle();
        ASSERT_NE(circle, nullptr);
        if (!c.missingRows) Action().SetTimeScale(Action().GetAnimation()->Duration() / 4.5f); // ends at 4.5 s
        EXPECT_NEAR(EndTime(*circle), 4, 2 * kFrame);
        EXPECT_FALSE(circle->showAniCallBack);
        if (!c.missingRows) {
            RunUntil(4.6);
            EXPECT_TRUE(circle->showAniCallBack);
            EXPECT_EQ(Action().AnimationName(), "Idle");
        }
        RunUntil(5.2);
        EXPECT_EQ(Run("expect-no-panel DressPanelNew\n").exitCode, 0);
        EXPECT_EQ(m_interstitials, c.tutorial ? 0 : 1);
        actions = saved;
    }
}

// The legacy editor, opened by nothing in the game: a script opens and closes it, and the
// celebration after its save closes it (not the live editor's name).
TEST_F(CelebrationE2E, TheLegacyPanelOpensClosesAndItsCelebrationClosesIt) {
    ScriptOutcome closed = Run("open-panel DressPanel\nwait 1.2\nexpect-panel DressPanel\nexpect-no-panel DressPanelNew\n"
                               "tap DressPanel/UI/Close\nwait 0.5\nexpect-no-panel DressPanel\n");
    ASSERT_EQ(closed.exitCode, 0) << closed.message;
    ASSERT_EQ(Run("open-panel DressPanel\nwait 1.2\n").exitCode, 0);
    auto* legacy = WQ::PanelController::Instance().Find<DressPanel>();
    ASSERT_NE(legacy, nullptr);
    legacy->Save();
    EXPECT_FALSE(legacy->Root()->Find("UI")->ActiveSelf()) << "the celebration runs";
    ScriptOutcome celebrated = Run("wait 5.5\nexpect-no-panel DressPanel\n");
    EXPECT_EQ(celebrated.exitCode, 0) << celebrated.message;
    EXPECT_EQ(m_interstitials, 1);
}

} // namespace
