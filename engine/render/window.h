#pragma once
// Desktop backend: an SDL window with its renderer (accelerated with vsync where available,
// software otherwise) and the conversion of SDL events into engine::InputEvent. The window can be
// resized and maximised (the renderer's size follows on the next frame); F11 and Alt+Return switch
// between the window and full screen at the desktop's resolution.
#include <cstdint>
#include <span>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/input.h"
#include "engine/render/renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class WindowRenderer;

class Window {
public:
    struct Options {
        std::string title = "dressup";
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool resizable = true;
    };

    // True when a display server looks reachable (X11 or Wayland), or SDL_VIDEODRIVER names one.
    // Without one, callers use the offscreen renderer.
    static bool DisplayAvailable();
    // Opens the window. Returns nullptr (and logs why) when SDL video or the window cannot start.
    static std::unique_ptr<Window> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Draws into the window; the frame is shown at EndFrame. Valid as long as the window.
    Renderer& GetRenderer();
    // Whether the renderer is the software fallback.
    bool IsSoftware() const { return m_software; }

    // Drains SDL's queue and appends the converted events. Positions are in output pixels (y down);
    // touches are numbered in the order fingers went down (0 = first); mouse events synthesised
    // from touches are dropped.
    void PollEvents(std::vector<InputEvent>& events);

    // Text input for input fields: on-screen keyboards and input methods follow these.
    void StartTextInput();
    void StopTextInput();
    bool IsTextInputActive() const;
    // Where the edited text is, in output pixels (the input method places its window near it).
    void SetTextInputRect(Rect rect);

    void SetTitle(const std::string& title);
    // Sets the window's icon from PNG bytes. Returns false (and logs) when they do not decode.
    bool SetIcon(std::span<const uint8_t> png);

    // Full screen at the desktop's resolution, or back to the window as it was.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // The window's size in screen coordinates (not pixels on a high-density display).
    void GetSize(int& width, int& height) const;
    void SetSize(int width, int height);

private:
    Window(SDL_Window* window, std::unique_ptr<WindowRenderer> renderer, bool software);
    void Convert(const SDL_Event& event, std::vector<InputEvent>& events);
    Vec2 WindowToOutput(float x, float y) const;
    int PointerFor(long long fingerId, bool down);

    SDL_Window* m_window;
    std::unique_ptr<WindowRenderer> m_renderer;
    bool m_software;
    bool m_mouseDown = false;
    int m_windowedWidth = 0; // the size before full screen, given back after it
    int m_windowedHeight = 0;
    float m_mouseX = 0; // the pointer's last position in output pixels, where the wheel acts
    float m_mouseY = 0;
    std::unordered_map<long long, int> m_fingers; // SDL finger id -> pointer id
};

} // namespace engine
