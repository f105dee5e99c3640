/*
 * Checks links and either records them or hands them to an opener program. Open refuses a link
 * that fails IsAllowedLink before anything is stored or started. In Open mode each started child
 * is kept in m_children until Update sees that it has ended, so Update must keep being called.
 */
#include "engine/device/link_opener.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr std::size_t kMaximumLinkLength = 8192;

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower needs a value in unsigned char range; a plain char may be negative for bytes above
    // 0x7f.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// For logs: the link cut short, control characters shown as '?'.
std::string Printable(std::string_view link) {
    std::string out(link.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

} // namespace

bool LinkOpener::IsAllowedLink(std::string_view link) {
    if (link.empty() || link.size() > kMaximumLinkLength) return false;
    for (char c : link) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text in a link is accepted.
        if (u <= 0x20 || u == 0x7f) return false; // spaces and control characters
    }
    const std::size_t colon = link.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string scheme = Lower(link.substr(0, colon));
    const std::string_view rest = link.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return false;
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return !authority.empty() && authority.front() != '-';
    }
    if (scheme == "mailto") return !rest.empty() && rest.front() != '-';
    return false;
}

LinkOpener::LinkOpener(LinkOptions options) : m_options(std::move(options)) {
    if (!m_options.recordFile.empty()) m_record = std::make_unique<JsonLinesFile>(m_options.recordFile);
}

LinkResult LinkOpener::Open(std::string_view link) {
    if (!IsAllowedLink(link)) {
        Log::Warning("link refused (only http, https and mailto): " + Printable(link));
        return LinkResult::Refused;
    }
    const std::string text(link);
    // Stored before the opener starts, so Links also holds a link whose start then failed.
    m_links.push_back(text);
    if (m_options.mode == LinkMode::Record) {
        if (m_record) m_record->Append({{"link", text}, {"opened", false}});
        return LinkResult::Recorded;
    }
    std::string error;
    // LeaveRunning lets the opener carry on when this object is destroyed.
    auto child = ChildProcess::Spawn(m_options.program, {text}, ChildOutput::Discard, ChildOnDestroy::LeaveRunning,
                                     &error);
    // Written for both results, with "opened" telling whether the program started, not whether a
    // page was shown.
    if (m_record) m_record->Append({{"link", text}, {"opened", child != nullptr}});
    if (!child) {
        Log::Error("cannot open link: " + error);
        return LinkResult::Failed;
    }
    m_children.push_back(std::move(child));
    return LinkResult::Opened;
}

void LinkOpener::Update() {
    // Poll returns true for an ended child, which drops it from the list.
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(), [](auto& child) { return child->Poll(); }),
                     m_children.end());
}

} // namespace engine
