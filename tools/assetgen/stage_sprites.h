#pragma once
// The scene objects' sprites (assist frame, corner buttons, Pose button), the picker cells' frame
// and the photo frame: bundle "ui/stage.bytes" (listed in UI_SPRITES.md), beside the
// shared set, whose atlas stays as it is.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> StageSprites();

} // namespace assetgen
