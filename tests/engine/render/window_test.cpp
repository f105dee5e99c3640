// The window backend on SDL's dummy video driver (no display needed): event conversion and drawing.
// SDL events are pushed with SDL itself, so this test includes SDL like the backend does.
#include "engine/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

// Each test gets its own 320x240 window, opened in SetUp and destroyed in TearDown, so size,
// full-screen state and pointer slots do not carry over from one test to the next. Tests send
// input through Deliver and draw through the window's own renderer.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Window::Open because SDL picks its video driver when the video subsystem
        // starts; changing the variable afterwards would not affect a window that is already open.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Window::Options options;
        options.width = 320;
        options.height = 240;
        options.vsync = false;
        m_window = Window::Open(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // m_window without checking it for null.
        ASSERT_NE(m_window, nullptr);
        EXPECT_TRUE(m_window->IsSoftware());
        std::vector<InputEvent> startup;
        m_window->PollEvents(startup); // whatever the driver queued on opening
    }
    void TearDown() override {
        // The window goes before the variable, so it spends its whole life under the dummy driver,
        // and the next test finds the variable unset.
        m_window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    // Pushes the events in list order, then polls once, so the result holds what that single poll
    // made of them. The loop copies each event because the list's elements are const while
    // SDL_PushEvent takes a non-const pointer. Dropped events leave no gap: the indices of the
    // result count only converted events.
    std::vector<InputEvent> Deliver(std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events) {
            SDL_PushEvent(&event);
        }
        std::vector<InputEvent> out;
        m_window->PollEvents(out);
        return out;
    }
    LogCapture m_log; // the dummy driver has no accelerated renderer: the fallback is logged
    std::unique_ptr<Window> m_window;
};

// SDL_Event is a union, so the position must go into the member that matches the type: motion for
// a move, button for a press or release. The button argument is ignored for a move.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Touch positions are fractions of the window, not pixels. On 320x240, (0.5, 0.25) must come out
// as (160, 60).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(WindowTest, MouseAndTouchBecomePointerEvents) {
    const auto events = Deliver({
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
        Mouse(SDL_MOUSEMOTION, 15, 25),
        Mouse(SDL_MOUSEBUTTONUP, 16, 26),
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), // synthesised from a touch: dropped
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), // not the primary button: dropped
        Finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f),
        Finger(SDL_FINGERDOWN, 200, 0.1f, 0.1f),
        Finger(SDL_FINGERUP, 100, 0.5f, 0.5f),
        Finger(SDL_FINGERDOWN, 300, 0.75f, 0.75f),
        Finger(SDL_FINGERMOTION, 999, 0.2f, 0.2f), // a finger we never saw go down: dropped
    });
    struct Expected {
        PointerAction action;
        float x, y;
        int id;
    };
    // Pointer ids are reused slots, not SDL finger ids. Finger 100 takes 0 and finger 200 takes 1;
    // once 100 lifts, 0 is free again and finger 300 gets it. The mouse also reports as 0. Ten
    // events go in and seven come out, the three marked as dropped being absent.
    const Expected expected[] = {
        {PointerAction::Down, 10, 20, 0}, {PointerAction::Move, 15, 25, 0}, {PointerAction::Up, 16, 26, 0},
        {PointerAction::Down, 160, 60, 0}, {PointerAction::Down, 32, 24, 1}, {PointerAction::Up, 160, 120, 0},
        {PointerAction::Down, 240, 180, 0},
    };
    // Fatal, because the loop below indexes expected by the number of events received.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        const auto* pointer = std::get_if<PointerEvent>(&events[i]);
        ASSERT_NE(pointer, nullptr) << i;
        EXPECT_EQ(pointer->action, expected[i].action) << i;
        EXPECT_FLOAT_EQ(pointer->x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(pointer->y, expected[i].y) << i;
        EXPECT_EQ(pointer->pointerId, expected[i].id) << i;
    }
}

// The six events keep their order, so each index below belongs to one pushed event. std::get
// throws when the variant holds another type, which makes every access a check of the event's type
// as well.
TEST_F(WindowTest, KeysTextFocusAndQuitAreConverted) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    key.key.keysym.mod = KMOD_LSHIFT;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two three-byte UTF-8 characters and the terminator take 7 bytes, well inside SDL's fixed
    // text array. Longer text would need a length check here.
    std::strcpy(text.text.text, "你好");
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event focusGained = focusLost;
    focusGained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    const auto events = Deliver({key, text, focusLost, focusGained, background, quit});
    ASSERT_EQ(events.size(), 6u);
    const auto& k = std::get<KeyEvent>(events[0]);
    EXPECT_EQ(k.key, "Backspace");
    EXPECT_TRUE(k.down);
    EXPECT_TRUE(k.shift);
    EXPECT_FALSE(k.ctrl);
    EXPECT_EQ(std::get<TextEvent>(events[1]).text, "你好");
    EXPECT_EQ(std::get<AppEvent>(events[2]).kind, AppEventKind::FocusLost);
    EXPECT_EQ(std::get<AppEvent>(events[3]).kind, AppEventKind::FocusGained);
    EXPECT_EQ(std::get<AppEvent>(events[4]).kind, AppEventKind::Paused);
    EXPECT_EQ(std::get<AppEvent>(events[5]).kind, AppEventKind::Quit);
}

TEST_F(WindowTest, DrawsAndReadsBackTheFinishedFrame) {
    Renderer& renderer = m_window->GetRenderer();
    EXPECT_EQ(renderer.Width(), 320);
    EXPECT_EQ(renderer.Height(), 240);
    renderer.BeginFrame(Color::FromRgba8(0, 0, 255));
    // A right triangle with its corner at the top left; its long side runs where x/320 + y/240 =
    // 1. Pixel (10, 10) gives about 0.07 and lies inside, pixel (310, 230) gives about 1.93 and
    // lies outside.
    const std::array<Vertex, 3> v{{{{0, 0}, Color{1, 0, 0, 1}, {}}, {{320, 0}, Color{1, 0, 0, 1}, {}}, {{0, 240}, Color{1, 0, 0, 1}, {}}}};
    const std::array<int, 3> i{0, 1, 2};
    renderer.DrawTriangles(nullptr, v, i);
    renderer.EndFrame();
    const auto pixels = renderer.ReadPixels();
    ASSERT_EQ(pixels.size(), 320u * 240 * 4);
    // Pixels are four bytes each, rows from the top, so a channel sits at (y * width + x) * 4 +
    // channel. Here that is (3200 + 10) * 4 = 12840 for red; blue is channel 2.
    EXPECT_EQ(pixels[(10 * 320 + 10) * 4 + 0], 255);     // inside the triangle
    EXPECT_EQ(pixels[(230 * 320 + 310) * 4 + 2], 255);   // the clear colour outside

    m_window->StartTextInput();
    EXPECT_TRUE(m_window->IsTextInputActive());
    m_window->SetTextInputRect({10, 10, 100, 30});
    m_window->StopTextInput();
    EXPECT_FALSE(m_window->IsTextInputActive());
}

// SDL wheel events are given no position here, so the converted ones must take it from the last
// pointer move, (100, 50).
TEST_F(WindowTest, WheelActsWhereThePointerIs) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    // Keeps y at 1 but sets preciseY to 2, so the expected -2 proves two things: the precise value
    // is the one used, and a flipped direction negates it.
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.preciseY = 2;
    const auto events = Deliver({Mouse(SDL_MOUSEMOTION, 100, 50), wheel, flipped});
    ASSERT_EQ(events.size(), 3u);
    const auto& up = std::get<WheelEvent>(events[1]);
    EXPECT_FLOAT_EQ(up.x, 100);
    EXPECT_FLOAT_EQ(up.y, 50);
    EXPECT_FLOAT_EQ(up.notches, 1);
    EXPECT_FLOAT_EQ(std::get<WheelEvent>(events[2]).notches, -2);
}

// The two shortcuts are used in turn, F11 to enter and Alt+Return to leave, which shows that they
// toggle the same state. Both are swallowed by PollEvents.
TEST_F(WindowTest, F11AndAltReturnSwitchFullScreenAndBackToTheWindowsSize) {
    const auto key = [](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    };
    EXPECT_TRUE(Deliver({key(SDLK_F11, KMOD_NONE)}).empty()) << "the game does not see the switch";
    EXPECT_TRUE(m_window->IsFullscreen());
    EXPECT_TRUE(Deliver({key(SDLK_RETURN, KMOD_LALT)}).empty());
    EXPECT_FALSE(m_window->IsFullscreen());
    int width = 0, height = 0;
    m_window->GetSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_EQ(Deliver({key(SDLK_RETURN, KMOD_NONE)}).size(), 1u) << "Return alone is a key for the game";
}

TEST_F(WindowTest, ResizedWindowDrawsAtItsNewSizeAndTinyOrEmptySizesAreSafe) {
    Renderer& renderer = m_window->GetRenderer();
    // Fills the left half of a w by h frame with red over a blue clear and returns the pixels. The
    // two triangles share the diagonal from corner 0 to corner 2. The caller passes the size it
    // expects, and the renderer is not asked for it.
    const auto drawQuad = [&](int w, int h) {
        renderer.BeginFrame(Color::FromRgba8(0, 0, 255));
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const std::array<Vertex, 4> v{{{{0, 0}, Color{1, 0, 0, 1}, {}},
                                       {{fw / 2, 0}, Color{1, 0, 0, 1}, {}},
                                       {{fw / 2, fh}, Color{1, 0, 0, 1}, {}},
                                       {{0, fh}, Color{1, 0, 0, 1}, {}}}};
        const std::array<int, 6> i{0, 1, 2, 0, 2, 3};
        renderer.DrawTriangles(nullptr, v, i);
        renderer.EndFrame();
        return renderer.ReadPixels();
    };
    m_window->SetSize(200, 150);
    auto pixels = drawQuad(200, 150);
    // Checked after a frame has been drawn at the new size. The pixel count must match too before
    // the indexing below is valid.
    ASSERT_EQ(renderer.Width(), 200);
    ASSERT_EQ(pixels.size(), 200u * 150 * 4);
    EXPECT_EQ(pixels[(75 * 200 + 10) * 4 + 0], 255);  // the left half is the quad
    EXPECT_EQ(pixels[(75 * 200 + 190) * 4 + 2], 255); // the right half the clear colour
    m_window->SetSize(0, 0); // SDL keeps at least 1x1
    // The pixels are ignored, since a frame this small has no halves to compare; the frame only
    // has to complete and leave a width of at least 1.
    drawQuad(1, 1);
    EXPECT_GE(renderer.Width(), 1);
    m_window->SetSize(320, 240);
    EXPECT_EQ(drawQuad(320, 240).size(), 320u * 240 * 4);
}

// Uses no fixture because no window is opened: the answer must follow from the environment
// variables alone. The dummy driver counts as no display.
TEST(Window, DisplayAvailabilityFollowsTheEnvironment) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(Window::DisplayAvailable());
    unsetenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    // Copied at once, because the pointer from getenv may become invalid when the environment is
    // changed. An unset variable is kept as an empty string.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(Window::DisplayAvailable());
    setenv("DISPLAY", ":0", 1);
    EXPECT_TRUE(Window::DisplayAvailable());
    // Puts the environment back for the tests that follow. An empty saved value counts as unset;
    // WAYLAND_DISPLAY was already removed above, so it needs no else branch.
    if (saved.empty()) unsetenv("DISPLAY"); else setenv("DISPLAY", saved.c_str(), 1);
    if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

} // namespace
} // namespace engine
