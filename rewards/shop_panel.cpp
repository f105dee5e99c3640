/*
 * Runs the gold shop: it binds the template, builds one row per suitable entry of the gold table,
 * and keeps the tab, the free rows and the "New" mark up to date. Rows are built once in Inited
 * and kept in m_rows, while the tab and the mark are refreshed on each show and by events from
 * elsewhere. Closing the shop leads on to MakerPanel.
 */
#include "rewards/shop_panel.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/helper.h"
#include "state/maker_common_data.h"

void ShopPanel::OnInit() {
    PanelPath = "Panel/ShopPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
}

void ShopPanel::Inited() {
    const engine::LifetimeRef life = Lifetime();
    mGoldTarget = &BindNode("GroupBG/GoldScroll/Viewport/Content");
    mTag3Go = &BindNode("GroupBG/GoldButton/Select");
    mGoldTabNewImage = &Bind<engine::Image>("GroupBG/GoldButton/New");
    mGoldCanvas = &Bind<engine::CanvasGroup>("GroupBG/GoldScroll");
    Bind<engine::Button>("GroupBG/GoldButton").OnClicked().AddListener([this] { OnClickTag(); }, life);
    Bind<engine::Button>("Close").OnClicked().AddListener([this] { OnCloseClick(); }, life);
    SetLanguageText("GroupBG/GoldScroll/Des", 10068);
    WQ::EventCenter::AddListener<EventType::OnSelectShopGoldCanvas>(WQ::Bind(this, &ShopPanel::OnClickTag, life));
    WQ::EventCenter::AddListener<EventType::RefreshShopTabNewTag>(WQ::Bind(this, &ShopPanel::refreshGoldTabNewTag, life));
    // Comes after the binding above, because the rows are placed under mGoldTarget.
    BuildRows();
}

void ShopPanel::BuildRows() {
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    for (const auto& [id, table] : MakerCommonData::Instance().GoldShopTable) {
        // Only entries with goldType 0 get a row here.
        if (table.goldType != 0) continue;
        engine::Node* row = templates ? templates->Instantiate(kRowTemplate, *mGoldTarget) : nullptr;
        if (!row) {
            engine::Log::Error(std::string("ShopPanel: cannot build a row from ") + kRowTemplate);
            // Every row uses the same template, so one failure ends the loop instead of logging
            // the same error for each entry; rows already built stay.
            return;
        }
        row->SetName("Gold" + std::to_string(id));
        // The item calls back into the panel, so that one row can disable all the free rows,
        // itself included.
        m_rows.push_back(std::make_unique<GoldShopItem>(*row, table, [this] { DisableFreeRows(); }));
    }
}

void ShopPanel::DisableFreeRows() {
    for (const auto& row : m_rows)
        if (row->IsFree()) row->Disable();
}

void ShopPanel::OnShow() {
    PanelBase::OnShow();
    OnClickTag();
    refreshGoldTabNewTag();
}

// Hides the current selection before showing the gold tab. The order matters: from the second call
// on both are the same nodes, and hiding last would leave the tab invisible. On the first call
// nothing is selected yet, hence the null tests.
void ShopPanel::OnClickTag() {
    if (mCurrentSelect) WQ::Helper::SetActive(mCurrentSelect, false);
    if (mCurBtnGo) mCurBtnGo->SetActive(false);
    mCurrentSelect = mGoldCanvas;
    mCurBtnGo = mTag3Go;
    mCurBtnGo->SetActive(true);
    WQ::Helper::SetActive(mCurrentSelect, true);
}

// Asks GoldShopItem afresh each time, so the mark is only as current as the last show or
// RefreshShopTabNewTag event.
void ShopPanel::refreshGoldTabNewTag() { mGoldTabNewImage->SetEnabled(GoldShopItem::IsFreeGoldClaimable()); }

void ShopPanel::OnCloseClick() {
    WQ::PanelController& controller = WQ::PanelController::Instance();
    controller.Close(kTypeName);
    // Opened by its name, so the shop does not depend on that panel's type.
    controller.Open("MakerPanel", {0});
}
