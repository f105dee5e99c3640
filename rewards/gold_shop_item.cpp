/*
 * Fills one gold shop row and handles the claim of its daily pack. The constructor runs Init,
 * which writes the texts and picture, refreshes the dot and connects the Buy button only while the
 * pack is claimable; a tap then goes through OnClaim. The day mark behind IsFreeGoldClaimable is
 * shared between rows, and refreshFreeGoldNew broadcasts after each look at it so that other new
 * tags can follow.
 */
#include "rewards/gold_shop_item.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_base.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/toast_tip.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"
#include "rewards/reward_panel.h"
#include "rewards/reward_support.h"
#include "rewards/shop_panel.h"

namespace {

engine::Node& RowChild(engine::Node& row, std::string_view path) {
    return rewards::RequireChild(row, ShopPanel::kRowTemplate, path);
}

template <class T>
T& RowComponent(engine::Node& row, std::string_view path) {
    return rewards::RequireComponent<T>(row, ShopPanel::kRowTemplate, path);
}

} // namespace

// One key serves every row, so a claim on one of them ends the day's claim for all.
bool GoldShopItem::IsFreeGoldClaimable() { return WQ::Helper::IsNewDay(kFreeDayKey); }

GoldShopItem::GoldShopItem(engine::Node& row, const ShopGoldTable& table, std::function<void()> onClaimed)
    : m_Transform(&row), m_Table(table), m_onClaimed(std::move(onClaimed)) {
    Init();
}

void GoldShopItem::Init() {
    engine::Node& row = *m_Transform;
    m_BuyBtn = &RowComponent<engine::Button>(row, "Buy");
    mFreeGoldNewImage = &RowComponent<engine::Image>(row, "new");
    mFreeGoldNewImage->SetEnabled(IsFree());
    auto& picture = RowComponent<engine::Image>(row, "show");
    picture.SetSprite(rewards::IconSprite(m_Table.icon));
    RowComponent<engine::Text>(row, "goldBase").SetText(std::to_string(m_Table.goldBase));
    RowComponent<engine::Text>(row, "Buy/Text").SetText(WQ::Tools::GetLanguage(10054) + WQ::Tools::GetLanguage(m_Table.priceLang));
    engine::Node& extra = RowChild(row, "extraGold");
    if (m_Table.extraGold != 0) {
        extra.SetActive(true);
        RowComponent<engine::Text>(row, "extraGold/Text").SetText("+" + std::to_string(m_Table.extraGold));
        RowComponent<engine::Text>(row, "extraGold/tip").SetText(WQ::Tools::GetLanguage(10072));
    }
    // The size comes from the sprite, so this has to follow SetSprite.
    picture.SetNativeSize();
    RowChild(row, "Free").SetActive(true);
    RowComponent<engine::Text>(row, "Free/Text").SetText(WQ::Tools::GetLanguage(10069));
    refreshFreeGoldNew();
    if (!IsFreeGoldClaimable()) {
        Disable();
        return;
    }
    // The listener captures this but lasts as long as the row, so the item must stay alive at the
    // same address while the row can be tapped.
    m_BuyBtn->OnClicked().AddListener([this] { OnClaim(); }, row.Lifetime());
}

void GoldShopItem::refreshFreeGoldNew() {
    mFreeGoldNewImage->SetEnabled(IsFreeGoldClaimable());
    WQ::EventCenter::Broadcast<EventType::RefreshMakerShopNewTag>();
    WQ::EventCenter::Broadcast<EventType::RefreshShopTabNewTag>();
}

void GoldShopItem::Disable() { m_BuyBtn->SetInteractable(false); }

void GoldShopItem::OnClaim() {
    // The day is tested again: a shop left open past a claim elsewhere, or a row enabled before
    // the clock moved back, grants nothing.
    Disable();
    if (!IsFreeGoldClaimable()) {
        refreshFreeGoldNew();
        return;
    }
    // The day is marked before the gold is granted and before any panel or callback runs, so a
    // second claim started from those fails the test above. The payment is goldSum, not the
    // goldBase printed on the row.
    WQ::Helper::SetNewDay(kFreeDayKey);
    rewards::GrantGold(m_Table.goldSum);
    RewardPanelPtr record;
    record.show = rewards::IconSprite("gold1");
    record.num = m_Table.goldSum;
    record.showDesBg = false;
    WQ::PanelController& controller = WQ::PanelController::Instance();
    controller.Open<RewardPanel>({record, {}});
    controller.Open<WQ::ToastTip>({WQ::ToastType::LangID, 10074});
    if (m_onClaimed) m_onClaimed();
    refreshFreeGoldNew();
}
