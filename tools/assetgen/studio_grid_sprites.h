#pragma once
// The studio picker cells' pictures (the cell's card and its selection ring): bundle
// "ui/studiogrid.bytes" (listed in UI_SPRITES.md), in an atlas of its own.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> StudioGridSprites();

} // namespace assetgen
