#pragma once
// One game on top of the host: the engine services it owns (GameServices), then each layer's
// install in order, each returning what it registered; destroying the game undoes the layers in
// reverse order, so a later game in the same process starts from nothing.
//
// A layer that needs a service the context lacks stops start-up: the missing service is logged and
// shown on screen, and no later layer is installed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registrations.h"
#include "framework/platform/game_context.h"

class GameHost;
class GameServices;
struct GameHostPaths;

class GameApp {
public:
    // Lets a test change the context (leave a service out, put a fake in) before the installs.
    using ContextAdjust = std::function<void(WQ::GameContext&)>;

    GameApp(GameHost& host, const GameHostPaths& paths, const ContextAdjust& adjust = {});
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    const WQ::GameContext& Context() const;
    // Why start-up stopped; empty when every layer was installed.
    const std::string& StartupFailure() const { return m_failure; }

private:
    void Install(GameHost& host);

    std::unique_ptr<GameServices> m_services;
    std::vector<engine::Registrations> m_layers;
    std::string m_failure;
};
