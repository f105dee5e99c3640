// The panel controller: reopening, cache policies, the loading screen, layers, click sounds and
// the toast, on a headless UI with the real loading and toast templates.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/panels/loading_panel.h"
#include "framework/panels/toast_tip.h"
#include "framework/tables/tools.h"
#include "panel_fixture.h"

namespace {

using framework_test::PanelTest;

// What the test panels went through, in order: "<name>:<hook>".
std::vector<std::string> s_events;

// Each part serves a check: Btn plays the click sound, ColorItem is a button whose name keeps it
// silent, and DeepBtn sits under an inactive node to show that hidden buttons are wired as well.
constexpr const char* kPanelJson = R"({"name": "TestPanel", "anchor": "stretch", "children": [
    {"name": "Btn", "size": [200, 100], "image": {"color": "FFFFFF"}, "button": {}},
    {"name": "Hidden", "active": false, "children": [
        {"name": "DeepBtn", "image": {"color": "FFFFFF"}, "button": {}}]},
    {"name": "ColorItem", "pos": [400, 0], "size": [200, 100], "image": {"color": "FFFFFF"}, "button": {}}]})";

// Base of most test panels. The cache policy, the layer and the loading flag are template
// arguments that OnInit copies into the panel's fields, so a derived struct only has to add its
// name. The hooks log under TypeName(), which lets a test count builds and shows per panel.
template <WQ::CacheType Cache, WQ::PanelOrder Order = WQ::PanelOrder::Canvas, bool Loading = false>
class TestPanel : public WQ::PanelBase {
public:
    struct Args {
        int value = -1;
        // Lists the members in the order of the loose arguments, so that opening by name can fill
        // value from element 0. With no element it stays at -1.
        static constexpr auto Fields() { return std::tuple{&Args::value}; }
    };

    void OnInit() override {
        PanelPath = "Test/Panel";
        cacheType = Cache;
        panelOrder = Order;
        isLoading = Loading;
        s_events.push_back(TypeName() + ":OnInit");
    }
    void Inited() override { s_events.push_back(TypeName() + ":Inited"); }
    void OnShow(const Args& args) {
        // The call is qualified because OnShow(const Args&) hides the base class's OnShow() in
        // this class.
        PanelBase::OnShow();
        lastPara = args.value;
        s_events.push_back(TypeName() + ":OnShow");
    }
    int lastPara = -1;
};

struct RealTimePanel : TestPanel<WQ::CacheType::RealTime> { static constexpr const char* kTypeName = "RealTimePanel"; };
struct OtherPanel : TestPanel<WQ::CacheType::RealTime> { static constexpr const char* kTypeName = "OtherPanel"; };
struct CachePanel : TestPanel<WQ::CacheType::Cache> { static constexpr const char* kTypeName = "CachePanel"; };
struct AlwaysPanel : TestPanel<WQ::CacheType::Always> { static constexpr const char* kTypeName = "AlwaysPanel"; };
struct WindowPanel : TestPanel<WQ::CacheType::RealTime, WQ::PanelOrder::CanvasWindows> {
    static constexpr const char* kTypeName = "WindowPanel";
};
// Loading is true here, so an open goes through the loading screen and the panel appears later,
// not within the Open call.
struct HeavyPanel : TestPanel<WQ::CacheType::RealTime, WQ::PanelOrder::Canvas, true> {
    static constexpr const char* kTypeName = "HeavyPanel";
};
struct BrokenHeavyPanel : HeavyPanel {
    static constexpr const char* kTypeName = "BrokenHeavyPanel";
    void OnInit() override {
        // The base sets a valid path first; the next line replaces it with one that has no
        // template, so this panel fails when it is built and not when it is requested.
        HeavyPanel::OnInit();
        PanelPath = "Test/Missing";
    }
};

// Takes [picture, tool, count] where a picture or tool of another type counts as none, as a share
// window's arguments do; the count is strict.
struct ShareTool {
    int frames = 0;
};
struct LenientPanel : WQ::PanelBase {
    static constexpr const char* kTypeName = "LenientPanel";
    using Args = WQ::PanelArgs<WQ::Lenient<std::string>, WQ::Lenient<std::shared_ptr<ShareTool>>, int>;
    void OnInit() override { PanelPath = "Test/Panel"; }
    void OnShow(const Args& args) {
        PanelBase::OnShow();
        picture = args.Get<0>();
        // A tool of another type arrives as an empty optional and is turned into a null pointer
        // here. The picture stays optional, because an empty text and no picture are different
        // results.
        tool = args.Get<1>().value_or(nullptr);
        count = args.Get<2>();
    }
    std::optional<std::string> picture;
    std::shared_ptr<ShareTool> tool;
    int count = -1;
};

class PanelControllerTest : public PanelTest {
protected:
    // The template has to be registered after the base set-up and before a test opens a panel,
    // since the test panels name it as their path.
    void SetUp() override {
        PanelTest::SetUp();
        s_events.clear();
        Template("Test/Panel", kPanelJson);
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(s_events.begin(), s_events.end(), event)); }
    // Returns null when the loading panel is not open, so tests can use it for presence as well as
    // for its place in the tree.
    engine::Node* Loading() const {
        WQ::PanelBase* panel = WQ::PanelController::Instance().Find(WQ::LoadingPanel::kTypeName);
        return panel ? panel->Root() : nullptr;
    }
};

TEST_F(PanelControllerTest, OpeningAnOpenPanelShowsTheSameInstanceAgainAtTheFront) {
    RealTimePanel* first = Controller().Open<RealTimePanel>({1});
    ASSERT_NE(first, nullptr);
    OtherPanel* other = Controller().Open<OtherPanel>();
    ASSERT_NE(other, nullptr);
    // A higher sibling index is nearer the front: the first panel has 0 and the other 1, until the
    // reopen below swaps them.
    EXPECT_EQ(other->Root()->SiblingIndex(), 1);

    RealTimePanel* again = Controller().Open<RealTimePanel>({7});
    EXPECT_EQ(again, first);
    // One build and two shows: reopening skips OnInit but passes the new arguments through OnShow,
    // so lastPara goes from 1 to 7.
    EXPECT_EQ(Count("RealTimePanel:OnInit"), 1);
    EXPECT_EQ(Count("RealTimePanel:OnShow"), 2);
    EXPECT_EQ(first->lastPara, 7);
    EXPECT_EQ(first->Root()->SiblingIndex(), 1) << "brought to the front of its layer";
    EXPECT_EQ(WQ::CommonData::Instance().CurOpenPanelName, "RealTimePanel");
}

TEST_F(PanelControllerTest, CachePoliciesOnClose) {
    // RealTime: gone at once; a later open is a new instance.
    Controller().Open<RealTimePanel>();
    Controller().Close("RealTimePanel");
    // The panel can no longer be found right after Close, before a frame has run.
    EXPECT_EQ(Controller().Find("RealTimePanel"), nullptr);
    loop.RunFrame();
    Controller().Open<RealTimePanel>();
    EXPECT_EQ(Count("RealTimePanel:OnInit"), 2);
    EXPECT_EQ(Count("RealTimePanel:Inited"), 2);

    // Always: hidden and kept; reopening shows the same instance without building it again.
    AlwaysPanel* always = Controller().Open<AlwaysPanel>();
    // Closing leaves the node in place but makes it invisible and lets touches through, so a kept
    // panel cannot block the ones below it.
    Controller().Close("AlwaysPanel");
    EXPECT_EQ(Controller().Find("AlwaysPanel"), always);
    EXPECT_TRUE(always->isCaching);
    EXPECT_FLOAT_EQ(always->canvasGroup()->Alpha(), 0);
    EXPECT_FALSE(always->canvasGroup()->BlocksRaycasts());
    // Six seconds is longer than the 5 s wait of the Cache policy, which must not apply here.
    RunSeconds(6);
    EXPECT_EQ(Controller().Open<AlwaysPanel>(), always);
    EXPECT_FALSE(always->isCaching);
    EXPECT_FLOAT_EQ(always->canvasGroup()->Alpha(), 1);
    EXPECT_EQ(Count("AlwaysPanel:OnInit"), 1);

    // Cache: kept for 5 s, then destroyed; a reopen within the wait keeps it.
    CachePanel* cached = Controller().Open<CachePanel>();
    Controller().Close("CachePanel");
    // 4.9 s and then 0.2 s more put one check on each side of the 5 s limit.
    RunSeconds(4.9);
    EXPECT_EQ(Controller().Find("CachePanel"), cached);
    RunSeconds(0.2);
    EXPECT_EQ(Controller().Find("CachePanel"), nullptr);

    CachePanel* kept = Controller().Open<CachePanel>();
    Controller().Close("CachePanel");
    // Closed for 3 s, reopened, then 3 s more: 6 s after the close the panel is still there, so
    // the reopen must have cancelled the first wait. The later close starts a full wait of its
    // own, which 5.1 s outlasts.
    RunSeconds(3);
    EXPECT_EQ(Controller().Open<CachePanel>(), kept);
    RunSeconds(3);
    EXPECT_EQ(Controller().Find("CachePanel"), kept) << "the reopen ended the wait";
    Controller().Close("CachePanel");
    RunSeconds(5.1);
    EXPECT_EQ(Controller().Find("CachePanel"), nullptr);
}

// Close goes by name and has to accept a name that was not opened as well as one that is already
// closed.
TEST_F(PanelControllerTest, ClosingUnknownOrClosedPanelsIsHarmless) {
    Controller().Close("NoSuchPanel");
    Controller().Open<RealTimePanel>();
    Controller().Close("RealTimePanel");
    Controller().Close("RealTimePanel");
    loop.RunFrame();
    EXPECT_TRUE(Controller().OpenPanelNames().empty());
}

TEST_F(PanelControllerTest, ClosingRecordsTheLastPanelShown) {
    Controller().Open<RealTimePanel>();
    Controller().Open<WindowPanel>();
    // The screen under the window is closed, yet the name recorded is that of the window, the
    // panel shown last.
    Controller().Close("RealTimePanel");
    EXPECT_EQ(WQ::CommonData::Instance().LastPanelName, "WindowPanel");
}

TEST_F(PanelControllerTest, UnknownPanelTypeNameLogsOnceAndOpensNothing) {
    engine::LogCapture log;
    EXPECT_EQ(Controller().Open("QueueRewardPanel"), nullptr);
    EXPECT_EQ(Controller().Open("QueueRewardPanel"), nullptr);
    // Two failed opens give one log line for the name.
    EXPECT_EQ(log.Count("QueueRewardPanel"), 1);
    // Without a name argument the type is registered under its kTypeName, which the open below
    // then finds.
    WQ::PanelController::RegisterPanelType<OtherPanel>();
    EXPECT_NE(Controller().Open("OtherPanel"), nullptr);
}

TEST_F(PanelControllerTest, HeavyPanelOpensBehindTheLoadingScreen) {
    // Null here does not mean failure: the panel is pending and becomes available through Find
    // once it has loaded. IsLoading tells the two apart.
    EXPECT_EQ(Controller().Open<HeavyPanel>({3}), nullptr);
    ASSERT_NE(Loading(), nullptr) << "the loading screen shows at once";
    EXPECT_EQ(Loading()->Parent(), Controller().Layer(WQ::PanelOrder::CanvasTips));
    EXPECT_TRUE(Controller().IsLoading("HeavyPanel"));

    // "LOADING.." gains a character every seventh frame at 60 frames per second.
    auto* loading = Controller().Find<WQ::LoadingPanel>();
    std::vector<std::string> shown;
    // Seven frames at 60 per second are about 0.117 s. In 21 frames the text therefore grows at
    // frames 7, 14 and 21; repeated values are skipped, leaving the empty start and three steps.
    for (int frame = 0; frame < 7 * 3; ++frame) {
        loop.RunFrame();
        if (shown.empty() || shown.back() != loading->ShownText()) shown.push_back(loading->ShownText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "L", "LO", "LOA"}));

    // Advances the clock to 0.5 s in total. The 21 frames took 0.35 s, so about 0.15 s remain. At
    // that point the panel has been built behind the loading screen but not shown.
    RunSeconds(0.5 - loop.GetClock().Time());
    EXPECT_EQ(Count("HeavyPanel:Inited"), 1);
    EXPECT_EQ(Count("HeavyPanel:OnShow"), 0);
    // A second open while it loads reuses the pending open with the newer arguments.
    Controller().Open<HeavyPanel>({9});
    // Takes the clock to about 1.05 s, when the loading is over: the panel was built once, shown
    // once with the newer 9 instead of 3, and the loading screen is gone.
    RunSeconds(0.55);
    EXPECT_EQ(Count("HeavyPanel:OnInit"), 1);
    EXPECT_EQ(Count("HeavyPanel:OnShow"), 1);
    EXPECT_EQ(Controller().Find<HeavyPanel>()->lastPara, 9);
    EXPECT_EQ(Controller().Find(WQ::LoadingPanel::kTypeName), nullptr);
    EXPECT_EQ(Controller().OpenPanelNames(), (std::vector<std::string>{"HeavyPanel"}));
}

TEST_F(PanelControllerTest, LoadingTextCyclesThroughNineSteps) {
    // The panel is used without a controller; Tick alone drives its text.
    WQ::LoadingPanel panel;
    std::vector<std::string> shown;
    for (int step = 0; step < 10; ++step) {
        // One pair of ticks adds 0.11 s, enough for a single step. The text has nine characters,
        // so step 9 (index 8) shows it in full, and step 10 starts over at "L" without an empty
        // text in between.
        panel.Tick(0.05f);
        panel.Tick(0.06f);
        shown.push_back(panel.ShownText());
    }
    EXPECT_EQ(shown.front(), "L");
    EXPECT_EQ(shown[8], "LOADING..");
    EXPECT_EQ(shown[9], "L");
}

TEST_F(PanelControllerTest, CloseDuringLoadingCancelsAndBrokenTemplateClosesTheLoadingScreen) {
    Controller().Open<HeavyPanel>();
    RunSeconds(0.2);
    Controller().Close("HeavyPanel");
    // Together with the 0.2 s before the close this is 1.7 s, well past the time a heavy panel
    // needs to appear. The cancelled open must not bring it back.
    RunSeconds(1.5);
    EXPECT_EQ(Controller().Find("HeavyPanel"), nullptr);
    EXPECT_EQ(Controller().Find(WQ::LoadingPanel::kTypeName), nullptr);
    EXPECT_EQ(Count("HeavyPanel:Inited"), 0);
    EXPECT_EQ(Count("HeavyPanel:OnShow"), 0);

    engine::LogCapture log;
    Controller().Open<BrokenHeavyPanel>();
    // One frame is enough to find that the template is missing. The loading screen must close
    // then, or it would stay over the game with nothing to replace it.
    loop.RunFrame();
    EXPECT_EQ(Controller().Find(WQ::LoadingPanel::kTypeName), nullptr);
    EXPECT_TRUE(log.Contains("cannot open BrokenHeavyPanel"));
    EXPECT_TRUE(log.Contains("Test/Missing"));
}

TEST_F(PanelControllerTest, LayersDrawAndHitTestInOrder) {
    RealTimePanel* screen = Controller().Open<RealTimePanel>();
    WindowPanel* window = Controller().Open<WindowPanel>();
    EXPECT_EQ(screen->Root()->Parent(), Controller().Layer(WQ::PanelOrder::Canvas));
    EXPECT_EQ(window->Root()->Parent(), Controller().Layer(WQ::PanelOrder::CanvasWindows));
    // Positions come from the layout, so it has to run before a screen point is taken or a raycast
    // is made, and again after the panels change.
    ui->Layout();
    // Both panels use the same template, so their buttons lie on the same spot and the layer order
    // alone decides which one is hit.
    const engine::Vec2 centre = ui->ScreenCentre(*screen->Root()->Find("Btn"));
    EXPECT_TRUE(ui->Raycast(centre)->IsDescendantOf(window->Root())) << "the window layer is on top";
    Controller().Close("WindowPanel");
    // The frame lets the closed window's node go before the second raycast.
    loop.RunFrame();
    ui->Layout();
    EXPECT_TRUE(ui->Raycast(centre)->IsDescendantOf(screen->Root()));
}

TEST_F(PanelControllerTest, ButtonsPlayClickOnceEvenAfterThreeShowsAndItemsPlayNothing) {
    RealTimePanel* panel = Controller().Open<RealTimePanel>();
    // Opening twice more shows the same instance again. If a show added the sound each time, one
    // tap would count three.
    Controller().Open<RealTimePanel>();
    Controller().Open<RealTimePanel>();
    ui->Layout();
    ui->TapNode(*panel->Root()->Find("Btn"));
    EXPECT_EQ(EffectsPlayed("click"), 1);
    ui->TapNode(*panel->Root()->Find("Btn"));
    EXPECT_EQ(EffectsPlayed("click"), 2);
    // The counts are running totals, so an unchanged 2 means that ColorItem played nothing.
    ui->TapNode(*panel->Root()->Find("ColorItem"));
    EXPECT_EQ(EffectsPlayed("click"), 2);
    // Inactive buttons got the sound too, once.
    panel->Root()->Find("Hidden")->SetActive(true);
    engine::Node* deep = panel->Root()->Find("Hidden/DeepBtn");
    // InvokeClick goes straight to the button, so the node that has just been activated needs no
    // new layout.
    deep->GetComponent<engine::Button>()->InvokeClick();
    EXPECT_EQ(EffectsPlayed("click"), 3);

    // Switched off after the buttons were wired, so the setting must be read when the tap happens.
    soundOn = false;
    ui->TapNode(*panel->Root()->Find("Btn"));
    EXPECT_EQ(EffectsPlayed("click"), 3) << "no effect while sound is off";
}

TEST_F(PanelControllerTest, ToastRisesClosesAfterASecondAndReplacesItsText) {
    // Tools::ShowToast does not know the controller; it reaches it through the gateway, so this
    // must be set first.
    WQ::PanelGateway::Set(&Controller());
    WQ::Tools::ShowToast("Saved!");
    auto* toast = Controller().Find<WQ::ToastTip>();
    ASSERT_NE(toast, nullptr);
    engine::Node* root = toast->Root();
    EXPECT_EQ(root->Parent(), Controller().Layer(WQ::PanelOrder::CanvasTips));
    EXPECT_FLOAT_EQ(root->LocalPosition().y, -300);
    EXPECT_EQ(root->Find("Text")->GetComponent<engine::Text>()->GetText(), "Saved!");
    RunSeconds(0.1);
    // One more frame after 0.1 s makes up for rounding in the summed frame times, so the rise from
    // -300 to 0 has ended.
    loop.RunFrame();
    EXPECT_NEAR(root->LocalPosition().y, 0, 1e-3);

    // A second toast 0.5 s later replaces the text and stays 1.1 s after it.
    RunSeconds(0.4);
    WQ::Tools::ShowToast("Copied");
    EXPECT_EQ(root->Find("Text")->GetComponent<engine::Text>()->GetText(), "Copied");
    // The first toast is about 1.57 s old by now and would have closed at 1.1 s, so the second
    // must have restarted the wait. Another 0.1 s makes 1.15 s since the second text, and the
    // toast closes.
    RunSeconds(1.05);
    EXPECT_FALSE(toast->isCaching);
    RunSeconds(0.1);
    EXPECT_TRUE(toast->isCaching) << "closed and kept";
    EXPECT_EQ(Controller().Find<WQ::ToastTip>(), toast);
    EXPECT_TRUE(Controller().OpenPanelNames().empty());

    // An empty text shows nothing; the toast is reused, never rebuilt.
    WQ::Tools::ShowToast("");
    // The toast was already closed, and the empty text must not bring it back. The next one
    // reopens the same instance.
    EXPECT_TRUE(toast->isCaching);
    WQ::Tools::ShowToast("Again");
    EXPECT_EQ(Controller().Find<WQ::ToastTip>(), toast);
    EXPECT_FALSE(toast->isCaching);
}

// Opening by name converts the loose arguments to the panel's Args: a missing or empty element is
// the default, extra elements are ignored, and an element of another type refuses the open, naming
// the panel and the position, before anything of the panel is built.
TEST_F(PanelControllerTest, OpeningByNameChecksEachArgumentAgainstThePanelsArgs) {
    // Opening by name needs the registration: it ties the text to a class, and through the class
    // to the Args that the loose values are checked against.
    WQ::PanelController::RegisterPanelType<RealTimePanel>();
    struct ByName {
        WQ::PanelPara para;
        int shown;               // the argument the panel saw, when it opens
        const char* error = nullptr; // the refusal logged, when it does not
    };
    const ByName cases[] = {
        {{}, -1},
        {{5}, 5},
        {{5, std::string("extra"), 2.5f}, 5},
        {{std::any()}, -1},
        {{std::string("5")}, 0, "cannot open RealTimePanel: argument [0] is string, expected int"},
        {{2.0f}, 0, "cannot open RealTimePanel: argument [0] is float, expected int"},
    };
    for (const ByName& c : cases) {
        SCOPED_TRACE(c.shown);
        // Events and log start empty in each round, so the counts belong to one case.
        s_events.clear();
        engine::LogCapture log;
        auto* panel = dynamic_cast<RealTimePanel*>(Controller().Open("RealTimePanel", c.para));
        if (c.error) {
            // A refused open and an unknown name both return null; the logged text says which
            // argument was wrong.
            EXPECT_EQ(panel, nullptr);
            EXPECT_EQ(log.Count(c.error), 1) << c.error;
            EXPECT_TRUE(s_events.empty()) << "nothing of the panel was built";
        } else {
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->lastPara, c.shown);
        }
        // Harmless after a refused open. After a good one it removes the RealTime panel, so the
        // next case builds a new one and cannot see an old lastPara.
        Controller().Close("RealTimePanel");
        loop.RunFrame();
    }
}

TEST_F(PanelControllerTest, AWrongArgumentKeepsAnOpenPanelAndAPendingHeavyPanelAsTheyWere) {
    WQ::PanelController::RegisterPanelType<HeavyPanel>();
    // Opened by class with 3. The refused open below must neither call OnShow again nor change
    // this value.
    RealTimePanel* open = Controller().Open<RealTimePanel>({3});
    engine::LogCapture log;
    // Not registered by name, but open: its own class converts.
    EXPECT_EQ(Controller().Open("RealTimePanel", {true}), nullptr);
    EXPECT_EQ(open->lastPara, 3);
    EXPECT_EQ(Count("RealTimePanel:OnShow"), 1);
    EXPECT_EQ(log.Count("cannot open RealTimePanel: argument [0] is bool, expected int"), 1);

    // Null because the panel is loading, while the next line returns null because the text is
    // refused. The return value cannot tell them apart; the 4 found after loading does.
    EXPECT_EQ(Controller().Open("HeavyPanel", {4}), nullptr);
    EXPECT_EQ(Controller().Open("HeavyPanel", {std::string("9")}), nullptr);
    // Longer than the roughly 1.05 s that a heavy panel takes to show.
    RunSeconds(1.1);
    ASSERT_NE(Controller().Find<HeavyPanel>(), nullptr);
    EXPECT_EQ(Controller().Find<HeavyPanel>()->lastPara, 4) << "the refused open left the pending arguments";
    EXPECT_EQ(Count("HeavyPanel:OnInit"), 1);
}

TEST_F(PanelControllerTest, LenientArgumentsOfAnotherTypeCountAsNone) {
    WQ::PanelController::RegisterPanelType<LenientPanel>();
    const auto tool = std::make_shared<ShareTool>();
    // One row holds the loose arguments and what OnShow should have stored. An absent count is 0,
    // the default of int, not the -1 the field starts with.
    struct ByName {
        WQ::PanelPara para;
        std::optional<std::string> picture;
        bool hasTool;
        int count;
    };
    const ByName cases[] = {
        {{std::string("photo"), tool, 2}, "photo", true, 2},
        {{0, 0}, std::nullopt, false, 0},                       // numbers in place of the tool
        {{"photo", 1, 3}, "photo", false, 3},                   // a text literal is a string
        {{"", 1}, "", false, 0},
        {{std::any(), std::string("no tool")}, std::nullopt, false, 0},
    };
    for (const ByName& c : cases) {
        // The panel is not closed between the cases. OnShow overwrites its three fields, so a
        // picture or tool from the previous case cannot remain.
        auto* panel = dynamic_cast<LenientPanel*>(Controller().Open("LenientPanel", c.para));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->picture, c.picture);
        EXPECT_EQ(panel->tool != nullptr, c.hasTool);
        EXPECT_EQ(panel->count, c.count);
    }
    engine::LogCapture log;
    // The same mismatch that the first two arguments tolerate refuses the open here, because the
    // count is not wrapped in Lenient.
    EXPECT_EQ(Controller().Open("LenientPanel", {std::string("photo"), tool, std::string("2")}), nullptr);
    EXPECT_EQ(log.Count("cannot open LenientPanel: argument [2] is string, expected int"), 1);

    // By class the same arguments are checked by the compiler.
    LenientPanel* typed = Controller().Open<LenientPanel>({std::string("shot"), tool, 1});
    EXPECT_EQ(typed->picture, "shot");
    EXPECT_EQ(typed->tool, tool);
}

TEST_F(PanelControllerTest, ToastByNameTakesATextOrANumberAndRefusesAnotherFirstArgument) {
    // Registers under the toast's own type name, which is "WQ.ToastTip" with the prefix.
    WQ::PanelController::RegisterPanelType<WQ::ToastTip>();
    // Reads the text from the node tree. It expects the toast to exist, which holds after the
    // first open, since a toast is kept when it closes.
    auto shown = [this] {
        return Controller().Find<WQ::ToastTip>()->Root()->Find("Text")->GetComponent<engine::Text>()->GetText();
    };
    ASSERT_NE(Controller().Open("WQ.ToastTip", {WQ::ToastType::Text, "Saved!"}), nullptr);
    EXPECT_EQ(shown(), "Saved!");
    Controller().Open("WQ.ToastTip", {WQ::ToastType::Text, 12});
    EXPECT_EQ(shown(), "12");
    // A text is one of the accepted types for this argument, so the open is not refused. That it
    // does not suit LangID shows up later, and the previous "12" stays.
    Controller().Open("WQ.ToastTip", {WQ::ToastType::LangID, std::string("not an id")});
    EXPECT_EQ(shown(), "12") << "a content that does not fit the type leaves the text";

    engine::LogCapture log;
    // A plain 1 is not converted to the enum: the first argument must have the type ToastType
    // itself.
    EXPECT_EQ(Controller().Open("WQ.ToastTip", {1, std::string("x")}), nullptr);
    EXPECT_EQ(log.Count("cannot open WQ.ToastTip: argument [0] is int, expected WQ::ToastType"), 1);
    // A bool is refused although C++ would convert it to int: the check compares the stored type
    // and does no conversion.
    EXPECT_EQ(Controller().Open("WQ.ToastTip", {WQ::ToastType::Text, true}), nullptr);
    EXPECT_EQ(log.Count("argument [1] is bool, expected string or int or float"), 1);
    EXPECT_EQ(shown(), "12");
}

} // namespace
