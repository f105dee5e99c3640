#pragma once
// Clips the drawing and the hit-testing of its node's descendants to the node's rectangle (on
// screen, the bounding box of the rectangle when the node is rotated).
#include "engine/ui/component.h"

namespace engine {

class RectMask : public Component {};

} // namespace engine
