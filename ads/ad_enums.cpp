/*
 * Turns ad enumeration values into the texts sent with ad requests and analytics: each EnumName
 * overload hands its own table to Lookup, which uses the value's number as the index.
 */
#include "ads/ad_enums.h"

#include <iterator>

namespace {

template <std::size_t N, class E>
std::string_view Lookup(const std::string_view (&names)[N], E value) {
    // A negative value becomes a huge std::size_t here, so the single upper-bound test catches it
    // too and yields "?".
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("?");
}

// Entries stand in the order of the enumerators' numbers: RewardLocation::friend_ is 4 and reads
// "friend". Inserting or reordering on one side only would send wrong names.
constexpr std::string_view kRewardLocation[] = {"adstranscoin", "dressplay", "roomplay", "capsule", "friend",
                                                "home",         "studio",    "slide",    "xmas"};
constexpr std::string_view kInsertLocation[] = {"dressplay", "roomplay", "capsule", "friend", "home", "studio", "slide"};
constexpr std::string_view kAdCoinTransForm[] = {"None", "HomePanel", "RoomPanel", "GaChaPanel", "TaskPanel"};
constexpr std::string_view kRewardScene[] = {"ChristmasCelebrationReward", "DressPanelReward", "RoomPanelReward",
                                             "GetGoldReward",              "PoseReward",       "StudioReward"};
constexpr std::string_view kInsertScene[] = {"dressplay", "roomplay", "capsule", "friend", "home"};

} // namespace

std::string_view EnumName(RewardLocation value) { return Lookup(kRewardLocation, value); }
std::string_view EnumName(InsertLocation value) { return Lookup(kInsertLocation, value); }
std::string_view EnumName(AdCoinTransForm value) { return Lookup(kAdCoinTransForm, value); }
std::string_view EnumName(RewardScene value) { return Lookup(kRewardScene, value); }
std::string_view EnumName(InsertScene value) { return Lookup(kInsertScene, value); }
