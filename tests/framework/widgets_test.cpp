// The shared widgets: the fly-to-target effect and the object pool record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/widgets/ani_event.h"
#include "framework/widgets/base_game_object_pool.h"
#include "framework/widgets/button_scale.h"
#include "framework/widgets/collect_fx.h"
#include "framework/events/event_type.h"
#include "framework/widgets/under_line.h"
#include "framework/widgets/widget_components.h"
#include "framework/widgets/x2_input_field.h"
#include "panel_fixture.h"

namespace {

using framework_test::PanelTest;

// The timing checks allow two of these, since events are only seen at frame ends.
constexpr double kFrame = 1.0 / 60.0;

// Compares each axis on its own, so a diagonal gap may be slightly longer than eps.
bool Near(engine::Vec2 a, engine::Vec2 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

// Puts ten coins and a target into the UI and records the game time of each callback. The effect
// object is built by the tests, after they have changed the tree.
class CollectFxTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        effect = ui->CanvasRoot().CreateChild("effect");
        target = ui->CanvasRoot().CreateChild("target");
        target->SetWorldPosition({4, 3});
        // The coins stand in a row from x = -3 to x = 1.5, well away from the target at (4, 3), so
        // any flight shows as a change of position.
        for (int i = 0; i < 10; ++i) {
            engine::Node* coin = effect->CreateChild("coin");
            coin->AddComponent<engine::Image>();
            coin->SetWorldPosition({-3.f + 0.5f * static_cast<float>(i), -2});
        }
    }
    // The effect takes its images from the tree when it is constructed, so nodes must be added or
    // deactivated before this call. The callbacks write into the fixture's lists, which are shared
    // by all effects built in a test.
    std::unique_ptr<WQ::CollectFx> Build() {
        return std::make_unique<WQ::CollectFx>(
            *effect, *target, [this] { singles.push_back(loop.GetClock().Time()); },
            [this] { dones.push_back(loop.GetClock().Time()); });
    }

    engine::Node* effect = nullptr;
    engine::Node* target = nullptr;
    // One entry for each image that flew; dones gets one entry for each completed play.
    std::vector<double> singles;
    std::vector<double> dones;
};

TEST_F(CollectFxTest, HideChildThreeFliesThreeWithCallbacksWhileTheOthersStayStillAndHidden) {
    auto fx = Build();
    ASSERT_EQ(fx->imgs.size(), 10u);
    EXPECT_EQ(fx->countTotal, 10);
    for (auto* image : fx->imgs) EXPECT_FLOAT_EQ(image->GetNode().LocalScale().x, 1.4f);

    fx->HideChild(3);
    // Only the count drops; all ten images stay in the list, which is why the loop below can watch
    // the idle seven.
    EXPECT_EQ(fx->countTotal, 3);
    fx->PlayFx();

    // -1 marks an image that has not moved yet.
    std::vector<double> takeOff(10, -1);
    // A copy of the start positions, taken before the first frame runs.
    std::vector<engine::Vec2> start = fx->posTr;
    for (int frame = 0; frame < 240; ++frame) {
        loop.RunFrame();
        const double now = loop.GetClock().Time();
        for (size_t i = 0; i < 10; ++i) {
            engine::Node& node = fx->imgs[i]->GetNode();
            // Keeps the first frame in which the image has left its start. The limit is finer than
            // the usual 1e-3, so a small first step is not missed.
            if (takeOff[i] < 0 && !Near(node.WorldPosition(), start[i], 1e-5f)) takeOff[i] = now;
            // Checked in every frame, because an idle image that flashed up or moved for a moment
            // could look right again at the end.
            if (i >= 3) {
                ASSERT_TRUE(Near(node.WorldPosition(), start[i])) << "image " << i << " moved";
                ASSERT_FLOAT_EQ(fx->imgs[i]->GetColor().a, 0) << "image " << i << " shows";
                ASSERT_FLOAT_EQ(node.LocalScale().x, 1.4f);
            }
        }
    }
    // These sizes guard the indexing further down.
    ASSERT_EQ(singles.size(), 3u);
    ASSERT_EQ(dones.size(), 1u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_GE(takeOff[i], 0) << "image " << i << " never flew";
        // The flight starts in the frame before the first move shows.
        EXPECT_NEAR(singles[i] - takeOff[i], WQ::CollectFx::kSingleCallbackSeconds, 2 * kFrame) << i;
        // Arrived: at the target, hidden again.
        EXPECT_TRUE(Near(fx->imgs[i]->GetNode().WorldPosition(), {4, 3})) << i;
        EXPECT_FLOAT_EQ(fx->imgs[i]->GetColor().a, 0);
        EXPECT_FLOAT_EQ(fx->imgs[i]->GetNode().LocalScale().x, 1.4f);
    }
    // The done callback belongs to the last flight: it is timed from the third take-off, not from
    // the start of the play.
    EXPECT_NEAR(dones[0] - takeOff[2], WQ::CollectFx::kFlightSeconds, 2 * kFrame);
    // All three flights were counted as collected.
    EXPECT_EQ(fx->currentCollectCount, 3);
    // Take-offs are at most 0.1 s (plus a frame) apart.
    EXPECT_LE(takeOff[1] - takeOff[0], 0.1 + 2 * kFrame);
    EXPECT_LE(takeOff[2] - takeOff[1], 0.1 + 2 * kFrame);

    // A second play keeps the count and fires again.
    fx->PlayFx();
    // Three more single callbacks make 6 and one more completion makes 2, so the limit of three
    // from HideChild still holds.
    RunSeconds(3);
    EXPECT_EQ(singles.size(), 6u);
    EXPECT_EQ(dones.size(), 2u);
}

TEST_F(CollectFxTest, HideChildAtOrAboveTheImageCountLetsAllFly) {
    // Exactly the image count, one above it, and far above it: the count is capped at 10 each
    // time.
    for (int count : {10, 11, 100}) {
        // The lists belong to the fixture and would otherwise keep the entries of the previous
        // round.
        singles.clear();
        dones.clear();
        auto fx = Build();
        fx->HideChild(count);
        EXPECT_EQ(fx->countTotal, 10) << count;
        fx->PlayFx();
        RunSeconds(3);
        EXPECT_EQ(singles.size(), 10u) << count;
        EXPECT_EQ(dones.size(), 1u) << count;
    }
}

TEST_F(CollectFxTest, InactiveImagesAreLeftOutAndTheRootsOwnImageIsIn) {
    // The root adds one image and the inactive child takes one away, so the total is 10 again. The
    // count alone proves nothing here, hence the checks of which nodes are in the list.
    effect->AddComponent<engine::Image>();
    effect->Child(4)->SetActive(false);
    auto fx = Build();
    ASSERT_EQ(fx->imgs.size(), 10u);
    EXPECT_EQ(&fx->imgs[0]->GetNode(), effect);
    for (auto* image : fx->imgs) EXPECT_NE(&image->GetNode(), effect->Child(4));
}

TEST_F(CollectFxTest, FlightEndsWhereTheTargetWasAtTakeOff) {
    // The path leaves out the start point: its 15 points lie at t = 1/15, 2/15 and so on, and the
    // last one, at t = 1, is the target itself.
    const auto path = WQ::CollectFx::FlightPath({-2, -1}, {4, 3}, 15, 3, 0.3f);
    ASSERT_EQ(path.size(), 15u);
    EXPECT_TRUE(Near(path.back(), {4, 3}));
    // One step along the curve with control (0.6, 3.6): t = 1/15.
    const float t = 1.f / 15;
    // The quadratic curve (1-t)²·start + 2t(1-t)·control + t²·end. At t = 1/15 this comes to about
    // (-1.650, -0.410), still close to the start at (-2, -1).
    EXPECT_TRUE(Near(path.front(), {(1 - t) * (1 - t) * -2 + 2 * t * (1 - t) * 0.6f + t * t * 4,
                                    (1 - t) * (1 - t) * -1 + 2 * t * (1 - t) * 3.6f + t * t * 3}));

    auto fx = Build();
    fx->HideChild(1);
    fx->PlayFx();
    // The image must have taken off by now, or moving the target below would rightly change where
    // it lands.
    RunSeconds(0.3);
    target->SetWorldPosition({-4, -4});
    RunSeconds(1.5);
    // The old target position: the path was fixed at take-off and does not follow the node.
    EXPECT_TRUE(Near(fx->imgs[0]->GetNode().WorldPosition(), {4, 3}));
    EXPECT_EQ(dones.size(), 1u);
}

TEST_F(CollectFxTest, DroppingTheEffectOrItsImagesMidPlayStopsQuietly) {
    auto fx = Build();
    fx->PlayFx();
    // Long enough for the play to be under way but too short for any callback, so the lists must
    // still be empty at the end.
    RunSeconds(0.2);
    // Dropping the object has to stop its routines and tweens, which would otherwise go on using
    // it in the following frames.
    fx.reset();
    RunSeconds(2);
    EXPECT_TRUE(singles.empty());
    EXPECT_TRUE(dones.empty());

    auto again = Build();
    again->PlayFx();
    // Here the effect object stays alive while its images are freed at the end of a frame, so the
    // running play has to notice that they are gone.
    effect->Destroy();
    RunSeconds(2);
    EXPECT_TRUE(dones.empty());
}

// A pool with one parent for items in use and another for parked ones, so the parent of a cell
// tells which state it is in.
class PoolTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        Template("Test/Cell", R"({"name": "Cell"})");
        inUse = ui->CanvasRoot().CreateChild("content");
        park = ui->CanvasRoot().CreateChild("park");
        pool.setMtrans(*inUse);
        pool.setPoolTf(*park);
        // The pool makes its items from this template whenever its queue has none to give.
        pool.prefab(templates->Load("Test/Cell").value);
    }
    WQ::BaseGameObjectPool pool{"cells"};
    engine::Node* inUse = nullptr;
    engine::Node* park = nullptr;
};

TEST_F(PoolTest, ReleasedItemsAreParkedHiddenAndReused) {
    EXPECT_EQ(pool.poolName(), "cells");
    EXPECT_EQ(pool.maxCount(), 100);
    engine::Node* cell = pool.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Parent(), inUse);
    int cleaned = 0;
    // The clean-up callback runs only when the item is really taken back, so the repeated release
    // below must not raise the count.
    pool.Release(*cell, [&](engine::Node&) { ++cleaned; });
    pool.Release(*cell, [&](engine::Node&) { ++cleaned; }); // already queued: ignored
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(pool.m_queue.size(), 1u);
    EXPECT_EQ(cell->Parent(), park);
    EXPECT_FALSE(cell->ActiveSelf());

    // The same node comes back, moved under the parent for items in use and activated again.
    EXPECT_EQ(pool.Get(), cell);
    EXPECT_EQ(cell->Parent(), inUse);
    EXPECT_TRUE(cell->ActiveSelf());
    EXPECT_TRUE(pool.m_queue.empty());

    // A queued item destroyed elsewhere is skipped.
    pool.Release(*cell);
    // Destroy only marks the node until the end of the frame. No frame runs here, so the queue
    // still holds a node that exists but must not be handed out.
    cell->Destroy();
    engine::Node* fresh = pool.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, cell);
}

TEST_F(PoolTest, ReleaseBeyondTheLimitDestroysAndDestroyKeepsTheQueuedObjects) {
    std::vector<engine::Node*> cells;
    // All are taken before any is released; otherwise the pool would keep returning the same cell.
    for (int i = 0; i < 102; ++i) cells.push_back(pool.Get());
    // The 101st release finds 100 waiting, which is not yet more than the limit, and is queued.
    // The 102nd finds 101 waiting and its cell is destroyed.
    for (engine::Node* cell : cells) pool.Release(*cell);
    // Destroyed only once more than 100 wait.
    EXPECT_EQ(pool.m_queue.size(), 101u);
    EXPECT_TRUE(cells.back()->IsMarkedDestroyed());
    EXPECT_FALSE(cells[100]->IsMarkedDestroyed());

    pool.Destroy();
    EXPECT_TRUE(pool.m_queue.empty());
    // Destroying the pool only empties its queue. The parked nodes stay in the tree under their
    // parent; the destroyed 102nd cell is not among them.
    EXPECT_EQ(park->ChildCount(), 101);
}

TEST_F(PoolTest, SetMtransKeepsTheFirstLiveParent) {
    engine::Node* other = ui->CanvasRoot().CreateChild("other");
    // Ignored, because the pool already has a parent that is alive.
    pool.setMtrans(*other);
    EXPECT_EQ(pool.trans(), inUse);
    inUse->Destroy();
    // The same call now takes effect: a parent marked as destroyed counts as none.
    pool.setMtrans(*other);
    EXPECT_EQ(pool.trans(), other);

    WQ::BaseGameObjectPool empty{"none"};
    EXPECT_EQ(empty.Get(), nullptr); // no prefab, no parent: logged
}

using ButtonScaleTest = PanelTest;

TEST_F(ButtonScaleTest, ASecondClickRestartsTheBounceFromTheCurrentScale) {
    engine::Node* node = ui->CanvasRoot().CreateChild("button");
    auto* button = node->AddComponent<engine::Button>();
    node->AddComponent<WQ::ButtonScale>();
    loop.RunFrame(); // starts: hooks the click

    button->InvokeClick();
    RunSeconds(0.05);
    // Some way into the bounce, clearly off 1, so a restart from 1 would show as a jump.
    const float mid = node->LocalScale().x;
    EXPECT_GT(mid, 1.05f);
    // The bounce counts as a single active tween, which makes the check after the second click
    // meaningful.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    button->InvokeClick();
    EXPECT_EQ(tweens.ActiveCount(), 1u); // the first bounce was stopped
    loop.RunFrame();
    EXPECT_NEAR(node->LocalScale().x, mid, 0.05f); // no jump back to 1
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        loop.RunFrame();
        peak = std::max(peak, node->LocalScale().x);
    }
    // The scale is sampled once a frame and can miss the exact top, hence the tolerance.
    EXPECT_NEAR(peak, WQ::ButtonScale::kPeakScale, 0.02f);
    // Although restarted from a larger scale, the bounce ends at 1; repeated clicks must not let
    // the button grow.
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(node->LocalScale().y, 1);

    // Destroyed mid-bounce: its tweens go with it.
    button->InvokeClick();
    loop.RunFrame();
    node->Destroy();
    RunSeconds(0.3);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(PanelTest, AniEventBroadcastsTheNamedAnimationEvents) {
    std::vector<int> heard;
    const int owner = 0;
    // The listeners share one owner address and differ in the number made from the key.
    for (::EventType key : {::EventType::ShowRewardOkBtn, ::EventType::ShowReward, ::EventType::DrawAniCom})
        WQ::EventCenter::AddListener(key, WQ::Callback<>::Make(&owner, static_cast<std::uintptr_t>(key),
                                                               [&heard, key] { heard.push_back(static_cast<int>(key)); }));
    auto* events = ui->CanvasRoot().CreateChild("anim")->AddComponent<WQ::AniEvent>();
    // Clip names and event names are not the same: "ShowRewardOKBtn" raises ShowRewardOkBtn and
    // "ShowRewardByFriend" raises ShowReward.
    EXPECT_TRUE(events->OnClipEvent("ShowRewardOKBtn"));
    EXPECT_TRUE(events->OnClipEvent("ShowRewardByFriend"));
    EXPECT_TRUE(events->OnClipEvent("DrawAniCom"));
    // An unknown name is reported with false and broadcasts nothing, as the list below has only
    // three entries.
    EXPECT_FALSE(events->OnClipEvent("Unknown"));
    // Fixes the numeric values of the three events as well as the order in which they were raised.
    EXPECT_EQ(heard, (std::vector<int>{33, 34, 35}));
}

// Measures "_" as 10 units and every other byte as 5 ("i" as 4).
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

TEST(UnderLineTest, FillsUnderscoresOrStretchesTheLine) {
    FixedWidthText fonts;
    engine::UiRoot root(1920, 1080, &fonts);
    engine::Node* link = root.CanvasRoot().CreateChild("link");
    auto* linkText = link->AddComponent<engine::Text>();
    engine::Node* under = root.CanvasRoot().CreateChild("under");
    auto* underText = under->AddComponent<engine::Text>("x");
    engine::Node* line = root.CanvasRoot().CreateChild("line");
    // The stretch mode must replace the width of 7 and leave the height of 3 alone.
    line->SetSize({7, 3});
    auto* widget = root.CanvasRoot().CreateChild("widget")->AddComponent<WQ::UnderLine>();
    // The widget refers to its nodes through handles, not plain pointers.
    widget->URL = link->Handle();
    widget->URL_UderLine = under->Handle();
    widget->Line_Image = line->Handle();

    struct Case {
        const char* link;
        const char* underline;
    } cases[] = {
        {"i", "_"},         // 0.4 of "_": one stays
        {"abcde", "__"},    // 2.5 goes to the even 2
        {"abcdefg", "____"}, // 3.5 goes to the even 4
        {"abcdefgh", "____"},
        {"", "_"},
    };
    // Eight letters are 40 wide and give exactly four underscores. The empty text has no width at
    // all and still keeps one.
    for (const Case& c : cases) {
        linkText->SetText(c.link);
        widget->SetURLUnderLine(0);
        EXPECT_EQ(underText->GetText(), c.underline) << c.link;
    }

    linkText->SetText("abcde");
    // Mode 1 gives the line the measured width, 5 letters of 5 units each, without rounding to
    // whole underscores.
    widget->SetURLUnderLine(1);
    EXPECT_FLOAT_EQ(line->Size().x, 25);
    EXPECT_FLOAT_EQ(line->Size().y, 3);
    underText->SetText("keep");
    // A mode other than 0 and 1 leaves the texts as they are.
    widget->SetURLUnderLine(2);
    EXPECT_EQ(underText->GetText(), "keep");

    // Started with its Type on the first update.
    widget->Type = 0;
    // The link still reads "abcde", 2.5 underscores wide, so this first update replaces "keep"
    // with two.
    root.Update(0.016f);
    EXPECT_EQ(underText->GetText(), "__");
}

TEST(UnderLineTest, WithoutAFontOneUnderscoreStays) {
    engine::UiRoot root(1920, 1080, nullptr);
    auto* link = root.CanvasRoot().CreateChild("link")->AddComponent<engine::Text>("a long link");
    auto* under = root.CanvasRoot().CreateChild("under")->AddComponent<engine::Text>();
    auto* widget = root.CanvasRoot().CreateChild("widget")->AddComponent<WQ::UnderLine>();
    widget->URL = link->GetNode().Handle();
    widget->URL_UderLine = under->GetNode().Handle();
    // With no rasterizer there is no width to divide, so even a long text ends at the minimum of
    // one.
    widget->SetURLUnderLine(0);
    EXPECT_EQ(under->GetText(), "_");
}

class X2InputFieldTest : public ::testing::Test {
protected:
    // Builds a field with an image to receive taps and a child that shows the text, then lays
    // everything out so that screen positions are known.
    X2InputFieldTest() {
        node = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("field");
        node->SetSize({400, 60});
        node->AddComponent<engine::Image>();
        field = node->AddComponent<WQ::X2InputField>();
        engine::Node* textNode = node->CreateChild("Text");
        textNode->SetSize({400, 60});
        text = textNode->AddComponent<engine::Text>();
        field->SetTextComponent(text);
        field->SetText("abcdefgh");
        ui.Layout();
    }
    // The keyboard check is static and would otherwise stay set for the tests that follow.
    ~X2InputFieldTest() override { WQ::X2InputField::SetOnScreenKeyboard({}); }

    FixedWidthText fonts;
    engine::UiRoot ui{1920, 1080, &fonts};
    engine::Node* node = nullptr;
    WQ::X2InputField* field = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(X2InputFieldTest, ATapOnAFocusedFieldPutsTheCaretThere) {
    ui.TapNode(*node);
    ASSERT_TRUE(field->IsFocused());
    // Puts the caret at the start, so that the second tap has to move it.
    field->SetCaretPosition(0);
    const engine::Rect box = ui.ScreenRect(*node);
    // Two units inside the right edge, at half height. The text is only 40 wide in a field of 400.
    const engine::Vec2 tap{box.x + box.w - 2, box.y + box.h / 2};
    // Worked out before the tap, with the field's own mapping from a local point to a character
    // position.
    const size_t expected = field->PositionAt(ui.ScreenToLocal(text->GetNode(), tap));
    // A position of 0 would equal the caret set above, and the test would pass even if the tap did
    // nothing.
    ASSERT_GT(expected, 0u);
    ui.Tap(tap);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->CaretPosition(), expected);
    // Anchor and caret coincide, so the tap leaves nothing selected.
    EXPECT_EQ(field->SelectionAnchor(), expected);
}

TEST_F(X2InputFieldTest, PressesOnADisabledFieldOrOneWithoutTextAreIgnored) {
    field->SetInteractable(false);
    ui.TapNode(*node);
    EXPECT_FALSE(field->IsFocused());
    // Enabled again, so that the missing text component is the only reason left to refuse the next
    // press.
    field->SetInteractable(true);
    field->SetTextComponent(nullptr);
    ui.TapNode(*node);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ui.Focused(), nullptr);
}

TEST_F(X2InputFieldTest, WithAnOnScreenKeyboardThePressFocusesTheField) {
    WQ::X2InputField::SetOnScreenKeyboard([] { return true; });
    ui.TapNode(*node);
    EXPECT_TRUE(field->IsFocused());
    // The UI root must agree with the field about who has the focus.
    EXPECT_EQ(ui.Focused(), field);
}

TEST_F(PanelTest, ScreenTemplatesCarryTheWidgets) {
    // Has to come before the template is loaded, as it makes the widget keys in the JSON known to
    // the library.
    WQ::WidgetComponents::Register(*templates);
    // The strings in "underLine" and "x2InputField" are paths to children, seen from the node that
    // carries the widget: "Text" is the child of Field, not of the root.
    Template("Test/Widgets", R"({"name": "Widgets", "button": {}, "buttonScale": {}, "aniEvent": {},
        "underLine": {"url": "Link", "underline": "Under", "line": "Line", "type": 1},
        "children": [
            {"name": "Link", "text": {"text": "help"}},
            {"name": "Under", "text": {}},
            {"name": "Line", "image": {}},
            {"name": "Field", "x2InputField": {"text": "Text", "characterLimit": 4},
             "children": [{"name": "Text", "text": {}}]}]})");
    engine::Node* node = templates->Instantiate("Test/Widgets", ui->GetCanvas(engine::CanvasLayer::Canvas));
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->GetComponent<WQ::ButtonScale>(), nullptr);
    EXPECT_NE(node->GetComponent<WQ::AniEvent>(), nullptr);
    auto* underline = node->GetComponent<WQ::UnderLine>();
    ASSERT_NE(underline, nullptr);
    EXPECT_EQ(underline->Type, 1);
    EXPECT_EQ(underline->URL.Get(), node->TryFind("Link"));
    // The handles already point to the children of this new instance, without a frame having run.
    EXPECT_EQ(underline->Line_Image.Get(), node->TryFind("Line"));
    auto* field = node->TryFind("Field")->GetComponent<WQ::X2InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->CharacterLimit(), 4);
    EXPECT_EQ(field->TextComponent(), node->TryFind("Field/Text")->GetComponent<engine::Text>());

    // A path to no child fails the load with a message.
    EXPECT_FALSE(templates->LoadFromText("Test/BadLine", R"({"name": "Bad", "underLine": {"url": "Nowhere"}})"));
}

} // namespace
