/*
 * Exercises the node tree: rectangle placement, path lookup, sibling order and deferred
 * destruction. Placement tests derive world rectangles from anchors, pivot, position, rotation and
 * scale, with y pointing up. Destruction works in two steps: Destroy marks a node so that lookups
 * and handles ignore it at once, and FlushDestroyed on the root later frees the memory. The
 * lifetime tests check the state between those two steps as well as after them.
 */
#include "engine/ui/node.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
}

// A 400x200 parent centred at the origin.
std::unique_ptr<Node> Parent() {
    auto parent = std::make_unique<Node>("Parent");
    parent->SetSizeDelta({400, 200});
    return parent;
}

TEST(NodeRectTransform, AnchorsPivotAndPositionPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expectedWorld; // in the parent's space (parent at the origin, unscaled)
    };
    // The size is the span between the anchors plus sizeDelta, and the position places the pivot
    // relative to the anchors. For the top-right case the anchor is (200, 100), the offset puts
    // the pivot at (195, 95), and with the pivot in that same corner the rectangle starts at (195
    // - 50, 95 - 40) = (145, 55). The stretched case gets 400 - 20 by 200 - 10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {-15, 0, 50, 40}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 40}, {145, 55, 50, 40}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}},
        {"stretched horizontally at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {-200, -90, 400, 30}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {-200, -100, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = Parent();
        Node* child = parent->CreateChild("Child");
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.position);
        child->SetSizeDelta(c.sizeDelta);
        const Rect r = child->WorldRect();
        EXPECT_NEAR(r.x, c.expectedWorld.x, kEps);
        EXPECT_NEAR(r.y, c.expectedWorld.y, kEps);
        EXPECT_NEAR(r.w, c.expectedWorld.w, kEps);
        EXPECT_NEAR(r.h, c.expectedWorld.h, kEps);
    }
}

TEST(NodeRectTransform, RotationAndScaleTurnAroundThePivotAndCascade) {
    auto parent = Parent();
    parent->SetLocalScale(2);
    Node* child = parent->CreateChild("Child");
    child->SetSizeDelta({20, 10});
    child->SetPivot({0, 0});
    child->SetRotation(90);
    const auto corners = child->WorldCorners(); // bottom left, top left, top right, bottom right
    ExpectNear(corners[0], {0, 0});
    ExpectNear(corners[3], {0, 40});  // the 20-unit bottom edge now points up, doubled
    ExpectNear(corners[1], {-20, 0}); // the 10-unit left edge now points left, doubled
    // A round trip through both directions shows that the inverse takes in the rotation and the
    // parent's scale.
    ExpectNear(child->WorldToLocal(child->LocalToWorld({3, 4})), {3, 4});

    // Changing the parent moves the child (cached matrices are refreshed).
    parent->SetAnchoredPosition({100, 0});
    // The corners were already read above, so a matrix cached then and not refreshed would still
    // give (0, 0).
    ExpectNear(child->WorldCorners()[0], {100, 0});
    ExpectNear(child->WorldScale(), {2, 2});
}

TEST(NodeRectTransform, ChildStretchFollowsParentResize) {
    auto parent = Parent();
    Node* child = parent->CreateChild("Child");
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({0, 0});
    EXPECT_NEAR(child->Size().x, 400, kEps);
    parent->SetSizeDelta({600, 300});
    EXPECT_NEAR(child->Size().x, 600, kEps);
    EXPECT_NEAR(child->WorldRect().w, 600, kEps);
    // SetSize works back to the delta: the anchors span 600, so a width of 500 needs 500 - 600 =
    // -100.
    child->SetSize({500, 250});
    EXPECT_NEAR(child->SizeDelta().x, -100, kEps);
}

TEST(NodeRectTransform, SetParentKeepingWorldPosition) {
    auto root = Parent();
    Node* a = root->CreateChild("A");
    a->SetAnchoredPosition({50, 0});
    a->SetRotation(30);
    a->SetLocalScale(2);
    Node* b = root->CreateChild("B");
    b->SetAnchoredPosition({-80, 20});
    const auto before = b->WorldCorners();
    // The new parent is turned by 30 degrees and doubled in size, so b needs a compensating local
    // position, rotation and scale for its four corners to stay where they were.
    b->SetParent(a, WorldPositionStays::Yes);
    EXPECT_EQ(b->Parent(), a);
    const auto after = b->WorldCorners();
    for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i]);
    LogCapture log;
    b->SetParent(b); // a node cannot hold itself
    EXPECT_EQ(b->Parent(), a);
    // b is already a child of a, so accepting this would close a loop and cut both off from the
    // root. A refused call leaves the tree as it was and logs one message.
    a->SetParent(b); // nor its own child
    EXPECT_EQ(a->Parent(), root.get());
    EXPECT_EQ(log.Count("refused"), 2);
}

TEST(NodeTree, FindByExactPathLogsMissingOnce) {
    Node root("Panel");
    root.CreateChild("UI")->CreateChild("Close");
    // A sibling that differs only in case shows that the lookup does not settle for a near match.
    root.CreateChild("ui");
    EXPECT_EQ(root.Find("UI/Close")->Name(), "Close");
    EXPECT_EQ(root.Find("UI/Close")->Parent()->Name(), "UI");
    LogCapture log;
    EXPECT_EQ(root.Find("UI/close"), nullptr); // case-sensitive
    // The same failed path is asked for twice but logged once. TryFind below is the quiet variant
    // for nodes that may be absent, and logs nothing.
    EXPECT_EQ(root.Find("UI/close"), nullptr);
    EXPECT_EQ(root.Find("UI/Close/Deeper"), nullptr);
    EXPECT_EQ(root.TryFind("Missing"), nullptr);
    EXPECT_EQ(log.Count("Find: no node \"UI/close\" under Panel"), 1);
    EXPECT_EQ(log.Count("UI/Close/Deeper"), 1);
    EXPECT_EQ(log.Count("Missing"), 0);
    // Path includes the name of the root, whereas the paths given to Find start below the node it
    // is called on.
    EXPECT_EQ(root.Find("UI")->Path(), "Panel/UI");
}

TEST(NodeTree, SiblingOrderMoves) {
    Node root("Root");
    Node* a = root.CreateChild("A");
    Node* b = root.CreateChild("B");
    Node* c = root.CreateChild("C");
    // The order goes from A B C to B C A, then C B A once C is first.
    a->SetAsLastSibling();
    EXPECT_EQ(root.Child(0), b);
    EXPECT_EQ(root.Child(2), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), c);
    EXPECT_EQ(c->SiblingIndex(), 0);
    // An index past the end is clamped to the last place, giving C A B, while reading a child past
    // the end returns null.
    b->SetSiblingIndex(99);
    EXPECT_EQ(root.Child(2), b);
    EXPECT_EQ(root.Child(3), nullptr);
}

TEST(NodeLifetime, DestroyIsDeferredAndHandlesDie) {
    Node root("Root");
    Node* panel = root.CreateChild("Panel");
    Node* inner = panel->CreateChild("Inner");
    inner->AddComponent<Image>();
    NodeHandle panelHandle = panel->Handle();
    NodeHandle innerHandle = inner->Handle();
    // Unlike a handle, which turns null as soon as its node is marked, this reference expires when
    // the memory is really freed. The two together tell the steps apart.
    LifetimeRef life = inner->Lifetime();

    panel->Destroy();
    // Marked: skipped at once, but the memory stays valid until the end of the frame.
    EXPECT_TRUE(panel->IsDestroyed());
    EXPECT_TRUE(inner->IsDestroyed());
    EXPECT_FALSE(inner->ActiveInHierarchy());
    EXPECT_FALSE(panelHandle);
    EXPECT_EQ(innerHandle.Get(), nullptr);
    EXPECT_EQ(root.FindChild("Panel"), nullptr);
    EXPECT_EQ(inner->Name(), "Inner");
    EXPECT_FALSE(life.Expired());
    panel->Destroy(); // twice is harmless

    // Panel and Inner are both freed, but the flush counts the one node that was marked directly;
    // the second Destroy call adds nothing.
    EXPECT_EQ(root.FlushDestroyed(), 1);
    EXPECT_TRUE(life.Expired());
    EXPECT_EQ(root.ChildCount(), 0);
    EXPECT_EQ(root.FlushDestroyed(), 0);
}

TEST(NodeLifetime, DestroyedComponentsStopAtOnceAndGoAtTheEndOfTheFrame) {
    Node root("Root");
    Node* node = root.CreateChild("N");
    auto* image = node->AddComponent<Image>();
    auto* second = node->AddComponent<Image>();
    node->DestroyComponent(image);
    EXPECT_FALSE(image->Enabled());
    // Lookup skips the marked component at once, while the list still holds both until the flush.
    // Code that walks the list can therefore meet a disabled entry.
    EXPECT_EQ(node->GetComponent<Image>(), second);
    EXPECT_EQ(node->Components().size(), 2u);
    root.FlushDestroyed();
    // Asserts rather than expects, because the next line indexes the list.
    ASSERT_EQ(node->Components().size(), 1u);
    EXPECT_EQ(node->Components()[0].get(), second);
    // Component and owner are both queued in the same frame, so the flush must not touch the
    // component again after it went with its node.
    node->DestroyComponent(second);
    node->Destroy(); // the node goes too, with its component
    root.FlushDestroyed();
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST(NodeLifetime, DestroyingParentAndChildInOneFrameFreesOnce) {
    Node root("Root");
    Node* panel = root.CreateChild("Panel");
    Node* inner = panel->CreateChild("Inner");
    inner->Destroy();
    panel->Destroy();
    // Inner goes first (it was marked first), then Panel; nothing is freed twice.
    EXPECT_EQ(root.FlushDestroyed(), 2);
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST(NodeLifetime, EachTreeFreesOnlyItsOwnDestroyedNodes) {
    Node first("First");
    Node second("Second");
    first.CreateChild("A")->Destroy();
    NodeHandle b = second.CreateChild("B")->Handle();
    // The handle is used while the node is still alive; it turns null with this call.
    b->Destroy();
    EXPECT_EQ(first.FlushDestroyed(), 1);
    EXPECT_EQ(second.ChildCount(), 1); // still waiting for its own tree's flush
    // A subtree moved into another tree brings what it had queued.
    auto loose = std::make_unique<Node>("Loose");
    loose->CreateChild("C")->Destroy();
    first.AddChild(std::move(loose));
    EXPECT_EQ(first.FlushDestroyed(), 1);
    // A is already gone, so the moved subtree is now the first child. It stays, and only the node
    // destroyed inside it has been freed.
    EXPECT_EQ(first.Child(0)->ChildCount(), 0);
    EXPECT_EQ(second.FlushDestroyed(), 1);
}

} // namespace
} // namespace engine
