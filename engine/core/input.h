#pragma once
// Platform-neutral input events. The window backend converts SDL events into these; the script
// runner and tests inject them directly. Positions are in output pixels, y down.
#include <string>
#include <variant>

namespace engine {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    float x = 0;
    float y = 0;
    int pointerId = 0; // 0 = mouse or first touch; the UI only follows the first touch
};

// Key names as SDL_GetKeyName spells them ("Backspace", "Return", "Left", "W", ...).
struct KeyEvent {
    std::string key;
    bool down = true;
    bool shift = false;
    bool ctrl = false;
};

// Committed UTF-8 text from the keyboard or an input method.
struct TextEvent {
    std::string text;
};

// The mouse wheel at a position: notches > 0 rolled away from the player (up), < 0 towards.
struct WheelEvent {
    float x = 0;
    float y = 0;
    float notches = 0;
};

enum class AppEventKind { FocusLost, FocusGained, Paused, Resumed, Quit };
struct AppEvent {
    AppEventKind kind = AppEventKind::Quit;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextEvent, AppEvent, WheelEvent>;

} // namespace engine
