/*
 * Wires the ad singletons to the services of one game context and records how to undo the
 * connections. Install first registers the teardown of the singletons, then the panels, then hands
 * the SDK pointers over through ConnectSdks, and last adds the step that silences the SDKs.
 * Registrations are undone in reverse, so the order of the Add calls is the shutdown order read
 * backwards. AdsLayer offers all this as a layer with the services it needs.
 */
#include "ads/ads_install.h"

#include "ads/ads_ask_panel.h"
#include "ads/app_review.h"
#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "ads/attribution_events.h"
#include "ads/faker_video_panel.h"
#include "ads/jux_sdk_manager.h"
#include "ads/sdk_manager.h"
#include "ads/share_pic.h"
#include "ads/test_ad_panel.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/sdk/ad_mediation_sdk.h"
#include "engine/sdk/attribution_sdk.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/launch/framework_install.h"
#include "framework/launch/game_lanuch.h"

namespace {

void ConnectSdks(const WQ::GameContext& context, engine::Registrations& registrations) {
    engine::MainThreadQueue& posted = context.loop->PostedResults();
    // Only the pointers and a way to post work are handed over here; SDKManager::Init runs later,
    // when the launcher calls the function set below.
    WQ::SDKManager::Instance().SetStandIns({context.adMediation, context.attribution, context.collection,
                                            context.settings,
                                            [&posted](std::function<void()> work) { posted.Post(std::move(work)); },
                                            context.isDebug});
    WQ::GameLanuch::SetSdkInit([] { WQ::SDKManager::Instance().Init(); });
    registrations.Add([] { WQ::GameLanuch::SetSdkInit({}); });

    WQ::AdsController::Instance().SetNativeApp(&context.device->AppNative());
    // Gives the launcher's reward report its receiver. The undo step empties it, since it leads to
    // AdsController, which is dropped later in the teardown.
    WQ::RewardVideoReport::SetDelivery([] { WQ::AdsController::Instance().RewadVideoComplete(); });
    registrations.Add([] { WQ::RewardVideoReport::SetDelivery({}); });
    WQ::AttributionEvents::Instance().SetSdk(context.attribution);
    AndroidSDK::SetNativeClass(&context.device->PartnerNative());
    JUXSDKManager::SetUiRoot(context.ui);
    registrations.Add([] {
        AndroidSDK::SetNativeClass(nullptr);
        JUXSDKManager::SetUiRoot(nullptr);
    });

    // Copied to a local so that the hook holds the pointer itself and not the context reference,
    // which need not be valid after Install.
    engine::sdk::AdMediationSdk* ads = context.adMediation;
    context.loop->AddHook(engine::FramePhase::PerFrame, [ads] { ads->Update(); }, registrations.Owner());
}

engine::Registrations Install(const WQ::GameContext& context) {
    engine::Registrations registrations("ads");
    // Registered before the other steps, so these singletons go last, after the steps that still
    // use them.
    WQ::DropWith<WQ::SDKManager>(registrations);
    WQ::DropWith<WQ::AdsController>(registrations);
    WQ::DropWith<AdsInsert>(registrations);
    WQ::DropWith<TpEntryAdScene>(registrations);
    WQ::DropWith<WQ::AttributionEvents>(registrations);
    WQ::DropWith<JUXSDKManager>(registrations);
    // The partner bridge and the collection wrapper are the ad layer's; they go with it.
    registrations.Add([] {
        // Asks first, so that teardown does not go through Instance() when no controller exists.
        if (!WQ::AnalyticsController::HasInstance()) return;
        WQ::AnalyticsController::Instance().analyticsInstance.reset();
        WQ::AnalyticsController::Instance().CollectionAnalyticsInstance.reset();
    });
    WQ::RegisterPanel<TestAdPanel>(registrations);
    WQ::RegisterPanel<AdsAskPanel>(registrations);
    WQ::RegisterPanel<FakerVideoPanel>(registrations);
    FakerVideoPanel::SetRandom(&context.random->Gameplay());
    registrations.Add([] { FakerVideoPanel::SetRandom(nullptr); });
    WQ::DropWith<AppReview>(registrations);
    WQ::DropWith<WQ::SharePic>(registrations);
    AppReview::SetSdk(context.review);
    WQ::SharePic::SetEngine({context.renderer, context.device, context.dataDir});
    registrations.Add([] {
        AppReview::SetSdk(nullptr);
        WQ::SharePic::SetEngine({});
    });
    ConnectSdks(context, registrations);
    // Undone first: no SDK thread reports into what the steps above drop.
    engine::sdk::AdMediationSdk* ads = context.adMediation;
    engine::sdk::AttributionSdk* attribution = context.attribution;
    registrations.Add([ads, attribution] {
        ads->StopReports();
        attribution->StopReports();
    });
    return registrations;
}

} // namespace

const WQ::GameLayer& AdsLayer() {
    using WQ::Service;
    // Built on the first call; the returned reference stays valid for the rest of the program.
    // Install dereferences the loop, device, random, mediation and attribution pointers without a
    // null test, so their services must stay in this list.
    static const WQ::GameLayer layer{"ads",
                                     {Service::MainLoop, Service::Device, Service::UiRoot, Service::Settings,
                                      Service::AdMediationSdk, Service::AttributionSdk, Service::CollectionSdk,
                                      Service::Tweens, Service::Routines, Service::Preferences, Service::Random,
                                      Service::ReviewSdk, Service::Renderer, Service::DataFolder},
                                     &Install};
    return layer;
}
