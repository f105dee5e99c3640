#pragma once
// The app shell's part of a game: the title screen and the repair dialog as panel types, and the
// wipe's targets (the data folder, the value store, the preferences).
#include "engine/core/registrations.h"
#include "framework/platform/game_context.h"

// Throws WQ::MissingServiceError when the context lacks a service the shell needs.
engine::Registrations InstallShell(const WQ::GameContext& context);
