#pragma once
// The scenes layer: the scene editor and its palette wired to a game context.
#include "framework/platform/game_context.h"

const WQ::GameLayer& ScenesLayer();
