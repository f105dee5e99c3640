#pragma once
// The message a player sees when the game cannot start: a dimmed full-screen card on the top
// canvas ("StartupError/Text") with the reason, never a frozen blank window.
#include <string>

#include "engine/ui/node.h"

namespace engine {
class UiRoot;
}

namespace WQ {

engine::NodeHandle ShowStartupFailure(engine::UiRoot& ui, const std::string& message);

} // namespace WQ
