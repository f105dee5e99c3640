/*
 * Exercises TemplateLibrary from both ends: fixture files read from disk through Load and
 * Instantiate, and JSON given inline through LoadFromText. A load yields either a template or an
 * error text, so the failure tests search that text for the pieces a reader needs to find the bad
 * spot. The fixture supplies fake sprites and fonts, which decide the names a template may refer
 * to. Where reports should not repeat, a LogCapture counts the messages logged after it was
 * created.
 */
#include "engine/ui/template_library.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// Holds a library wired to the fakes. The names registered here, plus the fonts FakeRasterizer
// admits to having, are the only ones that resolve, which is why "nope" and "Gothic" fail in the
// error cases.
class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        sprites.Add("frame", 64, 64, {16, 16, 16, 16});
        sprites.Add("close", 64, 64);
    }
    // Both fakes are declared before the library because it is given their addresses: members are
    // built in this order and destroyed in reverse, so the pointers stay valid for the library's
    // whole life.
    test::MapSprites sprites;
    test::FakeRasterizer fonts;
    TemplateLibrary library{DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, &fonts};
};

TEST_F(TemplateTest, NestedTemplateInstantiatesWithItsComponents) {
    UiRoot ui(1920, 1080, &fonts);
    Node* panel = library.Instantiate("Test/NestedPanel", ui.GetCanvas(CanvasLayer::CanvasWindows));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "NestedPanel(Clone)");
    Node* close = panel->Find("UI/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->GetComponent<Button>(), nullptr);
    // Compares pointers, so the image must hold the very sprite the source handed out and not an
    // equal copy.
    EXPECT_EQ(close->GetComponent<Image>()->GetSprite(), sprites.sprites["close"]);
    EXPECT_FLOAT_EQ(close->Rotation(), 15);
    EXPECT_EQ(close->AnchorMin(), (Vec2{1, 1}));
    EXPECT_EQ(close->AnchoredPosition(), (Vec2{-40, -40}));

    Text* title = panel->Find("UI/Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Hello");
    EXPECT_EQ(title->FontSize(), 40);
    EXPECT_EQ(title->Alignment(), TextAlignment::MiddleCenter);
    EXPECT_FALSE(title->RaycastTarget());
    EXPECT_EQ(title->GetColor(), Color::FromRgba8(0x33, 0x44, 0x55));
    EXPECT_EQ(panel->Find("UI/Frame")->GetComponent<Image>()->Type(), ImageType::Sliced);
    EXPECT_FALSE(panel->Find("UI/Hidden")->ActiveSelf());
    EXPECT_EQ(panel->Find("UI/Hidden")->LocalScale(), (Vec2{0.5f, 0.5f}));

    // Stretched to the canvas; the title spans the top of its 800x600 parent.
    ui.Layout();
    EXPECT_NEAR(panel->Size().x, 1920, 1e-3f);
    const Rect titleRect = ui.ScreenRect(*panel->Find("UI/Title"));
    // The 800x600 parent is centred on the 1920x1080 screen, so its left edge is at (1920 - 800) /
    // 2 = 560 and its top at (1080 - 600) / 2 = 240. The title shares that corner and is 80 high.
    EXPECT_NEAR(titleRect.x, 560, 1e-2f);
    EXPECT_NEAR(titleRect.y, 240, 1e-2f);
    EXPECT_NEAR(titleRect.w, 800, 1e-2f);
    EXPECT_NEAR(titleRect.h, 80, 1e-2f);

    // Created after the lookups above, so it counts only the two misses below. A path that is not
    // found returns null each time but is logged once.
    LogCapture log;
    EXPECT_EQ(panel->Find("UI/Open"), nullptr);
    EXPECT_EQ(panel->Find("UI/Open"), nullptr);
    EXPECT_EQ(log.Count("UI/Open"), 1);
}

TEST_F(TemplateTest, LoadedOnceAndInstancesAreIndependent) {
    const TemplateLoad first = library.Load("Test/NestedPanel");
    ASSERT_TRUE(first) << first.error;
    // Equal pointers show that the second Load returned the stored template instead of parsing the
    // file again.
    EXPECT_EQ(library.Load("Test/NestedPanel").value, first.value);
    // The root, UI, and the Close, Title, Frame and Hidden nodes under UI.
    EXPECT_EQ(first.value->NodeCount(), 6);
    auto a = library.Instantiate("Test/NestedPanel");
    auto b = library.Instantiate("Test/NestedPanel");
    a->Find("UI/Title")->GetComponent<Text>()->SetText("Changed");
    EXPECT_EQ(b->Find("UI/Title")->GetComponent<Text>()->GetText(), "Hello");
}

TEST_F(TemplateTest, ErrorsNameTheTemplateAndTheNode) {
    struct Case {
        const char* path;
        // Each piece must appear somewhere in the error; their order is not checked.
        std::vector<const char*> expected;
    };
    // The first three fail on the content, so the error gives the template path, the node path
    // from the root and the cause. The last two are refused for the form of the path alone:
    // "../fixtures/Test/NestedPanel" would lead back to an existing fixture.
    const Case cases[] = {
        {"Test/MissingSprite", {"\"Test/MissingSprite\"", "\"Root/UI/Icon\"", "no sprite \"nope\""}},
        {"Test/MissingFont", {"\"Test/MissingFont\"", "\"Root/Label\"", "no font \"Gothic\""}},
        {"Test/UnknownComponent", {"\"Test/UnknownComponent\"", "\"Root/Spinner\"", "unknown component type \"rotator\""}},
        {"Test/nestedpanel", {"cannot read"}}, // exact, case-sensitive path
        {"Test/Absent", {"cannot read"}},
        {"../fixtures/Test/NestedPanel", {"not a plain relative path"}},
        {"/etc/passwd", {"not a plain relative path"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const TemplateLoad load = library.Load(c.path);
        EXPECT_FALSE(load);
        for (const char* text : c.expected) EXPECT_NE(load.error.find(text), std::string::npos) << load.error;
    }
    // The failed Load calls above must not use up the report: the first Instantiate still logs the
    // reason, and the second returns null silently.
    LogCapture log;
    EXPECT_EQ(library.Instantiate("Test/MissingSprite"), nullptr);
    EXPECT_EQ(library.Instantiate("Test/MissingSprite"), nullptr);
    EXPECT_EQ(log.Count("no sprite \"nope\""), 1);
}

TEST_F(TemplateTest, MalformedDataIsRejectedWithAReason) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each entry breaks one rule, and the expected text is the part of the message that tells it
    // from the others. Note the pair "colour" and "color": the first is an unknown key, the second
    // a known key with too few digits.
    const Case cases[] = {
        {"{\"name\": \"A\", \"children\": [", "malformed JSON"},
        {"[1, 2]", "must be a JSON object"},
        {"{\"size\": [1, 2]}", "needs a \"name\""},
        {"{\"name\": \"A\", \"pos\": [1]}", "\"pos\" must be [x, y]"},
        {"{\"name\": \"A\", \"anchor\": \"middle\"}", "unknown anchor preset"},
        {"{\"name\": \"A\", \"image\": {\"fillAmount\": \"half\"}}", "\"fillAmount\" must be a number"},
        {"{\"name\": \"A\", \"image\": {\"colour\": \"FF0000\"}}", "unknown key \"colour\""},
        {"{\"name\": \"A\", \"image\": {\"color\": \"FF00\"}}", "must be a colour"},
        {"{\"name\": \"A\", \"children\": [{\"name\": \"B\"}, {\"name\": \"B\"}]}", "two children named \"B\""},
        {"{\"name\": \"A\", \"button\": {\"target\": \"Missing/Graphic\"}}", "no child \"Missing/Graphic\""},
        {"{\"name\": \"A\", \"text\": {\"align\": \"centre\"}}", "unknown \"align\""},
        {"{\"name\": \"A\", \"button\": {\"colors\": 5}}", "\"button.colors\" must be a JSON object"},
    };
    // Builds 100 nested nodes around a leaf, 101 levels in all. The JSON itself is well formed, so
    // only the depth limit can reject it.
    std::string deep;
    for (int d = 0; d < 100; ++d) deep += "{\"name\": \"N\", \"children\": [";
    deep += "{\"name\": \"Leaf\"}";
    for (int d = 0; d < 100; ++d) deep += "]}";
    const TemplateLoad tooDeep = library.LoadFromText("Inline/Deep", deep);
    EXPECT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.error.find("nested deeper than"), std::string::npos) << tooDeep.error;
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The counter gives each case a path of its own, Inline/0, Inline/1 and so on, so no case
        // can meet the result of another.
        const TemplateLoad load = library.LoadFromText("Inline/" + std::to_string(i++), c.json);
        EXPECT_FALSE(load);
        EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
    }
}

TEST_F(TemplateTest, RegisteredComponentTypesAreAccepted) {
    struct Spin : Component {
        float speed = 0;
    };
    // Registration has two stages. The outer function runs while the template is parsed and reads
    // the JSON; the builder it returns runs at instantiation and adds the component. The speed is
    // captured by value because the builder runs after the outer function has returned.
    library.RegisterComponent("spin", [](const TemplateJson& json, TemplateParseContext&) -> ComponentBuilder {
        const float speed = json.value("speed", 0.f);
        return [speed](Node& node, InstantiateContext&) { node.AddComponent<Spin>()->speed = speed; };
    });
    const TemplateLoad load = library.LoadFromText("Inline/Spin", R"({"name": "S", "spin": {"speed": 90}})");
    ASSERT_TRUE(load) << load.error;
    EXPECT_FLOAT_EQ(load.value->Instantiate()->GetComponent<Spin>()->speed, 90);
}

} // namespace
} // namespace engine
