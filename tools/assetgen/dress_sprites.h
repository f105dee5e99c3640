#pragma once
// The dress-up editor's art: the dressing-room backdrop, the rug and spotlight under the character,
// the item cards and their badges, the tab cards and the action tab's figures, the sparkles of the
// wear effects. Bundle "ui/dress.bytes", its own atlas (listed in UI_SPRITES.md), so the shared set
// stays as it is.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> DressSprites();

} // namespace assetgen
