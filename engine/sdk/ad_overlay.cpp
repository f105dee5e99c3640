/*
 * Maps an ad kind to its fixed label, with "unknown" for a value outside the enumerators.
 */
#include "engine/sdk/ad_overlay.h"

namespace engine::sdk {

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::RewardedVideo: return "rewarded_video";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Banner: return "banner";
    }
    return "unknown";
}

} // namespace engine::sdk
