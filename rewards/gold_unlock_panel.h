#pragma once
// Unlock an item for gold: a preview (a fresh character wearing only the item, or the scene
// item's picture), the price, the live balance, Yes and No. Yes with enough gold (equality is
// enough) runs the caller's unlock action, then deducts the price and closes; with too little it
// marks the ad context (AdCoinTransForm RoomPanel) and opens GetGoldPanel over the dialog, which
// stays open with its balance following every gold change.
//
// Arguments: [UnlockDressGoldPtr]. Without an unlock action Yes closes without charging; an
// unlock action that throws deducts nothing.
#include <memory>

#include "framework/panels/panel_base.h"
#include "rewards/reward_records.h"

namespace engine {
class Image;
class Node;
class Text;
} // namespace engine

class SpineItem;

class GoldUnlockPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "GoldUnlockPanel";
    // The preview character's base skeleton group.
    static constexpr const char* kPreviewSkeleton = "10001";

    struct Args {
        UnlockDressGoldPtr aap;
        static constexpr auto Fields() { return std::tuple{&Args::aap}; }
    };

    GoldUnlockPanel();
    ~GoldUnlockPanel() override;

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);

    void OnBuyClick();
    SpineItem* Preview() const { return _spine.get(); }
    int RewardGold() const { return rewardGold; }

private:
    void OnGoldChange(int gold);
    void ShowPreview();

    engine::Node* roleTarget = nullptr;
    engine::Text* Des = nullptr;
    engine::Text* GoldText = nullptr;
    std::function<void()> callBack;
    std::unique_ptr<SpineItem> _spine;
    engine::Image* roomShow = nullptr;
    int rewardGold = 0;
    UnlockDressGoldPtr aap;
};
