// The home screen in the real game, headless: reached from the title's Start behind the loading
// screen, its drawer and tabs, its ways to other screens (stand-in panels record what they get),
// the queue of event popups, the rating prompt, the dots and counters, and a close mid-entrance.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <sstream>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/template_library.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/helper.h"
#include "home/home_features.h"
#include "home/maker_panel.h"
#include "home/panel_open_type.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/prefs_data.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

// What the stand-in panels were opened with, in order.
struct Opening {
    std::string name;
    std::vector<std::any> args;
    bool homeGone = false; // the home screen was closed before this panel showed
};
std::vector<Opening> g_openings;

template <const char* Name, class A = WQ::NoPanelArgs>
class FakePanel final : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = Name;
    using Args = A;
    void OnInit() override { PanelPath = "Test/Fake"; }
    void OnShow() override {
        PanelBase::OnShow();
        Record(Args{});
    }
    void OnShow(const Args& args) {
        PanelBase::OnShow();
        Record(args);
    }

private:
    static void Record(const Args& args) {
        Opening opening{Name, {}, WQ::PanelController::Instance().Find("MakerPanel") == nullptr};
        std::apply([&](auto... member) { (opening.args.push_back(args.*member), ...); }, Args::Fields());
        g_openings.push_back(std::move(opening));
    }
};

struct StudioArgs {
    int bgId = 0;
    WQ::Lenient<std::vector<LocalRoomDataItem>> items;
    WQ::Lenient<std::vector<LocalRoleData>> roles;
    bool fromTask = false;
    static constexpr auto Fields() {
        return std::tuple{&StudioArgs::bgId, &StudioArgs::items, &StudioArgs::roles, &StudioArgs::fromTask};
    }
};
using TextArg = WQ::PanelArgs<std::string>;
using OpenTypeArg = WQ::PanelArgs<PanelOpenType>;

constexpr char kStudio[] = "StudioPanel";
constexpr char kTask[] = "TaskPanel";
constexpr char kGacha[] = "GachaPanel";
constexpr char kSet[] = "SetPanel";
constexpr char kContact[] = "ContactPanel";
constexpr char kRoom[] = "RoomPanel";
constexpr char kFriend[] = "FriendPanel";
constexpr char kSevenDay[] = "SevenDayPanel";
constexpr char kDraw[] = "DrawAction";
constexpr char kChristmas[] = "ChristmasCelebationPanel";
constexpr char kSnowMan[] = "SnowManPanel";
constexpr char kAppraise[] = "AppraisePanel";

void RegisterFakes() {
    using C = WQ::PanelController;
    C::RegisterPanelType<FakePanel<kStudio, StudioArgs>>();
    C::RegisterPanelType<FakePanel<kTask>>();
    C::RegisterPanelType<FakePanel<kGacha>>();
    C::RegisterPanelType<FakePanel<kSet>>();
    C::RegisterPanelType<FakePanel<kContact>>();
    C::RegisterPanelType<FakePanel<kRoom, OpenTypeArg>>();
    C::RegisterPanelType<FakePanel<kFriend>>();
    C::RegisterPanelType<FakePanel<kSevenDay, TextArg>>();
    C::RegisterPanelType<FakePanel<kDraw, TextArg>>();
    C::RegisterPanelType<FakePanel<kChristmas, TextArg>>();
    C::RegisterPanelType<FakePanel<kSnowMan, TextArg>>();
    C::RegisterPanelType<FakePanel<kAppraise>>();
}

// A running snowman event and a Christmas calendar whose notice is still due.
class EventsOn final : public HomeFeatures {
public:
    bool SnowManCheckTime() override { return true; }
    bool SnowManIsOpen() override { return true; }
    int SnowManIsShowType() override { return showType; }
    void SnowManIsShowType(int value) override { showType = value; }
    bool ChristmasIsGetAllReward() override { return false; }
    bool ChristmasIsFirst() override { return first; }
    void ChristmasIsFirst(bool value) override { first = value; }
    bool SevenDayIsShowRed() override { return sevenRed; }
    int showType = 0;
    bool first = true;
    bool sevenRed = true;
};

class HomeScreenE2E : public ::testing::Test {
protected:
    void SetUp() override { g_openings.clear(); }
    void TearDown() override {
        HomeFeatures::Set(nullptr);
        m_host.reset();
    }

    void Start(int width = 960, int height = 540) {
        m_host.reset();
        ProgramOptions options = HeadlessOptions(m_folder / "data", 5);
        options.width = width;
        options.height = height;
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
        ASSERT_TRUE(WQ::PanelController::Instance().Templates()->LoadFromText("Test/Fake", R"({"name": "Fake"})"));
        RegisterFakes();
        Script("frames 3\n");
    }
    // Start on the title, then through the loading screen to the home screen.
    void StartHome(int width = 960, int height = 540) {
        Start(width, height);
        Script("tap StartPanel/BG/StartButton\nframes 2\nexpect-panel WQ.LoadingPanel\nwait 1.5\nexpect-panel MakerPanel\n"
               "expect-no-panel WQ.LoadingPanel\n");
    }
    void Script(const std::string& text) {
        const ScriptOutcome outcome = m_host->RunScriptText(text);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    MakerPanel& Home() {
        auto* panel = WQ::PanelController::Instance().Find<MakerPanel>();
        if (!panel) throw std::runtime_error("no home screen");
        return *panel;
    }
    engine::Node& Node(const std::string& path) {
        engine::Node* node = Home().Root()->Find(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }
    bool Shown(const std::string& path) { return Node(path).ActiveSelf(); }
    std::string Read(const std::string& name) const {
        std::ifstream file(m_folder / "data" / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
    engine::LogCapture quiet; // unbuilt screens and features are reported once
};

TEST_F(HomeScreenE2E, FreshStartOpensTheSceneTabWithOnlyTheAddCells) {
    StartHome();
    MakerPanel& home = Home();
    EXPECT_EQ(MakerPanel::_instance(), &home);
    EXPECT_TRUE(home.mIsClickRole);
    EXPECT_TRUE(home._close);
    EXPECT_TRUE(Shown("UI/Vertical/BgVerticalGroup"));
    EXPECT_FALSE(Shown("UI/Vertical/RoleVerticalGroup"));
    EXPECT_TRUE(Shown("UI/Vertical/Tabbar/BGButton/Select"));
    EXPECT_FALSE(Shown("UI/Vertical/Tabbar/RoleButton/Select"));
    EXPECT_FALSE(Shown("UI/Vertical/PoseVerticalGroup"));
    for (const char* grid : {"UI/Vertical/RoleVerticalGroup/Viewport/Content", "UI/Vertical/BgVerticalGroup/Viewport/Content"}) {
        ASSERT_EQ(Node(grid).ChildCount(), 1) << grid;
        EXPECT_EQ(Node(grid).Child(0)->Name(), "Add");
        EXPECT_FALSE(Node(grid).Child(0)->Find("Select")->ActiveSelf());
    }
    const engine::Image* background = Node("BG").GetComponent<engine::Image>();
    ASSERT_TRUE(background && background->GetSprite());
    EXPECT_EQ(background->GetSprite()->name, "20016");
    const std::string coins = MakerCommonData::Instance().GlobalTable.at("InitialCoinsNumber").param1;
    Script("expect-text MakerPanel/UI/Gold/Text " + coins + "\n"
           "expect-text MakerPanel/UI/Vertical/RoleVerticalGroup/Viewport/Content/Add/Text New character\n"
           "expect-text MakerPanel/UI/Vertical/BgVerticalGroup/Viewport/Content/Add/Text New scene\n"
           "expect-text MakerPanel/UI/MainBtn/ShopButton/Text Shop\n"
           "expect-text MakerPanel/UI/SevenBtn/Text 7 days\n");
    EXPECT_TRUE(Shown("UI/MainBtn/ShopButton/New"));
    EXPECT_FALSE(Shown("UI/SevenBtn/New")); // no seven-day challenge registered
    EXPECT_FALSE(Shown("UI/FuncBtns/SnowManBtn"));
    EXPECT_TRUE(Shown("UI/FuncBtns/ChristmasCelebration"));
    EXPECT_FALSE(Shown("UI/MainBtn/TaskButton/RedPoint"));
    // Drawn first among the screens of its layer, so later screens cover it.
    EXPECT_EQ(home.Root()->SiblingIndex(), 0);
}

// The whole screen stays inside the window from the narrowest to the widest landscape screen.
TEST_F(HomeScreenE2E, EveryControlStaysOnScreenAtBothEndsOfTheSizeRange) {
    struct Case {
        int width, height;
        const char* shot;
    };
    for (const Case& c : {Case{1920, 1080, "home_1920.png"}, Case{2400, 1080, "home_2400.png"}, Case{1280, 720, "home_1280.png"}}) {
        SCOPED_TRACE(c.shot);
        StartHome(c.width, c.height);
        Script(std::string("shot ") + (m_folder / c.shot).string() + "\n");
        for (const char* path : {"UI/Gold", "UI/MainBtn/ShopButton", "UI/MainBtn/CameraButton", "UI/FriendButton", "UI/SevenBtn",
                                 "UI/FuncBtns/DrawAction", "UI/Vertical/Flex", "UI/Vertical/GetGold", "UI/Vertical/Tabbar"}) {
            const engine::Rect rect = m_host->Ui().ScreenRect(Node(path));
            EXPECT_GE(rect.x, -0.5f) << path;
            EXPECT_GE(rect.y, -0.5f) << path;
            EXPECT_LE(rect.x + rect.w, c.width + 0.5f) << path;
            EXPECT_LE(rect.y + rect.h, c.height + 0.5f) << path;
        }
        m_host.reset();
    }
}

TEST_F(HomeScreenE2E, DrawerFlexTabsAndBackgroundTaps) {
    StartHome();
    MakerPanel& home = Home();
    const float openX = Node("UI/Vertical").AnchoredPosition().x;
    // Opened on the scene tab with mIsClickRole still true: the arrow closes onto the character tab.
    Script("tap MakerPanel/UI/Vertical/Flex\nwait 0.3\n");
    EXPECT_FALSE(home._close);
    EXPECT_TRUE(Shown("UI/Vertical/RoleVerticalGroup"));
    EXPECT_FALSE(Shown("UI/Vertical/BgVerticalGroup"));
    EXPECT_FLOAT_EQ(Node("UI/Vertical").AnchoredPosition().x, openX - MakerPanel::kDrawerTravel);
    EXPECT_FALSE(WQ::CommonData::Instance().IsShowVerticalGroup);
    // The closed drawer's tabs are off screen; the tutorial's tab tap opens it on that tab.
    WQ::EventCenter::Broadcast<EventType::GuideClickBGButton>();
    Script("wait 0.3\n");
    EXPECT_TRUE(home._close);
    EXPECT_FALSE(home.mIsClickRole);
    EXPECT_TRUE(Shown("UI/Vertical/BgVerticalGroup"));
    EXPECT_FLOAT_EQ(Node("UI/Vertical").AnchoredPosition().x, openX);
    // A tab tap on the open drawer only switches tabs.
    Script("tap MakerPanel/UI/Vertical/Tabbar/RoleButton\nwait 0.3\n");
    EXPECT_TRUE(home._close);
    EXPECT_TRUE(home.mIsClickRole);
    EXPECT_TRUE(Shown("UI/Vertical/Tabbar/RoleButton/Select"));
    // The background toggles the drawer while nothing is selected; the flag follows.
    home.ClickBG();
    EXPECT_FALSE(home._close);
    EXPECT_FALSE(WQ::CommonData::Instance().IsShowVerticalGroup);
    home.ClickBG();
    EXPECT_TRUE(home._close);
    EXPECT_TRUE(WQ::CommonData::Instance().IsShowVerticalGroup);
    // Opening again with [0] shows the character tab through the show step alone.
    WQ::PanelController::Instance().Open("MakerPanel", {1});
    EXPECT_TRUE(Shown("UI/Vertical/BgVerticalGroup"));
    EXPECT_TRUE(home.mIsClickRole);
    WQ::EventCenter::Broadcast<EventType::OnChangeTagToRole>();
    EXPECT_TRUE(Shown("UI/Vertical/RoleVerticalGroup"));
}

TEST_F(HomeScreenE2E, NavigationOpensEachScreenWithItsArgumentsAndClosesHomeForFullScreens) {
    StartHome();
    struct Case {
        const char* tap;
        const char* opened;
        bool fullScreen;
        std::string analytics; // the click mark, when the button has one
    };
    const Case cases[] = {
        {"UI/MainBtn/TaskButton", kTask, false, ""},
        {"UI/Vertical/SetButton", kSet, false, "ClickButton_Set"},
        {"UI/MainBtn/openContactBtn", kContact, false, "ClickButton_Social"},
        {"UI/SevenBtn", kSevenDay, false, ""},
        {"UI/FuncBtns/DrawAction", kDraw, false, ""},
        {"UI/FuncBtns/ChristmasCelebration", kChristmas, false, ""},
        {"UI/MainBtn/StudioButton", kStudio, true, ""},
        {"UI/MainBtn/CapsuleButton", kGacha, true, ""},
        {"UI/Vertical/BgVerticalGroup/Viewport/Content/Add", kRoom, true, "ClickButton_CreateScene"},
        {"UI/FriendButton", kFriend, true, "ClickButton_Partner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        g_openings.clear();
        Script(std::string("tap MakerPanel/") + c.tap + "\nframes 2\n");
        ASSERT_EQ(g_openings.size(), 1u);
        EXPECT_EQ(g_openings[0].name, c.opened);
        EXPECT_EQ(g_openings[0].homeGone, c.fullScreen);
        if (!c.analytics.empty()) {
            EXPECT_NE(Read("analytics.jsonl").find(c.analytics), std::string::npos);
        }
        const std::vector<std::string> open = m_host->OpenPanels();
        EXPECT_EQ(std::find(open.begin(), open.end(), "MakerPanel") != open.end(), !c.fullScreen);
        WQ::PanelController::Instance().Close(c.opened);
        if (c.fullScreen) Script("frames 2\n");
        if (c.fullScreen) {
            WQ::PanelController::Instance().Open("MakerPanel", {1});
            Script("wait 1.5\nexpect-panel MakerPanel\n");
        }
    }
    // Arguments: the scene editor for a new scene, the event panels by hand, the colouring from home.
    g_openings.clear();
    Home().OnSevenDayBtnClick();
    Home().OpenDrawAction("home");
    Home().OnChristmasCelebrationBtnClick();
    ASSERT_EQ(g_openings.size(), 3u);
    for (const Opening& opening : g_openings) ASSERT_EQ(opening.args.size(), 1u) << opening.name;
    EXPECT_EQ(std::any_cast<std::string>(g_openings[0].args[0]), "manual");
    EXPECT_EQ(std::any_cast<std::string>(g_openings[1].args[0]), "home");
    EXPECT_EQ(std::any_cast<std::string>(g_openings[2].args[0]), "manual");
    g_openings.clear();
    Home().OnBgAddBtnClick();
    ASSERT_EQ(g_openings.size(), 1u);
    EXPECT_EQ(std::any_cast<PanelOpenType>(g_openings[0].args[0]), PanelOpenType::Create);
}

// The studio button and the task's jump open the studio with the same three values; only the
// fourth differs. With nothing saved: the default background, no objects, no characters.
TEST_F(HomeScreenE2E, StudioFromTheButtonAndFromATaskDifferOnlyInTheLastArgument) {
    StartHome();
    Script("tap MakerPanel/UI/MainBtn/StudioButton\nframes 2\n");
    WQ::PanelController::Instance().Close(kStudio);
    WQ::PanelController::Instance().Open("MakerPanel", {1});
    Script("wait 1.5\nexpect-panel MakerPanel\n");
    WQ::EventCenter::Broadcast<EventType::TaskTouchScreenShotShare>();
    Script("frames 2\nexpect-no-panel MakerPanel\n");
    std::erase_if(g_openings, [](const Opening& opening) { return opening.name != kStudio; }); // the rating prompt
    ASSERT_EQ(g_openings.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::any>& args = g_openings[i].args;
        ASSERT_EQ(args.size(), 4u);
        EXPECT_TRUE(g_openings[i].homeGone);
        EXPECT_EQ(std::any_cast<int>(args[0]), 20016);
        EXPECT_FALSE(std::any_cast<WQ::Lenient<std::vector<LocalRoomDataItem>>>(args[1]));
        EXPECT_FALSE(std::any_cast<WQ::Lenient<std::vector<LocalRoleData>>>(args[2]));
        EXPECT_EQ(std::any_cast<bool>(args[3]), i == 1);
    }
}

TEST_F(HomeScreenE2E, EventNoticesQueueOnEveryShowAndShowOneAtATime) {
    auto events = std::make_unique<EventsOn>();
    EventsOn* state = events.get();
    HomeFeatures::Set(std::move(events));
    StartHome();
    // The first show queued the Christmas notice (once) and the snowman, and showed the first.
    ASSERT_EQ(g_openings.size(), 1u);
    EXPECT_EQ(g_openings[0].name, kChristmas);
    EXPECT_EQ(std::any_cast<std::string>(g_openings[0].args[0]), "non-manual");
    EXPECT_FALSE(state->first);
    EXPECT_TRUE(Shown("UI/FuncBtns/SnowManBtn"));
    // The closing event panel asks for the next one.
    WQ::EventCenter::Broadcast<EventType::UpdateMakerPanelShow>();
    ASSERT_EQ(g_openings.size(), 2u);
    EXPECT_EQ(g_openings[1].name, kSnowMan);
    EXPECT_EQ(state->showType, 2);
    WQ::EventCenter::Broadcast<EventType::UpdateMakerPanelShow>();
    EXPECT_EQ(g_openings.size(), 2u); // the queue is empty
    // Each show and each GuideOver queue the snowman again; Christmas stays done. A show also
    // refreshes the seven-day dot (group 0).
    WQ::CommonData::Instance().ABTest = 0;
    WQ::PanelController::Instance().Open("MakerPanel", {0});
    EXPECT_TRUE(Shown("UI/SevenBtn/New"));
    WQ::EventCenter::Broadcast<EventType::GuideOver>();
    ASSERT_EQ(g_openings.size(), 4u);
    EXPECT_EQ(g_openings[2].name, kSnowMan);
    EXPECT_EQ(g_openings[3].name, kSnowMan);
    EXPECT_TRUE(GameData::Instance().makerPanelShowActions.empty());
    // The snowman button opens it by hand.
    Script("tap MakerPanel/UI/FuncBtns/SnowManBtn\n");
    EXPECT_EQ(std::any_cast<std::string>(g_openings.back().args[0]), "manual");
}

TEST_F(HomeScreenE2E, TheRatingPromptIsArmedByTheFirstBuildAskedByTheSecondAndNeverAgain) {
    struct Case {
        bool organic;
        bool alreadyDone;
        bool appraisePanel; // non-organic players get our panel
        bool review;        // organic players the store's review
    };
    for (const Case& c : {Case{false, false, true, false}, Case{true, false, false, true}, Case{false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "organic " << c.organic << " done " << c.alreadyDone);
        std::filesystem::remove_all(m_folder / "data");
        StartHome();
        WQ::CommonData::Instance().IsOrganicUser = c.organic;
        if (c.alreadyDone) WQ::PrefsData::SetBool("IsAppraiseCom", true);
        EXPECT_TRUE(WQ::CommonData::Instance().IsOpenAppraise); // armed, nothing asked
        EXPECT_TRUE(g_openings.empty());
        for (int build = 2; build <= 3; ++build) {
            Script("tap MakerPanel/UI/MainBtn/CapsuleButton\nframes 2\n");
            WQ::PanelController::Instance().Close(kGacha);
            g_openings.clear();
            WQ::PanelController::Instance().Open("MakerPanel", {1});
            Script("wait 1.5\nexpect-panel MakerPanel\n");
            const bool asked = build == 2;
            EXPECT_EQ(!g_openings.empty() && g_openings[0].name == kAppraise, asked && c.appraisePanel) << build;
            EXPECT_EQ(Read("review.jsonl").empty(), !c.review) << build;
        }
        EXPECT_TRUE(WQ::PrefsData::GetBool("IsAppraiseCom", false));
        m_host.reset();
    }
}

TEST_F(HomeScreenE2E, GoldTabDotsShopDotAndTheSevenDayDotByGroup) {
    StartHome();
    GameData& game = GameData::Instance();
    game.Gold(1234);
    Script("expect-text MakerPanel/UI/Gold/Text 1234\n");
    // Tab dots follow their lists as cards are opened.
    game.list_NewHomeRole = {4, 9};
    WQ::EventCenter::Broadcast<EventType::SetHomeNewRole>(4);
    EXPECT_TRUE(Shown("UI/Vertical/Tabbar/RoleButton/New"));
    WQ::EventCenter::Broadcast<EventType::SetHomeNewRole>(9);
    EXPECT_FALSE(Shown("UI/Vertical/Tabbar/RoleButton/New"));
    game.list_NewHomeBG = {3};
    WQ::EventCenter::Broadcast<EventType::SetHomeNewBG>(5);
    EXPECT_TRUE(Shown("UI/Vertical/Tabbar/BGButton/New"));
    WQ::EventCenter::Broadcast<EventType::SetHomeNewBG>(3);
    EXPECT_FALSE(Shown("UI/Vertical/Tabbar/BGButton/New"));
    // The shop dot is on until today's free gold is taken.
    EXPECT_TRUE(Shown("UI/MainBtn/ShopButton/New"));
    WQ::Helper::SetNewDay("ShopGoldFreeDay");
    WQ::EventCenter::Broadcast<EventType::RefreshMakerShopNewTag>();
    EXPECT_FALSE(Shown("UI/MainBtn/ShopButton/New"));
    // Group 0 follows the seven-day state; group 1 never shows the dot.
    for (int group : {0, 1}) {
        WQ::CommonData::Instance().ABTest = group;
        WQ::EventCenter::Broadcast<EventType::SevenDayUpdateTask>(true);
        EXPECT_EQ(Shown("UI/SevenBtn/New"), group == 0) << group;
        WQ::EventCenter::Broadcast<EventType::SevenDayUpdateTask>(false);
        EXPECT_FALSE(Shown("UI/SevenBtn/New")) << group;
    }
    // Red borders and the capsule button follow the tutorial's events.
    WQ::EventCenter::Broadcast<EventType::ShowCreateRoleRedBorder>(true);
    WQ::EventCenter::Broadcast<EventType::ShowCreateBGRedBorder>(true);
    EXPECT_TRUE(Shown("UI/Vertical/RoleVerticalGroup/Viewport/Content/Add/Select"));
    EXPECT_TRUE(Shown("UI/Vertical/BgVerticalGroup/Viewport/Content/Add/Select"));
    WQ::EventCenter::Broadcast<EventType::GuideSetCapsuleActive>(false);
    EXPECT_FALSE(Shown("UI/MainBtn/CapsuleButton"));
    // Seasonal buttons hide on their events.
    WQ::EventCenter::Broadcast<EventType::ChristmasCelebrationHideUI>();
    EXPECT_FALSE(Shown("UI/FuncBtns/ChristmasCelebration"));
    WQ::PrefsData::SetInt("DrawLv", 4);
    WQ::EventCenter::Broadcast<EventType::DrawActionHideUI>();
    EXPECT_FALSE(Shown("UI/FuncBtns/DrawAction"));
    WQ::PrefsData::SetInt("DrawLv", 2);
    WQ::EventCenter::Broadcast<EventType::DrawActionHideUI>();
    EXPECT_TRUE(Shown("UI/FuncBtns/DrawAction"));
    // The friend sparkle plays once and hides.
    WQ::EventCenter::Broadcast<EventType::ShowNoticePartnerPanel>();
    EXPECT_TRUE(Shown("UI/FriendButton/Eff"));
    Script("wait 1\n");
    EXPECT_FALSE(Shown("UI/FriendButton/Eff"));
}

TEST_F(HomeScreenE2E, TheTaskRedPointGrowsThenShakesEveryTwoPointSixSeconds) {
    StartHome();
    engine::Node& point = Node("UI/MainBtn/TaskButton/RedPoint");
    const float restX = point.AnchoredPosition().x;
    WQ::EventCenter::Broadcast<EventType::UpdateTaskRedPoint>(true);
    EXPECT_TRUE(point.ActiveSelf());
    EXPECT_FALSE(Shown("UI/MainBtn/TaskButton/finish"));
    EXPECT_FLOAT_EQ(point.LocalScale().x, 0);
    Script("wait 0.32\n");
    EXPECT_FLOAT_EQ(point.LocalScale().x, 1);
    // Two rounds of 2.6 s: still through the 2 s wait, moving within 30 during the 0.6 s shake, back
    // at rest after it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Script("wait 1.7\n");
        EXPECT_FLOAT_EQ(point.AnchoredPosition().x, restX);
        float widest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Script("frames 1\n");
            widest = std::max(widest, std::abs(point.AnchoredPosition().x - restX));
        }
        EXPECT_GT(widest, 5.f);
        EXPECT_LE(widest, 30.f);
        EXPECT_FLOAT_EQ(point.AnchoredPosition().x, restX);
    }
    // A second true changes nothing; false hides it and shows the finished mark.
    WQ::EventCenter::Broadcast<EventType::UpdateTaskRedPoint>(true);
    EXPECT_FLOAT_EQ(point.LocalScale().x, 1);
    WQ::EventCenter::Broadcast<EventType::UpdateTaskRedPoint>(false);
    EXPECT_FALSE(point.ActiveSelf());
    EXPECT_TRUE(Shown("UI/MainBtn/TaskButton/finish"));
}

// Closing the home screen while its entrance, the red point's routine and its tweens run: nothing
// touches the destroyed screen afterwards (the sanitizer reports any such touch), and its
// listeners and statics are gone.
TEST_F(HomeScreenE2E, ClosingMidEntranceTouchesNothingDead) {
    Start();
    WQ::PanelController::Instance().Open("MakerPanel", {1});
    // Events before the build find no nodes yet; they are ignored.
    WQ::EventCenter::Broadcast<EventType::UpdateTaskRedPoint>(true);
    WQ::EventCenter::Broadcast<EventType::OnGoldChange>(7);
    WQ::EventCenter::Broadcast<EventType::GuideOver>();
    Script("wait 0.6\n"); // built behind the loading screen, not yet shown
    WQ::EventCenter::Broadcast<EventType::UpdateTaskRedPoint>(true);
    WQ::PanelController::Instance().Close("MakerPanel");
    Script("frames 2\nexpect-no-panel MakerPanel\n");
    Script("wait 4\n");
    EXPECT_EQ(MakerPanel::_instance(), nullptr);
    EXPECT_FALSE(MakerPanel::s_RoleContent);
    EXPECT_FALSE(MakerPanel::UI);
    WQ::PanelController::Instance().Open("MakerPanel", {1});
    Script("wait 1.5\nexpect-panel MakerPanel\ntap MakerPanel/UI/Vertical/Flex\nframes 3\n");
    WQ::EventCenter::Broadcast<EventType::UpdateTaskRedPoint>(true);
    WQ::PanelController::Instance().Close("MakerPanel");
    WQ::EventCenter::Broadcast<EventType::OnGoldChange>(5);
    WQ::EventCenter::Broadcast<EventType::GuideOver>();
    WQ::EventCenter::Broadcast<WQ::FrameEventType::OnAppHome>();
    Script("wait 3\nexpect-no-panel MakerPanel\n");
    EXPECT_FALSE(MakerPanel::BG);
}

} // namespace
