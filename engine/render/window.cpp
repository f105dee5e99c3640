/*
 * Opens an SDL window, draws into it and turns SDL's events into the program's own input events.
 * Open picks an accelerated or a software SDL renderer and wraps it in a WindowRenderer, whose
 * begin and end hooks bracket a frame and which can hand the finished picture back as bytes. Two
 * coordinate systems meet here: SDL reports the mouse in window units, while drawing and the
 * events passed on use output pixels. PollEvents drains SDL's queue through Convert, which scales
 * positions, numbers fingers and keeps the full screen keys to itself. The renderer's size is
 * refreshed after each drain and at the start of each frame, so input and drawing share it.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

// Accelerated: draws each frame into a target texture, then copies it to the window, so the
// finished frame can be read back for screenshots at any time until the next BeginFrame.
// Software: draws straight into the window's surface (axis-aligned rectangles by our own code, as
// the offscreen backend does), which keeps the finished frame until the next one.
class WindowRenderer final : public SdlRenderer {
public:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer, bool software)
        : m_window(window), m_software(software) {
        // The handle has to be attached first, because UpdateSize asks it for the output size.
        Attach(renderer);
        UpdateSize();
    }
    ~WindowRenderer() override {
        // The target texture belongs to the SDL renderer, so it is destroyed before Detach gives
        // that renderer up.
        if (m_target != nullptr) {
            SDL_DestroyTexture(m_target);
        }
        Detach();
    }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    // Takes the window's current output size (after a resize, full screen or a maximise).
    void UpdateSize() {
        int w = 0;
        int h = 0;
        // When the renderer cannot tell its output size, or gives an empty one, the window's own
        // size stands in. Both are then held to at least 1, so the target texture, the screenshot
        // buffer and the coordinate scaling never work with a zero size.
        if (SDL_GetRendererOutputSize(Handle(), &w, &h) != 0 || w <= 0 || h <= 0) {
            SDL_GetWindowSize(m_window, &w, &h);
        }
        m_width = std::max(w, 1);
        m_height = std::max(h, 1);
    }

private:
    // Gives the window's surface for direct pixel writes, or nullptr when they are not possible.
    // The surface is fetched anew on each call because SDL replaces it when the window is resized.
    // It must need no locking, match the current size and hold 32-bit words with red, green and
    // blue in the ARGB places; RGB888 has that same layout with the top byte unused.
    SDL_Surface* DirectSurface() override {
        if (!m_software) return nullptr;
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        const bool usable = surface != nullptr && !SDL_MUSTLOCK(surface) &&
                            (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                             surface->format->format == SDL_PIXELFORMAT_RGB888) &&
                            surface->w == m_width && surface->h == m_height;
        return usable ? surface : nullptr;
    }
    void OnBeginFrame() override {
        UpdateSize();
        if (m_software) return;
        // The target is remade whenever the output size has changed. After a failed creation it is
        // still null, so each frame tries again, while the warning is logged once. Setting a null
        // target makes SDL draw to the window itself, so frames still appear without it.
        if (m_target == nullptr || m_targetWidth != m_width || m_targetHeight != m_height) {
            if (m_target != nullptr) {
                SDL_DestroyTexture(m_target);
            }
            m_target = SDL_CreateTexture(Handle(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         m_width, m_height);
            m_targetWidth = m_width;
            m_targetHeight = m_height;
            if (m_target == nullptr) {
                Log::Once(LogLevel::Warning, "render.target",
                          std::string("render: no render target, screenshots read the window: ") +
                              SDL_GetError());
            }
        }
        SDL_SetRenderTarget(Handle(), m_target);
    }
    void OnEndFrame() override {
        if (m_software) {
            SDL_RenderPresent(Handle());
            // The size shown is kept so that ReadFinishedFrame can tell whether the window has
            // been resized since this frame was presented.
            m_shownWidth = m_width;
            m_shownHeight = m_height;
            return;
        }
        // The target must be unset before the copy, so that the copy lands in the window and not
        // in the texture being read. Without a target the frame is already in the window and only
        // needs presenting.
        SDL_SetRenderTarget(Handle(), nullptr);
        if (m_target != nullptr) {
            SDL_RenderCopy(Handle(), m_target, nullptr, nullptr);
        }
        SDL_RenderPresent(Handle());
    }
    // Returns the last finished frame as tightly packed R, G, B, A bytes, top row first, or an
    // empty vector on failure. An 800 by 600 frame takes 800 * 600 * 4 = 1,920,000 bytes. In both
    // modes a frame whose size no longer equals the current one is refused, which happens when
    // PollEvents has picked up a resize and no new frame has been drawn yet.
    std::vector<uint8_t> ReadFinishedFrame() override {
        if (m_software) {
            std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
            if (m_shownWidth != m_width || m_shownHeight != m_height ||
                SDL_RenderReadPixels(Handle(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4) != 0) {
                Log::Error(std::string("render: cannot read the window's frame: ") + SDL_GetError());
                return {};
            }
            return pixels;
        }
        std::vector<uint8_t> pixels(static_cast<size_t>(m_targetWidth) * m_targetHeight * 4);
        if (m_target == nullptr || pixels.empty()) {
            return {};
        }
        // Reading works on the current render target, so the texture is bound for the read and the
        // window is put back straight after, on failure too.
        SDL_SetRenderTarget(Handle(), m_target);
        const int result = SDL_RenderReadPixels(Handle(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                                m_targetWidth * 4);
        SDL_SetRenderTarget(Handle(), nullptr);
        if (result != 0 || m_targetWidth != m_width || m_targetHeight != m_height) {
            Log::Error(std::string("render: cannot read the window's frame: ") + SDL_GetError());
            return {};
        }
        return pixels;
    }

    SDL_Window* m_window;
    bool m_software;
    SDL_Texture* m_target = nullptr;
    int m_shownWidth = 0; // size of the last frame shown (software)
    int m_shownHeight = 0;
    int m_width = 1;
    int m_height = 1;
    // Size m_target was created at; it lags behind m_width and m_height between a resize and the
    // next OnBeginFrame.
    int m_targetWidth = 0;
    int m_targetHeight = 0;
};

namespace {

// True for an OpenGL renderer whose driver rasterises on the CPU (Mesa's llvmpipe and softpipe),
// unless the player chose the renderer (SDL_RENDER_DRIVER).
bool IsRasterisedOnTheCpu(SDL_Renderer* renderer) {
    if (const char* chosen = std::getenv("SDL_RENDER_DRIVER"); chosen != nullptr && *chosen != 0) {
        return false;
    }
    SDL_RendererInfo info{};
    // The prefix test accepts opengl, opengles and opengles2 alike; other backends have no GL
    // driver string to ask for and count as not rasterised on the CPU.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).substr(0, 6) != "opengl") {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // The function is looked up at run time, so nothing here links against OpenGL. It needs a
    // current GL context, which the renderer just created provides; a null name counts as a real
    // GPU.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string_view driver(name);
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (driver.find(cpu) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

// Tells from the environment alone, without starting SDL, whether a window could be shown. An
// explicit SDL_VIDEODRIVER decides by itself, and the two drivers that show nothing count as no
// display. Otherwise an X11 or Wayland display must be named; a variable set to an empty string
// counts as unset.
bool Window::DisplayAvailable() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != 0;
    };
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && *driver != 0) {
        return std::string_view(driver) != "dummy" && std::string_view(driver) != "offscreen";
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Returns nullptr on failure, after undoing in reverse order whatever had succeeded. On success
// the Window takes over the SDL window and the video subsystem reference, and its destructor
// releases them.
std::unique_ptr<Window> Window::Open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("render: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // With high DPI allowed, the output may have more pixels than the window has units, which is
    // why positions have to be converted between the two.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(options.width, 1), std::max(options.height, 1), flags);
    if (window == nullptr) {
        Log::Error(std::string("render: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) {
        rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    }
    bool software = false;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (renderer != nullptr && IsRasterisedOnTheCpu(renderer)) {
        // OpenGL through Mesa's CPU rasteriser (a machine without a GPU, a remote desktop) draws a
        // UI frame many times slower than the software path does.
        Log::Info("render: OpenGL is rasterised on the CPU here; drawing in software instead");
        // SDL allows one renderer per window, so the accelerated one has to go before the software
        // one can be created.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    } else if (renderer == nullptr) {
        Log::Info(std::string("render: no GPU renderer (") + SDL_GetError() + "); drawing in software");
    }
    if (renderer == nullptr) {
        // The software frame goes to the window as it is, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (renderer == nullptr) {
        Log::Error(std::string("render: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL_RENDER_DRIVER can make the first call return SDL's software renderer despite the flags
    // asked for, so the mode is taken from what the renderer reports about itself.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        software = true;
    }
    // Input fields turn text input on when they are focused.
    SDL_StopTextInput();
    auto windowRenderer = std::make_unique<WindowRenderer>(window, renderer, software);
    return std::unique_ptr<Window>(new Window(window, std::move(windowRenderer), software));
}

Window::Window(SDL_Window* window, std::unique_ptr<WindowRenderer> renderer, bool software)
    : m_window(window), m_renderer(std::move(renderer)), m_software(software) {}

Window::~Window() {
    // The renderer draws into the window, so it goes first, then the window, and last the
    // subsystem reference taken in Open.
    m_renderer.reset();
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer& Window::GetRenderer() { return *m_renderer; }

// Appends to events without clearing it, so the caller decides when old events go.
void Window::PollEvents(std::vector<InputEvent>& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Convert(event, events);
    }
    // A resize shows in the renderer's size at once, so this frame lays out and hit-tests at it.
    m_renderer->UpdateSize();
}

// Scales a position by output size over window size. In an 800 by 600 window with a 1600 by 1200
// output, (100, 50) becomes (200, 100). A window without a size leaves the position as it is,
// which avoids a division by zero.
Vec2 Window::WindowToOutput(float x, float y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) {
        return {x, y};
    }
    return {x * m_renderer->Width() / windowWidth, y * m_renderer->Height() / windowHeight};
}

// Maps SDL's arbitrary finger ids to small pointer numbers that stay fixed while the finger is
// down. Only a press may claim a number; a move or release of an unknown finger gives -1, and
// Convert drops it. If fingers 0 and 1 are down and 0 lifts, the other keeps 1 and the next press
// gets 0.
int Window::PointerFor(long long fingerId, bool down) {
    if (auto it = m_fingers.find(fingerId); it != m_fingers.end()) {
        return it->second;
    }
    if (!down) {
        return -1;
    }
    // The lowest number not in use, so the next first finger is 0 again.
    int id = 0;
    const auto taken = [this](int candidate) {
        for (const auto& [finger, pointer] : m_fingers) {
            if (pointer == candidate) {
                return true;
            }
        }
        return false;
    };
    while (taken(id)) {
        ++id;
    }
    m_fingers[fingerId] = id;
    return id;
}

void Window::Convert(const SDL_Event& event, std::vector<InputEvent>& events) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL can also report a touch as a mouse event. Those copies are skipped here, and for
        // motion and wheel below, because the finger events already cover them and a tap would
        // count twice. The real mouse is pointer 0, the same number the first finger gets.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return;
        }
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        m_mouseDown = down;
        const Vec2 p = WindowToOutput(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        m_mouseX = p.x;
        m_mouseY = p.y;
        events.push_back(PointerEvent{down ? PointerAction::Down : PointerAction::Up, p.x, p.y, 0});
        return;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return;
        }
        const Vec2 p = WindowToOutput(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        m_mouseX = p.x;
        m_mouseY = p.y;
        events.push_back(PointerEvent{PointerAction::Move, p.x, p.y, 0});
        return;
    }
    case SDL_MOUSEWHEEL: {
        // A purely horizontal scroll has no vertical part and is dropped.
        if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.preciseY == 0) {
            return;
        }
        // With natural scrolling SDL marks the direction as flipped; negating it gives the same
        // sign for the same wheel movement under either setting. The event is placed at the last
        // known mouse position.
        const float notches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        events.push_back(WheelEvent{m_mouseX, m_mouseY, notches});
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        // The number is looked up before a release erases the finger below, so the Up event
        // carries the same number as its Down.
        const int id = PointerFor(static_cast<long long>(event.tfinger.fingerId), down);
        if (id < 0) {
            return;
        }
        // SDL gives finger positions as 0..1 fractions of the window, so they are multiplied by
        // the output size directly: 0.5 across a 1600 pixel output is 800. WindowToOutput would
        // scale them wrongly.
        const float x = event.tfinger.x * static_cast<float>(m_renderer->Width());
        const float y = event.tfinger.y * static_cast<float>(m_renderer->Height());
        PointerAction action = PointerAction::Move;
        if (down) {
            action = PointerAction::Down;
        } else if (event.type == SDL_FINGERUP) {
            action = PointerAction::Up;
            m_fingers.erase(static_cast<long long>(event.tfinger.fingerId));
        }
        events.push_back(PointerEvent{action, x, y, id});
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const char* name = SDL_GetKeyName(event.key.keysym.sym);
        // Keys SDL has no name for are dropped, as the name is what identifies a key in a
        // KeyEvent.
        if (name == nullptr || *name == 0) {
            return;
        }
        const Uint16 mod = event.key.keysym.mod;
        // F11 and Alt+Return switch full screen; the game does not see them.
        const SDL_Keycode sym = event.key.keysym.sym;
        if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0)) {
            // Ignoring repeats keeps a held key from flipping the mode over and over. The return
            // below covers the release and the repeats too, so they stay hidden as well.
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                SetFullscreen(!IsFullscreen());
            }
            return;
        }
        events.push_back(KeyEvent{name, event.type == SDL_KEYDOWN, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0});
        return;
    }
    case SDL_TEXTINPUT:
        events.push_back(TextEvent{event.text.text});
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            events.push_back(AppEvent{AppEventKind::FocusLost});
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            events.push_back(AppEvent{AppEventKind::FocusGained});
        }
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        events.push_back(AppEvent{AppEventKind::Paused});
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        events.push_back(AppEvent{AppEventKind::Resumed});
        return;
    case SDL_QUIT:
        // Quitting is only reported; the window stays open until its owner destroys it.
        events.push_back(AppEvent{AppEventKind::Quit});
        return;
    default:
        return;
    }
}

void Window::StartTextInput() { SDL_StartTextInput(); }
void Window::StopTextInput() { SDL_StopTextInput(); }
bool Window::IsTextInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

// Tells SDL where the text being edited is, so that an input method can place its candidate list
// there. It goes the opposite way to WindowToOutput: with a 1600 pixel wide output in an 800 unit
// wide window sx is 0.5, and x = 300 becomes 150. Fractions are cut off.
void Window::SetTextInputRect(Rect rect) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    const float sx = m_renderer->Width() > 0 ? static_cast<float>(windowWidth) / m_renderer->Width() : 1.f;
    const float sy = m_renderer->Height() > 0 ? static_cast<float>(windowHeight) / m_renderer->Height() : 1.f;
    SDL_Rect r{static_cast<int>(rect.x * sx), static_cast<int>(rect.y * sy), static_cast<int>(rect.w * sx),
               static_cast<int>(rect.h * sy)};
    SDL_SetTextInputRect(&r);
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(m_window, title.c_str()); }

bool Window::SetIcon(std::span<const uint8_t> png) {
    // The stream reads the caller's bytes in place, so png has to stay alive until the decode
    // below is done. Empty data gives no stream and ends in the warning and false.
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 makes SDL_image close the stream, whether decoding works or not.
    SDL_Surface* icon = stream != nullptr ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (icon == nullptr) {
        Log::Warning(std::string("render: the window icon does not decode: ") + IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(m_window, icon);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
    return true;
}

void Window::SetFullscreen(bool fullscreen) {
    // Besides saving work, this keeps a second request for full screen from recording the full
    // screen size as the windowed one.
    if (fullscreen == IsFullscreen()) {
        return;
    }
    if (fullscreen) {
        SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
    }
    // The desktop variant covers the screen at its present resolution instead of changing the
    // display mode.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("render: cannot switch full screen: ") + SDL_GetError());
        return;
    }
    // Not every video driver gives the window its size back; a maximised window keeps its own.
    if (!fullscreen && m_windowedWidth > 0 && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED) == 0) {
        SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
    }
}

// SDL's desktop full screen flag includes this bit, so one test covers both kinds of full screen.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

// Both sizes here are in window units, which can be fewer than the output pixels the renderer
// reports.
void Window::GetSize(int& width, int& height) const { SDL_GetWindowSize(m_window, &width, &height); }
void Window::SetSize(int width, int height) { SDL_SetWindowSize(m_window, width, height); }

} // namespace engine
