// The custom colour editor on the real dress-up screen template: its three modes, the tracks, the
// presets, Yes and No, with a word object of the scene templates as the word target.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "home/custom_color_panel.h"
#include "home/dress_item_mgr.h"
#include "stage/room_move_item.h"
#include "state/maker_common_data.h"
#include "state/rig/html_color.h"
#include "state/rig/spine_manager.h"
#include "tests/home/cell_fixture.h"

namespace {

// Puts the editor on screen as part of the whole dress-up template, so taps go through the real
// buttons, presets and sliders. The two counters tell a character change from a room change.
// Googletest builds a new fixture object for each test, so both start at zero.
class ColorEditorTest : public CellTest {
protected:
    void SetUp() override {
        CellTest::SetUp();
        // The two announcements are counted apart, so a test can show that a word edit is
        // announced to the room and not to the character, and the other way round.
        WQ::EventCenter::AddListener<EventType::OnDressChange>(WQ::Callback<>::Make(this, 10, [this] { ++dressChanges; }));
        WQ::EventCenter::AddListener<EventType::OnRoomChange>(WQ::Callback<>::Make(this, 11, [this] { ++roomChanges; }));
        screen = templates.Instantiate("Panel/DressPanel", ui.GetCanvas(engine::CanvasLayer::Canvas));
        // A fatal assertion returns from SetUp and makes googletest skip the test body, so no test
        // runs with a null screen or editor.
        ASSERT_NE(screen, nullptr);
        editor = screen->Find("CustomColorPanel")->GetComponent<CustomColorPanel>();
        ASSERT_NE(editor, nullptr);
    }
    // The name must be that of a child of BG that carries a Slider, because the component pointer
    // is dereferenced at once.
    engine::Slider& Track(const char* name) { return *screen->Find(std::string("CustomColorPanel/BG/") + name)->GetComponent<engine::Slider>(); }
    std::string Label(const char* name) {
        return screen->Find(std::string("CustomColorPanel/BG/") + name + "/Value")->GetComponent<engine::Text>()->GetText();
    }
    // Cells count from zero in the order of PresetTexts: 0 is FFCC99 and 1 is 8D5524.
    void TapPreset(size_t cell) { Tap(*editor->CellNode(cell)); }
    void Press(const char* button) { Tap(*screen->Find(std::string("CustomColorPanel/BG/") + button)); }
    engine::Image& WordPreview() { return *screen->Find("CustomColorPanel/BG/ColorTransform/Image")->GetComponent<engine::Image>(); }
    // A word placed in a scene and picked for recolouring.
    RoomMoveItem& Word(const char* colour) {
        engine::Node* node = templates.Instantiate("prefabs/RoomMoveItem", *m_root);
        RoomMoveItem* word = RoomMoveItem::AttachTo(*node);
        word->ColorString(colour);
        // OpenWordCustom takes no argument: the word reaches the editor through this shared
        // reference, so it has to be set before the editor opens.
        RoomData::Instance().CurrentColorMoveItem = RoomMoveItemRef(word);
        return *word;
    }

    engine::Node* screen = nullptr;
    CustomColorPanel* editor = nullptr;
    int dressChanges = 0;
    int roomChanges = 0;
};

TEST_F(ColorEditorTest, AWordTakesAPresetOnYesAndKeepsItsColourOnNo) {
    EXPECT_EQ(CustomColorPanel::Instance(), editor);
    EXPECT_FALSE(editor->Shown());
    RoomMoveItem& word = Word("000000FF"); // a black word
    editor->OpenWordCustom();
    EXPECT_TRUE(editor->Shown());
    EXPECT_FALSE(screen->Find("CustomColorPanel/BG/Role")->ActiveSelf());
    EXPECT_TRUE(screen->Find("CustomColorPanel/BG/ColorTransform")->ActiveSelf());
    EXPECT_EQ(ToHtmlStringRGBA(WordPreview().GetColor()), "000000FF");
    EXPECT_EQ(Label("ColorB"), "1"); // black: the value track at its bottom reads 1
    ASSERT_EQ(editor->PresetTexts(), (std::vector<std::string>{"FFCC99", "8D5524"}));

    // A preset only colours the preview. The word itself is compared after No, where it must still
    // be black. Presets are written with six digits and come back with the opaque alpha FF added.
    TapPreset(1);
    EXPECT_EQ(ToHtmlStringRGBA(WordPreview().GetColor()), "8D5524FF");
    Press("NoButton");
    EXPECT_FALSE(editor->Shown());
    EXPECT_EQ(word.ColorString(), "000000FF");
    EXPECT_EQ(roomChanges, 0);

    // The same, still black, word is opened again. The counters are not reset in between, so a
    // roomChanges of 1 at the end also proves that the No above announced nothing.
    editor->OpenWordCustom();
    TapPreset(0);
    Press("YesButton");
    EXPECT_FALSE(editor->Shown());
    EXPECT_EQ(word.ColorString(), "FFCC99FF");
    EXPECT_EQ(roomChanges, 1);
    EXPECT_EQ(dressChanges, 0);
}

// Yes has to cope with an empty word reference. Listeners of OnRoomChange must therefore accept an
// announcement behind which nothing has changed.
TEST_F(ColorEditorTest, WithoutAWordYesChangesNothingButStillAnnounces) {
    editor->OpenWordCustom();
    EXPECT_TRUE(editor->Shown());
    Press("YesButton");
    EXPECT_FALSE(editor->Shown());
    EXPECT_EQ(roomChanges, 1);
}

// Each track's ends are nudged inside the range; the labels read 1 and 100.
TEST_F(ColorEditorTest, TrackEndsReadOneAndAHundred) {
    editor->OpenWordCustom();
    struct Case {
        const char* track;
        // A pointer to member lets one loop check three tracks. The nodes are named after R, G and
        // B, but they drive hue, saturation and value in that order.
        float CustomColorPanel::*component;
    };
    const Case cases[] = {{"ColorR", &CustomColorPanel::H}, {"ColorG", &CustomColorPanel::S}, {"ColorB", &CustomColorPanel::V}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        // Leaves the end first, so that the following set to 0 is a real move wherever opening the
        // editor had put the track.
        Track(c.track).SetValue(0.5f);
        Track(c.track).SetValue(0);
        // The comparison is exact: at an end the component must hold the constant itself, not a
        // value close to it.
        EXPECT_EQ(editor->*c.component, CustomColorPanel::kLowest);
        EXPECT_EQ(Label(c.track), "1");
        Track(c.track).SetValue(1);
        EXPECT_EQ(editor->*c.component, CustomColorPanel::kHighest);
        EXPECT_EQ(Label(c.track), "100");
        Track(c.track).SetValue(0.42f);
        EXPECT_EQ(Label(c.track), "42");
    }
}

// A white start has no hue to read back: the hue track's choice must survive the saturation drag.
TEST_F(ColorEditorTest, TheHueChosenOnAGreyIsKeptWhenSaturationRises) {
    editor->OpenBodyCustom(engine::Color::White());
    Track("ColorR").SetValue(1.f / 3); // green
    // Hue 1/3, full saturation and the value of white give 00FF00; the nudged ends are close
    // enough to 1 to round to full bytes. If the hue were read back from white it would be 0, and
    // the result would be red, FF0000.
    Track("ColorG").SetValue(1);
    EXPECT_EQ(ToHtmlStringRGB(editor->currentColor), "00FF00");
}

// One character goes through hair with No, hair with Yes and body with Yes. The steps build on
// each other: the last one also checks that the hair colour confirmed before it has survived.
TEST_F(ColorEditorTest, HairAndBodyChangeTheCharacterOnlyOnYes) {
    SpineItem& role = MakeDressRole();
    DressItemMgr::Instance().OnClickDressItem(Entry(20001)); // front hair in slot 115
    role.SetHairColorID("FFCC99FF");
    role.SetBodyColorID("8D5524FF");
    // Starts the count here, so that whatever dressing the character announced is left out.
    dressChanges = 0;

    // This is the character's own hair colour as fractions: 0.8 of 255 is 204, or CC, and 0.6 is
    // 153, or 99, which makes FFCC99.
    editor->OpenHairCustom(engine::Color{1, 0.8f, 0.6f, 1}, 20001, 0);
    ASSERT_NE(editor->Preview(), nullptr);
    EXPECT_TRUE(editor->Preview()->SaveData.Contains(20001));
    EXPECT_EQ(editor->Preview()->BodyColorID(), "8D5524FF");
    EXPECT_FALSE(screen->Find("CustomColorPanel/BG/ColorTransform")->ActiveSelf());
    Track("ColorB").SetValue(0.2f);
    EXPECT_NE(editor->Preview()->HairColorID(), "FFCC99FF"); // the preview follows the track
    Press("NoButton");
    EXPECT_EQ(role.HairColorID(), "FFCC99FF");
    EXPECT_EQ(dressChanges, 0);

    editor->OpenHairCustom(engine::Color{1, 0.8f, 0.6f, 1}, 20001, 0);
    TapPreset(1);
    EXPECT_EQ(editor->Preview()->HairColorID(), "8D5524FF");
    Press("YesButton");
    EXPECT_EQ(role.HairColorID(), "8D5524FF");
    // A hair colour confirmed in the editor leaves this flag false, so the flag cannot be used to
    // tell whether the colour was changed.
    EXPECT_FALSE(role.isSettedHairColor);
    EXPECT_EQ(dressChanges, 1);

    editor->OpenBodyCustom(engine::Color{0.55f, 0.33f, 0.14f, 1});
    TapPreset(0);
    Press("YesButton");
    EXPECT_EQ(role.BodyColorID(), "FFCC99FF");
    EXPECT_EQ(role.HairColorID(), "8D5524FF");
    EXPECT_EQ(dressChanges, 2);
    EXPECT_EQ(roomChanges, 0);
}

} // namespace
