/*
 * Feeds synthetic pointer and focus events into a 1920x1080 UI and checks which node reacts. The
 * tests build nodes on one or more canvas layers, send taps or separate Down, Move and Up events
 * in screen coordinates, and compare what the listeners logged with the expected sequence.
 * Stacking decides most outcomes: a later sibling lies above an earlier one, and the canvas layer
 * outranks creation order. Other tests follow a press that ends without a click, through a release
 * elsewhere, a drag or a loss of focus, and a panel destroyed while its own click is being
 * handled.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_root.h"

namespace engine {
namespace {

// A 1920x1080 UI (canvas units = pixels) with helpers to add buttons that log their clicks.
class EventTest : public ::testing::Test {
protected:
    // The third argument is the font rasterizer, which can be null here because these tests create
    // no text.
    UiRoot ui{1920, 1080, nullptr};
    std::vector<std::string> clicks;

    // The Image is what the pointer hits and what the button tints. The listener copies the name
    // because the parameter is gone by the time a click arrives. The rectangle is centred on its
    // position, so the default size reaches 100 to each side and 50 up and down.
    Button* AddButton(Node& parent, const std::string& name, Vec2 position, Vec2 size = {200, 100}) {
        Node* node = parent.CreateChild(name);
        node->SetAnchoredPosition(position);
        node->SetSizeDelta(size);
        node->AddComponent<Image>();
        auto* button = node->AddComponent<Button>();
        button->OnClicked().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    Node& Layer(CanvasLayer layer) { return ui.GetCanvas(layer); }
    // Screen position of a canvas point (canvas origin at the screen centre, y up).
    static Vec2 Screen(Vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }
    // Down, Move and Up are sent separately where a test has to look at the state in the middle of
    // a press; the id tells one touch from another.
    void Down(Vec2 p, int id = 0) { ui.HandleInput(PointerEvent{PointerAction::Down, p.x, p.y, id}); }
    void Move(Vec2 p, int id = 0) { ui.HandleInput(PointerEvent{PointerAction::Move, p.x, p.y, id}); }
    void Up(Vec2 p, int id = 0) { ui.HandleInput(PointerEvent{PointerAction::Up, p.x, p.y, id}); }
};

TEST_F(EventTest, TapOnOverlapClicksOnlyTheTopSibling) {
    Node& canvas = Layer(CanvasLayer::Canvas);
    AddButton(canvas, "Bottom", {0, 0});
    // Bottom spans x from -100 to 100 and Top from -50 to 150, so 25 lies in both while -80 lies
    // in Bottom alone.
    Button* top = AddButton(canvas, "Top", {50, 0});
    ui.Tap(Screen({25, 0})); // covered by both
    ui.Tap(Screen({-80, 0})); // only the bottom one
    EXPECT_EQ(clicks, (std::vector<std::string>{"Top", "Bottom"}));

    // Reordering the siblings changes who is on top.
    clicks.clear();
    // The first sibling is the lowest in the stack, so the same point now reaches Bottom.
    top->GetNode().SetAsFirstSibling();
    ui.Tap(Screen({25, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom"}));
}

// Taps one point three times under different group settings. Three taps give two log entries,
// because the last one is absorbed without a click.
TEST_F(EventTest, CanvasGroupWithoutRaycastBlockingLetsTheTapThrough) {
    Node& canvas = Layer(CanvasLayer::Canvas);
    AddButton(canvas, "Below", {0, 0});
    Node* overlay = canvas.CreateChild("Overlay");
    overlay->SetSizeDelta({1000, 1000});
    AddButton(*overlay, "Above", {0, 0});
    auto* group = overlay->AddComponent<CanvasGroup>();

    ui.Tap(Screen({0, 0}));
    group->SetBlocksRaycasts(false); // cascades to the button inside
    ui.Tap(Screen({0, 0}));
    // Blocking has to be restored before the third tap. Otherwise it would fall through and log
    // "Below" a second time, whatever the interactable flag says.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false); // blocks, but the disabled button drops the tap
    ui.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(EventTest, LaterCanvasBlocksEarlierOne) {
    AddButton(Layer(CanvasLayer::Canvas), "Screen", {0, 0});
    // The window spans x from -50 to 50, the other two from -100 to 100, so x = 90 misses the
    // window alone. At the centre all three overlap and the window wins although Effect was added
    // last: the layer is compared before the order of creation.
    AddButton(Layer(CanvasLayer::CanvasWindows), "Window", {0, 0}, {100, 100});
    AddButton(Layer(CanvasLayer::CanvasEffect), "Effect", {0, 0});
    ui.Tap(Screen({0, 0}));
    ui.Tap(Screen({90, 0})); // outside the window: the effect canvas is above the screen
    EXPECT_EQ(clicks, (std::vector<std::string>{"Window", "Effect"}));
    EXPECT_EQ(ui.Raycast(Screen({0, 0}))->Name(), "Window");
}

// Both Hidden and the larger Decoration lie above Below at the tapped point. One is inactive and
// the other has its raycast target switched off, so the tap passes through both.
TEST_F(EventTest, InactiveNodesAndNonTargetsAreSkipped) {
    Node& canvas = Layer(CanvasLayer::Canvas);
    AddButton(canvas, "Below", {0, 0});
    Button* hidden = AddButton(canvas, "Hidden", {0, 0});
    hidden->GetNode().SetActive(false);
    Node* decoration = canvas.CreateChild("Decoration");
    decoration->SetSizeDelta({500, 500});
    decoration->AddComponent<Image>()->SetRaycastTarget(false);
    ui.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
    // TapNode names its node directly instead of searching by position, yet an inactive node still
    // refuses: it returns false and logs no click.
    EXPECT_FALSE(ui.TapNode(hidden->GetNode()));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventTest, DisabledButtonDropsTheTapWithoutPassingItOn) {
    Node& canvas = Layer(CanvasLayer::Canvas);
    AddButton(canvas, "Below", {0, 0});
    Button* top = AddButton(canvas, "Top", {0, 0});
    top->SetInteractable(false);
    ui.Tap(Screen({0, 0}));
    // A direct call skips the hit test, so this shows that the button itself also refuses clicks
    // while it is not interactable.
    top->InvokeClick();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(top->State(), SelectionState::Disabled);
}

TEST_F(EventTest, ReleaseElsewhereDoesNotClickAndPressTintsTheButton) {
    Button* button = AddButton(Layer(CanvasLayer::Canvas), "B", {0, 0});
    Down(Screen({0, 0}));
    EXPECT_EQ(button->State(), SelectionState::Pressed);
    // The tint is read straight after the press with no frame in between, so it must change within
    // the Down event.
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->Colors().pressed);
    Move(Screen({500, 300}));
    Up(Screen({500, 300}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_NE(button->State(), SelectionState::Pressed);
    // Sliding off and back onto the button before releasing still clicks.
    Down(Screen({0, 0}));
    // This move is far longer than the one that starts a drag in the drag test below. Neither the
    // button nor its parents handle drags here, so the press survives and the node under the
    // release decides the click.
    Move(Screen({500, 0}));
    Move(Screen({10, 0}));
    Up(Screen({10, 0}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventTest, OnlyTheFirstTouchCounts) {
    AddButton(Layer(CanvasLayer::Canvas), "A", {-300, 0});
    AddButton(Layer(CanvasLayer::Canvas), "B", {300, 0});
    Down(Screen({-300, 0}), 0);
    Down(Screen({300, 0}), 1);
    // Touch 0 still owns the press, so this release must neither click B nor end the press on A;
    // otherwise the next line could not click A.
    Up(Screen({300, 0}), 1);
    Up(Screen({-300, 0}), 0);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    // Once released, any touch may start the next press.
    Down(Screen({300, 0}), 2);
    Up(Screen({300, 0}), 2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventTest, DragGoesToTheDragHandlerAndCancelsTheClick) {
    Node& canvas = Layer(CanvasLayer::Canvas);
    Node* list = canvas.CreateChild("List");
    list->SetSizeDelta({800, 800});
    list->AddComponent<Image>();
    std::vector<std::string> events;
    auto* listener = list->AddComponent<PointerListener>();
    listener->On(PointerEventKind::BeginDrag, [&](PointerEventData&) { events.push_back("begin"); });
    listener->On(PointerEventKind::Drag, [&](PointerEventData& d) { events.push_back("drag " + std::to_string(int(d.delta.y))); });
    listener->On(PointerEventKind::EndDrag, [&](PointerEventData&) { events.push_back("end"); });
    // The cell has no drag listener of its own, so a drag that starts on it has to travel up to
    // its parent, the list.
    Button* cell = AddButton(*list, "Cell", {0, 0});

    Down(Screen({0, 0}));
    Move(Screen({0, 5})); // under the drag threshold: nothing yet
    EXPECT_TRUE(events.empty());
    // One move past the threshold yields both "begin" and the first "drag". The delta counts from
    // the previous event, not from the press: screen y goes from 535 to 510, which gives -25 and
    // not -30. The next move, from 510 to 500, gives -10.
    Move(Screen({0, 30}));
    EXPECT_NE(cell->State(), SelectionState::Pressed); // the drag released the button
    Move(Screen({0, 40}));
    // The release is still inside the cell, which reaches 50 up from its centre, so it is the drag
    // and not the position that prevents the click.
    Up(Screen({0, 40}));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag -25", "drag -10", "end"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventTest, LosingFocusReleasesThePressWithoutAClick) {
    Button* button = AddButton(Layer(CanvasLayer::Canvas), "B", {0, 0});
    Down(Screen({0, 0}));
    ui.HandleInput(AppEvent{AppEventKind::FocusLost});
    EXPECT_NE(button->State(), SelectionState::Pressed);
    Up(Screen({0, 0})); // the release after coming back belongs to no press
    EXPECT_TRUE(clicks.empty());
    // A fresh tap works again, so the lost press left nothing behind that blocks the next one.
    ui.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventTest, EnterAndExitFollowThePointer) {
    Node& canvas = Layer(CanvasLayer::Canvas);
    Node* panel = canvas.CreateChild("Panel");
    panel->SetSizeDelta({600, 600});
    panel->AddComponent<Image>();
    Node* inner = panel->CreateChild("Inner");
    // Inner keeps its default size, which must cover the centre but stay short of x = 200 for the
    // moves below to tell the two nodes apart.
    inner->AddComponent<Image>();
    std::vector<std::string> events;
    for (Node* n : {panel, inner}) {
        auto* l = n->AddComponent<PointerListener>();
        // The name is local to this pass of the loop, so the listeners copy it, while the event
        // list outlives them and is captured by reference.
        const std::string name = n->Name();
        l->On(PointerEventKind::Enter, [&events, name](PointerEventData&) { events.push_back("enter " + name); });
        l->On(PointerEventKind::Exit, [&events, name](PointerEventData&) { events.push_back("exit " + name); });
    }
    // No button is held during these moves. Going from the panel onto its child enters Inner
    // without leaving Panel, and coming back exits Inner without entering Panel again. The panel
    // reaches x = 300, so 900 finally leaves it.
    Move(Screen({200, 0}));
    Move(Screen({0, 0}));
    Move(Screen({200, 0}));
    Move(Screen({900, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"enter Panel", "enter Inner", "exit Inner", "exit Panel"}));
}

TEST_F(EventTest, RectMaskHidesHitsOutsideIt) {
    Node& canvas = Layer(CanvasLayer::Canvas);
    AddButton(canvas, "Behind", {0, 300});
    Node* viewport = canvas.CreateChild("Viewport");
    viewport->SetSizeDelta({400, 200});
    viewport->AddComponent<RectMask>();
    AddButton(*viewport, "Inside", {0, 0});
    // The viewport covers y from -100 to 100 and this button 250 to 350. It comes later in the
    // tree than Behind at the same spot, so without the mask it would take the first tap.
    AddButton(*viewport, "Clipped", {0, 300}); // lies outside the viewport
    ui.Tap(Screen({0, 300}));
    ui.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Behind", "Inside"}));
}

TEST_F(EventTest, DestroyingThePanelFromItsOwnClickHandlerIsSafe) {
    Node* panel = Layer(CanvasLayer::CanvasWindows).CreateChild("Panel");
    panel->SetSizeDelta({800, 600});
    panel->AddComponent<Image>();
    Button* close = AddButton(*panel, "Close", {0, 0});
    NodeHandle handle = panel->Handle();
    bool readAfterDestroy = false;
    // Runs in the middle of the click dispatch. The listener from AddButton must still log "Close"
    // although this one destroys the panel during the same click.
    close->OnClicked().AddListener([&] {
        panel->Destroy();
        // The handler goes on using its panel within the same frame.
        readAfterDestroy = panel->Find("Close") == &close->GetNode() && close->GetNode().Name() == "Close";
    });
    ui.Tap(Screen({0, 0}));
    EXPECT_TRUE(readAfterDestroy);
    EXPECT_FALSE(handle);
    EXPECT_EQ(ui.Raycast(Screen({0, 0})), nullptr); // skipped at once
    ui.Tap(Screen({0, 0}));                          // nothing to click any more
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
    // The count is of destroy requests, not of nodes freed: the panel takes its button with it and
    // the result is still 1.
    EXPECT_EQ(ui.FlushDestroyed(), 1);
    EXPECT_EQ(ui.GetCanvas(CanvasLayer::CanvasWindows).ChildCount(), 0);
}

} // namespace
} // namespace engine
