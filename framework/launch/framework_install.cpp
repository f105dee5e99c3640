/*
 * Builds the framework layer on top of the engine services in a GameContext. Install records an
 * undo step beside nearly every set-up step, and the returned Registrations runs them newest
 * first, so the order of its calls also fixes the teardown order. Services are connected before
 * anything that may use them and go away after it, while the bus and leftover instances are
 * cleared at the very end.
 */
#include "framework/launch/framework_install.h"

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/device/device.h"
#include "engine/sdk/analytics_sdk.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/base/singleton_ledger.h"
#include "framework/analytics/event_analytics.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/audio_ctr.h"
#include "framework/platform/framework_platform.h"
#include "framework/tables/common_data.h"
#include "framework/tables/language_manager.h"
#include "framework/tables/table_manager.h"
#include "framework/tables/tools.h"
#include "framework/widgets/click_effect.h"
#include "framework/widgets/common_object.h"
#include "framework/widgets/widget_components.h"

namespace WQ {
namespace {

void ConnectServices(const GameContext& context, engine::Registrations& registrations) {
    FrameworkEngine framework;
    framework.clock = context.clock;
    framework.preferences = context.preferences;
    framework.device = context.device;
    framework.tweens = context.tweens;
    framework.routines = context.routines;
    framework.resources = context.resources;
    registrations.Own(std::make_unique<FrameworkPlatform>(framework));
}

void SetUpPanels(const GameContext& context, engine::Registrations& registrations) {
    engine::TemplateLibrary& templates = *context.templates;
    WidgetComponents::Register(templates);
    PanelController::SetEngine({context.ui, &templates, context.routines, context.tweens});
    // Added after the drop of PanelController in Install, so it is undone before it: the engine
    // pointers are cleared first, then the instance goes.
    registrations.Add([] { PanelController::SetEngine({}); });
    context.loop->AddHook(engine::FramePhase::DeferredDestroys, [] { PanelController::Instance().FlushDestroyed(); },
                 registrations.Owner());
}

void SetUpAnalytics(const GameContext& context, engine::Registrations& registrations) {
    EventAnalytics& analytics = EventAnalytics::Instance();
    analytics.SetSdk(context.analytics);
    analytics.SetNativeApp(&context.device->AppNative());
    // Has to be undone before DropWith<EventAnalytics>, which Install therefore adds first.
    // Instance() creates on first use, so calling it after the drop would bring a new instance to
    // life.
    registrations.Add([] {
        EventAnalytics::Instance().SetSdk(nullptr);
        EventAnalytics::Instance().SetNativeApp(nullptr);
    });
}

engine::Registrations Install(const GameContext& context) {
    engine::Registrations registrations("framework");
    // Undone last: every listener any layer left on the bus, and the instances nobody dropped.
    registrations.Add([] {
        EventCenter::Clear();
        std::string left;
        // The names are collected before DropAll, because afterwards the ledger no longer has them
        // to report.
        for (const std::string& name : SingletonLedger::Live()) left += (left.empty() ? "" : ", ") + name;
        if (SingletonLedger::DropAll() > 0) engine::Log::Debug("dropped at the game's end: " + left);
    });
    ConnectServices(context, registrations);
    DropWith<TableManager>(registrations);
    DropWith<CommonData>(registrations);
    DropWith<LanguageManager>(registrations);
    DropWith<Tools>(registrations);
    DropWith<AnalyticsController>(registrations);
    DropWith<EventAnalytics>(registrations);
    SetUpAnalytics(context, registrations);
    DropWith<LoaderManager>(registrations);
    DropWith<PanelController>(registrations);
    SetUpPanels(context, registrations);
    DropWith<ClickEffect>(registrations);
    // Runs before the instance is dropped, since it is added after DropWith<ClickEffect>.
    registrations.Add([] { ClickEffect::OnRelease(); });
    // The sound players are added last and so are the first to go, while the framework's services
    // and instances still exist.
    registrations.Own(std::make_unique<AudioCtr>(context.audio));
    registrations.Own(std::make_unique<CommonObject>(context.audio));
    return registrations;
}

} // namespace

// The service list states what the context must supply. The set-up functions dereference pointers
// such as templates, device and loop without testing them, so a service newly used there must be
// added here too.
const GameLayer& FrameworkLayer() {
    static const GameLayer layer{"framework",
                                 {Service::MainLoop, Service::Clock, Service::Routines, Service::Preferences,
                                  Service::Device, Service::Tweens, Service::ResourcesFolder, Service::Templates,
                                  Service::UiRoot, Service::AnalyticsSdk, Service::Audio},
                                 &Install};
    return layer;
}

} // namespace WQ
