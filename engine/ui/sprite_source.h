#pragma once
// The UI finds sprites through engine::SpriteSource, declared by the render layer.
#include "engine/render/sprite_source.h"
