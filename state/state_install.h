#pragma once
// The game state's part of a game: the data folders and the value store for the save records and
// unlock tables, GameData.Init as the framework state's game start, the dress icons through the
// installed asset loader, the rig's routine host, debug switch and skeleton lookup, and the single
// instances of the state and the rig (dropped on undo, so a later game reads everything afresh).
#include "framework/platform/game_context.h"

// The game state's services, and its install (run it through WQ::InstallLayer).
const WQ::GameLayer& StateLayer();
