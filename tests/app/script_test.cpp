/*
 * Checks how script text becomes a list of commands, or a single error naming a line. The accepted
 * scripts go through Parsed and are compared field by field, covering comments, blank lines,
 * quoting, modifiers and line ends. The rejected ones are a table of short scripts, each with the
 * start of the message it must give. Nothing is executed here, so the tests need no game.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace {

// A parse error is recorded as a test failure and gives an empty list, so the message shows up in
// the test output beside whatever checks fail after it.
std::vector<ScriptCommand> Parsed(std::string_view text) {
    ScriptParseResult result = ParseScript(text);
    if (auto* error = std::get_if<ScriptParseError>(&result)) ADD_FAILURE() << error->message;
    auto* commands = std::get_if<std::vector<ScriptCommand>>(&result);
    return commands ? *commands : std::vector<ScriptCommand>{};
}

} // namespace

TEST(ScriptParser, ReadsEveryCommandWithItsLine) {
    const char* text = "# a comment line\n"
                       "frames 3\n"
                       "wait 1.5   # trailing comment\n"
                       "\n"
                       "tap StartPanel/UI/Start\n"
                       "tap-at 10 20.5\n"
                       "drag List/Viewport 0 -300\n"
                       "drag List/Viewport 5 6 1.25\n"
                       "key Backspace\n"
                       "key Ctrl+Shift+Left\n"
                       "type hello   world\n"
                       "focus-out\n"
                       "focus-in\n"
                       "pause\n"
                       "resume\n"
                       "shot shots/a.png\n"
                       "expect-panel StartPanel\n"
                       "expect-no-panel SetPanel\n"
                       "expect-text \"My Panel/Title\" \"  two  spaces \"\n"
                       "expect-file prefs.sqlite\n"
                       "dump state.json\r\n"
                       "quit";
    std::vector<ScriptCommand> commands = Parsed(text);
    ASSERT_EQ(commands.size(), 20u);
    using K = ScriptCommandKind;
    // kinds and lines run in parallel with the commands. The line numbers jump over 1 and 4, which
    // shows that skipped lines are still counted.
    const K kinds[] = {K::Frames, K::Wait,   K::Tap,        K::TapAt,         K::Drag,       K::Drag,      K::Key,
                       K::Key,    K::Type,   K::FocusOut,   K::FocusIn,       K::Pause,      K::Resume,    K::Shot,
                       K::ExpectPanel, K::ExpectNoPanel, K::ExpectText, K::ExpectFile, K::Dump, K::Quit};
    const int lines[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].kind, kinds[i]) << i;
        EXPECT_EQ(commands[i].line, lines[i]) << i;
    }
    EXPECT_EQ(commands[0].frames, 3);
    EXPECT_DOUBLE_EQ(commands[1].seconds, 1.5);
    EXPECT_EQ(commands[2].path, "StartPanel/UI/Start");
    EXPECT_FLOAT_EQ(commands[3].x, 10);
    EXPECT_FLOAT_EQ(commands[3].y, 20.5f);
    EXPECT_EQ(commands[4].path, "List/Viewport");
    EXPECT_FLOAT_EQ(commands[4].y, -300);
    // The first drag leaves the seconds out and gets the default; the second states 1.25.
    EXPECT_DOUBLE_EQ(commands[4].seconds, kDefaultDragSeconds);
    EXPECT_DOUBLE_EQ(commands[5].seconds, 1.25);
    EXPECT_EQ(commands[6].path, "Backspace");
    EXPECT_FALSE(commands[6].shift || commands[6].ctrl);
    // Only the last part of Ctrl+Shift+Left is the key name, which is stored in path; the parts
    // before it set flags.
    EXPECT_EQ(commands[7].path, "Left");
    EXPECT_TRUE(commands[7].shift && commands[7].ctrl);
    // Unquoted words are joined by one space, so the three spaces in the script shrink to one. The
    // quoted text further down keeps its leading, double and trailing spaces.
    EXPECT_EQ(commands[8].text, "hello world");
    EXPECT_EQ(commands[13].path, "shots/a.png");
    EXPECT_EQ(commands[16].path, "My Panel/Title");
    EXPECT_EQ(commands[16].text, "  two  spaces ");
    // The carriage return before the newline must not become part of the file name.
    EXPECT_EQ(commands[18].path, "state.json");
}

TEST(ScriptParser, WheelAndResizeReadTheirArguments) {
    std::vector<ScriptCommand> commands = Parsed("wheel List/Viewport -2.5\nresize 200x150\nresize 0x0\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, ScriptCommandKind::Wheel);
    EXPECT_EQ(commands[0].path, "List/Viewport");
    // The notches travel in y, the field that also holds a drag's vertical distance.
    EXPECT_FLOAT_EQ(commands[0].y, -2.5f);
    EXPECT_EQ(commands[1].kind, ScriptCommandKind::Resize);
    EXPECT_EQ(commands[1].width, 200);
    EXPECT_EQ(commands[1].height, 150);
    // A size of 0x0 is valid for resize, though the --size option of the program wants at least 1.
    EXPECT_EQ(commands[2].width, 0);
}

TEST(ScriptParser, QuotesKeepHashesSpacesAndEscapes) {
    std::vector<ScriptCommand> commands = Parsed("type \"#1 \\\"best\\\" \\\\ item\"\n"
                                                 "expect-text P/T Item#3 \"\"\n"
                                                 "type 你好 world\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].text, "#1 \"best\" \\ item");
    // A '#' inside a word is text; an empty quoted word is an empty text.
    EXPECT_EQ(commands[1].text, "Item#3 ");
    EXPECT_EQ(commands[2].text, "你好 world");
    // A lone empty word is a legal expectation, for a node whose text should be empty, whereas
    // type refuses an empty text.
    EXPECT_EQ(Parsed("expect-text P/T \"\"")[0].text, "");
    // The three leading bytes are the UTF-8 byte order mark. It has to be dropped first, or the
    // '#' after it would sit inside a word and start no comment.
    EXPECT_TRUE(Parsed("\xEF\xBB\xBF# only a comment\n\n   \n").empty());
}

TEST(ScriptParser, ErrorsNameTheLineAndTheFault) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    const Case cases[] = {
        {"frames 1\nfly away", "script:2: unknown command \"fly\""},
        {"frames", "script:1: usage: frames N"},
        {"frames -1", "script:1: frames wants a whole number"},
        {"frames 2.5", "script:1: frames wants"},
        {"frames 1 2", "script:1: usage: frames N"},
        {"wait soon", "script:1: wait wants seconds"},
        {"wait -1", "script:1: wait wants seconds"},
        {"wait nan", "script:1: wait wants seconds"},
        {"wait inf", "script:1: wait wants seconds"},
        {"tap", "script:1: usage: tap PATH"},
        {"tap /A/B", "script:1: bad node path"},
        {"tap A//B", "script:1: bad node path"},
        {"tap-at 1", "script:1: usage: tap-at X Y"},
        {"tap-at one 2", "script:1: tap-at wants two numbers"},
        {"drag A 1", "script:1: usage: drag PATH DX DY [SECONDS]"},
        {"drag A 1 x", "script:1: drag wants a distance"},
        {"drag A 1 2 -3", "script:1: drag wants seconds"},
        {"wheel A/B", "script:1: usage: wheel PATH NOTCHES"},
        {"wheel A/B up", "script:1: wheel wants notches"},
        {"wheel /B 1", "script:1: bad node path"},
        {"resize 1280", "script:1: resize wants WIDTHxHEIGHT"},
        {"resize 1280x-5", "script:1: resize wants WIDTHxHEIGHT"},
        {"resize 99999x10", "script:1: resize wants WIDTHxHEIGHT"},
        {"key", "script:1: usage: key NAME"},
        {"type", "script:1: usage: type TEXT"},
        {"type \"\"", "script:1: type needs a text"},
        {"focus-out now", "script:1: focus-out takes no arguments"},
        {"quit 0", "script:1: quit takes no arguments"},
        {"shot a.jpg", "script:1: shot writes a PNG"},
        {"dump a.txt", "script:1: dump writes JSON"},
        {"expect-panel", "script:1: usage: expect-panel NAME"},
        {"expect-no-panel A B", "script:1: usage: expect-no-panel NAME"},
        {"expect-text A/B", "script:1: usage: expect-text PATH TEXT"},
        {"expect-file", "script:1: usage: expect-file RELATIVE_PATH"},
        {"open-panel", "script:1: usage: open-panel NAME [WORD...]"},
        {"gallery-pick", "script:1: usage: gallery-pick PATH|cancel"},
        {"gallery-pick a.png b.png", "script:1: usage: gallery-pick PATH|cancel"},
        {"\n\ntype \"open", "script:3: unterminated quote"},
        {"type \"a\"b", "script:1: a closing quote must end the word"},
    };
    for (const Case& c : cases) {
        ScriptParseResult result = ParseScript(c.text);
        auto* error = std::get_if<ScriptParseError>(&result);
        // Stops the test before the pointer is used, and names the script that was accepted
        // against expectation.
        ASSERT_NE(error, nullptr) << c.text;
        // Comparing just the start leaves the message free to go on with details after the part
        // listed in the table.
        EXPECT_TRUE(error->message.starts_with(c.message)) << c.text << " -> " << error->message;
    }
}
