#include "app/game_app.h"

#include <exception>

#include "app/app_install.h"
#include "app/game_host.h"
#include "app/game_services.h"
#include "engine/core/log.h"
#include "engine/ui/ui_root.h"
#include "framework/launch/framework_install.h"
#include "framework/launch/game_lanuch.h"
#include "framework/launch/startup_failure.h"
#include "shell/shell_install.h"
#include "state/state_install.h"

GameApp::GameApp(GameHost& host, const GameHostPaths& paths, const ContextAdjust& adjust)
    : m_services(std::make_unique<GameServices>(host, paths)) {
    if (adjust) adjust(m_services->Context());
    try {
        Install(host);
    } catch (const std::exception& error) {
        m_failure = error.what();
        engine::Log::Error(std::string("start-up stopped: ") + error.what());
        // Whatever was installed is undone; only the message stays.
        while (!m_layers.empty()) m_layers.pop_back();
        WQ::ShowStartupFailure(host.Ui(), error.what());
    }
}

void GameApp::Install(GameHost& host) {
    const WQ::GameContext& context = m_services->Context();
    m_layers.push_back(WQ::InstallFramework(context));
    m_layers.push_back(InstallState(context));
    m_layers.push_back(InstallShell(context));
    m_layers.push_back(InstallApp(context, host));
    WQ::GameLanuch::_instance->Start();
}

GameApp::~GameApp() {
    while (!m_layers.empty()) m_layers.pop_back();
    m_services.reset();
}

const WQ::GameContext& GameApp::Context() const { return m_services->Context(); }
