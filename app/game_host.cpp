/*
 * Builds the engine parts in order of dependence, runs them frame by frame, and answers the script
 * runner's questions about the result. Input gathers in a pending list and is handed out at the
 * input phase, first to the UI, then to the listeners; later phases update, lay out, draw and
 * flush destroyed nodes. Without pacing the render phase draws nothing, and the picture is made
 * when somebody reads the pixels. The game sits on top as one object that may be stopped while the
 * host lives on, so teardown removes it before the UI and the renderer.
 */
#include "app/game_host.h"

#include "app/game_app.h"
#include "app/dump_details.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/sdl_text_rasterizer.h"
#include "engine/render/window.h"
#include "engine/settings/settings.h"
#include "engine/store/preferences.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "engine/device/device.h"
#include "framework/panels/script_openers.h"
#include "framework/platform/services.h"

namespace {

// The game's name, as the title screen shows it.
constexpr const char* kWindowTitle = "Pastel Closet";

// A file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    // A file that can't be opened leaves the stream failed, so the two iterators are equal at once
    // and the vector is empty.
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The backdrop behind every canvas: the palette's light pink.
constexpr engine::Color kClearColor{0.98f, 0.94f, 0.95f, 1.0f};

// Joins two 32-bit draws into one 64-bit seed, the first as the upper half.
uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// A rectangle as [x, y, width, height].
nlohmann::json RectJson(const engine::Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

// One node of the dump with its children: name, own active flag, text, rectangles.
nlohmann::json NodeJson(engine::UiRoot& ui, const engine::Node& node) {
    // Recurses through the children, skipping those marked destroyed. A node without children has
    // no "children" key, while one whose children are all marked gets an empty array.
    nlohmann::json json = {
        {"name", node.Name()},
        {"active", node.ActiveSelf()},
        {"activeInHierarchy", node.ActiveInHierarchy()},
        {"worldRect", RectJson(node.WorldRect())},
        {"screenRect", RectJson(ui.ScreenRect(node))},
    };
    if (const auto* text = node.GetComponent<engine::Text>()) json["text"] = text->GetText();
    AddNodeDetails(node, json);
    if (node.ChildCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : node.Children())
            if (!child->IsMarkedDestroyed()) children.push_back(NodeJson(ui, *child));
        json["children"] = std::move(children);
    }
    return json;
}

// The text a script checks on a node: its own text, an input field's value, else the first text
// below it that is shown (a button's label), else the first text below it at all.
std::optional<std::string> ShownText(const engine::Node& node) {
    // For a button with a hidden label "Sold" followed by a shown label "Buy", the search below
    // gives "Buy"; with both hidden it gives "Sold". No text at all gives nullopt, which differs
    // from an empty text.
    if (const auto* text = node.GetComponent<engine::Text>()) return text->GetText();
    if (const auto* field = node.GetComponent<engine::InputField>()) return field->GetText();
    std::vector<engine::Text*> texts;
    node.GetComponentsInChildren(texts);
    for (const engine::Text* text : texts)
        if (text->NodePtr()->ActiveInHierarchy()) return text->GetText();
    if (!texts.empty()) return texts.front()->GetText();
    return std::nullopt;
}

// Converts whichever type the value holds, so a number stays a number in the dump and is not
// turned into text.
nlohmann::json PreferenceValue(const engine::Preferences::Value& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

} // namespace

GameHostPaths GameHostPaths::BuildDefaults() { return {DRESSUP_RESOURCE_DIR, DRESSUP_PACKAGED_DIR}; }

GameHost::GameHost(const ProgramOptions& options) : m_options(options) {}

GameHost::~GameHost() {
    // The callback holds a bare pointer to this host, so it is removed before the parts it draws
    // with. The renderer is null when Create gave up early.
    if (m_renderer) m_renderer->SetBeforeRead(nullptr);
    // The game goes while the UI still exists: undoing its app layer calls
    // SetPanelDirectory(nullptr), which builds a new directory over *m_ui.
    m_game.reset();
    // Panels and nodes hold textures of the renderer and the text rasteriser: they go first.
    m_panels.reset();
    m_ui.reset();
    m_text.reset();
    m_offscreen.reset();
    m_window.reset();
}

// Each step uses what earlier ones made: the renderer for the text, both for the UI, the UI for
// the panels, and everything for the game. On an early return the half-built host is destroyed, so
// its destructor has to cope with missing parts. Exit code 1 stands for a folder or renderer that
// can't be used, 2 for bad settings.
std::unique_ptr<GameHost> GameHost::Create(const ProgramOptions& options, GameHostError& error,
                                           const GameHostPaths& paths, GameHostMode mode,
                                           const std::set<WQ::Service>& leaveOut) {
    engine::Log::SetMinimumLevel(options.debug ? engine::LogLevel::Debug : engine::LogLevel::Info);
    std::unique_ptr<GameHost> host(new GameHost(options));
    host->m_paths = paths;

    std::error_code folderError;
    // The error_code form reports failure without throwing. The folder check that follows also
    // catches a path that exists but is something else, which gives the "not a folder" message.
    std::filesystem::create_directories(options.dataDir, folderError);
    if (folderError || !std::filesystem::is_directory(options.dataDir)) {
        error = {1, "cannot use the data folder " + options.dataDir.string() + ": " +
                        (folderError ? folderError.message() : "not a folder")};
        return nullptr;
    }

    host->m_settings = std::make_unique<engine::Settings>();
    engine::SettingsResult settings = engine::Settings::Load(
        *host->m_settings, paths.resources, options.settingsPath.value_or(std::filesystem::path()));
    if (!settings) {
        // A settings file the player named on the command line is a usage error, not a silent default.
        error = {2, "settings: " + settings.error};
        return nullptr;
    }

    if (!options.headless) {
        engine::Window::Options windowOptions;
        windowOptions.title = kWindowTitle;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        host->m_window = engine::Window::Open(windowOptions);
        if (host->m_window) {
            host->m_renderer = &host->m_window->GetRenderer();
            const std::vector<uint8_t> icon = ReadBytes(paths.packaged / "icon.png");
            if (icon.empty())
                engine::Log::Warning("no window icon at " + (paths.packaged / "icon.png").string());
            else
                host->m_window->SetIcon(icon);
        } else {
            engine::Log::Warning("no window could be opened; running headless");
            // Only the host's own copy of the options changes. The code below tests m_window and
            // not the option, so it takes the offscreen path.
            host->m_options.headless = true;
        }
    }
    // Reached both when headless was asked for and when the window failed to open; without any
    // renderer the host can't go on.
    if (!host->m_window) {
        host->m_offscreen = engine::OffscreenRenderer::Create(options.width, options.height);
        if (!host->m_offscreen) {
            error = {1, "cannot create the offscreen renderer"};
            return nullptr;
        }
        host->m_renderer = host->m_offscreen.get();
    }
    host->m_text = std::make_unique<engine::SdlTextRasterizer>(*host->m_renderer);
    // Sized from the renderer, since a window need not get the size that was asked for.
    host->m_ui = std::make_unique<engine::UiRoot>(host->m_renderer->Width(), host->m_renderer->Height(),
                                                  host->m_text.get());
    host->m_panels = std::make_unique<CanvasPanelDirectory>(*host->m_ui);

    // A window follows real time; headless steps a fixed 1/60 s per frame, paced when asked.
    host->m_loop = std::make_unique<engine::MainLoop>(host->m_window ? engine::ClockMode::RealTime
                                                                     : engine::ClockMode::Fixed);
    host->m_paced = host->m_window != nullptr || options.realtime;
    host->m_drawEveryFrame = host->m_paced;
    // Lets a headless reader get the current frame although the render phase skipped it.
    host->m_renderer->SetBeforeRead([raw = host.get()] { raw->EnsureFrameDrawn(); });
    // Set before the game is made, so that start-up code already sees the chosen date.
    if (options.clock) host->GetClock().SetLocalDateTime(*options.clock);
    // The seed is logged at debug level whether given or drawn, so a random run can be repeated
    // with the same number.
    const uint64_t seed = options.seed.value_or(FreshSeed());
    host->m_random.Reseed(seed);
    engine::Log::Debug("random seed " + std::to_string(seed) + "; local clock " +
                       host->GetClock().LocalNow().Format());

    host->InstallHooks();
    // Comes last because the game's layers use the loop, UI, random streams and settings made
    // above. In bare mode m_game stays null.
    if (mode == GameHostMode::Game) host->m_game = std::make_unique<GameApp>(*host, paths, leaveOut);
    return host;
}

// The hooks capture this without an owner. That holds because the loop is a member and goes away
// with the host.
void GameHost::InstallHooks() {
    using engine::FramePhase;
    m_loop->AddHook(FramePhase::Input, [this] { DeliverInput(); });
    m_loop->AddHook(FramePhase::PerFrame, [this] { m_ui->Update(GetClock().DeltaTime()); });
    m_loop->AddHook(FramePhase::Layout, [this] {
        m_ui->Layout();
        SyncTextInput();
    });
    m_loop->AddHook(FramePhase::Render, [this] {
        if (m_drawEveryFrame) DrawFrame();
    });
    m_loop->AddHook(FramePhase::DeferredDestroys, [this] { m_ui->FlushDestroyed(); });
}

// Dump calls this too, so dumping opens the database even if the game has not used it yet. The
// reference stays good for the host's lifetime.
engine::Preferences& GameHost::GetPreferences() {
    if (!m_preferences) m_preferences = std::make_unique<engine::Preferences>(m_options.dataDir);
    return *m_preferences;
}

// Destroying the game is what expires its listeners' owners, so the list is swept afterwards. In
// bare mode there is no game and only the sweep happens.
void GameHost::StopGame() {
    m_game.reset();
    std::erase_if(m_inputListeners, [](const Listener& listener) { return listener.owner.Expired(); });
}

// Expired listeners may still be in the list until the next sweep, so they are left out of the
// count.
size_t GameHost::InputListenerCount() const {
    return std::count_if(m_inputListeners.begin(), m_inputListeners.end(),
                         [](const Listener& listener) { return !listener.owner.Expired(); });
}

// Keeps m_panels non-null: passing null puts the canvas lookup back. FindNode and Panels() use the
// pointer unchecked.
void GameHost::SetPanelDirectory(std::unique_ptr<PanelDirectory> directory) {
    m_panels = directory ? std::move(directory) : std::make_unique<CanvasPanelDirectory>(*m_ui);
}

// Compares what the UI wants with what the window is doing, so the platform is called only on a
// change. It runs after layout in each frame, and does nothing when headless.
void GameHost::SyncTextInput() {
    if (!m_window) return;
    // The platform's text input (and an on-screen keyboard) runs while an input field has focus.
    if (m_ui->WantsTextInput() != m_window->IsTextInputActive()) {
        if (m_ui->WantsTextInput())
            m_window->StartTextInput();
        else
            m_window->StopTextInput();
    }
}

void GameHost::AddInputListener(InputListener listener, engine::LifetimeRef owner) {
    m_inputListeners.push_back({std::move(listener), owner});
}

// Takes in window events and any size change first, so the UI handles this frame's events with
// canvases of the new size.
void GameHost::DeliverInput() {
    if (m_window) m_window->PollEvents(m_pendingInput);
    // A resized window rescales the canvases.
    if (m_renderer->Width() != m_ui->ScreenWidth() || m_renderer->Height() != m_ui->ScreenHeight())
        m_ui->SetScreenSize(m_renderer->Width(), m_renderer->Height());
    std::vector<engine::InputEvent> events;
    // The list is emptied before any event is handled, so input posted by a handler waits for the
    // next frame and can't extend this loop.
    events.swap(m_pendingInput);
    for (const engine::InputEvent& event : events) {
        // A quit request does not swallow the event; the UI and the listeners still get it.
        if (const auto* app = std::get_if<engine::AppEvent>(&event); app && app->kind == engine::AppEventKind::Quit)
            m_loop->RequestQuit();
        m_ui->HandleInput(event);
        // Index loop: a listener may add listeners (they hear the next event on).
        for (size_t i = 0; i < m_inputListeners.size(); ++i) {
            // Tested anew for each event, since handling an earlier one may have destroyed the
            // owner, and the callback's references with it.
            if (m_inputListeners[i].owner.Expired()) continue;
            // Called through a copy: a listener that adds another can make the vector reallocate,
            // which would move the running function away.
            InputListener callback = m_inputListeners[i].callback;
            callback(event);
        }
    }
    // Swept after the loop, because erasing inside it would shift the indexes.
    std::erase_if(m_inputListeners, [](const Listener& listener) { return listener.owner.Expired(); });
}

void GameHost::DrawFrame() {
    m_renderer->BeginFrame(kClearColor);
    m_ui->Draw(*m_renderer);
    m_renderer->EndFrame();
    ++m_renderedFrames;
    // Remembered so that EnsureFrameDrawn can tell this frame's picture is already there.
    m_drawnFrame = GetClock().FrameCount();
}

// The remembered frame starts at -1, so a read at frame 0 draws too. A second read at the same
// frame count reuses the picture, even if nodes changed in between; DrawFrame forces a new one.
void GameHost::EnsureFrameDrawn() {
    // Drawn after the frame rather than in its render phase: nothing that runs later in a frame
    // (deferred destroys) changes what is drawn, since destroyed nodes are not drawn either way.
    if (m_drawnFrame != GetClock().FrameCount()) DrawFrame();
}

void GameHost::RunFrame() {
    m_loop->RunFrame();
    if (!m_paced) return;
    // Frames are due every 1/60 s from the start of pacing; after a long stall the schedule starts
    // afresh rather than racing to catch up.
    const double now = engine::Clock::MonotonicSeconds();
    // With a start of 10.0 s and 60 paced frames, the last frame was due at 11.0 s. At 11.3 s the
    // lag is 0.3 s, over the limit, and the schedule restarts at 11.3. At 11.1 s it is kept, and
    // frames run without sleeping until they have caught up.
    if (m_pacedFrames == 0 || now - (m_paceStart + m_pacedFrames * engine::Clock::kFixedStep) > 0.25) {
        m_paceStart = now;
        m_pacedFrames = 0;
    }
    ++m_pacedFrames;
    // Measured from the start of the schedule and not from the last frame, so small oversleeps
    // don't add up. A late frame gives a negative wait and no sleep.
    const double wait = m_paceStart + m_pacedFrames * engine::Clock::kFixedStep - now;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

double GameHost::UnscaledSeconds() const { return m_loop->GetClock().UnscaledTime(); }

void GameHost::PostInput(engine::InputEvent event) { m_pendingInput.push_back(std::move(event)); }

// For "ShopPanel/Top/Buy" the directory looks up "ShopPanel" and the rest is searched below its
// root. Without a slash the whole path is the panel name and the root itself is the answer.
std::optional<ScriptNode> GameHost::FindNode(std::string_view path) {
    const size_t slash = path.find('/');
    engine::Node* node = m_panels->PanelRoot(path.substr(0, slash));
    if (node && slash != std::string_view::npos) node = node->TryFind(path.substr(slash + 1));
    if (!node || node->IsDestroyed()) return std::nullopt;
    ScriptNode found;
    // An inactive node is still found; the caller learns of it through this flag, while nullopt
    // means there is no such node.
    found.active = node->ActiveInHierarchy();
    found.screenRect = m_ui->ScreenRect(*node);
    found.text = ShownText(*node);
    return found;
}

std::vector<std::string> GameHost::OpenPanels() { return m_panels->OpenPanels(); }

std::optional<std::string> GameHost::CheckOpenPanel(const std::string& name, const std::vector<std::string>& words) {
    return WQ::ScriptOpeners::Check(name, words);
}

void GameHost::OpenPanel(const std::string& name, const std::vector<std::string>& words) {
    WQ::ScriptOpeners::Open(name, words);
}

void GameHost::SetGalleryAnswer(std::optional<std::filesystem::path> path) {
    // Without a device the answer is dropped.
    if (engine::Device* device = WQ::Services::Device("gallery-pick")) device->Gallery().SetScriptedAnswer(std::move(path));
}

bool GameHost::SaveScreenshot(const std::filesystem::path& file) {
    // Before the first frame nothing has been laid out, so one is run to give the shot something
    // to show.
    if (GetClock().FrameCount() == 0) RunFrame();
    return m_renderer->SaveScreenshot(file.string());
}

nlohmann::json GameHost::Dump() {
    // Starts as an explicit object, so a run without preferences dumps {} and not null.
    nlohmann::json preferences = nlohmann::json::object();
    for (const auto& [key, value] : GetPreferences().Snapshot()) preferences[key] = PreferenceValue(value);
    const engine::Clock& clock = GetClock();
    return {
        {"panels", OpenPanels()},
        {"nodes", NodeJson(*m_ui, m_ui->CanvasRoot())},
        {"preferences", preferences},
        {"clock",
         {{"frame", clock.FrameCount()}, {"unscaledTime", clock.UnscaledTime()}, {"local", clock.LocalNow().Format()}}},
    };
}

// Changes only the output. The canvases follow at the next input phase, where DeliverInput notices
// the difference in size, so a script has to run a frame before it reads rectangles.
void GameHost::ResizeOutput(int width, int height) {
    if (m_window)
        m_window->SetSize(std::max(width, 1), std::max(height, 1));
    else
        m_offscreen->Resize(width, height);
}

int GameHost::OutputWidth() const { return m_renderer->Width(); }
int GameHost::OutputHeight() const { return m_renderer->Height(); }

ScriptOutcome GameHost::RunScriptFile(const std::filesystem::path& file) {
    // The first frame lets the game's opening panels appear and be laid out before the script's
    // first command looks for them.
    if (m_loop->GetClock().FrameCount() == 0) RunFrame();
    return ScriptRunner(*this).RunFile(file);
}

ScriptOutcome GameHost::RunScriptText(std::string_view text) {
    if (m_loop->GetClock().FrameCount() == 0) RunFrame();
    return ScriptRunner(*this).RunText(text);
}

int GameHost::RunProgram() {
    // A script takes precedence over the other modes, with or without a window, and its outcome
    // becomes the exit code.
    if (m_options.scriptPath) {
        ScriptOutcome outcome = RunScriptFile(*m_options.scriptPath);
        if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", outcome.message.c_str());
        return outcome.exitCode;
    }
    if (IsHeadless()) return RunDemo();
    return RunWindow();
}

// Time is a sum of 1/60 s steps, so after 180 frames it may come to a hair under 3.0. The small
// tolerance keeps that from costing an extra frame. A quit request ends the run early, and the
// screenshot is still taken.
int GameHost::RunDemo() {
    while (UnscaledSeconds() < kDemoSeconds - 1e-6 && !QuitRequested()) RunFrame();
    // Made absolute so that the printed path also works from another working directory.
    const std::filesystem::path file = std::filesystem::absolute(m_options.dataDir / "screenshot.png");
    if (!SaveScreenshot(file)) {
        std::fprintf(stderr, "dressup: cannot write %s\n", file.string().c_str());
        return 1;
    }
    std::printf("%s\n", file.string().c_str());
    return 0;
}

// The sleep in RunFrame sets the pace here; this loop has no delay of its own.
int GameHost::RunWindow() {
    while (!QuitRequested()) RunFrame();
    return 0;
}
