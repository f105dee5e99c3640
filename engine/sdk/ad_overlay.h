#pragma once
// What a shown ad looks like on screen. The ad simulation decides when an ad shows and closes;
// the overlay draws it: a full-screen ad with a countdown and a close button that works once the
// countdown has ended, and a banner strip. Implemented by the UI layer (UiAdOverlay) or, in tests,
// by RecordingAdOverlay. All calls come on the main thread, from AdMediationSdk::Update.
#include <functional>
#include <string_view>

namespace engine::sdk {

enum class AdKind { RewardedVideo, Interstitial, Banner };

// TopLeft: a standard-size banner in the top-left corner; Top and Bottom: a strip along the edge.
enum class BannerPosition { Top, Bottom, TopLeft };

// The label of a kind in records: "rewarded_video", "interstitial", "banner".
std::string_view AdKindName(AdKind kind);

class AdOverlay {
public:
    // watchedToEnd: the player closed the ad after its countdown ran out (a rewarded video has
    // then earned its reward); false when the ad was taken down early (Hide).
    using ClosedCallback = std::function<void(bool watchedToEnd)>;
    using ClickedCallback = std::function<void()>;
    using CountdownCallback = std::function<void()>;

    virtual ~AdOverlay() = default;

    // Shows a full-screen ad of the kind (rewarded video or interstitial) whose close button
    // becomes usable after the given seconds of game time. The overlay calls onClosed exactly
    // once, when the player closes it or on Hide; onClicked (may be empty) on a tap on the ad;
    // onCountdownEnded (may be empty) once, when the countdown reaches zero with the ad still up.
    virtual void Show(AdKind kind, double seconds, ClosedCallback onClosed, ClickedCallback onClicked,
                      CountdownCallback onCountdownEnded = {}) = 0;
    // Takes the full-screen ad down at once (onClosed with false). Nothing when none is shown.
    virtual void Hide() = 0;
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
};

} // namespace engine::sdk
