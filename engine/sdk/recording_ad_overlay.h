#pragma once
// An overlay that draws nothing and keeps what it was asked to do, for tests and headless runs
// without a UI: the test closes the ad itself (Close) as a player would.
#include <string>
#include <vector>

#include "engine/sdk/ad_overlay.h"

namespace engine::sdk {

class RecordingAdOverlay final : public AdOverlay {
public:
    void Show(AdKind kind, double seconds, ClosedCallback onClosed, ClickedCallback onClicked,
              CountdownCallback onCountdownEnded = {}) override;
    void Hide() override;
    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;

    // Closes the shown ad as the player's tap on the close button would: watched to the end.
    // Returns false when no ad is shown.
    bool Close();
    // Ends the shown ad's countdown (once). Returns false when no ad is shown.
    bool EndCountdown();
    // Taps the shown ad. Returns false when no ad is shown.
    bool Click();

    bool IsShowing() const { return static_cast<bool>(m_onClosed); }
    bool IsBannerShown() const { return m_bannerShown; }
    AdKind ShownKind() const { return m_kind; }
    double ShownSeconds() const { return m_seconds; }
    BannerPosition BannerPlace() const { return m_bannerPosition; }
    // Every call in order: "show rewarded_video 5", "hide", "banner bottom", "banner hidden", ...
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    AdKind m_kind = AdKind::RewardedVideo;
    double m_seconds = 0;
    ClosedCallback m_onClosed;
    ClickedCallback m_onClicked;
    CountdownCallback m_onCountdownEnded;
    bool m_bannerShown = false;
    BannerPosition m_bannerPosition = BannerPosition::Bottom;
    std::vector<std::string> m_calls;
};

} // namespace engine::sdk
