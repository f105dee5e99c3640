/*
 * Logs overlay calls as text and keeps the callbacks, so that the caller can play the user's part
 * through Close, EndCountdown and Click. A set m_onClosed means an ad is up; without it those
 * three return false and log nothing, while Hide still logs its call.
 */
#include "engine/sdk/recording_ad_overlay.h"

#include <cstdio>

namespace engine::sdk {

void RecordingAdOverlay::Show(AdKind kind, double seconds, ClosedCallback onClosed, ClickedCallback onClicked,
                              CountdownCallback onCountdownEnded) {
    char text[64];
    // %g drops trailing zeros: a rewarded video of 30.0 seconds gives "show rewarded_video 30".
    std::snprintf(text, sizeof text, "show %s %g", std::string(AdKindName(kind)).c_str(), seconds);
    m_calls.emplace_back(text);
    m_kind = kind;
    m_seconds = seconds;
    m_onClosed = std::move(onClosed);
    m_onClicked = std::move(onClicked);
    m_onCountdownEnded = std::move(onCountdownEnded);
}

void RecordingAdOverlay::Hide() {
    m_calls.emplace_back("hide");
    if (auto closed = std::move(m_onClosed)) {
        // Cleared before the call, so a callback that shows the next ad keeps its new callbacks. A
        // moved-from std::function has unspecified content, hence the explicit nullptr.
        m_onClosed = nullptr;
        m_onClicked = nullptr;
    m_onCountdownEnded = nullptr;
        closed(false);
    }
}

void RecordingAdOverlay::ShowBanner(BannerPosition position) {
    // The order must follow BannerPosition, whose value is the index.
    static constexpr const char* kNames[] = {"banner top", "banner bottom", "banner top-left"};
    m_calls.emplace_back(kNames[static_cast<int>(position)]);
    m_bannerShown = true;
    m_bannerPosition = position;
}

void RecordingAdOverlay::HideBanner() {
    m_calls.emplace_back("banner hidden");
    m_bannerShown = false;
}

bool RecordingAdOverlay::Close() {
    if (!m_onClosed) return false;
    m_calls.emplace_back("close");
    // Moved out and cleared first for the same reason as in Hide.
    auto closed = std::move(m_onClosed);
    m_onClosed = nullptr;
    m_onClicked = nullptr;
    m_onCountdownEnded = nullptr;
    closed(true);
    return true;
}

bool RecordingAdOverlay::EndCountdown() {
    if (!m_onClosed) return false;
    m_calls.emplace_back("countdown ended");
    // Moved out so that it runs once; a second call still logs and returns true while the ad is
    // up.
    if (auto ended = std::move(m_onCountdownEnded)) {
        m_onCountdownEnded = nullptr;
        ended();
    }
    return true;
}

bool RecordingAdOverlay::Click() {
    if (!m_onClosed) return false;
    m_calls.emplace_back("click");
    // Left in place, so each click on the same ad reports again.
    if (m_onClicked) m_onClicked();
    return true;
}

} // namespace engine::sdk
