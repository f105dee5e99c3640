#pragma once
// What the dress-up editor asks of the ad and reward layers, registered at start-up by the layer
// that knows them (the app); until then every request is refused and said once in the log ("none").
// Requests are made on the main thread and their callbacks run there.
#include <functional>
#include <string>

#include "engine/render/types.h"

// Where a rewarded or interstitial request comes from: the editor (dressplay), or a photo-mode action
// cell on the home screen (studio) or in the slide view (slide).
enum class EditorAdPlace { Dressplay, Studio, Slide };

// What the reward popup shows: the item's thumbnail or the action's icon; an item that comes with a
// role action announces it (isShowRoleAnim, roleAnimID); an unlocked action says so (isRoleAnim).
struct EditorReward {
    engine::SpritePtr show;
    bool isShowRoleAnim = false;
    int roleAnimID = 0;
    bool isRoleAnim = false;
};

struct EditorHooks {
    // Whether an ad provider exists at all.
    std::function<bool()> hasAdProvider;
    // The reward context's location (AdsInsert._RewardLocation).
    std::function<void(EditorAdPlace)> setRewardLocation;
    // A rewarded video under the stimulate id, for a cell of that place; onReward runs once when it
    // pays out. False: refused (the ad layer shows its own notice).
    std::function<bool(std::function<void()> onReward, const std::string& stimulateId, EditorAdPlace place)>
        playRewarded;
    // The editor's interval interstitial (location dressplay, placement "dressplay").
    std::function<void()> intervalInsert;
    // The interstitial on leaving with unsaved changes (location dressplay, PlayDirectInsert).
    std::function<void()> directInsert;
    // The reward popup with text 10046.
    std::function<void(const EditorReward& reward)> showReward;
    // The unlock-with-gold dialog for a character item; it runs callBack when the player pays.
    std::function<void(int price, const std::string& wearId, std::function<void()> callBack)> openGoldUnlock;
};

class EditorServices {
public:
    static void SetHooks(EditorHooks hooks);
    // What is registered (tests wrap single hooks of the real set).
    static const EditorHooks& Hooks();
    static void Reset() { SetHooks({}); }

    static bool HasAdProvider();
    static void SetRewardLocation(EditorAdPlace place);
    // False when refused or when no ad layer is registered.
    static bool PlayRewarded(std::function<void()> onReward, const std::string& stimulateId,
                             EditorAdPlace place = EditorAdPlace::Dressplay);
    static void IntervalInsert();
    static void DirectInsert();
    static void ShowReward(const EditorReward& reward);
    static void OpenGoldUnlock(int price, const std::string& wearId, std::function<void()> callBack);

    // Whether the tutorial overlay is up (the tutorial registers it); until then it is off, said
    // once in the log. nullptr unregisters.
    static void SetGuideOverlay(std::function<bool()> isOpen);
    static bool GuideOverlayOpen();
};
