#pragma once
// The home screen's sprites: the drawer, its card cells and edge buttons, the gold counter and the
// round captioned icons of the main buttons and events. Bundle "ui/home.bytes" (its own atlas,
// listed in UI_SPRITES.md).
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> HomeSprites();

} // namespace assetgen
