#pragma once
// What the pose and face cells ask of the ad and reward layers: a rewarded video, and the popup
// that shows what it unlocked. Registered at start-up by the layer that has both; until then a
// locked cell plays no ad (logged once) and stays locked.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/types.h"

// Where a rewarded video was asked for, as the ad layer's placements count them.
enum class StageRewardLocation { home = 5, studio = 6, slide = 7 };

class StageRewards {
public:
    virtual ~StageRewards() = default;
    // Asks for a rewarded video; onRewarded runs (on the main thread) only when it was watched.
    virtual void PlayRewardedAd(StageRewardLocation location, const std::string& sceneName, int rewardScene,
                                int dontRequireLocation, std::function<void()> onRewarded) = 0;
    // The single-reward popup with the unlocked picture and caption (a character action).
    virtual void ShowUnlocked(engine::SpritePtr picture, const std::string& caption) = 0;

    // The registered source; null when none.
    static StageRewards* Get();
    static void Set(std::unique_ptr<StageRewards> source);
};
