/*
 * Runs a yes/no dialog whose outcome belongs to its caller. Inited binds the widgets and hides the
 * buy-gold tip, OnShow then stores the handler and fills in the message, and both answer buttons
 * meet in OnSelect. The tip's shop button is a separate way out through OnClickShopBtn, which does
 * not call the handler.
 */
#include "rewards/ask_panel.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"

void AskPanel::OnInit() {
    PanelPath = "Windows/AskPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
}

void AskPanel::Inited() {
    const engine::LifetimeRef life = Lifetime();
    Bind<engine::Button>("BG/YesButton").OnClicked().AddListener([this] { OnSelect(true); }, life);
    Bind<engine::Button>("BG/NoButton").OnClicked().AddListener([this] { OnSelect(false); }, life);
    SetLanguageText("BG/tip/Text", 10019);
    SetLanguageText("BG/YesButton/Text", 10043);
    SetLanguageText("BG/NoButton/Text", 10044);
    SetLanguageText("BG/BuyGold/Text", 10104);
    toastText = &Bind<engine::Text>("BG/toast");
    Bind<engine::Button>("BG/BuyGold/ShopButton").OnClicked().AddListener([this] { OnClickShopBtn(); }, life);
    mBuyGoldTips = &BindNode("BG/BuyGold");
    mBuyGoldTips->SetActive(false);
}

void AskPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    callBack = args.callBack.value_or(nullptr);
    if (!callBack) engine::Log::Warning("AskPanel: opened without an answer handler; an answer closes it");
    toastText->SetText(args.message);
    if (args.param && *args.param == kShowBuyGoldTips) {
        param = kShowBuyGoldTips;
        mBuyGoldTips->SetActive(true);
    }
}

void AskPanel::OnSelect(bool yes) {
    if (callBack)
        callBack(yes);
    else
        WQ::PanelController::Instance().Close(kTypeName);
}

bool AskPanel::BuyGoldTipShown() const { return mBuyGoldTips->ActiveSelf(); }

// Leaves for the shop without giving an answer. GachaPanel is closed only when the tip was
// requested. OnSelectShopGoldCanvas goes out last, after ShopPanel has been opened, so a listener
// set up by that opening can receive it; no member is used after this dialog closes itself.
void AskPanel::OnClickShopBtn() {
    WQ::PanelController& controller = WQ::PanelController::Instance();
    if (param == kShowBuyGoldTips) {
        controller.Close("GachaPanel");
        param.clear();
    }
    controller.Close("MakerPanel");
    controller.Open("ShopPanel");
    controller.Close(kTypeName);
    WQ::EventCenter::Broadcast<EventType::OnSelectShopGoldCanvas>();
}
