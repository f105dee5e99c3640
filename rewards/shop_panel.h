#pragma once
// The gold shop: the free daily pack rows of "Table/deploy_gold" (goldType 0, table order) in the
// gold list, with "new" dots on the rows and the gold tab while today's pack is unclaimed. Rows are
// named "Gold" + ID under ".../Viewport/Content". Closing returns to the home screen's character tab.
#include <memory>
#include <vector>

#include "framework/panels/panel_base.h"
#include "rewards/gold_shop_item.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
} // namespace engine

class ShopPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "ShopPanel";
    static constexpr const char* kRowTemplate = "prefabs/ShopGoldItem";

    void OnInit() override;
    void Inited() override;
    void OnShow() override;

    void OnClickTag();
    void refreshGoldTabNewTag();
    void OnCloseClick();
    const std::vector<std::unique_ptr<GoldShopItem>>& Rows() const { return m_rows; }

private:
    void BuildRows();
    void DisableFreeRows();

    engine::Node* mGoldTarget = nullptr;
    engine::Node* mTag3Go = nullptr;
    engine::Node* mCurBtnGo = nullptr;
    engine::Image* mGoldTabNewImage = nullptr;
    engine::CanvasGroup* mGoldCanvas = nullptr;
    engine::CanvasGroup* mCurrentSelect = nullptr;
    std::vector<std::unique_ptr<GoldShopItem>> m_rows;
};
