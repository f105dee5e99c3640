#include "app/game_services.h"

#include "app/game_host.h"
#include "engine/assets/sprite_library.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/settings/settings.h"
#include "engine/store/value_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/template_library.h"

GameServices::GameServices(GameHost& host, const GameHostPaths& paths) {
    const ProgramOptions& options = host.Options();
    engine::Settings& settings = host.GetSettings();
    engine::MainLoop& loop = host.Loop();

    m_tweens = std::make_unique<engine::TweenManager>();
    m_tweens->AttachTo(loop);
    const engine::DisplayKind display = host.IsHeadless() ? engine::DisplayKind::Headless : engine::DisplayKind::Window;
    engine::MainThreadQueue& posted = loop.PostedResults();
    m_device = std::make_unique<engine::Device>(engine::DeviceOptionsFromSettings(settings, display, options.dataDir),
                                                [&posted](std::function<void()> work) { posted.Post(std::move(work)); });
    m_audio = engine::Audio::Create(paths.packaged / "Sound",
                                    host.IsHeadless() ? engine::AudioOutput::Recording : engine::AudioOutput::Device);
    m_sprites = std::make_unique<engine::SpriteLibrary>(host.GetRenderer());
    m_sprites->AddBundleFile(paths.packaged / "ui" / "common.bytes");
    m_templates = std::make_unique<engine::TemplateLibrary>(paths.resources / "ui", m_sprites.get(),
                                                            &host.GetTextRasterizer());
    m_values = std::make_unique<engine::ValueStore>(options.dataDir, settings.GetString("valueStore.password"));
    m_analytics = std::make_unique<engine::sdk::AnalyticsSdk>(options.dataDir);

    m_context.loop = &loop;
    m_context.clock = &host.GetClock();
    m_context.routines = &loop.GetRoutines();
    m_context.random = &host.GetRandom();
    m_context.preferences = &host.GetPreferences();
    m_context.values = m_values.get();
    m_context.ui = &host.Ui();
    m_context.templates = m_templates.get();
    m_context.sprites = m_sprites.get();
    m_context.tweens = m_tweens.get();
    m_context.audio = m_audio.get();
    m_context.device = m_device.get();
    m_context.analytics = m_analytics.get();
    m_context.settings = &settings;
    m_context.renderer = &host.GetRenderer();
    m_context.dataDir = options.dataDir;
    m_context.resources = paths.resources;
    m_context.packaged = paths.packaged;
    m_context.headless = host.IsHeadless();
    m_context.isDebug = options.debug;
}

// Members go in reverse order: the templates before the sprites they use, the tweens last.
GameServices::~GameServices() = default;
