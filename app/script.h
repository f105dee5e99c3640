#pragma once
// The script language of --script: one command per line, words separated by spaces, a word in
// double quotes may hold spaces (\" and \\ inside), and a '#' that starts a word outside quotes
// starts a comment. The parser checks every line before anything runs, so a typo on line 40 is
// reported before line 1 acts on the game.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class ScriptCommandKind {
    Frames,        // frames N
    Wait,          // wait SECONDS
    Tap,           // tap PATH
    TapAt,         // tap-at X Y
    Drag,          // drag PATH DX DY [SECONDS]
    Wheel,         // wheel PATH NOTCHES
    Resize,        // resize WxH
    Key,           // key NAME   (NAME as SDL spells it; "Shift+" and "Ctrl+" prefixes allowed)
    Type,          // type TEXT
    FocusOut,      // focus-out
    FocusIn,       // focus-in
    Pause,         // pause
    Resume,        // resume
    Shot,          // shot FILE.png
    ExpectPanel,   // expect-panel NAME
    ExpectNoPanel, // expect-no-panel NAME
    ExpectText,    // expect-text PATH TEXT
    ExpectFile,    // expect-file RELATIVE_PATH
    Dump,          // dump FILE.json
    OpenPanel,     // open-panel NAME [WORD...]
    GalleryPick,   // gallery-pick PATH|cancel
    Quit,          // quit
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Quit;
    int line = 0;       // 1-based line in the script file
    std::string source; // the line as written, trimmed, for messages
    std::string path;   // node path, panel name, file name or key name; gallery-pick: empty for cancel
    std::string text;   // the text of type and expect-text
    std::vector<std::string> words; // open-panel: the words after the panel name
    int frames = 0;     // frames N
    double seconds = 0; // wait, drag
    float x = 0, y = 0; // tap-at position or drag distance, output pixels, y down; wheel notches in y
    int width = 0, height = 0; // resize
    bool shift = false; // key modifiers
    bool ctrl = false;
};

// Seconds a drag takes when the script gives none.
inline constexpr double kDefaultDragSeconds = 0.25;

struct ScriptParseError {
    int line = 0;
    std::string message; // "script:LINE: ..." ready to print
};

using ScriptParseResult = std::variant<std::vector<ScriptCommand>, ScriptParseError>;

// Parses a whole script. Stops at the first bad line.
ScriptParseResult ParseScript(std::string_view text);

// The command word of a kind ("tap-at"), for messages.
std::string_view ScriptCommandName(ScriptCommandKind kind);
