#pragma once
// One cell of the scene editor's palette, a component of a node made from "prefabs/RoomItem": the
// row's icon ("show"), its lock badge ("ads" video, "gold" coin and lock) and, for a background,
// the chosen frame ("SelectBG"). A tap on an owned row uses it (background or new scene object);
// on a locked row it starts the unlock by gold or by a rewarded video. Cells are rebound in place
// when a tab switches and parked in the pool in between.
//
// An unlock is bound to the row tapped, never to the cell: when the payment or the reward arrives
// the row is granted even if the cell now shows another row or the editor has closed, and only a
// cell still showing it changes.
#include <string_view>

#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "state/feature_records.h"

namespace engine {
class Image;
}

// The value name of a scene category ("classroom", "Chat"), as analytics report it.
std::string RoomMoveTypeName(RoomMoveType type);

class RoomItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/RoomItem";
    static constexpr int kRewardText = 10046;

    // Binds the cell (named "RoomItem_<id>") to a catalogue row: icon, lock state, shown exactly
    // when the row is active, one click handler.
    void InitItem(engine::Node& node, RoomJsonObject& row);
    // The lock look of an unlock type: Gold and Ads show their badge, Gacha a grey icon; locked
    // unless unLock.
    void SetState(unlockType type);
    void OnClickItem();
    // The grant of a paid or rewarded row tapped on `cell` (kind: how it was unlocked).
    static void CallBack(RoomJsonObject& row, unlockType kind, engine::NodeHandle cell);
    // The chosen-background frame: this cell takes it from the one that had it.
    void SetActive();
    void Disable();
    // Back to an empty look for the pool: no frame, icon emptied, badges hidden, no click handler.
    void Clean();
    // Unlock analytics of a row (kind Gold or Ads).
    static void MarkRoomItem(const RoomJsonObject& row, unlockType kind);
    // Placement counter: false when "RoomSum<id>" is above 4, else counts one more. Uncalled.
    static bool CreateRoomItem(int id);

    RoomJsonObject* m_table = nullptr;
    bool isLockItem = true;
    engine::Image* Show() const;
    bool ShowsChosenFrame() const;

private:
    void ShowChild(std::string_view name, bool shown) const;
    // The cell on that node while it still shows the row of that id; nullptr otherwise.
    static RoomItem* StillShowing(const engine::NodeHandle& cell, int id);

    int m_clickListener = 0;
};
