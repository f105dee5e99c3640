#pragma once
// What every picker cell (the home's pose and face cells, the studio's grids) does around a
// rewarded video: the ad context of its kind, starting the video, the icon of an entry, the reward
// popup that shows the unlocked icon, and the "unlockitems" analytics record.
#include <functional>
#include <string>

#include "ads/ad_enums.h"
#include "engine/render/types.h"
#include "framework/analytics/i_ads.h"

// The kind of entry a picker cell offers.
enum class PickerKind { Action, Pose, Face };

// The ad context of a cell: where the reward is booked, the scene name passed to the provider,
// and the placement that does not require a location.
struct PickerReward {
    RewardLocation location = RewardLocation::home;
    RewardScene scene = RewardScene::PoseReward;
    WQ::DontRequireLocation dontRequire = WQ::DontRequireLocation::None;
    friend bool operator==(const PickerReward&, const PickerReward&) = default;
};

// The context from WQ.CommonData: actions book to the studio (the slides while "SlidePanel" is the
// current panel); poses likewise while the studio is open and to the home otherwise; faces always
// to the studio.
PickerReward PickerRewardFor(PickerKind kind);

// Records the first-reward id, books the location and asks for the video; onRewarded runs on the
// main thread when the reward is granted. Without an ad provider (logged once) nothing happens.
void PlayPickerReward(const PickerReward& reward, int firstRewardId, std::function<void()> onRewarded);

// The icon of an entry in the action and pose icon group (row 0 of the file paths); nullptr when
// the group or the loader is missing.
engine::SpritePtr PickerIcon(const std::string& name);

// Opens the reward popup with text 10046 and the unlocked icon; it grants nothing.
void ShowPickerUnlocked(engine::SpritePtr icon);

// The "unlockitems" record of an unlock by ad: parts class and type, and the id.
void SendPickerUnlocked(const std::string& partsClass, const std::string& partsType, int id);
