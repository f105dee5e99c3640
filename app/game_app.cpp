#include "app/game_app.h"

#include "app/game_host.h"
#include "app/game_init.h"
#include "app/state_game_init_state.h"
#include "engine/assets/sprite_library.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/text.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/settings/settings.h"
#include "engine/store/value_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/platform/audio_ctr.h"
#include "framework/widgets/click_effect.h"
#include "framework/tables/common_data.h"
#include "framework/widgets/common_object.h"
#include "framework/analytics/event_analytics.h"
#include "framework/platform/framework_platform.h"
#include "framework/launch/game_lanuch.h"
#include "framework/assets/asset_bundle_loader.h"
#include "framework/tables/language_manager.h"
#include "framework/assets/loader_manager.h"
#include "engine/render/renderer.h"
#include "framework/panels/panel_controller.h"
#include "framework/widgets/widget_components.h"
#include "shell/data_repair.h"
#include "shell/repair_ask_panel.h"
#include "shell/start_panel.h"
#include "state/gacha_data.h"
#include "state/game_data.h"
#include "state/wq_local_data_manager.h"
#include "state/maker_common_data.h"
#include "state/partner_data.h"
#include "state/prefs_data.h"
#include "state/state_platform.h"
#include "state/wq_game_data.h"

namespace {

// Scripts and dumps see the panel controller's open panels. A framework panel answers to its full
// name ("WQ.ToastTip") and to its bare class name ("ToastTip").
class ControllerPanelDirectory final : public PanelDirectory {
public:
    std::vector<std::string> OpenPanels() const override {
        return WQ::PanelController::Instance().OpenPanelNames();
    }
    engine::Node* PanelRoot(std::string_view typeName) override {
        WQ::PanelController& controller = WQ::PanelController::Instance();
        WQ::PanelBase* panel = controller.Find(typeName);
        if (!panel) panel = controller.Find("WQ." + std::string(typeName));
        return panel && !panel->isCaching ? panel->Root() : nullptr;
    }
};

template <class T>
void RegisterPanel() {
    WQ::PanelController::RegisterPanelType<T>();
}

} // namespace

GameApp::GameApp(GameHost& host, const GameHostPaths& paths) : m_host(host) {
    const ProgramOptions& options = host.Options();
    engine::Settings& settings = host.GetSettings();
    engine::MainLoop& loop = host.Loop();

    m_tweens = std::make_unique<engine::TweenManager>();
    m_tweens->AttachTo(loop);

    const engine::DisplayKind display = host.IsHeadless() ? engine::DisplayKind::Headless : engine::DisplayKind::Window;
    engine::DeviceOptions deviceOptions = engine::DeviceOptionsFromSettings(settings, display, options.dataDir);
    engine::MainThreadQueue& posted = loop.PostedResults();
    m_device = std::make_unique<engine::Device>(
        std::move(deviceOptions), [&posted](std::function<void()> work) { posted.Post(std::move(work)); });

    m_audio = engine::Audio::Create(paths.packaged / "Sound",
                                    host.IsHeadless() ? engine::AudioOutput::Recording : engine::AudioOutput::Device);
    m_sprites = std::make_unique<engine::SpriteLibrary>(host.GetRenderer());
    m_sprites->AddBundleFile(paths.packaged / "ui" / "common.bytes");
    m_templates = std::make_unique<engine::TemplateLibrary>(paths.resources / "ui", m_sprites.get(),
                                                            &host.GetTextRasterizer());
    WQ::WidgetComponents::Register(*m_templates);
    m_values = std::make_unique<engine::ValueStore>(options.dataDir, settings.GetString("valueStore.password"));
    m_analytics = std::make_unique<engine::sdk::AnalyticsSdk>(options.dataDir);

    WQ::FrameworkEngine framework;
    framework.clock = &host.GetClock();
    framework.preferences = &host.GetPreferences();
    framework.device = m_device.get();
    framework.tweens = m_tweens.get();
    framework.routines = &loop.GetRoutines();
    framework.resources = paths.resources;
    m_platform = std::make_unique<WQ::FrameworkPlatform>(framework);

    WQ::PanelController::SetEngine({&host.Ui(), m_templates.get(), &loop.GetRoutines(), m_tweens.get()});
    RegisterPanel<StartPanel>();
    RegisterPanel<RepairAskPanel>();
    DataRepair::SetTargets({options.dataDir, m_values.get(), &host.GetPreferences()});

    m_statePlatform = std::make_unique<StatePlatform>(StateEngine{options.dataDir, paths.packaged, m_values.get()});
    // Dress icons come from the installed asset loader's groups, looked up when asked.
    MakerCommonData::SetGroupSpriteLookup([](std::string_view group, std::string_view name) -> engine::SpritePtr {
        const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
        return loader ? loader->GetGroupAssetsFromAB(std::string(group), std::string(name)) : nullptr;
    });
    m_gameState = std::make_unique<StateGameInitState>();
    AudioCtr::SetSoundStateSource([state = m_gameState.get()] { return state->SoundState(); });
    m_audioCtr = std::make_unique<AudioCtr>(m_audio.get());
    m_commonObject = std::make_unique<CommonObject>(m_audio.get());

    WQ::EventAnalytics::Instance().SetSdk(m_analytics.get());
    WQ::EventAnalytics::Instance().SetNativeApp(&m_device->AppNative());
    WQ::GameLanuch::SetSdkInit([] { WQ::EventAnalytics::Instance().InitAnalytics(); });
    WQ::GameLanuch::RegisterGame([this, dataDir = options.dataDir, language = m_device->SystemLanguage(),
                                  packaged = paths.packaged] {
        engine::Renderer* renderer = &m_host.GetRenderer();
        return std::make_unique<GameInit>(*m_gameState, dataDir, language, [this, packaged, renderer] {
            return std::make_unique<WQ::AssetBundleLoader>(
                packaged, m_templates.get(), [renderer](std::span<const uint8_t> png) { return renderer->LoadPng(png); });
        });
    });

    WQ::GameLanuchEngine launch;
    launch.loop = &loop;
    launch.ui = &host.Ui();
    launch.device = m_device.get();
    launch.values = m_values.get();
    launch.random = &host.GetRandom();
    launch.forceTablet = settings.GetBool("display.forceTabletLayout");
    launch.isDebug = options.debug;
    m_launcher = std::make_unique<WQ::GameLanuch>(launch);

    loop.AddHook(engine::FramePhase::PerFrame, [this] {
        m_launcher->Update();
        m_device->Update(m_host.GetClock().DeltaTimePrecise());
        if (m_audio) m_audio->Update(m_host.GetClock().DeltaTimePrecise());
    }, m_launcher->Lifetime());
    loop.AddHook(engine::FramePhase::DeferredDestroys, [] { WQ::PanelController::Instance().FlushDestroyed(); },
                 m_launcher->Lifetime());
    host.AddInputListener([this](const engine::InputEvent& event) { m_launcher->HandleInput(event); },
                          m_launcher->Lifetime());
    host.SetPanelDirectory(std::make_unique<ControllerPanelDirectory>());

    m_launcher->Start();
}

GameApp::~GameApp() {
    m_host.SetPanelDirectory(nullptr);
    m_launcher.reset();
    WQ::PanelController::SetInstance(nullptr);
    WQ::PanelController::SetEngine({});
    WQ::LoaderManager::SetInstance(nullptr);
    WQ::ClickEffect::OnRelease();
    WQ::CommonData::SetInstance(nullptr);
    WQ::LanguageManager::SetInstance(nullptr);
    WQ::EventAnalytics::Instance().SetSdk(nullptr);
    WQ::EventAnalytics::Instance().SetNativeApp(nullptr);
    WQ::GameLanuch::RegisterGame({});
    WQ::GameLanuch::SetSdkInit({});
    AudioCtr::SetSoundStateSource({});
    DataRepair::SetTargets({});
    // A later start in this process reads the game state afresh from the store.
    MakerCommonData::SetGroupSpriteLookup({});
    MakerCommonData::SetInstance(nullptr);
    GachaData::SetInstance(nullptr);
    PartnerData::SetInstance(nullptr);
    WQ::LocalDataManager::SetInstance(nullptr);
    GameData::SetInstance(nullptr);
    WQ::GameData::SetInstance(nullptr);
    WQ::PrefsData::SetInstance(nullptr);
    m_gameState.reset();
    m_statePlatform.reset();
    m_commonObject.reset();
    m_audioCtr.reset();
    m_platform.reset();
    m_analytics.reset();
    m_values.reset();
    m_templates.reset();
    m_sprites.reset();
    m_audio.reset();
    m_device.reset();
    m_tweens.reset();
}
