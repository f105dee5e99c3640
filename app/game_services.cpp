/*
 * Builds the game's services in dependency order and then publishes them as plain pointers in one
 * context. Sprites come before the templates that use them, and templates before the ad overlay. A
 * service in the leave-out set is not built, or in the host's case not listed, and its context
 * pointer is null, so code that reads the context must expect gaps. The unique_ptr members own
 * what is built here; the host keeps ownership of its own parts.
 */
#include "app/game_services.h"

#include "app/game_host.h"
#include "engine/assets/sprite_library.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/sdk/ad_mediation_sdk.h"
#include "engine/sdk/analytics_sdk.h"
#include "engine/sdk/attribution_sdk.h"
#include "engine/sdk/collection_sdk.h"
#include "engine/sdk/review_sdk.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/ui_ad_overlay.h"
#include "engine/settings/settings.h"
#include "engine/store/value_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/template_library.h"

namespace {

// The service unless it is left out.
template <class T>
T* Unless(const std::set<WQ::Service>& leaveOut, WQ::Service service, T* value) {
    // The caller has already evaluated value, so this hides a service but does not stop its
    // accessor from running. An accessor that must not run when left out needs a conditional at
    // the call instead.
    return leaveOut.contains(service) ? nullptr : value;
}

} // namespace

// The host must outlive this object: the services, their callbacks and the context keep references
// or pointers to its parts.
GameServices::GameServices(GameHost& host, const GameHostPaths& paths, const std::set<WQ::Service>& leaveOut) {
    using WQ::Service;
    const auto wanted = [&leaveOut](Service service) { return !leaveOut.contains(service); };
    const ProgramOptions& options = host.Options();
    // Settings are read directly from the host, so leaving out Service::Settings only clears the
    // context entry; the services below are still configured from them.
    engine::Settings& settings = host.GetSettings();
    engine::MainLoop& loop = host.Loop();

    if (wanted(Service::Tweens)) {
        m_tweens = std::make_unique<engine::TweenManager>();
        m_tweens->AttachTo(loop);
    }
    if (wanted(Service::Device)) {
        const engine::DisplayKind display = host.IsHeadless() ? engine::DisplayKind::Headless : engine::DisplayKind::Window;
        // The device's callback captures this queue by reference and hands work to it through Post
        // instead of running it in place.
        engine::MainThreadQueue& posted = loop.PostedResults();
        m_device = std::make_unique<engine::Device>(engine::DeviceOptionsFromSettings(settings, display, options.dataDir),
                                                    [&posted](std::function<void()> work) { posted.Post(std::move(work)); });
    }
    if (wanted(Service::Audio))
        m_audio = engine::Audio::Create(paths.packaged / "Sound",
                                        host.IsHeadless() ? engine::AudioOutput::Recording : engine::AudioOutput::Device);
    if (wanted(Service::Sprites)) {
        m_sprites = std::make_unique<engine::SpriteLibrary>(host.GetRenderer());
        // Bundle paths come from the paths argument, not from the context, so they are added even
        // when Service::PackagedFolder is left out. A new sprite bundle needs its own line here.
        m_sprites->AddBundleFile(paths.packaged / "ui" / "common.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "promo.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "stage.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "dress.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "cards.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "colour.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "celebration.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "scenes.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "home.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "photo.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "motion.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "studiogrid.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "studio.bytes");
        m_sprites->AddBundleFile(paths.packaged / "ui" / "slides.bytes");
    }
    if (wanted(Service::Templates))
        m_templates = std::make_unique<engine::TemplateLibrary>(paths.resources / "ui", m_sprites.get(),
                                                                &host.GetTextRasterizer());
    // The store's password comes from the settings, so a changed setting reaches the store the
    // next time it is constructed.
    if (wanted(Service::ValueStore))
        m_values = std::make_unique<engine::ValueStore>(options.dataDir, settings.GetString("valueStore.password"));
    if (wanted(Service::AnalyticsSdk)) m_analytics = std::make_unique<engine::sdk::AnalyticsSdk>(options.dataDir);
    if (wanted(Service::AdMediationSdk)) {
        // The configuration is a local copy, so the focus callback can be added before it is
        // handed over.
        engine::sdk::AdNetworkConfig config = engine::sdk::ReadAdNetworkConfig(settings);
        // A full-screen ad takes the app's focus while shown, as on a phone.
        config.focusSink = [&host](bool focused) {
            // The focus change enters as posted input, the same AppEvent kind of message for gain
            // and loss, with the flag choosing which.
            host.PostInput(engine::AppEvent{focused ? engine::AppEventKind::FocusGained : engine::AppEventKind::FocusLost});
        };
        // The overlay is built first so that the ad SDK can be given a pointer to it. If templates
        // are left out, it receives null for them.
        m_adOverlay = std::make_unique<engine::sdk::UiAdOverlay>(host.Ui(), m_templates.get(),
                                                                 settings.GetStringList("ads.creatives"));
        // Moving the configuration passes on its callback too; config must not be read after this
        // line.
        m_adMediation = std::make_unique<engine::sdk::AdMediationSdk>(options.dataDir, std::move(config));
        // The SDK gets a raw pointer while m_adOverlay keeps ownership, so the overlay must not be
        // reset while the SDK exists.
        m_adMediation->SetOverlay(m_adOverlay.get());
    }
    if (wanted(Service::AttributionSdk))
        m_attribution = std::make_unique<engine::sdk::AttributionSdk>(options.dataDir, engine::sdk::ReadAttributionConfig(settings));
    if (wanted(Service::CollectionSdk)) m_collection = std::make_unique<engine::sdk::CollectionSdk>(options.dataDir);
    if (wanted(Service::ReviewSdk)) m_review = std::make_unique<engine::sdk::ReviewSdk>(options.dataDir);

    // The context is filled last, once each owned service has its final address. Replacing one of
    // the unique_ptr members later would leave a stale pointer here.
    m_context.loop = Unless(leaveOut, Service::MainLoop, &loop);
    m_context.clock = Unless(leaveOut, Service::Clock, &host.GetClock());
    m_context.routines = Unless(leaveOut, Service::Routines, &loop.GetRoutines());
    m_context.random = Unless(leaveOut, Service::Random, &host.GetRandom());
    // The host opens the preference database on first use: not at all when left out.
    m_context.preferences = wanted(Service::Preferences) ? &host.GetPreferences() : nullptr;
    // An owned service needs no leave-out test here, because its unique_ptr is still empty when it
    // was not built and get() then gives null.
    m_context.values = m_values.get();
    m_context.ui = Unless(leaveOut, Service::UiRoot, &host.Ui());
    m_context.templates = m_templates.get();
    m_context.sprites = m_sprites.get();
    m_context.tweens = m_tweens.get();
    m_context.audio = m_audio.get();
    m_context.device = m_device.get();
    m_context.analytics = m_analytics.get();
    m_context.adMediation = m_adMediation.get();
    m_context.attribution = m_attribution.get();
    m_context.collection = m_collection.get();
    m_context.review = m_review.get();
    m_context.settings = Unless(leaveOut, Service::Settings, &settings);
    m_context.renderer = Unless(leaveOut, Service::Renderer, &host.GetRenderer());
    // Leaving out a folder keeps the context's default value for it. The services built above used
    // the real folders regardless.
    if (wanted(Service::DataFolder)) m_context.dataDir = options.dataDir;
    if (wanted(Service::ResourcesFolder)) m_context.resources = paths.resources;
    if (wanted(Service::PackagedFolder)) m_context.packaged = paths.packaged;
    m_context.headless = host.IsHeadless();
    m_context.isDebug = options.debug;
}

// Members go in reverse order: the SDKs first (their workers stop), the templates before the
// sprites they use, the tweens last.
GameServices::~GameServices() = default;
