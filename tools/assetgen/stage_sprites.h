#pragma once
// The scene objects' sprites (assist frame, corner buttons, Pose button), the picker cells' frames
// and ad badge, and the photo frame; part of the shared UI set (UI_SPRITES.md).
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

void AddStageSprites(std::vector<SpriteDef>& sprites);

} // namespace assetgen
