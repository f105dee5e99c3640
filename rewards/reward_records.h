#pragma once
// The argument records of the reward popups and the gold dialogs, as callers build them.
//
// Popups take their records by value (RewardPanelPtr) or by shared pointer (the queue, which the
// popup consumes). Optional actions trail the record; an element of another type than the action
// counts as absent (Lenient), so a caller passing null or an odd value gets no action run.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/types.h"
#include "framework/panels/panel_args.h"

// The action a popup runs with the text "name" when it is destroyed.
using RewardTextAction = std::function<void(const std::string&)>;
// The answer handler of a yes/no question: true for Yes.
using AnswerAction = std::function<void(bool)>;

// One reward as the popup shows it. Only displays: the caller grants before opening.
struct RewardPanelPtr {
    engine::SpritePtr show;               // the picture; null hides the image
    int num = 0;                          // shown as "X<num>" when above 1
    int roleAnimID = 0;                   // announced on close when isShowRoleAnim
    std::optional<std::string> Des;       // description line; none shows empty
    bool showDesBg = false;               // draw the backing behind the description
    bool isRoleAnim = false;              // carried for other popups
    bool isShowRoleAnim = false;          // on close: EventType::UnlockRoleAnim with roleAnimID
    bool isHave = false;                  // carried for other popups
    bool isCallBySignPanel = false;       // on close: EventType::ShowNoticePartnerPanel
    std::function<void()> callBack;       // run once when OK is tapped, before the popup closes
};

// A batch of rewards shown one after the other; the popup takes entries out of ptrs as it shows
// them, so a caller must not reuse the record.
struct QueueRewardPanelPtr {
    bool isShowPartnerPanel = false; // carried, never read
    std::deque<RewardPanelPtr> ptrs;
};
using QueueRewardPanelRecord = std::shared_ptr<QueueRewardPanelPtr>;

// The unlock-with-gold dialog's record.
struct UnlockDressGoldPtr {
    std::string wearID;              // dress id in decimal, worn by the preview when isRole
    int GoldNum = 0;                 // the price
    std::function<void()> callBack;  // the caller's unlock action (grants and opens the popup)
    bool isRole = true;              // dress item (character preview) or scene item (picture)
    engine::SpritePtr roomShow;      // the scene item's picture when !isRole
};
