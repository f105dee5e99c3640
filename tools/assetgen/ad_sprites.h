#pragma once
// The ad layer's art. AdUiSprites go into the shared UI bundle ("ui/common.bytes"): the house
// video's close button and time pill, the watch-an-ad card, its glow burst and badge, the debug ad
// card and the 640x100 banner. PromoSprites make "ui/promo.bytes", the pieces the house clips are
// built from: backdrops, full-body characters in four outfits, props, capsules, sparkles, a logo.
// Names are listed in UI_SPRITES.md.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> AdUiSprites();
std::vector<SpriteDef> PromoSprites();

} // namespace assetgen
