// The motion tips popup in the real game, headless (1/60 s a frame): its entries slide in one after
// another, its figure pulses and its OK button counts down three seconds before it closes the popup.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/game_host.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/panels/panel_controller.h"
#include "scenes/get_motion_panel.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

engine::Node& Part(const char* path) {
    GetMotionPanel* panel = WQ::PanelController::Instance().Find<GetMotionPanel>();
    EXPECT_NE(panel, nullptr);
    engine::Node* node = panel && panel->Root() ? panel->Root()->TryFind(path) : nullptr;
    if (!node) throw std::runtime_error(std::string("no ") + path);
    return *node;
}

float Alpha(const char* path) { return Part(path).GetComponent<engine::Image>()->GetColor().a; }

std::string OkLabel() { return Part("btnOK/Text").GetComponent<engine::Text>()->GetText(); }

bool OkPressable() { return Part("btnOK").GetComponent<engine::Button>()->IsInteractable(); }

TEST(GetMotionPanelE2E, EntriesChainInTheFigurePulsesAndOkClosesOnlyAfterItsCountdown) {
    TempFolder folder;
    std::unique_ptr<GameHost> host = HeadlessGame{}.Start(folder.Path());
    ASSERT_NE(host, nullptr);
    const double opened = host->UnscaledSeconds();
    ::Run(*host, "open-panel GetMotionPanel\nexpect-panel GetMotionPanel\nexpect-text GetMotionPanel/title Get new motions!\n");

    // The first entry starts 30 to the left of its place, transparent (one frame has run); the rest
    // wait their turn.
    constexpr float kLeftX = -400;
    EXPECT_LT(Part("item_left").LocalPosition().x, kLeftX - 25);
    EXPECT_LT(Alpha("item_left"), 0.1f);
    for (const char* later : {"symbol_arrow", "item_center", "symbol_add", "item_right"}) EXPECT_FALSE(Part(later).ActiveSelf()) << later;
    EXPECT_TRUE(Part("item_left/person").ActiveSelf());
    EXPECT_TRUE(Part("btnOK").ActiveSelf());
    EXPECT_FALSE(OkPressable());
    EXPECT_EQ(OkLabel(), "OK  (3)");

    // Pulse: 1.5 after its first 0.17 s step.
    ::Run(*host, "frames 11\n");
    EXPECT_NEAR(Part("item_left/person").LocalScale().x, 1.5f, 0.01f);
    ::Run(*host, "frames 20\n");
    EXPECT_FLOAT_EQ(Part("item_left").LocalPosition().x, kLeftX);
    EXPECT_FLOAT_EQ(Alpha("item_left"), 1);
    EXPECT_TRUE(Part("symbol_arrow").ActiveSelf());
    EXPECT_FALSE(Part("item_center").ActiveSelf());
    // Each later entry takes 0.3 s (18 frames).
    for (const char* next : {"item_center", "symbol_add", "item_right"}) {
        ::Run(*host, "frames 19\n");
        EXPECT_TRUE(Part(next).ActiveSelf()) << next;
    }
    ::Run(*host, "frames 19\n");
    EXPECT_FLOAT_EQ(Alpha("item_right"), 1);

    // A tap during the countdown does nothing; the label counts a second per number.
    ::Run(*host, "tap GetMotionPanel/btnOK\nframes 1\nexpect-panel GetMotionPanel\n");
    struct Step {
        double at;
        const char* label;
        bool pressable;
    };
    const Step steps[] = {{1.05, "OK  (2)", false}, {2.05, "OK  (1)", false}, {3.05, "OK", true}};
    for (const Step& step : steps) {
        while (host->UnscaledSeconds() < opened + step.at) host->RunFrame();
        EXPECT_EQ(OkLabel(), step.label) << step.at;
        EXPECT_EQ(OkPressable(), step.pressable) << step.at;
    }
    // Still pulsing after the countdown.
    const float before = Part("item_left/person").LocalScale().x;
    ::Run(*host, "frames 10\n");
    EXPECT_NE(Part("item_left/person").LocalScale().x, before);
    ::Run(*host, "tap GetMotionPanel/btnOK\nframes 2\nexpect-no-panel GetMotionPanel\n");
}

} // namespace
