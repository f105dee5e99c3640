#pragma once
// The shared UI sprite set (bundle "ui/common.bytes"); the names are listed in UI_SPRITES.md.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> UiSprites();

} // namespace assetgen
