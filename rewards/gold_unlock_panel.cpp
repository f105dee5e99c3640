/*
 * Sells one item for gold after showing it. OnShow copies the request into aap, which ShowPreview
 * and OnBuyClick then read; the unlock itself is the caller's callBack. The balance text is filled
 * once in Inited and afterwards by OnGoldChange, so gold earned in GetGoldPanel over this dialog
 * appears without reopening it.
 */
#include "rewards/gold_unlock_panel.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "rewards/reward_ads.h"
#include "rewards/reward_support.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"

// Defined here, where SpineItem is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
GoldUnlockPanel::GoldUnlockPanel() = default;
GoldUnlockPanel::~GoldUnlockPanel() = default;

void GoldUnlockPanel::OnInit() {
    PanelPath = "Windows/GoldUnlockPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
}

void GoldUnlockPanel::Inited() {
    const engine::LifetimeRef life = Lifetime();
    roleTarget = &BindNode("BG/Role");
    Des = &Bind<engine::Text>("BG/Des");
    GoldText = &Bind<engine::Text>("BG/Gold/Text");
    roomShow = &Bind<engine::Image>("BG/RoomShow");
    Bind<engine::Button>("BG/YesButton").OnClicked().AddListener([this] { OnBuyClick(); }, life);
    Bind<engine::Button>("BG/NoButton").OnClicked().AddListener(
        [] { WQ::PanelController::Instance().Close(kTypeName); }, life);
    SetLanguageText("BG/YesButton/Text", 10043);
    SetLanguageText("BG/NoButton/Text", 10044);
    SetLanguageText("BG/Gold/BalanceText", 10090);
    rewardGold = rewards::GlobalInt("GachaAdsCoins");
    GoldText->SetText(std::to_string(GameData::Instance().Gold()));
    WQ::EventCenter::AddListener<EventType::OnGoldChange>(WQ::Bind(this, &GoldUnlockPanel::OnGoldChange, life));
}

void GoldUnlockPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    aap = args.aap;
    ShowPreview();
    Des->SetText(WQ::Tools::FormatGetLanguage(10035, aap.GoldNum));
    callBack = aap.callBack;
}

// Shows either the room picture or a dressed character. The old character is dropped first, so
// neither the room branch nor an unknown wearID leaves the previous one standing.
void GoldUnlockPanel::ShowPreview() {
    _spine.reset();
    roomShow->GetNode().SetActive(!aap.isRole);
    if (!aap.isRole) {
        roomShow->SetSprite(aap.roomShow);
        return;
    }
    if (!MakerCommonData::Instance().SpineJsonDataDict.contains(aap.wearID)) {
        engine::Log::Warning("GoldUnlockPanel: no dress item \"" + aap.wearID + "\"; no preview");
        return;
    }
    _spine = std::make_unique<SpineItem>(kPreviewSkeleton, roleTarget, false);
    _spine->WearOn(aap.wearID);
}

void GoldUnlockPanel::OnGoldChange(int gold) { GoldText->SetText(std::to_string(gold)); }

void GoldUnlockPanel::OnBuyClick() {
    WQ::PanelController& controller = WQ::PanelController::Instance();
    GameData& data = GameData::Instance();
    // With a price of 50, a balance of 50 goes on to the unlock and 49 leads to GetGoldPanel.
    if (data.Gold() < aap.GoldNum) {
        rewards::MarkGoldShortOnUnlock();
        controller.Open("GetGoldPanel");
        return;
    }
    if (!callBack) {
        engine::Log::Warning("GoldUnlockPanel: no unlock action; closing without charging");
        controller.Close(kTypeName);
        return;
    }
    // The unlock runs before the charge, so a std::exception from it skips the deduction and
    // leaves the dialog open for another try.
    try {
        callBack();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("GoldUnlockPanel: the unlock failed, nothing is charged: ") + error.what());
        return;
    }
    // The balance is read again here, since the unlock action may have changed it.
    data.Gold(data.Gold() - aap.GoldNum);
    controller.Close(kTypeName);
}
