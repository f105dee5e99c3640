#pragma once
// The post-save celebration's sprites (the plate under each thumbnail on the ring, a star spark):
// bundle "ui/celebration.bytes" (listed in UI_SPRITES.md).
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> CelebrationSprites();

} // namespace assetgen
