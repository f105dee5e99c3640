/*
 * Turns script text into a list of ScriptCommand values, or into the first error with its line.
 * ParseScript cuts the text into lines and SplitWords cuts a line into words; the first word is
 * looked up in kCommands, then ReadArguments checks the rest and fills the command. The helpers
 * hand failures up as bare messages, and ParseScript alone adds the "script:LINE: " prefix.
 * kCommands is the one table behind the parsing, the command names and the usage texts. Nothing
 * here touches the game, so a limit that depends on it, such as the screen size for tap-at, is
 * left to ScriptRunner.
 */
#include "app/script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr int kMaxFrames = 100'000'000;
// Also bounds a drag: at 60 frames a second the longest one takes 60,000,000 steps, which fits the
// int in ScriptRunner::Drag. The wait and drag messages spell the number out, so a new limit has
// to go into both texts as well.
constexpr double kMaxSeconds = 1'000'000;
constexpr int kMaxScreenSide = 16384;

struct CommandSpec {
    std::string_view name;
    ScriptCommandKind kind;
    std::string_view form; // how the command is written, for usage errors
};

// A new command needs a row here, a case in ReadArguments and one in ScriptRunner::Execute.
// Without the row its word is rejected as unknown and the name and form lookups give "?".
constexpr std::array kCommands{
    CommandSpec{"frames", ScriptCommandKind::Frames, "frames N"},
    CommandSpec{"wait", ScriptCommandKind::Wait, "wait SECONDS"},
    CommandSpec{"tap", ScriptCommandKind::Tap, "tap PATH"},
    CommandSpec{"tap-at", ScriptCommandKind::TapAt, "tap-at X Y"},
    CommandSpec{"drag", ScriptCommandKind::Drag, "drag PATH DX DY [SECONDS]"},
    CommandSpec{"wheel", ScriptCommandKind::Wheel, "wheel PATH NOTCHES"},
    CommandSpec{"resize", ScriptCommandKind::Resize, "resize WxH"},
    CommandSpec{"key", ScriptCommandKind::Key, "key NAME"},
    CommandSpec{"type", ScriptCommandKind::Type, "type TEXT"},
    CommandSpec{"focus-out", ScriptCommandKind::FocusOut, "focus-out"},
    CommandSpec{"focus-in", ScriptCommandKind::FocusIn, "focus-in"},
    CommandSpec{"pause", ScriptCommandKind::Pause, "pause"},
    CommandSpec{"resume", ScriptCommandKind::Resume, "resume"},
    CommandSpec{"shot", ScriptCommandKind::Shot, "shot FILE.png"},
    CommandSpec{"expect-panel", ScriptCommandKind::ExpectPanel, "expect-panel NAME"},
    CommandSpec{"expect-no-panel", ScriptCommandKind::ExpectNoPanel, "expect-no-panel NAME"},
    CommandSpec{"expect-text", ScriptCommandKind::ExpectText, "expect-text PATH TEXT"},
    CommandSpec{"expect-file", ScriptCommandKind::ExpectFile, "expect-file RELATIVE_PATH"},
    CommandSpec{"dump", ScriptCommandKind::Dump, "dump FILE.json"},
    CommandSpec{"open-panel", ScriptCommandKind::OpenPanel, "open-panel NAME [WORD...]"},
    CommandSpec{"gallery-pick", ScriptCommandKind::GalleryPick, "gallery-pick PATH|cancel"},
    CommandSpec{"quit", ScriptCommandKind::Quit, "quit"},
};

// Splits a line into words. Returns an error message on an unterminated quote.
std::variant<std::vector<std::string>, std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '#') break; // a comment runs to the end of the line
        std::string word;
        // A quote opens a quoted word only as the first character; in a"b it is an ordinary
        // character.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Other backslashes are kept, so "C:\dir" stays as typed. This comes after the
                // closing-quote test, so an escaped quote joins the word and cannot end it.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) return std::string("unterminated quote");
            if (i < line.size() && line[i] != ' ' && line[i] != '\t')
                return std::string("a closing quote must end the word");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        // A pair of quotes with nothing inside arrives here as an empty word and counts as an
        // argument, which lets expect-text ask for an empty text.
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up, so "1.5s" fails, as do an empty word and a value out of
    // range. from_chars accepts "inf" and "nan", hence the finite test: a NaN would slip through
    // the callers' range comparisons.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Accepts a negative number, so callers check the range themselves. "3.5" fails because parsing
// stops at the point, and "5000000000" fails because it overflows an int.
std::optional<int> ParseCount(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Puts exactly one space between words, whatever the script had: type a   b gives "a b". Wider
// gaps survive only inside quotes.
std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) {
        if (i > from) text += ' ';
        text += words[i];
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // Dropping '\r' at the end lets files with Windows line endings parse, since ParseScript
    // splits at '\n' only.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string_view ScriptCommandForm(ScriptCommandKind kind);

// Fills the command's arguments from its words; returns an error message or nothing.
std::optional<std::string> ReadArguments(ScriptCommand& command, const std::vector<std::string>& words) {
    // Needs at least the command word, or the subtraction wraps around; ParseScript skips lines
    // without words before calling. command.kind must be set by then too.
    const size_t given = words.size() - 1;
    auto usage = [&]() { return "usage: " + std::string(ScriptCommandForm(command.kind)); };
    // Cases that return are done, while those that break go on to the node path check below the
    // switch.
    switch (command.kind) {
    case ScriptCommandKind::Frames: {
        if (given != 1) return usage();
        auto count = ParseCount(words[1]);
        if (!count || *count < 0 || *count > kMaxFrames)
            return "frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", not \"" + words[1] +
                   "\"";
        command.frames = *count;
        return std::nullopt;
    }
    case ScriptCommandKind::Wait: {
        if (given != 1) return usage();
        auto seconds = ParseNumber(words[1]);
        if (!seconds || *seconds < 0 || *seconds > kMaxSeconds)
            return "wait wants seconds from 0 to 1000000, not \"" + words[1] + "\"";
        command.seconds = *seconds;
        return std::nullopt;
    }
    case ScriptCommandKind::TapAt: {
        if (given != 2) return usage();
        auto x = ParseNumber(words[1]), y = ParseNumber(words[2]);
        if (!x || !y) return "tap-at wants two numbers (pixels), not \"" + Join(words, 1) + "\"";
        // Whether the point lies on the screen is checked when the command runs, because an
        // earlier resize can change the answer.
        command.x = static_cast<float>(*x);
        command.y = static_cast<float>(*y);
        return std::nullopt;
    }
    case ScriptCommandKind::Drag: {
        if (given != 3 && given != 4) return usage();
        auto dx = ParseNumber(words[2]), dy = ParseNumber(words[3]);
        if (!dx || !dy) return "drag wants a distance DX DY in pixels, not \"" + Join(words, 2) + "\"";
        command.path = words[1];
        command.x = static_cast<float>(*dx);
        command.y = static_cast<float>(*dy);
        command.seconds = kDefaultDragSeconds;
        if (given == 4) {
            auto seconds = ParseNumber(words[4]);
            if (!seconds || *seconds < 0 || *seconds > kMaxSeconds)
                return "drag wants seconds from 0 to 1000000, not \"" + words[4] + "\"";
            command.seconds = *seconds;
        }
        break;
    }
    case ScriptCommandKind::Wheel: {
        if (given != 2) return usage();
        auto notches = ParseNumber(words[2]);
        // Negative notches are valid and set the direction; fabs bounds both at once.
        if (!notches || std::fabs(*notches) > 1000)
            return "wheel wants notches from -1000 to 1000, not \"" + words[2] + "\"";
        command.path = words[1];
        command.y = static_cast<float>(*notches);
        break;
    }
    case ScriptCommandKind::Resize: {
        if (given != 1) return usage();
        // Splits at the first 'x': "1280x720" gives 1280 and 720, while "800x600x2" leaves "600x2"
        // as the height, which ParseCount rejects. Without an 'x' both stay empty and the shared
        // error below reports it.
        const size_t by = words[1].find('x');
        auto width = by == std::string::npos ? std::nullopt : ParseCount(std::string_view(words[1]).substr(0, by));
        auto height = by == std::string::npos ? std::nullopt : ParseCount(std::string_view(words[1]).substr(by + 1));
        if (!width || !height || *width < 0 || *height < 0 || *width > kMaxScreenSide || *height > kMaxScreenSide)
            return "resize wants WIDTHxHEIGHT in pixels, each 0 to " + std::to_string(kMaxScreenSide) + ", not \"" +
                   words[1] + "\"";
        command.width = *width;
        command.height = *height;
        return std::nullopt;
    }
    case ScriptCommandKind::Tap:
    case ScriptCommandKind::Key:
    case ScriptCommandKind::Shot:
    case ScriptCommandKind::ExpectPanel:
    case ScriptCommandKind::ExpectNoPanel:
    case ScriptCommandKind::ExpectFile:
    case ScriptCommandKind::Dump: {
        if (given != 1) return usage();
        if (words[1].empty()) return std::string("empty argument");
        command.path = words[1];
        if (command.kind == ScriptCommandKind::Shot && !command.path.ends_with(".png"))
            return "shot writes a PNG: the file name must end in \".png\"";
        if (command.kind == ScriptCommandKind::Dump && !command.path.ends_with(".json"))
            return "dump writes JSON: the file name must end in \".json\"";
        if (command.kind == ScriptCommandKind::Key) {
            // Modifier prefixes: "Shift+Left", "Ctrl+A", "Ctrl+Shift+Right".
            for (bool more = true; more;) {
                more = false;
                // The size tests demand at least one character after the prefix, so a key name
                // never becomes empty: "Shift+" alone stays as it is, and "Ctrl++" gives the key
                // "+" with ctrl set. "Ctrl+Shift+Right" takes two passes to strip and a third to
                // stop.
                if (command.path.size() > 6 && command.path.starts_with("Shift+")) {
                    command.shift = more = true;
                    command.path.erase(0, 6);
                } else if (command.path.size() > 5 && command.path.starts_with("Ctrl+")) {
                    command.ctrl = more = true;
                    command.path.erase(0, 5);
                }
            }
        }
        break;
    }
    case ScriptCommandKind::Type:
        if (given < 1) return usage();
        command.text = Join(words, 1);
        // Catches type "", where a word was given but nothing would be typed.
        if (command.text.empty()) return std::string("type needs a text");
        return std::nullopt;
    case ScriptCommandKind::OpenPanel:
        if (given < 1 || words[1].empty()) return usage();
        command.path = words[1];
        // One argument means at least two words, so begin() + 2 is at most end() and a lone panel
        // name gives an empty list.
        command.words.assign(words.begin() + 2, words.end());
        return std::nullopt;
    case ScriptCommandKind::GalleryPick:
        if (given != 1 || words[1].empty()) return usage();
        // The empty path is the mark for cancel that ScriptRunner::Execute looks for, which is why
        // an empty argument is refused above.
        command.path = words[1] == "cancel" ? std::string() : words[1];
        return std::nullopt;
    case ScriptCommandKind::ExpectText:
        if (given < 2) return usage();
        command.path = words[1];
        command.text = Join(words, 2);
        break;
    case ScriptCommandKind::FocusOut:
    case ScriptCommandKind::FocusIn:
    case ScriptCommandKind::Pause:
    case ScriptCommandKind::Resume:
    case ScriptCommandKind::Quit:
        if (given != 0) return std::string(ScriptCommandName(command.kind)) + " takes no arguments";
        return std::nullopt;
    }
    bool takesPath = command.kind == ScriptCommandKind::Tap || command.kind == ScriptCommandKind::Drag ||
                     command.kind == ScriptCommandKind::Wheel || command.kind == ScriptCommandKind::ExpectText;
    // The empty test must stay first, since front() and back() need a character. "/A", "A/" and
    // "A//B" are refused, as each holds an empty step. File names of shot, dump and expect-file
    // skip this check and may start with '/'.
    if (takesPath && (command.path.empty() || command.path.front() == '/' || command.path.back() == '/' ||
                      command.path.find("//") != std::string::npos))
        return "bad node path \"" + command.path + "\" (want PANEL/CHILD/...)";
    return std::nullopt;
}

std::string_view ScriptCommandForm(ScriptCommandKind kind) {
    for (const CommandSpec& spec : kCommands)
        if (spec.kind == kind) return spec.form;
    return "?";
}

} // namespace

std::string_view ScriptCommandName(ScriptCommandKind kind) {
    for (const CommandSpec& spec : kCommands)
        if (spec.kind == kind) return spec.name;
    return "?";
}

ScriptParseResult ParseScript(std::string_view text) {
    // Left in place, the mark would stick to the first word and make that command unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // a UTF-8 byte order mark
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    // A newline at the very end starts no further line. Empty text gets one pass, finds no words
    // and yields an empty list, not an error.
    while (!text.empty() || lineNumber == 0) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        auto fail = [&](const std::string& message) {
            return ScriptParseError{lineNumber, "script:" + std::to_string(lineNumber) + ": " + message};
        };

        auto split = SplitWords(line);
        if (auto* error = std::get_if<std::string>(&split)) return fail(*error);
        auto& words = std::get<std::vector<std::string>>(split);
        // Blank and comment lines still count in lineNumber, so messages match the file.
        if (words.empty()) continue;

        ScriptCommand command;
        command.line = lineNumber;
        command.source = std::string(line);
        bool known = false;
        for (const CommandSpec& spec : kCommands) {
            if (spec.name == words[0]) {
                command.kind = spec.kind;
                known = true;
            }
        }
        if (!known) return fail("unknown command \"" + words[0] + "\"");
        if (auto error = ReadArguments(command, words)) return fail(*error);
        commands.push_back(std::move(command));
    }
    return commands;
}
