#pragma once
// The stage's part of a game: the scene object factory behind LocalDataManager, the capture
// tool's engine services and photo folder, and the single instances of the selection and the cell
// lists (dropped on undo).
#include "framework/platform/game_context.h"

const WQ::GameLayer& StageLayer();
