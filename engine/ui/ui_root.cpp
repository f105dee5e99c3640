/*
 * Owns the UI tree of four canvases under one root node and drives it: input, updates, layout and
 * drawing. World space has its origin at the screen centre with y up, while screen space starts at
 * the top left with y down, and the conversions here join the two. Sizes flow from the screen
 * through ApplyScalers to the canvases, and from there through layout to the nodes, so a size
 * change must be followed by Layout before drawing. Drawing and updating walk the tree depth first
 * and skip inactive or destroyed branches.
 */
#include "engine/ui/ui_root.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"

namespace engine {

namespace {

// The order is also the drawing order, so later canvases cover earlier ones.
constexpr const char* kCanvasNames[4] = {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"};

void UpdateNode(Node& node, float dt) {
    if (!node.ActiveSelf() || node.IsMarkedDestroyed()) return;
    const NodeHandle handle(&node);
    // By index: components and children may be added while updating.
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        if (c.Enabled()) c.Update(dt);
        // A component's Update may destroy or deactivate its own node. The handle must be tested
        // first, because node cannot be touched once it is gone.
        if (!handle || !node.ActiveSelf()) return;
    }
    for (size_t i = 0; i < node.Children().size(); ++i) UpdateNode(*node.Children()[i], dt);
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    // No clip yet means the whole output, so the intersection is b itself.
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    // Rectangles that do not meet give size 0 rather than a negative one: spans 0..10 and 20..30
    // give x0 = 20, x1 = 10 and width 0, which hides everything.
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Bounding box of the node's rectangle in the context's output pixels.
Rect PixelBounds(const Node& node, const DrawContext& context) {
    // Starts inside out so that the first corner sets both ends. All corners are needed because a
    // rotated node can have its extremes at any of them.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 corner : node.WorldCorners()) {
        const Vec2 p = context.ToScreen(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace

void DrawTree(Node& node, DrawContext& context) {
    if (!node.ActiveSelf() || node.IsMarkedDestroyed()) return;
    const float savedAlpha = context.alpha;
    const std::optional<Rect> savedClip = context.clip;
    bool masked = false;
    // Alpha and mask are gathered before anything is drawn, so a CanvasGroup also affects graphics
    // listed ahead of it on the same node.
    for (const auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        // Groups multiply down the tree: 0.5 inside 0.5 draws at 0.25, while a group that ignores
        // its parents draws at its own 0.5.
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
            context.alpha = group->IgnoreParentGroups() ? group->Alpha() : context.alpha * group->Alpha();
        else if (dynamic_cast<const RectMask*>(c.get()))
            masked = true;
    }
    // At alpha 0 the whole branch is skipped, including descendants whose group ignores its
    // parents.
    if (context.alpha > 0) {
        for (const auto& c : node.Components())
            if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->Enabled()) graphic->Draw(context);
        // The clip is set after the node's own graphics, so a mask cuts its children but not
        // itself.
        if (masked) {
            context.clip = Intersect(context.clip, PixelBounds(node, context));
            context.renderer.SetClip(context.clip);
        }
        for (const auto& child : node.Children()) DrawTree(*child, context);
        // The renderer keeps its own clip, so it needs restoring as well as the context, or the
        // next siblings would be cut too.
        if (masked) context.renderer.SetClip(savedClip);
    }
    context.alpha = savedAlpha;
    context.clip = savedClip;
}

UiRoot::UiRoot(int screenWidth, int screenHeight, TextRasterizer* rasterizer)
    : m_width(std::max(1, screenWidth)), m_height(std::max(1, screenHeight)), m_rasterizer(rasterizer),
      m_root(std::make_unique<Node>("CanvasRoot")), m_events(std::make_unique<EventSystem>(*this)) {
    m_root->m_uiRoot = this;
    for (size_t i = 0; i < 4; ++i) {
        m_canvases[i] = m_root->CreateChild(kCanvasNames[i]);
        m_canvases[i]->AddComponent<engine::Canvas>();
    }
    ApplyScalers();
}

UiRoot::~UiRoot() {
    // Done in the destructor body, while the other members, such as m_events, still exist for
    // nodes being torn down.
    m_root.reset(); // the tree's queue of destroyed nodes goes with it
}

Canvas& UiRoot::GetCanvasComponent(CanvasLayer layer) {
    return *GetCanvas(layer).GetComponent<engine::Canvas>();
}

Node* UiRoot::Find(std::string_view path) const { return m_root->Find(path); }

void UiRoot::SetScreenSize(int width, int height) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    ApplyScalers();
}

// Rewrites the placement of each canvas node whenever it runs, and Layout runs it, so changes made
// to those transforms by hand do not last.
void UiRoot::ApplyScalers() {
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    // CanvasRoot spans the screen in world units; each canvas spans it in its own units.
    m_root->SetSizeDelta({kWorldScreenHeight * w / h, kWorldScreenHeight});
    for (Node* canvasNode : m_canvases) {
        auto* canvas = canvasNode->GetComponent<engine::Canvas>();
        const float factor = canvas->Scaler().ScaleFactor(w, h);
        canvas->m_scaleFactor = factor;
        canvasNode->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        canvasNode->SetPivot({0.5f, 0.5f});
        canvasNode->SetAnchoredPosition({});
        canvasNode->SetRotation(0);
        // On a 1920x1080 screen with factor 1.5 the canvas is 1280x720 units. The scale below is
        // kWorldScreenHeight * 1.5 / 1080, and 720 times that is again kWorldScreenHeight, so the
        // canvas fills the screen in world units whatever its factor.
        canvasNode->SetSizeDelta({w / factor, h / factor});
        canvasNode->SetLocalScale(kWorldScreenHeight * factor / h);
    }
}

Vec2 UiRoot::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    // On an 800x600 screen the world origin lands at (400, 300); y is subtracted because the two
    // axes run opposite ways.
    return {m_width / 2.f + world.x * ppu, m_height / 2.f - world.y * ppu};
}

Vec2 UiRoot::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    return {(screen.x - m_width / 2.f) / ppu, (m_height / 2.f - screen.y) / ppu};
}

Vec2 UiRoot::ScreenToLocal(const Node& node, Vec2 screen) const { return node.WorldToLocal(ScreenToWorld(screen)); }

Vec2 UiRoot::LocalToScreen(const Node& node, Vec2 local) const { return WorldToScreen(node.LocalToWorld(local)); }

// Gives the upright box around the node, which is larger than the node itself when it is rotated.
Rect UiRoot::ScreenRect(const Node& node) const {
    const auto corners = node.WorldCorners();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : corners) {
        const Vec2 s = WorldToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 UiRoot::ScreenCentre(const Node& node) const {
    const Rect r = node.LocalRect();
    return LocalToScreen(node, {r.x + r.w / 2, r.y + r.h / 2});
}

void UiRoot::HandleInput(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        m_events->HandlePointer(*pointer);
    } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
        // Keys and text go only to the focused field and are dropped when there is none.
        if (InputField* field = Focused()) field->HandleKey(*key);
    } else if (const auto* text = std::get_if<TextEvent>(&event)) {
        if (InputField* field = Focused()) field->HandleText(text->text);
    } else if (const auto* app = std::get_if<AppEvent>(&event)) {
        // The release of a held pointer may not arrive once the app is in the background, so the
        // gesture is ended here.
        if (app->kind == AppEventKind::FocusLost || app->kind == AppEventKind::Paused) m_events->Cancel();
    } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        // The scroll view under the pointer, or the nearest one above what is there, scrolls.
        for (Node* node = Raycast({wheel->x, wheel->y}); node != nullptr; node = node->Parent()) {
            // A disabled scroll view is passed over, so the wheel reaches the next one above it.
            if (auto* view = node->GetComponent<ScrollView>(); view != nullptr && view->Enabled()) {
                view->Scroll(wheel->notches);
                return;
            }
        }
    }
}

void UiRoot::Update(float dt) { UpdateNode(*m_root, dt); }

void UiRoot::Layout() {
    // Canvas sizes come first, since the layout below works from them.
    ApplyScalers();
    for (Node* canvas : m_canvases) LayoutTree(*canvas);
}

void UiRoot::Draw(Renderer& renderer) {
    // The renderer's size wins over the stored one. Layout has to run again at once, or this frame
    // would be drawn with positions made for the old size.
    if (renderer.Width() != m_width || renderer.Height() != m_height) {
        SetScreenSize(renderer.Width(), renderer.Height());
        Layout();
    }
    // One context serves all canvases, so its draw call count is the total for the frame.
    DrawContext context{renderer, m_rasterizer, this, 1.f, std::nullopt, 0, std::nullopt};
    renderer.SetClip(std::nullopt);
    for (Node* canvas : m_canvases) DrawTree(*canvas, context);
    m_lastDrawCalls = context.drawCalls;
}

int UiRoot::FlushDestroyed() { return m_root->FlushDestroyed(); }

Node* UiRoot::Raycast(Vec2 screen) const { return m_events->Raycast(screen); }

void UiRoot::Tap(Vec2 screen) {
    HandleInput(PointerEvent{PointerAction::Down, screen.x, screen.y, 0});
    HandleInput(PointerEvent{PointerAction::Up, screen.x, screen.y, 0});
}

// True means only that a tap was sent to the node's centre; another node lying on top there may be
// the one that receives it.
bool UiRoot::TapNode(const Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    Tap(ScreenCentre(node));
    return true;
}

InputField* UiRoot::Focused() const {
    Node* node = m_focused.Get();
    // A focused field that is hidden stops receiving input, though the handle stays and it counts
    // as focused again once shown.
    if (!node || !node->ActiveInHierarchy()) return nullptr;
    return node->GetComponent<InputField>();
}

void UiRoot::SetFocused(InputField* field) {
    InputField* previous = Focused();
    if (previous == field) return;
    // Stored before the callbacks, so Focused() already answers with the new field inside
    // OnFocusChanged.
    m_focused = field ? NodeHandle(field->NodePtr()) : NodeHandle();
    if (previous) previous->OnFocusChanged(false);
    if (field) field->OnFocusChanged(true);
}

} // namespace engine
