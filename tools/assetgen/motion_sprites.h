#pragma once
// The motion tips popup's pictures (character card, pulsing figure, video card, plus sign, motion
// star): bundle "ui/motion.bytes" (listed in UI_SPRITES.md), in an atlas of its own.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> MotionSprites();

} // namespace assetgen
