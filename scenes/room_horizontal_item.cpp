/*
 * Tabs register their nodes by category in RoomPaletteData, and RoomData's currentOpenGroup
 * records which category is open; together they let a tapped tab find and deselect its
 * predecessor. A tap on a free category goes straight to Ads_CallBack, while an ad-locked one
 * requests a video whose reward stores the unlock and then opens the tab. Opening ends with an
 * OnRoomTypeSelect broadcast carrying the category. Init has to run first, because it sets the
 * category, registers the tab and adds the click listener.
 */
#include "scenes/room_horizontal_item.h"

#include <algorithm>
#include <string>

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/events/event_center.h"
#include "scenes/room_palette_data.h"
#include "stage/room_data.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

namespace {

// Gives nullptr for a category that has no tab or whose node is gone, so callers can skip it.
RoomHorizontalItem* TabOf(RoomMoveType category) {
    auto& tabs = RoomPaletteData::Instance().RoomHorizontal;
    auto tab = tabs.find(category);
    engine::Node* node = tab == tabs.end() ? nullptr : tab->second.Get();
    return node ? node->GetComponent<RoomHorizontalItem>() : nullptr;
}

void ShowChild(engine::Node& node, const char* name, bool shown) {
    if (engine::Node* child = node.TryFind(name)) child->SetActive(shown);
}

} // namespace

void RoomHorizontalItem::Init(RoomMoveType category) {
    bigEquipType = category;
    RoomPaletteData::Instance().RoomHorizontal[category] = GetNode().Handle();
    GetNode().SetName("RoomSelectItem_" + std::to_string(static_cast<int>(category)));
    if (auto* button = GetNode().GetComponent<engine::Button>())
        button->OnClicked().AddListener([this] { OnClickItem(); }, GetNode().Lifetime());
    ShowIcon(false);
    ShowChild(GetNode(), "Select", false);
    ShowChild(GetNode(), "ads", IsAdLocked());
}

// Locked takes both conditions: the category is listed in UnlockBgBigType and is not yet among the
// opened ones. A category in neither list is free.
bool RoomHorizontalItem::IsAdLocked() const {
    GameData& game = GameData::Instance();
    const std::vector<RoomMoveType>& locked = game.UnlockBgBigType;
    const std::vector<int> opened = game.GetUnlockBgBigTypeList();
    return std::find(locked.begin(), locked.end(), bigEquipType) != locked.end() &&
           std::find(opened.begin(), opened.end(), static_cast<int>(bigEquipType)) == opened.end();
}

void RoomHorizontalItem::OnClickItem() {
    if (IsAdLocked()) {
        const std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance;
        if (!ads) return;
        // The reward is this tab's, not whatever the last video was for.
        AdsInsert::Instance()._RewardLocation = RewardLocation::roomplay;
        // The reward can arrive after this tab is destroyed, so the callback holds the category
        // and a node handle instead of this.
        const RoomMoveType category = bigEquipType;
        const engine::NodeHandle tab = GetNode().Handle();
        ads->PlayStimulateAds([category, tab] { OnAdReward(category, tab); }, "", WQ::DontRequireLocation::None);
        return;
    }
    // Tapping the tab that is already open changes nothing here, but the interstitial below is
    // still requested.
    Ads_CallBack();
    AdsInsert& insert = AdsInsert::Instance();
    insert._InsertLocation = InsertLocation::roomplay;
    insert.DressOrDiyPlayIntervlInsert({}, "roomplay");
}

void RoomHorizontalItem::OnAdReward(RoomMoveType category, engine::NodeHandle tab) {
    if (auto partner = WQ::AnalyticsController::Instance().analyticsInstance)
        partner->OnNewEvent("item_get", {{"item_type1", WQ::AnalyticsValue(std::int64_t{1})},
                                         {"item_type3", WQ::AnalyticsValue(std::int64_t{static_cast<int>(category)})}});
    // The unlock is stored before the node is looked up, so it also counts when the tab no longer
    // exists.
    GameData::Instance().SetUnlockBg(static_cast<int>(category));
    engine::Node* node = tab.Get();
    RoomHorizontalItem* item = node ? node->GetComponent<RoomHorizontalItem>() : nullptr;
    if (!item) return;
    ShowChild(*node, "ads", false);
    item->Ads_CallBack();
}

void RoomHorizontalItem::Ads_CallBack() {
    RoomData& room = RoomData::Instance();
    // Without this check a repeated tap would deselect and reselect the same tab and broadcast the
    // selection again.
    if (room.currentOpenGroup == bigEquipType) return;
    // The old tab must be looked up before currentOpenGroup is overwritten with the new category.
    if (RoomHorizontalItem* open = TabOf(room.currentOpenGroup)) open->SetActive(false);
    room.currentOpenGroup = bigEquipType;
    SetActive(true);
    WQ::EventCenter::Broadcast<EventType::OnRoomTypeSelect>(bigEquipType);
}

void RoomHorizontalItem::SetActive(bool on) {
    // The plain background is on exactly when the tab is not selected; the "Select" frame takes
    // its place.
    if (auto* background = GetNode().GetComponent<engine::Image>()) background->SetEnabled(!on);
    ShowChild(GetNode(), "Select", on);
    ShowIcon(on);
}

// A category without a RoomPath row, or a node without a "show" image, keeps its current icon.
void RoomHorizontalItem::ShowIcon(bool on) {
    const auto& paths = MakerCommonData::Instance().RoomPath;
    auto row = paths.find(static_cast<int>(bigEquipType));
    engine::Node* show = GetNode().TryFind("show");
    auto* image = show ? show->GetComponent<engine::Image>() : nullptr;
    if (row == paths.end() || !image) return;
    image->SetSprite(MakerCommonData::GroupSprite("RoomSelectIcon", row->second.picName + (on ? "_on" : "_off")));
}
