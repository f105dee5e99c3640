#pragma once
// One game on top of the host: the ordered list of layers (framework, state, shell, the program's
// own), the engine services they run on (GameServices), and what each layer's install registered.
// Destroying the game undoes the layers in reverse order, so a later game in the same process
// starts from nothing.
//
// Every layer's needs are checked before any service is made: a missing one stops start-up with
// its name, logged and shown on screen, and nothing is written to the data folder.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/registrations.h"
#include "framework/platform/game_context.h"

class GameHost;
class GameServices;
struct GameHostPaths;

class GameApp {
public:
    // `leaveOut` names services the game runs without (tests of a missing service).
    GameApp(GameHost& host, const GameHostPaths& paths, const std::set<WQ::Service>& leaveOut = {});
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Why start-up stopped; empty when every layer was installed.
    const std::string& StartupFailure() const { return m_failure; }

private:
    void Start(GameHost& host, const GameHostPaths& paths, const std::set<WQ::Service>& leaveOut);

    std::unique_ptr<GameServices> m_services;
    std::vector<engine::Registrations> m_layers;
    std::string m_failure;
};
