#pragma once
// The custom colour editor's art, bundle "ui/colour.bytes": the hue, saturation and value tracks,
// their knob, the round preset swatch and its ring. Names are listed in UI_SPRITES.md.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> ColourSprites();

} // namespace assetgen
