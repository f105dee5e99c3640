#pragma once
// The scene editor's cell list ("prefabs/RoomVerticalGroupItem"): the same list as the dress-up
// editor's (visibility group, cells under "Viewport/Content", scrollbar, 1 is the top).
#include "home/dress_vertical_group_item.h"

class RoomVerticalItem : public DressVerticalGroupItem {
public:
    static constexpr const char* kTemplate = "prefabs/RoomVerticalGroupItem";

    using DressVerticalGroupItem::DressVerticalGroupItem;
    // The list's add button: does nothing.
    void OnClickAdd() {}
};
