#pragma once
// The scene editor's art: its sprites (bundle "ui/scenes.bytes", listed in UI_SPRITES.md), the
// palette tab icons (group "RoomSelectIcon": picName + "_on" / "_off" of Table/roomfilepath) and
// one icon per palette row in its category's group ("RoomClassroom", ..., "RoomWord"), drawn from
// the scene pictures themselves so that a cell shows what a tap places.
#include <filesystem>
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> RoomEditorSprites();

// Writes the tab icon group and the row icon groups. False (with a message) when one fails.
} // namespace assetgen
