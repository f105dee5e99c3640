#pragma once
// The scene catalogue's art (ids as in Table/CATALOGUE.md):
// - pictures, one single-asset bundle each ("item/<id>.bytes", the sprite named by the id): the
//   home's default background 20016 (a cosy bedroom), every background and prop row of
//   Table/deploy_room, the chat bubbles 702001-6 and the words 702101-6, the last two drawn light
//   so that tints show;
// - icons: one group per category (Table/roomfilepath `path`, "thumb/roomclassroom.bytes", ...)
//   holding a sprite per row named by its id, and the tab icons `picName` + "_on" / "_off" in the
//   group "RoomSelectIcon".
#include <filesystem>
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> ScenePictures();

// Writes the 21 category groups and "RoomSelectIcon". With a preview folder, also contact sheets of
// the backgrounds and props ("sheet_scene_*.png") for looking at.
bool WriteSceneIcons(const std::filesystem::path& out, const std::filesystem::path& preview);

} // namespace assetgen
