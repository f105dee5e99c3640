#pragma once
// One row of the gold shop, built on a node made from "prefabs/ShopGoldItem": picture, amount,
// bonus, caption, the "new" dot and the Buy button. A free row (goldType 0) decides at creation
// whether its button works: only while today's pack is unclaimed.
#include <functional>

#include "state/feature_records.h"

namespace engine {
class Button;
class Image;
class Node;
} // namespace engine

class GoldShopItem {
public:
    // The day test of the free pack ("ShopGoldFreeDay").
    static constexpr const char* kFreeDayKey = "ShopGoldFreeDay";
    static bool IsFreeGoldClaimable();

    // onClaimed runs after a free claim (the shop disables its other free rows).
    GoldShopItem(engine::Node& row, const ShopGoldTable& table, std::function<void()> onClaimed);

    // The dot follows the day test; announces RefreshMakerShopNewTag (71), then RefreshShopTabNewTag (72).
    void refreshFreeGoldNew();
    // Makes the Buy button inert.
    void Disable();
    bool IsFree() const { return m_Table.goldType == 0; }
    engine::Button& BuyButton() const { return *m_BuyBtn; }

private:
    void Init();
    void OnClaim();

    engine::Node* m_Transform;
    engine::Image* mFreeGoldNewImage = nullptr;
    engine::Button* m_BuyBtn = nullptr;
    ShopGoldTable m_Table;
    std::function<void()> m_onClaimed;
};
