#pragma once
// The shared UI sprite set (bundle "ui/common.bytes"); the names are listed in UI_SPRITES.md.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> UiSprites();

// A five-pointed star path centred on (cx, cy) (not filled).
void DrawStar(cairo_t* cr, double cx, double cy, double outer, double inner);
// A gold coin with a star filling a size x size box at the origin.
void DrawCoin(cairo_t* cr, double size);

} // namespace assetgen
