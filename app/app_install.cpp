/*
 * Builds the game-side state, the start-up factory, the launcher and the panel lookup, and returns
 * one registrations bundle that undoes them. The game state and the launcher are owned by that
 * bundle, so the lambdas here may hold references to them. The sound source, the start factory and
 * the panel directory are paired with an entry that clears them; the frame hook and input listener
 * carry the bundle's owner instead. The state is made before the factories that refer to it, and
 * the launcher before the hook and listener that drive it.
 */
#include "app/app_install.h"

#include "app/game_host.h"
#include "app/game_init.h"
#include "app/state_game_init_state.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/main_loop.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/settings/settings.h"
#include "framework/assets/asset_bundle_loader.h"
#include "framework/launch/game_lanuch.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/audio_ctr.h"

namespace {

// Scripts and dumps see the panel controller's open panels. A framework panel answers to its full
// name ("WQ.ToastTip") and to its bare class name ("ToastTip").
// A name that is no panel's finds a node of that name under a canvas (the ad overlay).
class ControllerPanelDirectory final : public PanelDirectory {
public:
    explicit ControllerPanelDirectory(engine::UiRoot& ui) : m_canvases(ui) {}
    std::vector<std::string> OpenPanels() const override {
        return WQ::PanelController::Instance().OpenPanelNames();
    }
    // The exact name is tried before the "WQ." one, so a panel registered as "ToastTip" would win
    // over "WQ.ToastTip".
    engine::Node* PanelRoot(std::string_view typeName) override {
        WQ::PanelController& controller = WQ::PanelController::Instance();
        WQ::PanelBase* panel = controller.Find(typeName);
        if (!panel) panel = controller.Find("WQ." + std::string(typeName));
        if (!panel) return m_canvases.PanelRoot(typeName);
        // A panel that is found but has isCaching set answers null, and the canvases are not
        // searched in its place.
        return !panel->isCaching ? panel->Root() : nullptr;
    }

private:
    CanvasPanelDirectory m_canvases;
};

// Registers nested factories: the outer one makes the GameInit, the inner one a fresh asset loader
// per call. The context's fields are copied into the lambda, so the context itself may go; the
// state, renderer and templates are only referred to and must outlive the registration.
void RegisterGameStart(const WQ::GameContext& context, GameInitState& state, engine::Registrations& registrations) {
    engine::Renderer* renderer = context.renderer;
    engine::TemplateLibrary* templates = context.templates;
    WQ::GameLanuch::RegisterGame([&state, dataDir = context.dataDir, language = context.device->SystemLanguage(),
                                  packaged = context.packaged, renderer, templates] {
        return std::make_unique<GameInit>(state, dataDir, language, [packaged, renderer, templates] {
            return std::make_unique<WQ::AssetBundleLoader>(
                packaged, templates, [renderer](std::span<const uint8_t> png) { return renderer->LoadPng(png); });
        });
    });
    // An empty function takes the factory's place, so no reference to this game's state stays
    // behind.
    registrations.Add([] { WQ::GameLanuch::RegisterGame({}); });
}

// The returned reference is good for as long as the bundle keeps the launcher.
WQ::GameLanuch& MakeLauncher(const WQ::GameContext& context, engine::Registrations& registrations) {
    WQ::GameLanuchEngine launch;
    launch.loop = context.loop;
    launch.ui = context.ui;
    launch.device = context.device;
    launch.values = context.values;
    launch.random = context.random;
    launch.forceTablet = context.settings->GetBool("display.forceTabletLayout");
    launch.isDebug = context.isDebug;
    return registrations.Own(std::make_unique<WQ::GameLanuch>(launch));
}

engine::Registrations Install(const WQ::GameContext& context, GameHost& host) {
    engine::Registrations registrations("app");
    GameInitState& state = registrations.Own(std::make_unique<StateGameInitState>());
    AudioCtr::SetSoundStateSource([&state] { return state.SoundState(); });
    registrations.Add([] { AudioCtr::SetSoundStateSource({}); });
    RegisterGameStart(context, state, registrations);

    WQ::GameLanuch& launcher = MakeLauncher(context, registrations);
    // The hook below copies these pointers and does not capture the context, whose lifetime it
    // can't rely on.
    engine::Device* device = context.device;
    engine::Audio* audio = context.audio;
    const engine::Clock* clock = context.clock;
    // The launcher goes first, so the device and audio updates already see what it did this frame.
    // Audio is not among the layer's needs, hence the null check.
    context.loop->AddHook(engine::FramePhase::PerFrame, [&launcher, device, audio, clock] {
        launcher.Update();
        device->Update(clock->DeltaTimePrecise());
        if (audio) audio->Update(clock->DeltaTimePrecise());
    }, registrations.Owner());
    host.AddInputListener([&launcher](const engine::InputEvent& event) { launcher.HandleInput(event); },
                          registrations.Owner());
    host.SetPanelDirectory(std::make_unique<ControllerPanelDirectory>(host.Ui()));
    // Null makes the host fall back to its plain canvas lookup.
    registrations.Add([&host] { host.SetPanelDirectory(nullptr); });
    return registrations;
}

} // namespace

WQ::GameLayer AppLayer(GameHost& host) {
    using WQ::Service;
    return {"app",
            {Service::MainLoop, Service::Clock, Service::UiRoot, Service::Device, Service::ValueStore, Service::Random,
             Service::Settings, Service::Renderer, Service::Templates, Service::DataFolder, Service::PackagedFolder},
            [&host](const WQ::GameContext& context) { return Install(context, host); }};
}
