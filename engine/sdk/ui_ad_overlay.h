#pragma once
// The ads as the player sees them, drawn with the UI on the top canvas ("CanvasTips"):
//   CanvasTips/AdOverlay            a dimmed full-screen image (a tap on it is a click on the ad)
//              AdOverlay/Creative   one of the house clips, full height (when creatives are given)
//              AdOverlay/Title      "Video ad"
//              AdOverlay/Countdown  whole seconds left, counted in game time (UiRoot::Update)
//              AdOverlay/Close      the close button, active once the countdown has ended
//   CanvasTips/AdBanner             a 640 x 100 banner in the top-left corner, or a strip along the
//                                   bottom (or top) edge, with an "Ad" label
// The full-screen ad is always drawn over the banner.
#include "engine/core/lifetime.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/ui/node.h"

#include <string>
#include <vector>

namespace engine {
class TemplateLibrary;
class UiRoot;
} // namespace engine

namespace engine::sdk {

class UiAdOverlay final : public AdOverlay {
public:
    static constexpr const char* kOverlayName = "AdOverlay";
    static constexpr const char* kBannerName = "AdBanner";
    static constexpr const char* kTitleText = "Video ad";
    // The template of the drawn top-left banner (with templates given).
    static constexpr const char* kBannerTemplate = "Prefabs/AdBanner";
    // Height of the banner strip in canvas units (reference pixels).
    static constexpr float kBannerHeight = 140;
    // The standard banner of the top-left corner (twice the 320 x 50 of a phone's points).
    static constexpr float kStandardBannerWidth = 640;
    static constexpr float kStandardBannerHeight = 100;

    // The root (and the templates, when given) must outlive the overlay. With templates and
    // creatives, a full-screen ad plays the next creative in turn ("Res/Video/<name>", full height)
    // under its countdown.
    explicit UiAdOverlay(UiRoot& root, TemplateLibrary* templates = nullptr, std::vector<std::string> creatives = {});
    // Takes its nodes down; an ad still shown is closed as not watched to the end.
    ~UiAdOverlay() override;
    UiAdOverlay(const UiAdOverlay&) = delete;
    UiAdOverlay& operator=(const UiAdOverlay&) = delete;

    // A second Show while an ad is up closes the first (not watched) before showing the new one.
    void Show(AdKind kind, double seconds, ClosedCallback onClosed, ClickedCallback onClicked,
              CountdownCallback onCountdownEnded = {}) override;
    void Hide() override;
    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;

    bool IsShowing() const { return static_cast<bool>(m_overlay); }
    // The nodes while shown; nullptr otherwise.
    Node* OverlayNode() const { return m_overlay.Get(); }
    Node* BannerNode() const { return m_banner.Get(); }

private:
    class Countdown;
    void CloseOverlay(bool watchedToEnd);

    UiRoot& m_root;
    TemplateLibrary* m_templates = nullptr;
    std::vector<std::string> m_creatives;
    std::size_t m_nextCreative = 0;
    NodeHandle m_overlay;
    NodeHandle m_banner;
    ClosedCallback m_onClosed;
    ClickedCallback m_onClicked;
    Lifetime m_lifetime;
};

} // namespace engine::sdk
