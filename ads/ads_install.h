#pragma once
// The ad layer's part of a game: the ad facade and its providers, the pacing context, the
// attribution events, the partner bridge and the SDK start-up (the launcher's fifth start-up
// step), the reward delivery of the launcher's frame check, the ad SDK's frame update, and the
// ad panels. Undone in reverse: the SDK stand-ins stop reporting before anything they report
// into is dropped.
#include "framework/platform/game_context.h"

// The ad layer's services, and its install (run it through WQ::InstallLayer).
const WQ::GameLayer& AdsLayer();
