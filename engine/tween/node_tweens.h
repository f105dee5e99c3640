#pragma once
// Ready-made tweens of UI nodes. Each one is bound to its node's lifetime (it dies, silently,
// with the node) and reads the start value from the node when it starts. Node tweens have the
// node as their target and graphic or canvas-group tweens the component, so
// TweenManager::KillTweensOf(&node) stops a node's moves, scales and turns, and
// KillTweensOf(&image) its fades and colours. Library: engine_node_tweens.
#include <vector>

#include "engine/render/types.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Node;
class TweenManager;

Tween TweenAnchoredPosition(TweenManager& tweens, Node& node, Vec2 to, double duration);
Tween TweenAnchoredPositionX(TweenManager& tweens, Node& node, float x, double duration);
Tween TweenAnchoredPositionY(TweenManager& tweens, Node& node, float y, double duration);
// Local position: the pivot's position in the parent's space.
Tween TweenLocalPosition(TweenManager& tweens, Node& node, Vec2 to, double duration);
Tween TweenLocalPositionX(TweenManager& tweens, Node& node, float x, double duration);
Tween TweenLocalPositionY(TweenManager& tweens, Node& node, float y, double duration);
// World position (world units: the screen is 10 units high, origin at its centre).
Tween TweenWorldPosition(TweenManager& tweens, Node& node, Vec2 to, double duration);
// Local position along a Catmull-Rom curve from where the node is through every point.
Tween TweenLocalPath(TweenManager& tweens, Node& node, std::vector<Vec2> points, double duration);
// World position along a Catmull-Rom curve from where the node is through every point.
Tween TweenWorldPath(TweenManager& tweens, Node& node, std::vector<Vec2> points, double duration);
Tween TweenLocalScale(TweenManager& tweens, Node& node, Vec2 to, double duration);
Tween TweenLocalScale(TweenManager& tweens, Node& node, float uniform, double duration);
// Rotation in degrees, counter-clockwise, straight from the current angle (no wrapping).
Tween TweenRotation(TweenManager& tweens, Node& node, float degrees, double duration);
Tween TweenSizeDelta(TweenManager& tweens, Node& node, Vec2 to, double duration);
// Colour and alpha of an image or a text (any graphic).
Tween TweenColor(TweenManager& tweens, Graphic& graphic, Color to, double duration);
Tween TweenFade(TweenManager& tweens, Graphic& graphic, float alpha, double duration);
Tween TweenFade(TweenManager& tweens, CanvasGroup& group, float alpha, double duration);

} // namespace engine
