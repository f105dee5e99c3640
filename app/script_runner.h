#pragma once
// Runs parsed script commands against the game. The runner only sees the game through
// ScriptTarget, so its command logic is tested on a fake and the real host implements it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "engine/core/input.h"
#include "engine/render/types.h"

// A node as a script sees it.
struct ScriptNode {
    bool active = true;                // active in the hierarchy (the node and all its parents)
    engine::Rect screenRect;           // world rectangle in output pixels, y down
    std::optional<std::string> text;   // its own text, else its first descendant's; nullopt: none
};

// What the script runner needs of the game.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // Runs one whole frame: the input posted before it, updates, layout, render.
    virtual void RunFrame() = 0;
    // Unscaled game seconds since start: a fixed 1/60 s per frame headless, real time otherwise.
    virtual double UnscaledSeconds() const = 0;
    // Queues an input event for the next frame.
    virtual void PostInput(engine::InputEvent event) = 0;
    // Resolves "Panel/Child/..."; nullopt when the panel or a child is missing.
    virtual std::optional<ScriptNode> FindNode(std::string_view path) = 0;
    // Type names of the open panels.
    virtual std::vector<std::string> OpenPanels() = 0;
    // Writes the last rendered frame as a PNG. Returns false (and logs) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // The game's state for `dump`: open panels, node tree, preferences.
    virtual nlohmann::json Dump() = 0;
    virtual std::filesystem::path DataDir() const = 0;
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    // Resizes the output (the window, or the offscreen picture) to at least 1x1; the canvases
    // follow on the next frame.
    virtual void ResizeOutput(int width, int height) = 0;
    // True once the game or its window asked to stop.
    virtual bool QuitRequested() const = 0;
    // open-panel: why the words do not open the panel (nothing when they do), checked before the
    // script starts; and the opening itself.
    virtual std::optional<std::string> CheckOpenPanel(const std::string& name, const std::vector<std::string>& words) {
        (void)words;
        (void)name;
        return std::string("this game opens no panels from a script");
    }
    virtual void OpenPanel(const std::string& name, const std::vector<std::string>& words) {
        (void)name;
        (void)words;
    }
    // gallery-pick: the answer of every later gallery pick (nullopt: cancelled).
    virtual void SetGalleryAnswer(std::optional<std::filesystem::path> path) { (void)path; }
};

struct ScriptOutcome {
    int exitCode = 0;    // 0: every check held; 1: a check or an action failed; 2: unreadable script
    int line = 0;        // line of the failing command, 0 when none
    std::string message; // "script:LINE: ..." when the run failed, else empty
};

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptTarget& target) : m_target(target) {}

    // Checks the words of every open-panel first (a bad one gives exit code 2 before anything runs),
    // then runs the commands in order; stops at the first failure or at quit.
    ScriptOutcome Run(const std::vector<ScriptCommand>& commands);
    // Parses and runs a script's text; a parse error gives exit code 2.
    ScriptOutcome RunText(std::string_view text);
    // Reads, parses and runs a script file; an unreadable file gives exit code 2.
    ScriptOutcome RunFile(const std::filesystem::path& file);

    // Runs one command. Returns what failed (without the "script:LINE: " prefix), or nothing.
    std::optional<std::string> Execute(const ScriptCommand& command);

    // Where a file name of shot, dump or expect-file refers to: relative names are in the data folder.
    std::filesystem::path ResolveDataPath(const std::string& name) const;

private:
    std::optional<std::string> RunFrames(int count);
    std::optional<std::string> Wait(double seconds);
    std::optional<std::string> Tap(engine::Vec2 at);
    std::optional<std::string> Drag(engine::Vec2 from, engine::Vec2 distance, double seconds);
    std::optional<std::string> PostAndRun(engine::InputEvent event);
    // The centre of a node a pointer can reach, or the reason it cannot.
    std::optional<std::string> ReachableCentre(const std::string& path, engine::Vec2& centre);
    std::optional<std::string> Write(const ScriptCommand& command);
    std::optional<std::string> Check(const ScriptCommand& command);

    ScriptTarget& m_target;
};
