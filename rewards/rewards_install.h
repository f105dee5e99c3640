#pragma once
// The rewards' part of a game: the reward popups, the yes/no dialog, the gold shop, the unlock
// with gold and the gold for an ad as panel types, and the gameplay random stream they draw from.
#include "framework/platform/game_context.h"

// The rewards' services, and its install (run it through WQ::InstallLayer).
const WQ::GameLayer& RewardsLayer();
