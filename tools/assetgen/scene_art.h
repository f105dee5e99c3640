#pragma once
// Scene pictures, one single-asset bundle each ("item/<id>.bytes", the sprite named by the id):
// the default home background 20016 (a cosy bedroom), a picture for every prop row of
// Table/deploy_room (kinds 1 to 19), the chat bubbles 702001-3 and the words 702101-3, the last
// two drawn light so that tints show.
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

std::vector<SpriteDef> ScenePictures();

} // namespace assetgen
