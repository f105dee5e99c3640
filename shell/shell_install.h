#pragma once
// The app shell's part of a game: the title screen and the repair dialog as panel types, and the
// wipe's targets (the data folder, the value store, the preferences).
#include "framework/platform/game_context.h"

// The shell's services, and its install (run it through WQ::InstallLayer).
const WQ::GameLayer& ShellLayer();
