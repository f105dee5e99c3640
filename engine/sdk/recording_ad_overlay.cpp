#include "engine/sdk/recording_ad_overlay.h"

#include <cstdio>

namespace engine::sdk {

void RecordingAdOverlay::Show(AdKind kind, double seconds, ClosedCallback onClosed, ClickedCallback onClicked) {
    char text[64];
    std::snprintf(text, sizeof text, "show %s %g", std::string(AdKindName(kind)).c_str(), seconds);
    m_calls.emplace_back(text);
    m_kind = kind;
    m_seconds = seconds;
    m_onClosed = std::move(onClosed);
    m_onClicked = std::move(onClicked);
}

void RecordingAdOverlay::Hide() {
    m_calls.emplace_back("hide");
    if (auto closed = std::move(m_onClosed)) {
        m_onClosed = nullptr;
        m_onClicked = nullptr;
        closed(false);
    }
}

void RecordingAdOverlay::ShowBanner(BannerPosition position) {
    m_calls.emplace_back(position == BannerPosition::Top ? "banner top" : "banner bottom");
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
    auto closed = std::move(m_onClosed);
    m_onClosed = nullptr;
    m_onClicked = nullptr;
    closed(true);
    return true;
}

bool RecordingAdOverlay::Click() {
    if (!m_onClosed) return false;
    m_calls.emplace_back("click");
    if (m_onClicked) m_onClicked();
    return true;
}

} // namespace engine::sdk
