#pragma once
// The home screen's part of a game: the dress-up state holders and wear rules as single instances
// of the game (dropped on undo), and the random streams the editor draws from.
#include "framework/platform/game_context.h"

// The home layer's services, and its install (run it through WQ::InstallLayer).
const WQ::GameLayer& HomeLayer();
