#pragma once
// The ad context enumerations. Their value names are sent as analytics texts ("rwdimp_mode",
// "adim_mode", "locate", the rewarded label and the interstitial placement), so EnumName gives
// exactly the declared names.
#include <string_view>

// Where the next rewarded ad is started.
enum class RewardLocation {
    adstranscoin = 0,
    dressplay = 1,
    roomplay = 2,
    capsule = 3,
    friend_ = 4, // sent as "friend"
    home = 5,
    studio = 6,
    slide = 7,
    xmas = 8,
};

// Where the next interstitial is requested.
enum class InsertLocation {
    dressplay = 0,
    roomplay = 1,
    capsule = 2,
    friend_ = 3, // sent as "friend"
    home = 4,
    studio = 5,
    slide = 6,
};

// Which screen opened the watch-an-ad-for-gold dialog.
enum class AdCoinTransForm {
    None = 0,
    HomePanel = 1,
    RoomPanel = 2,
    GaChaPanel = 3,
    TaskPanel = 4,
};

// The label (stimulateID) of a rewarded request.
enum class RewardScene {
    ChristmasCelebrationReward = 0,
    DressPanelReward = 1,
    RoomPanelReward = 2,
    GetGoldReward = 3,
    PoseReward = 4,
    StudioReward = 5,
};

// The placement (insertID) of an interstitial request.
enum class InsertScene {
    dressplay = 0,
    roomplay = 1,
    capsule = 2,
    friend_ = 3, // sent as "friend"
    home = 4,
};

// The value's name; "?" for a value outside the enumeration.
std::string_view EnumName(RewardLocation value);
std::string_view EnumName(InsertLocation value);
std::string_view EnumName(AdCoinTransForm value);
std::string_view EnumName(RewardScene value);
std::string_view EnumName(InsertScene value);
