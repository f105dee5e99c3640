#pragma once
// The studio's pictures (its default photo studio backdrop, the round buttons of the left column,
// the edit bar and the picker, the role card with its glow, bars and sheets): bundle
// "ui/studio.bytes" (listed in UI_SPRITES.md), in an atlas of its own.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> StudioSprites();

} // namespace assetgen
