#pragma once
// The framework's part of a game: connects its services to the context's engine services, sets up
// the panel controller, the single instances the framework keeps (panels, tables, language, tools,
// analytics, asset loader, click effect), the sound players and the panel flush at the end of each
// frame. Everything is undone, newest first, when the returned object is destroyed, the event bus
// emptied last.
#include <memory>

#include "engine/core/registrations.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/game_context.h"

namespace WQ {

// The framework's services, and its install (run it through InstallLayer).
const GameLayer& FrameworkLayer();

// Drops the single instance of T (created on first use) when `registrations` is undone.
template <class T>
void DropWith(engine::Registrations& registrations) {
    registrations.Add([] { T::SetInstance(nullptr); });
}

// Makes PanelController::Open(T::kTypeName) able to create T until `registrations` is undone.
template <class T>
void RegisterPanel(engine::Registrations& registrations) {
    PanelController::RegisterPanelType<T>();
    registrations.Add([] { PanelController::UnregisterPanelType(T::kTypeName); });
}

} // namespace WQ
