#pragma once
// The art of the reward popups and the gold shop: UI sprites for the shared atlas and the
// pictures of the bundle group "Icon" (thumb/icon.bytes). Names are listed in UI_SPRITES.md.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

// "reward_rays", "ribbon_cn", "ribbon_en", "shop_card", "coin_small".
std::vector<SpriteDef> RewardUiSprites();
// "gold1", "Gold3", "gold_free", "gold_small", "gold_big".
std::vector<SpriteDef> RewardIcons();

} // namespace assetgen
