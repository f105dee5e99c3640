#pragma once
// The slide show screen: its backdrop, the slide card and the frame card, the slide buttons
// (download, play, share, pause, the title's pencil) and the frame number badge. Bundle
// "ui/slides.bytes" (listed in UI_SPRITES.md).
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> SlideSprites();

} // namespace assetgen
