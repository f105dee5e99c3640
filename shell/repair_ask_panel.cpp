/*
 * Puts a yes/no question on screen and passes the answer to whoever opened the panel. Inited wires
 * both buttons to OnSelect, OnShow takes over the callback and message of this opening, and
 * OnSelect reports the choice without closing the panel.
 */
#include "shell/repair_ask_panel.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

void RepairAskPanel::OnInit() {
    PanelPath = "Windows/RepairAskPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
}

void RepairAskPanel::Inited() {
    const engine::LifetimeRef life = Lifetime();
    Bind<engine::Button>("BG/YesButton").OnClicked().AddListener([this] { OnSelect(true); }, life);
    Bind<engine::Button>("BG/NoButton").OnClicked().AddListener([this] { OnSelect(false); }, life);
    SetLanguageText("BG/YesButton/Text", 10043);
    SetLanguageText("BG/NoButton/Text", 10044);
    SetLanguageText("BG/tip/Text", 10019);
    toastText = &Bind<engine::Text>("BG/toast");
}

void RepairAskPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    // An opening without a callback leaves the previous one in force.
    if (args.callBack) callBack = args.callBack;
    if (args.message) toastText->SetText(*args.message);
}

void RepairAskPanel::OnSelect(bool yes) {
    if (callBack)
        callBack(yes);
    else
        engine::Log::Warning("RepairAskPanel: answered without a callback");
}
