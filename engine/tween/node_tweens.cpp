/*
 * Wraps single properties of nodes, graphics and canvas groups as tweens. Each property function
 * makes a getter and a setter around a raw pointer, gives them to the manager's To or Path with
 * the goal and the duration, and sends the new tween through Bind before returning it. No state is
 * kept here, so callers can go on configuring the returned handle.
 */
#include "engine/tween/node_tweens.h"

#include <algorithm>

#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/node.h"

namespace engine {
namespace {

// Binds a node tween: owner and target. The node is only touched while its lifetime holds, so
// capturing it by pointer is safe.
Tween Bind(Tween tween, Node& node, const void* target) {
    // The setters write to the core that all copies of the handle share, so returning this copy
    // loses nothing. Without the owner, the lambdas could call through a pointer to a destroyed
    // node.
    tween.SetOwner(node.Lifetime()).SetTarget(target);
    return tween;
}

} // namespace

Tween TweenAnchoredPosition(TweenManager& tweens, Node& node, Vec2 to, double duration) {
    Node* n = &node;
    return Bind(tweens.To([n] { return n->AnchoredPosition(); }, [n](Vec2 v) { n->SetAnchoredPosition(v); }, to,
                          duration),
                node, n);
}

Tween TweenAnchoredPositionX(TweenManager& tweens, Node& node, float x, double duration) {
    Node* n = &node;
    // The setter reads y afresh on each step instead of remembering it. An X tween to 10 and a Y
    // tween to 5 can thus run together and end at (10, 5).
    return Bind(tweens.To([n] { return n->AnchoredPosition().x; },
                          [n](float v) { n->SetAnchoredPosition({v, n->AnchoredPosition().y}); }, x, duration),
                node, n);
}

Tween TweenAnchoredPositionY(TweenManager& tweens, Node& node, float y, double duration) {
    Node* n = &node;
    return Bind(tweens.To([n] { return n->AnchoredPosition().y; },
                          [n](float v) { n->SetAnchoredPosition({n->AnchoredPosition().x, v}); }, y, duration),
                node, n);
}

// Writes both axes on each step, so it competes with an X or Y tween running on the same node.
Tween TweenLocalPosition(TweenManager& tweens, Node& node, Vec2 to, double duration) {
    Node* n = &node;
    return Bind(tweens.To([n] { return n->LocalPosition(); }, [n](Vec2 v) { n->SetLocalPosition(v); }, to, duration),
                node, n);
}

Tween TweenLocalPositionX(TweenManager& tweens, Node& node, float x, double duration) {
    Node* n = &node;
    // As with the anchored variants, the other axis is read at the moment of writing, which leaves
    // it free for another tween.
    return Bind(tweens.To([n] { return n->LocalPosition().x; },
                          [n](float v) { n->SetLocalPosition({v, n->LocalPosition().y}); }, x, duration),
                node, n);
}

Tween TweenLocalPositionY(TweenManager& tweens, Node& node, float y, double duration) {
    Node* n = &node;
    return Bind(tweens.To([n] { return n->LocalPosition().y; },
                          [n](float v) { n->SetLocalPosition({n->LocalPosition().x, v}); }, y, duration),
                node, n);
}

Tween TweenWorldPosition(TweenManager& tweens, Node& node, Vec2 to, double duration) {
    Node* n = &node;
    return Bind(tweens.To([n] { return n->WorldPosition(); }, [n](Vec2 v) { n->SetWorldPosition(v); }, to, duration),
                node, n);
}

// The list needs only the points ahead, since the getter supplies the start: {A, B} gives a curve
// through the current position, A and B. It is taken by value so that it can be moved on to the
// manager.
Tween TweenLocalPath(TweenManager& tweens, Node& node, std::vector<Vec2> points, double duration) {
    Node* n = &node;
    return Bind(tweens.Path([n] { return n->LocalPosition(); }, [n](Vec2 v) { n->SetLocalPosition(v); },
                            std::move(points), duration),
                node, n);
}

Tween TweenWorldPath(TweenManager& tweens, Node& node, std::vector<Vec2> points, double duration) {
    Node* n = &node;
    return Bind(tweens.Path([n] { return n->WorldPosition(); }, [n](Vec2 v) { n->SetWorldPosition(v); },
                            std::move(points), duration),
                node, n);
}

Tween TweenLocalScale(TweenManager& tweens, Node& node, Vec2 to, double duration) {
    Node* n = &node;
    return Bind(tweens.To([n] { return n->LocalScale(); }, [n](Vec2 v) { n->SetLocalScale(v); }, to, duration), node,
                n);
}

// Both axes head for the same number from their own start values, so a node at (1, 3) sent to 2
// changes its proportions on the way.
Tween TweenLocalScale(TweenManager& tweens, Node& node, float uniform, double duration) {
    return TweenLocalScale(tweens, node, Vec2{uniform, uniform}, duration);
}

// Going from 350 to 10 turns back through 340 degrees; pass 370 to go forward by 20.
Tween TweenRotation(TweenManager& tweens, Node& node, float degrees, double duration) {
    Node* n = &node;
    return Bind(tweens.To([n] { return n->Rotation(); }, [n](float v) { n->SetRotation(v); }, degrees, duration),
                node, n);
}

Tween TweenSizeDelta(TweenManager& tweens, Node& node, Vec2 to, double duration) {
    Node* n = &node;
    return Bind(tweens.To([n] { return n->SizeDelta(); }, [n](Vec2 v) { n->SetSizeDelta(v); }, to, duration), node, n);
}

// The lifetime comes from the graphic's node, so the graphic must live as long as that node does.
// The setter writes the whole colour, alpha included, and so competes with a fade running at the
// same time.
Tween TweenColor(TweenManager& tweens, Graphic& graphic, Color to, double duration) {
    Graphic* g = &graphic;
    return Bind(tweens.To([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, to, duration),
                graphic.GetNode(), g);
}

Tween TweenFade(TweenManager& tweens, Graphic& graphic, float alpha, double duration) {
    Graphic* g = &graphic;
    // Back and elastic curves overshoot, so a fade from 0 to 1 with OutBack passes about 1.1 on
    // the way; the clamp holds that at 1.
    return Bind(tweens.To([g] { return g->GetColor().a; }, [g](float a) { g->SetAlpha(std::clamp(a, 0.f, 1.f)); }, alpha, duration),
                graphic.GetNode(), g);
}

// The target is the group itself, so killing the tweens of a graphic on the same node leaves this
// fade running.
Tween TweenFade(TweenManager& tweens, CanvasGroup& group, float alpha, double duration) {
    CanvasGroup* c = &group;
    return Bind(tweens.To([c] { return c->Alpha(); }, [c](float a) { c->SetAlpha(a); }, alpha, duration),
                group.GetNode(), c);
}

} // namespace engine
