/*
 * Carries out parsed script commands through ScriptTarget and reports the first failure as an exit
 * code with a message. RunFile reads and passes to RunText, which parses and passes to Run; Run
 * calls Execute for each command, and that hands the work to the input, file or check helpers.
 * Helpers return nothing on success or a reason, to which Run adds the line prefix. Input is
 * posted before a frame is run, because a frame handles what was queued ahead of it. Actions on
 * the interface finish with a frame, so a following check sees their effect.
 */
#include "app/script_runner.h"

#include "engine/store/atomic_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace {

// Headless game time steps 1/60 s; the drag spreads its moves over frames of that length.
constexpr double kFrameSeconds = 1.0 / 60.0;

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

std::string JoinNames(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string joined;
    // The separator goes in front of a name once there is text before it, so two names give "A,
    // B".
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

bool EnsureParentFolder(const std::filesystem::path& file) {
    std::error_code error;
    // create_directories also returns false when the folder already exists, so success is judged
    // by the error code. A bare file name has no parent and passes.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    return !error;
}

} // namespace

ScriptOutcome ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    // This pass covers the whole list, including an open-panel placed after a quit.
    for (const ScriptCommand& command : commands) {
        if (command.kind != ScriptCommandKind::OpenPanel) continue;
        if (auto error = m_target.CheckOpenPanel(command.path, command.words))
            return {2, command.line, "script:" + std::to_string(command.line) + ": open-panel " + command.path + ": " + *error};
    }
    for (const ScriptCommand& command : commands) {
        // Quit ends the run here as a success, before Execute sees it.
        if (command.kind == ScriptCommandKind::Quit) return {};
        if (auto failure = Execute(command))
            return {1, command.line, "script:" + std::to_string(command.line) + ": " + *failure};
        // Asked after each command, the last one included: a game that stops by itself fails the
        // script, and only the quit command ends it early with code 0. Helpers that stop early on
        // a quit request therefore report no failure of their own.
        if (m_target.QuitRequested())
            return {1, command.line,
                    "script:" + std::to_string(command.line) + ": the game quit before the script ended"};
    }
    return {};
}

ScriptOutcome ScriptRunner::RunText(std::string_view text) {
    ScriptParseResult parsed = ParseScript(text);
    // The parser's message already has its "script:LINE: " prefix, so it is passed on unchanged.
    if (auto* error = std::get_if<ScriptParseError>(&parsed)) return {2, error->line, error->message};
    return Run(std::get<std::vector<ScriptCommand>>(parsed));
}

ScriptOutcome ScriptRunner::RunFile(const std::filesystem::path& file) {
    engine::ReadResult read = engine::ReadFile(file);
    if (!read) return {2, 0, "script: " + read.error};
    return RunText(read.bytes);
}

std::filesystem::path ScriptRunner::ResolveDataPath(const std::string& name) const {
    std::filesystem::path path(name);
    return path.is_absolute() ? path : m_target.DataDir() / path;
}

std::optional<std::string> ScriptRunner::Execute(const ScriptCommand& command) {
    using Kind = ScriptCommandKind;
    using engine::AppEvent;
    using engine::AppEventKind;
    switch (command.kind) {
    case Kind::Frames:
        return RunFrames(command.frames);
    case Kind::Wait:
        return Wait(command.seconds);
    case Kind::Tap: {
        engine::Vec2 centre;
        if (auto failure = ReachableCentre(command.path, centre)) return "tap " + command.path + ": " + *failure;
        return Tap(centre);
    }
    case Kind::TapAt:
        // The right and bottom edges are outside: on an 800 pixel wide screen x may be 0 up to
        // just below 800.
        if (command.x < 0 || command.y < 0 || command.x >= m_target.OutputWidth() ||
            command.y >= m_target.OutputHeight())
            return "tap-at: the point lies outside the " + std::to_string(m_target.OutputWidth()) + "x" +
                   std::to_string(m_target.OutputHeight()) + " screen";
        return Tap({command.x, command.y});
    case Kind::Drag: {
        engine::Vec2 centre;
        if (auto failure = ReachableCentre(command.path, centre)) return "drag " + command.path + ": " + *failure;
        return Drag(centre, {command.x, command.y}, command.seconds);
    }
    case Kind::Wheel: {
        engine::Vec2 centre;
        if (auto failure = ReachableCentre(command.path, centre)) return "wheel " + command.path + ": " + *failure;
        return PostAndRun(engine::WheelEvent{centre.x, centre.y, command.y});
    }
    case Kind::Resize:
        m_target.ResizeOutput(command.width, command.height);
        // The frame lets the canvases take the new size before the next command looks up a node.
        m_target.RunFrame();
        return std::nullopt;
    case Kind::Key: {
        engine::KeyEvent down{command.path, true, command.shift, command.ctrl};
        engine::KeyEvent up{command.path, false, command.shift, command.ctrl};
        // Press and release are queued together and handled in one frame, unlike a tap, which
        // holds the pointer down across a frame.
        m_target.PostInput(down);
        return PostAndRun(up);
    }
    case Kind::Type:
        return PostAndRun(engine::TextEvent{command.text});
    case Kind::FocusOut:
        return PostAndRun(AppEvent{AppEventKind::FocusLost});
    case Kind::FocusIn:
        return PostAndRun(AppEvent{AppEventKind::FocusGained});
    case Kind::Pause:
        return PostAndRun(AppEvent{AppEventKind::Paused});
    case Kind::Resume:
        return PostAndRun(AppEvent{AppEventKind::Resumed});
    case Kind::Shot:
    case Kind::Dump:
        return Write(command);
    case Kind::ExpectPanel:
    case Kind::ExpectNoPanel:
    case Kind::ExpectText:
    case Kind::ExpectFile:
        return Check(command);
    case Kind::GalleryPick:
        // Sets the answer only and runs no frame, so it has to come before the command that makes
        // the game ask for a picture.
        m_target.SetGalleryAnswer(command.path.empty() ? std::nullopt
                                                       : std::optional(ResolveDataPath(command.path)));
        return std::nullopt;
    case Kind::OpenPanel:
        m_target.OpenPanel(command.path, command.words);
        // The frame gives the new panel a layout before the next command looks for its nodes.
        return RunFrames(1);
    case Kind::Quit:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::RunFrames(int count) {
    // Quit is tested before each frame, so no frame starts after the game asked to stop.
    for (int i = 0; i < count && !m_target.QuitRequested(); ++i) m_target.RunFrame();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Wait(double seconds) {
    // Runs frames until the unscaled clock has moved on by the time asked. The small tolerance
    // keeps a sum of sixtieths from needing one frame more; the frame cap stops a clock that
    // does not move from hanging the script.
    const double end = m_target.UnscaledSeconds() + seconds - 1e-6;
    // Allows for a real-time clock at up to 2000 frames a second, plus 120 spare frames: wait 1
    // gives up after 2120. Headless, the same wait takes 60 frames, and wait 0 runs none because
    // the end already lies in the past.
    const double cap = std::ceil(seconds * 2000.0) + 120.0;
    for (double frames = 0; m_target.UnscaledSeconds() < end && !m_target.QuitRequested(); ++frames) {
        if (frames >= cap) return "wait: the clock did not advance";
        m_target.RunFrame();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::PostAndRun(engine::InputEvent event) {
    m_target.PostInput(std::move(event));
    m_target.RunFrame();
    return std::nullopt;
}

// Takes two frames, so the game sees the pointer held down in one and released in the next.
std::optional<std::string> ScriptRunner::Tap(engine::Vec2 at) {
    using engine::PointerAction;
    using engine::PointerEvent;
    m_target.PostInput(PointerEvent{PointerAction::Down, at.x, at.y, 0});
    m_target.RunFrame();
    return PostAndRun(PointerEvent{PointerAction::Up, at.x, at.y, 0});
}

std::optional<std::string> ScriptRunner::Drag(engine::Vec2 from, engine::Vec2 distance, double seconds) {
    using engine::PointerAction;
    using engine::PointerEvent;
    // The default 0.25 s gives 15 steps, and with the frames for press and release the drag takes
    // 17. max keeps one move for a drag of 0 seconds, which then jumps the whole distance at once.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    m_target.PostInput(PointerEvent{PointerAction::Down, from.x, from.y, 0});
    m_target.RunFrame();
    engine::Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
        // Each position is worked out from the start, so rounding does not add up, and the last t
        // is exactly 1. A distance of 150 pixels in 15 steps moves 10 pixels a frame, and the
        // release lands on the full distance.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        at = from + distance * t;
        m_target.PostInput(PointerEvent{PointerAction::Move, at.x, at.y, 0});
        m_target.RunFrame();
    }
    return PostAndRun(PointerEvent{PointerAction::Up, at.x, at.y, 0});
}

std::optional<std::string> ScriptRunner::ReachableCentre(const std::string& path, engine::Vec2& centre) {
    std::optional<ScriptNode> node = m_target.FindNode(path);
    if (!node) return std::string("no such node");
    if (!node->active) return std::string("the node is not active");
    const engine::Rect& rect = node->screenRect;
    // Only the centre has to be on the screen, as that is where the pointer goes. A node at x 790
    // with width 40 has its centre at 810 and fails on an 800 pixel wide screen. centre is filled
    // in even then, so callers use it only when nothing is returned.
    centre = {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    if (centre.x < 0 || centre.y < 0 || centre.x >= m_target.OutputWidth() || centre.y >= m_target.OutputHeight())
        return "the node's centre (" + std::to_string(static_cast<int>(centre.x)) + ", " +
               std::to_string(static_cast<int>(centre.y)) + ") lies off the screen";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Write(const ScriptCommand& command) {
    const std::string name(ScriptCommandName(command.kind));
    const std::filesystem::path file = ResolveDataPath(command.path);
    if (!EnsureParentFolder(file)) return name + " " + command.path + ": cannot create the folder of " + file.string();
    if (command.kind == ScriptCommandKind::Shot) {
        // Saves the frame rendered last and runs no new one, so the picture shows the state the
        // previous command left.
        if (!m_target.SaveScreenshot(file)) return "shot " + command.path + ": cannot write " + file.string();
        return std::nullopt;
    }
    const std::string text = m_target.Dump().dump(2) + "\n";
    // Written beside the target and renamed over it, so a reader never sees half a dump.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the file before the rename, since some systems refuse to rename
        // an open file. Flushing first brings out write errors still held in the buffer; a failed
        // open shows up in the same test.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return "dump " + command.path + ": cannot write " + file.string();
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // Reusing error is harmless to the result: the failure is already decided, and whether the
        // removal works is ignored.
        std::filesystem::remove(temporary, error);
        return "dump " + command.path + ": cannot write " + file.string();
    }
    return std::nullopt;
}

// Runs no frames, so a check judges the state as it is at once. A script that expects a slow
// change needs a wait or frames before it.
std::optional<std::string> ScriptRunner::Check(const ScriptCommand& command) {
    using Kind = ScriptCommandKind;
    switch (command.kind) {
    case Kind::ExpectPanel:
    case Kind::ExpectNoPanel: {
        const std::vector<std::string> open = m_target.OpenPanels();
        const bool isOpen = std::find(open.begin(), open.end(), command.path) != open.end();
        if (command.kind == Kind::ExpectPanel && !isOpen)
            return "expect-panel " + command.path + ": not open (open: " + JoinNames(open) + ")";
        if (command.kind == Kind::ExpectNoPanel && isOpen)
            return "expect-no-panel " + command.path + ": it is open";
        return std::nullopt;
    }
    case Kind::ExpectText: {
        std::optional<ScriptNode> node = m_target.FindNode(command.path);
        if (!node) return "expect-text " + command.path + ": no such node";
        if (!node->text) return "expect-text " + command.path + ": the node has no text";
        // The match is exact, with case and spaces. A node without text has failed above, so
        // expecting an empty text still needs a node that has one.
        if (*node->text != command.text)
            return "expect-text " + command.path + ": expected " + Quote(command.text) + ", found " +
                   Quote(*node->text);
        return std::nullopt;
    }
    case Kind::ExpectFile: {
        const std::filesystem::path file = ResolveDataPath(command.path);
        std::error_code error;
        // The overload with an error code returns false for a missing path instead of throwing. A
        // folder of that name does not count.
        if (!std::filesystem::is_regular_file(file, error))
            return "expect-file " + command.path + ": no such file (" + file.string() + ")";
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
