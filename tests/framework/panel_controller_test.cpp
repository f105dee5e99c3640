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
#include "panel_fixture.h"

namespace {

using framework_test::PanelTest;

// What the test panels went through, in order: "<name>:<hook>".
std::vector<std::string> s_events;

constexpr const char* kPanelJson = R"({"name": "TestPanel", "anchor": "stretch", "children": [
    {"name": "Btn", "size": [200, 100], "image": {"color": "FFFFFF"}, "button": {}},
    {"name": "Hidden", "active": false, "children": [
        {"name": "DeepBtn", "image": {"color": "FFFFFF"}, "button": {}}]},
    {"name": "ColorItem", "pos": [400, 0], "size": [200, 100], "image": {"color": "FFFFFF"}, "button": {}}]})";

template <WQ::CacheType Cache, WQ::PanelOrder Order = WQ::PanelOrder::Canvas, bool Loading = false>
class TestPanel : public WQ::PanelBase {
public:
    struct Args {
        int value = -1;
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
struct HeavyPanel : TestPanel<WQ::CacheType::RealTime, WQ::PanelOrder::Canvas, true> {
    static constexpr const char* kTypeName = "HeavyPanel";
};
struct BrokenHeavyPanel : HeavyPanel {
    static constexpr const char* kTypeName = "BrokenHeavyPanel";
    void OnInit() override {
        HeavyPanel::OnInit();
        PanelPath = "Test/Missing";
    }
};

class PanelControllerTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        s_events.clear();
        Template("Test/Panel", kPanelJson);
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(s_events.begin(), s_events.end(), event)); }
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
    EXPECT_EQ(other->Root()->SiblingIndex(), 1);

    RealTimePanel* again = Controller().Open<RealTimePanel>({7});
    EXPECT_EQ(again, first);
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
    EXPECT_EQ(Controller().Find("RealTimePanel"), nullptr);
    loop.RunFrame();
    Controller().Open<RealTimePanel>();
    EXPECT_EQ(Count("RealTimePanel:OnInit"), 2);
    EXPECT_EQ(Count("RealTimePanel:Inited"), 2);

    // Always: hidden and kept; reopening shows the same instance without building it again.
    AlwaysPanel* always = Controller().Open<AlwaysPanel>();
    Controller().Close("AlwaysPanel");
    EXPECT_EQ(Controller().Find("AlwaysPanel"), always);
    EXPECT_TRUE(always->isCaching);
    EXPECT_FLOAT_EQ(always->canvasGroup()->Alpha(), 0);
    EXPECT_FALSE(always->canvasGroup()->BlocksRaycasts());
    RunSeconds(6);
    EXPECT_EQ(Controller().Open<AlwaysPanel>(), always);
    EXPECT_FALSE(always->isCaching);
    EXPECT_FLOAT_EQ(always->canvasGroup()->Alpha(), 1);
    EXPECT_EQ(Count("AlwaysPanel:OnInit"), 1);

    // Cache: kept for 5 s, then destroyed; a reopen within the wait keeps it.
    CachePanel* cached = Controller().Open<CachePanel>();
    Controller().Close("CachePanel");
    RunSeconds(4.9);
    EXPECT_EQ(Controller().Find("CachePanel"), cached);
    RunSeconds(0.2);
    EXPECT_EQ(Controller().Find("CachePanel"), nullptr);

    CachePanel* kept = Controller().Open<CachePanel>();
    Controller().Close("CachePanel");
    RunSeconds(3);
    EXPECT_EQ(Controller().Open<CachePanel>(), kept);
    RunSeconds(3);
    EXPECT_EQ(Controller().Find("CachePanel"), kept) << "the reopen ended the wait";
    Controller().Close("CachePanel");
    RunSeconds(5.1);
    EXPECT_EQ(Controller().Find("CachePanel"), nullptr);
}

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
    Controller().Close("RealTimePanel");
    EXPECT_EQ(WQ::CommonData::Instance().LastPanelName, "WindowPanel");
}

TEST_F(PanelControllerTest, UnknownPanelTypeNameLogsOnceAndOpensNothing) {
    engine::LogCapture log;
    EXPECT_EQ(Controller().Open("QueueRewardPanel"), nullptr);
    EXPECT_EQ(Controller().Open("QueueRewardPanel"), nullptr);
    EXPECT_EQ(log.Count("QueueRewardPanel"), 1);
    WQ::PanelController::RegisterPanelType<OtherPanel>();
    EXPECT_NE(Controller().Open("OtherPanel"), nullptr);
}

TEST_F(PanelControllerTest, HeavyPanelOpensBehindTheLoadingScreen) {
    EXPECT_EQ(Controller().Open<HeavyPanel>({3}), nullptr);
    ASSERT_NE(Loading(), nullptr) << "the loading screen shows at once";
    EXPECT_EQ(Loading()->Parent(), Controller().Layer(WQ::PanelOrder::CanvasTips));
    EXPECT_TRUE(Controller().IsLoading("HeavyPanel"));

    // "LOADING.." gains a character every seventh frame at 60 frames per second.
    auto* loading = Controller().Find<WQ::LoadingPanel>();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 7 * 3; ++frame) {
        loop.RunFrame();
        if (shown.empty() || shown.back() != loading->ShownText()) shown.push_back(loading->ShownText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "L", "LO", "LOA"}));

    RunSeconds(0.5 - loop.GetClock().Time());
    EXPECT_EQ(Count("HeavyPanel:Inited"), 1);
    EXPECT_EQ(Count("HeavyPanel:OnShow"), 0);
    // A second open while it loads reuses the pending open with the newer arguments.
    Controller().Open<HeavyPanel>({9});
    RunSeconds(0.55);
    EXPECT_EQ(Count("HeavyPanel:OnInit"), 1);
    EXPECT_EQ(Count("HeavyPanel:OnShow"), 1);
    EXPECT_EQ(Controller().Find<HeavyPanel>()->lastPara, 9);
    EXPECT_EQ(Controller().Find(WQ::LoadingPanel::kTypeName), nullptr);
    EXPECT_EQ(Controller().OpenPanelNames(), (std::vector<std::string>{"HeavyPanel"}));
}

TEST_F(PanelControllerTest, LoadingTextCyclesThroughNineSteps) {
    WQ::LoadingPanel panel;
    std::vector<std::string> shown;
    for (int step = 0; step < 10; ++step) {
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
    RunSeconds(1.5);
    EXPECT_EQ(Controller().Find("HeavyPanel"), nullptr);
    EXPECT_EQ(Controller().Find(WQ::LoadingPanel::kTypeName), nullptr);
    EXPECT_EQ(Count("HeavyPanel:Inited"), 0);
    EXPECT_EQ(Count("HeavyPanel:OnShow"), 0);

    engine::LogCapture log;
    Controller().Open<BrokenHeavyPanel>();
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
    ui->Layout();
    const engine::Vec2 centre = ui->ScreenCentre(*screen->Root()->Find("Btn"));
    EXPECT_TRUE(ui->Raycast(centre)->IsDescendantOf(window->Root())) << "the window layer is on top";
    Controller().Close("WindowPanel");
    loop.RunFrame();
    ui->Layout();
    EXPECT_TRUE(ui->Raycast(centre)->IsDescendantOf(screen->Root()));
}

TEST_F(PanelControllerTest, ButtonsPlayClickOnceEvenAfterThreeShowsAndItemsPlayNothing) {
    RealTimePanel* panel = Controller().Open<RealTimePanel>();
    Controller().Open<RealTimePanel>();
    Controller().Open<RealTimePanel>();
    ui->Layout();
    ui->TapNode(*panel->Root()->Find("Btn"));
    EXPECT_EQ(EffectsPlayed("click"), 1);
    ui->TapNode(*panel->Root()->Find("Btn"));
    EXPECT_EQ(EffectsPlayed("click"), 2);
    ui->TapNode(*panel->Root()->Find("ColorItem"));
    EXPECT_EQ(EffectsPlayed("click"), 2);
    // Inactive buttons got the sound too, once.
    panel->Root()->Find("Hidden")->SetActive(true);
    engine::Node* deep = panel->Root()->Find("Hidden/DeepBtn");
    deep->GetComponent<engine::Button>()->InvokeClick();
    EXPECT_EQ(EffectsPlayed("click"), 3);

    soundOn = false;
    ui->TapNode(*panel->Root()->Find("Btn"));
    EXPECT_EQ(EffectsPlayed("click"), 3) << "no effect while sound is off";
}

TEST_F(PanelControllerTest, ToastRisesClosesAfterASecondAndReplacesItsText) {
    WQ::PanelGateway::Set(&Controller());
    WQ::Tools::ShowToast("Saved!");
    auto* toast = Controller().Find<WQ::ToastTip>();
    ASSERT_NE(toast, nullptr);
    engine::Node* root = toast->Root();
    EXPECT_EQ(root->Parent(), Controller().Layer(WQ::PanelOrder::CanvasTips));
    EXPECT_FLOAT_EQ(root->LocalPosition().y, -300);
    EXPECT_EQ(root->Find("Text")->GetComponent<engine::Text>()->GetText(), "Saved!");
    RunSeconds(0.1);
    loop.RunFrame();
    EXPECT_NEAR(root->LocalPosition().y, 0, 1e-3);

    // A second toast 0.5 s later replaces the text and stays 1.1 s after it.
    RunSeconds(0.4);
    WQ::Tools::ShowToast("Copied");
    EXPECT_EQ(root->Find("Text")->GetComponent<engine::Text>()->GetText(), "Copied");
    RunSeconds(1.05);
    EXPECT_FALSE(toast->isCaching);
    RunSeconds(0.1);
    EXPECT_TRUE(toast->isCaching) << "closed and kept";
    EXPECT_EQ(Controller().Find<WQ::ToastTip>(), toast);
    EXPECT_TRUE(Controller().OpenPanelNames().empty());

    // An empty text shows nothing; the toast is reused, never rebuilt.
    WQ::Tools::ShowToast("");
    EXPECT_TRUE(toast->isCaching);
    WQ::Tools::ShowToast("Again");
    EXPECT_EQ(Controller().Find<WQ::ToastTip>(), toast);
    EXPECT_FALSE(toast->isCaching);
}

} // namespace
