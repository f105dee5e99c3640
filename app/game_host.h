#pragma once
// The running game: renderer (window or offscreen), UI root, main loop, clock, random streams,
// settings and preferences, wired together. The program and the end-to-end tests both build one
// and drive it the same way (a script, or frames and input from a test).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/panel_directory.h"
#include "app/script_runner.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "framework/platform/game_context.h"

namespace engine {
class OffscreenRenderer;
class Preferences;
class Renderer;
class Settings;
class TextRasterizer;
class UiRoot;
class Window;
} // namespace engine

// Why the host could not start, and the exit code the program ends with.
struct GameHostError {
    int exitCode = 1;
    std::string message;
};

// Where the host finds its read-only files; the defaults are the build's folders.
struct GameHostPaths {
    std::filesystem::path resources;
    std::filesystem::path packaged;
    static GameHostPaths BuildDefaults();
};

// Whether the host starts the game (the launcher, the panels, the title screen) or stays a bare
// engine host for tests that bring their own screens.
enum class GameHostMode { Game, Bare };

class GameApp;

class GameHost final : public ScriptTarget {
public:
    // Game seconds a headless run without a script lasts before its screenshot.
    static constexpr double kDemoSeconds = 3.0;

    using InputListener = std::function<void(const engine::InputEvent&)>;

    // Builds everything the options ask for. A window that cannot open falls back to offscreen
    // (logged). Returns nullptr and fills error when the data folder, the settings or the renderer
    // cannot be set up.
    // `leaveOut` names services the game runs without (tests of a missing service).
    static std::unique_ptr<GameHost> Create(const ProgramOptions& options, GameHostError& error,
                                            const GameHostPaths& paths = GameHostPaths::BuildDefaults(),
                                            GameHostMode mode = GameHostMode::Game,
                                            const std::set<WQ::Service>& leaveOut = {});
    ~GameHost() override;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Runs the program in the mode the options ask for and returns its exit code: the script, the
    // headless demo (kDemoSeconds, then screenshot.png in the data folder, its path printed), or
    // the window until it is closed.
    int RunProgram();
    // Runs a script file or text (one start-up frame first when none has run). The outcome holds
    // the exit code and, on failure, the "script:LINE: ..." message (RunProgram prints it).
    ScriptOutcome RunScriptFile(const std::filesystem::path& file);
    ScriptOutcome RunScriptText(std::string_view text);

    const ProgramOptions& Options() const { return m_options; }
    bool IsHeadless() const { return m_window == nullptr; }
    engine::MainLoop& Loop() { return *m_loop; }
    engine::Clock& GetClock() { return m_loop->GetClock(); }
    engine::Random& GetRandom() { return m_random; }
    engine::Renderer& GetRenderer() { return *m_renderer; }
    engine::TextRasterizer& GetTextRasterizer() { return *m_text; }
    engine::Settings& GetSettings() { return *m_settings; }
    // The preference database of the data folder, opened on first use.
    engine::Preferences& GetPreferences();
    engine::UiRoot& Ui() { return *m_ui; }
    // Null when headless.
    engine::Window* GetWindow() { return m_window.get(); }
    // Replaces how scripts and dumps find panels (the panel controller registers its own).
    void SetPanelDirectory(std::unique_ptr<PanelDirectory> directory);
    PanelDirectory& Panels() { return *m_panels; }
    // The game on this host (null in bare mode or once stopped), and stopping it: every layer is
    // undone while the host stays, so tests can see what a game leaves behind.
    GameApp* Game() { return m_game.get(); }
    void StopGame();
    size_t InputListenerCount() const;
    // Times the canvases were drawn so far. Headless (without --realtime) a frame is drawn only
    // when its pixels are read (a shot, the end-of-run screenshot, the game or a test reading the
    // renderer); a window and --realtime draw every frame.
    int64_t RenderedFrames() const { return m_renderedFrames; }
    // Draws the canvases as they are now (what the render phase draws).
    void DrawFrame();
    // Draws the current frame unless it has been drawn already.
    void EnsureFrameDrawn();

    // Every input event of a frame goes to the listeners in the input phase, in the order they were
    // added, after the UI. A listener whose owner expired is dropped.
    void AddInputListener(InputListener listener, engine::LifetimeRef owner = {});

    // ScriptTarget
    void RunFrame() override;
    double UnscaledSeconds() const override;
    void PostInput(engine::InputEvent event) override;
    std::optional<ScriptNode> FindNode(std::string_view path) override;
    std::vector<std::string> OpenPanels() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    nlohmann::json Dump() override;
    std::filesystem::path DataDir() const override { return m_options.dataDir; }
    int OutputWidth() const override;
    int OutputHeight() const override;
    bool QuitRequested() const override { return m_loop->QuitRequested(); }
    std::optional<std::string> CheckOpenPanel(const std::string& name, const std::vector<std::string>& words) override;
    void OpenPanel(const std::string& name, const std::vector<std::string>& words) override;
    void SetGalleryAnswer(std::optional<std::filesystem::path> path) override;
    void ResizeOutput(int width, int height) override;

private:
    explicit GameHost(const ProgramOptions& options);
    void InstallHooks();
    void DeliverInput();
    void SyncTextInput();
    int RunDemo();
    int RunWindow();

    ProgramOptions m_options;
    GameHostPaths m_paths;
    std::unique_ptr<engine::Settings> m_settings;
    std::unique_ptr<engine::Preferences> m_preferences;
    std::unique_ptr<engine::MainLoop> m_loop;
    engine::Random m_random;
    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<engine::OffscreenRenderer> m_offscreen;
    engine::Renderer* m_renderer = nullptr;
    std::unique_ptr<engine::TextRasterizer> m_text;
    std::unique_ptr<engine::UiRoot> m_ui;
    std::unique_ptr<PanelDirectory> m_panels;
    std::unique_ptr<GameApp> m_game;

    struct Listener {
        InputListener callback;
        engine::LifetimeRef owner;
    };
    std::vector<Listener> m_inputListeners;
    std::vector<engine::InputEvent> m_pendingInput;
    int64_t m_renderedFrames = 0;
    bool m_drawEveryFrame = false;
    int64_t m_drawnFrame = -1; // the frame count when the canvases were last drawn

    // Real-time pacing (window, --realtime): frames are due every 1/60 s from m_paceStart.
    bool m_paced = false;
    double m_paceStart = 0;
    int64_t m_pacedFrames = 0;
};
