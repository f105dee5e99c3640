/*
 * Classifies the device as offline, on carrier data or on a local network from the small text
 * files each interface folder holds, unless the mode fixes the answer. The constructor takes the
 * first reading; after that Update adds up frame time and calls Poll, which reads again and tells
 * the listeners only when the answer differs from the stored one. The state and the listener list
 * have no lock, so all calls belong on one thread.
 */
#include "engine/device/network_reachability.h"

#include "engine/core/log.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

// A file that cannot be opened gives "", which ReadInterfaces then takes as type 0 or as an
// interface that is not up.
std::string ReadTrimmed(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r')) text.pop_back();
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// ARPHRD values of /sys/class/net/X/type.
constexpr int kTypeLoopback = 772;
constexpr int kTypePpp = 512;
constexpr int kTypeRawIp = 519;

} // namespace

NetworkReachability::NetworkReachability(ReachabilityOptions options) : m_options(std::move(options)) {
    m_fixed = ParseMode(m_options.mode);
    if (!m_fixed && m_options.mode != "auto")
        Log::Warning("network reachability: unknown mode \"" + m_options.mode + "\", reading the interfaces");
    m_current = m_fixed ? *m_fixed : ReadInterfaces(m_options.interfacesFolder);
}

std::optional<Reachability> NetworkReachability::ParseMode(std::string_view mode) {
    if (mode == "none") return Reachability::None;
    if (mode == "carrier") return Reachability::CarrierData;
    if (mode == "local") return Reachability::LocalAreaNetwork;
    return std::nullopt;
}

const char* NetworkReachability::Name(Reachability reachability) {
    switch (reachability) {
    case Reachability::None: return "none";
    case Reachability::CarrierData: return "carrier";
    case Reachability::LocalAreaNetwork: return "local";
    }
    return "?";
}

Reachability NetworkReachability::ReadInterfaces(const std::filesystem::path& folder) {
    // With an error code, a folder that cannot be opened gives an empty loop, and so None, instead
    // of an exception.
    std::error_code ec;
    bool local = false, carrier = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string typeText = ReadTrimmed(entry.path() / "type");
        const int type = typeText.empty() ? 0 : std::atoi(typeText.c_str());
        // Loopback can be up with no network at all; counting it would make the device look
        // online.
        if (name == "lo" || type == kTypeLoopback) continue;
        const std::string state = ReadTrimmed(entry.path() / "operstate");
        // Point-to-point links often report "unknown" while carrying traffic.
        const bool up = state == "up" || (state == "unknown" && ReadTrimmed(entry.path() / "carrier") == "1");
        if (!up) continue;
        // The type or the name alone is enough: "wwan0" counts as carrier data whatever its type
        // file says.
        const bool isCarrier = type == kTypePpp || type == kTypeRawIp || StartsWith(name, "wwan") ||
                               StartsWith(name, "rmnet") || StartsWith(name, "ppp");
        (isCarrier ? carrier : local) = true;
    }
    // Decided after the loop because the folder's order is unspecified: a local network wins even
    // when a carrier interface was met first.
    if (local) return Reachability::LocalAreaNetwork;
    return carrier ? Reachability::CarrierData : Reachability::None;
}

NetworkReachability::ListenerId NetworkReachability::AddListener(Listener listener) {
    // Ids only count up, so a stale id cannot remove a listener added later.
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

void NetworkReachability::RemoveListener(ListenerId id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [&](auto& l) { return l.first == id; }),
                      m_listeners.end());
}

void NetworkReachability::Update(double dt) {
    if (m_fixed) return;
    // A negative dt counts as zero. With the default interval of 2.0 and frames of 0.5, the fourth
    // call polls.
    m_sinceLastPoll += dt > 0 ? dt : 0;
    if (m_sinceLastPoll < m_options.pollIntervalSeconds) return;
    // The excess is dropped, so one very long frame causes one poll, not several.
    m_sinceLastPoll = 0;
    Poll();
}

void NetworkReachability::Poll() {
    const Reachability now = m_fixed ? *m_fixed : ReadInterfaces(m_options.interfacesFolder);
    if (now == m_current) return;
    // Stored before the listeners run, so a listener that asks Current() gets the new state.
    m_current = now;
    Log::Info(std::string("network reachability: ") + Name(now));
    // A listener may add or remove listeners; the ones present when the change was seen are told.
    auto snapshot = m_listeners;
    for (auto& [id, listener] : snapshot) {
        // Looked up in the live list, so a listener removed by an earlier one in this round is
        // skipped. The snapshot holds copies, which lets a listener remove itself while it runs.
        const bool stillThere =
            std::any_of(m_listeners.begin(), m_listeners.end(), [&, id = id](auto& l) { return l.first == id; });
        if (stillThere) listener(now);
    }
}

} // namespace engine
