#pragma once
// The home drawer's card sprites (card frame, preview backdrops, pencil and bin corners, the place
// pill, the name plate, the partner backdrop and ribbon): bundle "ui/cards.bytes" (listed in
// UI_SPRITES.md), in an atlas of its own.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> CardSprites();

} // namespace assetgen
