/*
 * Drives a text input field, built from a template, with taps, text events and key events as a
 * user would. Input reaches the field while it has focus, which a tap on it or ActivateInputField
 * gives and Return or a tap elsewhere takes away. Two listeners record value changes and finished
 * edits so that tests can check how often they fire as well as the resulting text. Caret positions
 * are byte offsets into UTF-8 text, while the length limit counts characters.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        node = library.Instantiate("Test/NameInput", ui.GetCanvas(CanvasLayer::Canvas));
        field = node->GetComponent<InputField>();
        text = node->Find("Text")->GetComponent<Text>();
        field->OnValueChanged().AddListener([this](const std::string& v) { changes.push_back(v); });
        field->OnEndEdit().AddListener([this](const std::string& v) { ended.push_back(v); });
        // Settles the rectangles once, so that tests can tap at fixed screen positions.
        ui.Layout();
    }
    void Type(const std::string& s) { ui.HandleInput(TextEvent{s}); }
    void Key(const std::string& k, bool shift = false) { ui.HandleInput(KeyEvent{k, true, shift, false}); }
    // Screen x of the boundary after `characters` Latin characters (10 px each at size 20).
    static float XAfter(int characters) { return 760.f + 10.f * static_cast<float>(characters); }

    // The rasterizer and sprites are declared before the UI and the library that receive pointers
    // to them. Members are destroyed in reverse order, so they outlive their users.
    test::FakeRasterizer fonts;
    test::MapSprites sprites;
    UiRoot ui{1920, 1080, &fonts};
    TemplateLibrary library{DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, &fonts};
    Node* node = nullptr;
    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndShowsInTheTextNode) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(node->Find("Placeholder")->ActiveSelf());
    EXPECT_FALSE(ui.WantsTextInput());

    ui.TapNode(*node);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(ui.WantsTextInput());
    Type("Anna");
    EXPECT_EQ(text->GetText(), "Anna");
    EXPECT_FALSE(node->Find("Placeholder")->ActiveSelf());
    Key("Backspace");
    EXPECT_EQ(field->GetText(), "Ann");
    // There is one notification per event, not per character: "Anna" arrived in a single text
    // event. The text typed before the focus left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Anna", "Ann"}));

    Key("Return"); // ends the edit of a single-line field
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));
    Type("x");
    EXPECT_EQ(field->GetText(), "Ann");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->ActivateInputField();
    Type("你好世界");
    // Text that does not fit is cut rather than refused as a whole: four characters are left, so
    // "abcd" goes in and "ef" is dropped.
    Type("abcdef"); // 4 + 6 > 8
    EXPECT_EQ(field->GetText(), "你好世界abcd");
    Type("z");
    EXPECT_EQ(field->GetText(), "你好世界abcd");
    // Backspace removes a whole character, never half of one.
    field->SetCaretPosition(6); // after 你好
    // Each of these characters takes three bytes, so offset 6 follows the second one. Backspace
    // removes bytes 3 to 5 and leaves the caret at 3, where Delete then removes the character
    // after it.
    Key("Backspace");
    EXPECT_EQ(field->GetText(), "你世界abcd");
    Key("Delete");
    EXPECT_EQ(field->GetText(), "你界abcd");
    Type("\x01\x1b"); // control characters are dropped
    EXPECT_EQ(field->GetText(), "你界abcd");
    // Chinese text reaches the rasterizer as typed.
    test::RecordingRenderer renderer(1920, 1080);
    ui.Draw(renderer);
    EXPECT_NE(std::find(fonts.rendered.begin(), fonts.rendered.end(), "你界abcd"), fonts.rendered.end());
}

TEST_F(InputFieldTest, TapPutsTheCaretAtTheTappedCharacter) {
    field->SetText("abcdef");
    // The nearest boundary wins: x = 783 is 3 from the boundary at 780 and 7 from the one at 790,
    // so the caret goes to 2.
    ui.Tap({XAfter(2) + 3, 540}); // just right of the boundary between b and c
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->CaretPosition(), 2u);
    Type("X");
    EXPECT_EQ(field->GetText(), "abXcdef");
    // With the X inserted the text has seven characters. 816 is 4 short of the boundary at 820 and
    // 6 past the one at 810, which gives 6 and not the end.
    ui.Tap({XAfter(6) - 4, 540});
    EXPECT_EQ(field->CaretPosition(), 6u);
    ui.Tap({XAfter(0) + 1, 540});
    EXPECT_EQ(field->CaretPosition(), 0u);
    // The caret is drawn where it stands.
    const Rect caret = field->CaretRect();
    // The caret rectangle is relative to the centre of the text: its left edge at screen x 760 is
    // 200 left of 960.
    EXPECT_NEAR(caret.x, -200, 0.01f);
}

TEST_F(InputFieldTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
    field->SetText("hello");
    field->ActivateInputField();
    // Activation leaves the caret at the end of the text, so two steps left select "lo".
    Key("Left", true);
    Key("Left", true);
    EXPECT_EQ(field->SelectedText(), "lo");
    Type("J");
    EXPECT_EQ(field->GetText(), "helJ");
    Key("Home");
    Key("Right", true);
    Key("Right", true);
    EXPECT_EQ(field->SelectedText(), "he");
    // With a selection, Backspace removes just the selected text and no further character, and
    // leaves the caret at 0 for the Shift+End below.
    Key("Backspace");
    EXPECT_EQ(field->GetText(), "lJ");
    Key("End", true);
    EXPECT_EQ(field->SelectedText(), "lJ");
    Key("Right"); // collapses the selection to its end
    EXPECT_EQ(field->SelectedText(), "");
    EXPECT_EQ(field->CaretPosition(), 2u);
}

TEST_F(InputFieldTest, MultiLineFieldsTakeReturnAndMoveBetweenLines) {
    field->SetLineType(LineType::MultiLine);
    // Zero means no limit. The text below has nine characters with its line break, one more than
    // the template's limit of 8 would let in.
    field->SetCharacterLimit(0);
    text->SetOverflow(TextOverflow::Wrap);
    field->ActivateInputField();
    Type("abc");
    Key("Return");
    Type("defgh");
    EXPECT_EQ(field->GetText(), "abc\ndefgh");
    ui.Layout();
    field->SetCaretPosition(6); // after "de"
    // The second line starts at offset 4, so the caret at 6 is in column 2 and Up keeps that
    // column. Shift+Down returns to 6 and selects bytes 2 to 5.
    Key("Up");
    EXPECT_EQ(field->CaretPosition(), 2u); // after "ab"
    Key("Down", true);
    EXPECT_EQ(field->SelectedText(), "c\nde");
    // There is no line below the last one, so Down goes to the end of the text instead of staying
    // put.
    Key("Down");
    EXPECT_EQ(field->CaretPosition(), field->GetText().size());
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    field->ActivateInputField();
    Type("Bo");
    ui.Tap({100, 100}); // nothing there
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo"}));
}

} // namespace
} // namespace engine
