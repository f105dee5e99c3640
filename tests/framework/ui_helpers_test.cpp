/*
 * Tests the link, visibility and sprite helpers on a real UI tree with a stand-alone text
 * measurer. The fixed character widths make the length of an underline a matter of simple
 * arithmetic, and a tap sent through the UI root shows that a link's handler is wired. The helpers
 * are also called with null, which they must accept.
 */
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"

namespace {

// Measures "_" as 10 pixels, "i" as 4 and every other byte as 5.
class FixedWidthText final : public engine::TextRasterizer {
public:
    bool HasFont(std::string_view) const override { return true; }
    float MeasureWidth(std::string_view, int, std::string_view text) override {
        float width = 0;
        for (char c : text) width += c == '_' ? 10.f : c == 'i' ? 4.f : 5.f;
        return width;
    }
    float LineHeight(std::string_view, int) override { return 20; }
    engine::TextImage RenderLine(std::string_view, int, std::string_view) override { return {}; }
};

class UiHelpers : public ::testing::Test {
protected:
    // Each call adds another node of the same name, so the tests keep the returned pointer instead
    // of looking the node up.
    engine::Text* MakeText(const std::string& content) {
        engine::Node* node = root.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Link");
        node->SetSize({400, 40});
        return node->AddComponent<engine::Text>(content);
    }
    // Declared before root, which is given its address; members are built in this order and
    // destroyed in reverse.
    FixedWidthText rasterizer;
    engine::UiRoot root{1920, 1080, &rasterizer};
};

TEST_F(UiHelpers, UnderlineLengthFollowsTheTextWidthRoundedHalfToEven) {
    struct Case {
        std::string text;
        std::size_t underscores;
    };
    // Text width divided by 10, a half going to the even number, at least one. "aaaaa" is 25 wide:
    // 2.5 becomes 2. Seven letters are 35 wide: 3.5 becomes 4. "i" gives 0.4, which would round to
    // none, so one is kept.
    for (const Case& c : {Case{"aaaaa", 2}, Case{"aaaaaaa", 4}, Case{"i", 1}, Case{"aaaa", 2}, Case{"aaaaaaaaaaaa", 6}}) {
        engine::Text* text = MakeText(c.text);
        WQ::Tools::CreateLink(text);
        engine::Node* line = text->GetNode().FindChild("Underline");
        // Stops before the null pointer would be used in the next lines.
        ASSERT_NE(line, nullptr);
        auto* underline = line->GetComponent<engine::Text>();
        EXPECT_EQ(underline->GetText(), std::string(c.underscores, '_')) << c.text;
        // The underline lies over the text and must not catch taps meant for it.
        EXPECT_FALSE(underline->RaycastTarget());
        EXPECT_EQ(line->AnchorMin(), (engine::Vec2{0, 0}));
        EXPECT_EQ(line->AnchorMax(), (engine::Vec2{1, 1}));
        EXPECT_EQ(line->SizeDelta(), (engine::Vec2{0, -15}));
        // Without a handler the text gets no button and stays unclickable.
        EXPECT_EQ(text->GetNode().GetComponent<engine::Button>(), nullptr);
    }
    EXPECT_NO_THROW(WQ::Tools::CreateLink(nullptr));
}

TEST_F(UiHelpers, ALinkWithAHandlerRunsItOnATap) {
    engine::Text* text = MakeText("contact us");
    int taps = 0;
    WQ::Tools::CreateLink(text, [&taps] { ++taps; });
    // The tap goes by screen position, so the new node needs its layout first.
    root.Layout();
    EXPECT_TRUE(root.TapNode(text->GetNode()));
    EXPECT_EQ(taps, 1);
}

TEST_F(UiHelpers, GroupsNodesAndPictures) {
    engine::Node* panel = root.GetCanvas(engine::CanvasLayer::CanvasWindows).CreateChild("Popup");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // Hiding a group changes its alpha, its interaction and its raycast blocking together; alpha
    // alone would leave an invisible popup that still catches taps.
    WQ::Helper::SetActive(group, false);
    EXPECT_EQ(group->Alpha(), 0.f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    WQ::Helper::SetActive(group, true);
    EXPECT_EQ(group->Alpha(), 1.f);
    EXPECT_TRUE(group->BlocksRaycasts());
    WQ::Helper::SetActive(nullptr, true);

    WQ::Helper::SetActiveIfNeed(panel, false);
    // This helper works on the node's own active flag, unlike the group version above.
    EXPECT_FALSE(panel->ActiveSelf());
    WQ::Helper::SetActiveIfNeed(nullptr, true);

    struct Picture final : engine::Texture {
        int Width() const override { return 64; }
        int Height() const override { return 32; }
    };
    const auto sprite = WQ::Helper::ConvertToSprite(std::make_shared<Picture>());
    ASSERT_NE(sprite, nullptr);
    // The sprite covers the whole texture, with its pivot at the (0, 0) corner and not in the
    // middle.
    EXPECT_EQ(sprite->rect.w, 64);
    EXPECT_EQ(sprite->rect.h, 32);
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0, 0}));
    EXPECT_EQ(WQ::Helper::ConvertToSprite(nullptr), nullptr);
}

} // namespace
