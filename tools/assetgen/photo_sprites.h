#pragma once
// The home screen's photo interface: capture, frame choice, gallery picture, share, slides and
// backdrop tool buttons, the picker's tab icons. Bundle "ui/photo.bytes" (listed in UI_SPRITES.md),
// its own atlas beside the shared set.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> PhotoSprites();

} // namespace assetgen
