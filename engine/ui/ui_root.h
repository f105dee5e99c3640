#pragma once
// The UI of the game: "CanvasRoot" with its four canvases, drawn and hit-tested in this order
// (later on top): "Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips".
//
// The app calls, once per frame in its main loop's phases:
//   HandleInput(event)  for every input event ("input")
//   Update(dt)          components' per-frame work: scroll inertia, clips, control tints
//   Layout()            screen scalers, layout groups, content size fitters ("layout")
//   Draw(renderer)      every active node in tree order ("render")
//   FlushDestroyed()    frees the nodes destroyed during the frame (end of frame)
//
// World space is an orthographic camera's: origin at the screen centre, y up, the screen 10
// units high. Screen positions are output pixels, y down.
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/input.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/node.h"

namespace engine {

class EventSystem;
class InputField;
struct DrawContext;

// Draws node and its active descendants in tree order, with their canvas groups and masks. A node
// that is inactive itself or destroyed draws nothing.
void DrawTree(Node& node, DrawContext& context);

enum class CanvasLayer { Canvas = 0, CanvasEffect = 1, CanvasWindows = 2, CanvasTips = 3 };

class UiRoot {
public:
    static constexpr float kWorldScreenHeight = 10;

    // rasterizer may be null (texts then measure and draw nothing); it must outlive the root.
    UiRoot(int screenWidth, int screenHeight, TextRasterizer* rasterizer);
    ~UiRoot();
    UiRoot(const UiRoot&) = delete;
    UiRoot& operator=(const UiRoot&) = delete;

    // ---- tree
    Node& CanvasRoot() { return *m_root; }
    Node& GetCanvas(CanvasLayer layer) { return *m_canvases[static_cast<size_t>(layer)]; }
    Canvas& GetCanvasComponent(CanvasLayer layer);
    // Node by path from CanvasRoot, starting with a canvas name ("Canvas/Panel(Clone)/UI/Close").
    // Logs once and returns nullptr when missing.
    Node* Find(std::string_view path) const;

    // ---- screen
    int ScreenWidth() const { return m_width; }
    int ScreenHeight() const { return m_height; }
    // Resizes the output; the next Layout() rescales every canvas.
    void SetScreenSize(int width, int height);
    TextRasterizer* Rasterizer() const { return m_rasterizer; }
    void SetRasterizer(TextRasterizer* rasterizer) { m_rasterizer = rasterizer; }

    // Output pixels per world unit.
    float PixelsPerUnit() const { return static_cast<float>(m_height) / kWorldScreenHeight; }
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 ScreenToLocal(const Node& node, Vec2 screen) const;
    Vec2 LocalToScreen(const Node& node, Vec2 local) const;
    // Bounding box of the node's rectangle on screen (pixels, y down; x, y the top-left corner).
    Rect ScreenRect(const Node& node) const;
    // Centre of the node's rectangle on screen: where a scripted tap lands.
    Vec2 ScreenCentre(const Node& node) const;

    // ---- frame
    void HandleInput(const InputEvent& event);
    void Update(float dt);
    void Layout();
    // Draws every canvas; the caller has begun the frame and ends it.
    void Draw(Renderer& renderer);
    // Frees the nodes destroyed this frame (Node::FlushDestroyed). Returns how many.
    int FlushDestroyed();

    // ---- input helpers
    EventSystem& Events() { return *m_events; }
    // The topmost raycast target at a screen position; nullptr when none.
    Node* Raycast(Vec2 screen) const;
    // A press and release at a screen position through the normal event path.
    void Tap(Vec2 screen);
    // Taps the centre of a node (whatever covers it receives the tap). Returns false, and taps
    // nothing, when the node is not active in the hierarchy.
    bool TapNode(const Node& node);

    // ---- keyboard focus (input fields)
    InputField* Focused() const;
    void SetFocused(InputField* field);
    // True while an input field has focus: the app should have the platform deliver text input.
    bool WantsTextInput() const { return Focused() != nullptr; }

    int LastDrawCalls() const { return m_lastDrawCalls; }

private:
    void ApplyScalers();

    int m_width;
    int m_height;
    TextRasterizer* m_rasterizer;
    std::unique_ptr<Node> m_root;
    std::array<Node*, 4> m_canvases{};
    std::unique_ptr<EventSystem> m_events;
    NodeHandle m_focused;
    int m_lastDrawCalls = 0;
};

} // namespace engine
