#pragma once
// The program's own part of a game, installed after every layer: the game side of start-up
// (GameInit over the real game state, the asset loader over the packaged bundles), the sound switch
// for the sound players, the SDK start-up step, the launcher with its frame hook and input, and the
// panel directory that scripts and dumps see. The launcher starts once everything is installed.
#include "framework/platform/game_context.h"

class GameHost;

// The program's services, and its install on this host (run it through WQ::InstallLayer).
WQ::GameLayer AppLayer(GameHost& host);
