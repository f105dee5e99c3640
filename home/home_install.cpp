/*
 * Connects the dress-up editor and the home screen to the random streams, ads, popups and panel
 * system when the game is set up. AdAndRewardHooks turns the editor's requests into calls on the
 * ad singletons and panels, and Install stores the result in EditorServices. Install fills several
 * process-wide holders and collects the undo actions in one Registrations object, which it returns
 * to the caller. HomeLayer only describes the layer: its name, the services it needs and Install
 * as the function to run.
 */
#include "home/home_install.h"

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/device/device.h"
#include "framework/launch/framework_install.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/script_openers.h"
#include "framework/tables/tools.h"
#include "home/color_widgets.h"
#include "home/dress_circle_panel.h"
#include "home/dress_data.h"
#include "home/dress_data_mgr.h"
#include "home/dress_data_new.h"
#include "home/dress_item_mgr.h"
#include "home/dress_item_pool.h"
#include "home/dress_panel.h"
#include "home/dress_panel_new.h"
#include "home/edit_panel.h"
#include "home/dress_select_item_pool.h"
#include "home/editor_hooks.h"
#include "home/editor_script_opener.h"
#include "home/home_services.h"
#include "home/home_features.h"
#include "home/maker_data.h"
#include "home/maker_panel.h"
#include "home/maker_save_files.h"
#include "rewards/gold_unlock_panel.h"
#include "rewards/reward_panel.h"

namespace {

// The editor's requests go to the ad facade, the ad context and the reward popups.
EditorHooks AdAndRewardHooks() {
    // The lambdas capture nothing and look the singletons up on each call, so a provider set after
    // install is still found.
    EditorHooks hooks;
    hooks.hasAdProvider = [] { return WQ::AdsController::Instance().AdsInstance != nullptr; };
    hooks.setRewardLocation = [](EditorAdPlace place) {
        // A place other than Studio or Slide counts as dressplay.
        AdsInsert::Instance()._RewardLocation = place == EditorAdPlace::Studio ? RewardLocation::studio
                                                : place == EditorAdPlace::Slide ? RewardLocation::slide
                                                                                : RewardLocation::dressplay;
    };
    // Returns false without a provider, and onReward is then dropped uncalled; otherwise the
    // provider's own result is passed on.
    hooks.playRewarded = [](std::function<void()> onReward, const std::string& stimulateId, EditorAdPlace place) {
        const std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance;
        if (!ads) return false;
        // An empty id wins over the place. For example, "" at Dressplay gives None, a filled id at
        // Dressplay gives Dressitem, and the same id at Slide or Studio gives Studioitem.
        const WQ::DontRequireLocation where = stimulateId.empty()             ? WQ::DontRequireLocation::None
                                              : place == EditorAdPlace::Dressplay ? WQ::DontRequireLocation::Dressitem
                                                                                  : WQ::DontRequireLocation::Studioitem;
        return ads->PlayStimulateAds(std::move(onReward), stimulateId, where);
    };
    // The location is a field of the shared AdsInsert instance, so it is set before each request;
    // otherwise it would still hold what the last request wrote.
    hooks.intervalInsert = [] {
        AdsInsert::Instance()._InsertLocation = InsertLocation::dressplay;
        AdsInsert::Instance().DressOrDiyPlayIntervlInsert({}, "dressplay");
    };
    hooks.directInsert = [] {
        AdsInsert::Instance()._InsertLocation = InsertLocation::dressplay;
        AdsInsert::Instance().PlayDirectInsert({}, "dressplay");
    };
    // The popup gets its own copy of the fields, so the editor's reward need not outlive this
    // call. The heading is looked up at each showing, and the empty action drops whatever text the
    // popup passes.
    hooks.showReward = [](const EditorReward& reward) {
        RewardPanelPtr record;
        record.Des = WQ::Tools::GetLanguage(10046);
        record.show = reward.show;
        record.isShowRoleAnim = reward.isShowRoleAnim;
        record.roleAnimID = reward.roleAnimID;
        record.isRoleAnim = reward.isRoleAnim;
        WQ::PanelController::Instance().Open<RewardPanel>({record, RewardTextAction([](const std::string&) {})});
    };
    // Takes no gold and does not run callBack here: the price, the item id and the callback all
    // travel to the panel in the record.
    hooks.openGoldUnlock = [](int price, const std::string& wearId, std::function<void()> callBack) {
        UnlockDressGoldPtr unlock;
        unlock.isRole = true;
        unlock.GoldNum = price;
        unlock.wearID = wearId;
        unlock.callBack = std::move(callBack);
        WQ::PanelController::Instance().Open<GoldUnlockPanel>({unlock});
    };
    return hooks;
}

// Random and Templates are required by HomeLayer, so templates is dereferenced unchecked; the
// device is optional and is tested for null below.
engine::Registrations Install(const WQ::GameContext& context) {
    engine::Registrations registrations("home");
    HomeServices::SetRandom(context.random);
    ColorWidgets::Register(*context.templates);
    DressCirclePanel::RegisterTemplateKey(*context.templates);
    WQ::RegisterPanel<DressPanelNew>(registrations);
    WQ::RegisterPanel<EditPanel>(registrations);
    // The legacy editor: nothing in the game opens it; scripts can, as a new character.
    WQ::RegisterPanel<DressPanel>(registrations);
    // The first function checks the words: it returns the complaint text, or nullopt when they are
    // acceptable. With one word it returns "takes no words"; with none, the second function opens
    // the panel in Create mode with an empty second argument.
    WQ::ScriptOpeners::Register(DressPanel::kTypeName,
                                {[](const WQ::ScriptOpener::Words& words) -> std::optional<std::string> {
                                     if (!words.empty()) return "takes no words";
                                     return std::nullopt;
                                 },
                                 [](const WQ::ScriptOpener::Words&) {
                                     WQ::PanelController::Instance().Open<DressPanel>({PanelOpenType::Create, {}});
                                 }});
    // The opener was registered without being given the registrations, so its removal has to be
    // added by hand.
    registrations.Add([] { WQ::ScriptOpeners::Unregister(DressPanel::kTypeName); });
    WQ::RegisterPanel<MakerPanel>(registrations);
    if (engine::Device* device = context.device)
        MakerData::SetSplashQuery([device] { return device->AppNative().CheckSplashShowed(); });
    // The query above captures a raw device pointer, so it must be cleared on undo before the
    // device can go away. Added even when there was no device.
    registrations.Add([] { MakerData::SetSplashQuery({}); });
    registrations.Add([] { HomeFeatures::Set(nullptr); });
    registrations.Add([] { HomeServices::Reset(); });
    // The catalogue's entries point into the catalogue holder's rows: they go before it does.
    EditorServices::SetHooks(AdAndRewardHooks());
    registrations.Add([] { EditorServices::Reset(); });
    RegisterEditorScriptOpener(registrations);
    // Creates nothing useful by itself: each of these calls ties a single instance to the
    // registrations, so undoing the layer drops it together with its state.
    WQ::DropWith<DressSelectItemPool>(registrations);
    WQ::DropWith<DressItemPool>(registrations);
    WQ::DropWith<DressItemMgr>(registrations);
    WQ::DropWith<DressData>(registrations);
    WQ::DropWith<DressDataMgr>(registrations);
    WQ::DropWith<DressDataNew>(registrations);
    WQ::DropWith<MakerData>(registrations);
    WQ::DropWith<MakerSaveFiles>(registrations);
    return registrations;
}

} // namespace

const WQ::GameLayer& HomeLayer() {
    using WQ::Service;
    // Built on the first call and shared by later ones. The device is left out of the list because
    // Install can do without it.
    static const WQ::GameLayer layer{"home", {Service::Random, Service::Templates}, &Install};
    return layer;
}
