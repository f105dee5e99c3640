#pragma once
// A category tab of the scene editor, a component of a node made from "prefabs/RoomSelectItem":
// the category's icon ("show", picName + "_on"/"_off" from "RoomSelectIcon"), the selected frame
// ("Select") and, for the categories one rewarded ad opens for good, an ad badge ("ads"). A tap
// opens the tab (and asks for the editor's interval interstitial); on an ad-locked tab it asks for
// the video and opens the tab when it pays out.
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "state/equip_types.h"

class RoomHorizontalItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/RoomSelectItem";

    // Sets the tab up for a category (named "RoomSelectItem_<category>") and registers it.
    void Init(RoomMoveType category);
    void OnClickItem();
    // Makes this tab the open one and announces it (EventType::OnRoomTypeSelect).
    void Ads_CallBack();
    // The selected look.
    void SetActive(bool on);
    bool IsAdLocked() const;
    RoomMoveType bigEquipType = RoomMoveType::classroom;

private:
    // The reward of the tab's video: the category opens for good (also with the editor closed).
    static void OnAdReward(RoomMoveType category, engine::NodeHandle tab);
    void ShowIcon(bool on);
};
