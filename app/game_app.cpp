/*
 * Checks, installs and starts the game's layers in one fixed order, and undoes them from the back.
 * A standard exception on the way ends in a stored message and a failure screen, so the
 * constructor still yields an object.
 */
#include "app/game_app.h"

#include <exception>

#include "ads/ads_install.h"
#include "app/app_install.h"
#include "app/game_host.h"
#include "app/game_services.h"
#include "engine/core/log.h"
#include "framework/launch/framework_install.h"
#include "framework/launch/game_lanuch.h"
#include "framework/launch/startup_failure.h"
#include "home/home_install.h"
#include "rewards/rewards_install.h"
#include "scenes/scenes_install.h"
#include "shell/shell_install.h"
#include "stage/stage_install.h"
#include "state/state_install.h"

GameApp::GameApp(GameHost& host, const GameHostPaths& paths, const std::set<WQ::Service>& leaveOut) {
    try {
        Start(host, paths, leaveOut);
    } catch (const std::exception& error) {
        m_failure = error.what();
        engine::Log::Error(std::string("start-up stopped: ") + error.what());
        // Whatever was installed is undone; only the message stays.
        while (!m_layers.empty()) m_layers.pop_back();
        WQ::ShowStartupFailure(host.Ui(), error.what());
    }
}

void GameApp::Start(GameHost& host, const GameHostPaths& paths, const std::set<WQ::Service>& leaveOut) {
    const std::vector<WQ::GameLayer> layers = {WQ::FrameworkLayer(), StateLayer(), AdsLayer(), RewardsLayer(),
                                                StageLayer(), HomeLayer(), ScenesLayer(), ShellLayer(), AppLayer(host)};
    for (const WQ::GameLayer& layer : layers)
        WQ::CheckNeeds(layer, [&leaveOut](WQ::Service service) { return !leaveOut.contains(service); });
    m_services = std::make_unique<GameServices>(host, paths, leaveOut);
    // Bundles are stored one by one, so if an install throws, m_layers holds just the layers that
    // finished.
    for (const WQ::GameLayer& layer : layers) m_layers.push_back(WQ::InstallLayer(layer, m_services->Context()));
    // Needs the launcher, which the app layer, last in the list, has made by now.
    WQ::GameLanuch::_instance->Start();
}

// Popped by hand because a vector's destructor doesn't promise back-to-front order. The services
// go last, since the layers were installed on them.
GameApp::~GameApp() {
    while (!m_layers.empty()) m_layers.pop_back();
    m_services.reset();
}
