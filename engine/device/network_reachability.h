#pragma once
// Whether the device is online and how: read from the network interfaces that are up
// (/sys/class/net), polled at a modest interval of game time; listeners hear each change.
// A setting can fix the answer.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Reachability { None, CarrierData, LocalAreaNetwork };

struct ReachabilityOptions {
    // "auto" reads the interfaces; "none", "carrier" or "local" fixes the answer.
    std::string mode = "auto";
    std::filesystem::path interfacesFolder = "/sys/class/net";
    double pollIntervalSeconds = 2.0;
};

class NetworkReachability {
public:
    using Listener = std::function<void(Reachability)>;
    using ListenerId = int;

    // Reads the state once at once. An unknown mode is logged and treated as "auto".
    explicit NetworkReachability(ReachabilityOptions options);

    Reachability Current() const { return m_current; }
    bool IsReachable() const { return m_current != Reachability::None; }

    // Listeners run in the order they were added, on the main thread, when a poll finds a change.
    ListenerId AddListener(Listener listener);
    void RemoveListener(ListenerId id);

    // Advances the poll timer; polls when the interval has passed. Call once per frame.
    void Update(double dt);
    // Polls now (and tells the listeners when the state changed).
    void Poll();

    // The state the interfaces under folder show: a wireless or wired interface that is up is a
    // local network; otherwise a carrier-data interface (wwan, ppp, rmnet) that is up; else none.
    static Reachability ReadInterfaces(const std::filesystem::path& folder);
    // "none", "carrier", "local"; nothing for "auto" or an unknown text.
    static std::optional<Reachability> ParseMode(std::string_view mode);
    static const char* Name(Reachability reachability);

private:
    ReachabilityOptions m_options;
    std::optional<Reachability> m_fixed;
    Reachability m_current = Reachability::None;
    double m_sinceLastPoll = 0;
    ListenerId m_nextId = 1;
    std::vector<std::pair<ListenerId, Listener>> m_listeners;
};

} // namespace engine
