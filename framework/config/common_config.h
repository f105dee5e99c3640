#pragma once
// Remote configuration: once per run, fetches the versioned key/value list from the maker's
// configuration service, keeps the entries of the running app version and answers lookups of four
// named keys. Every reader has defaults for when no list is there.
//
// At most two requests are sent in the whole run, each allowed `defaultTimeout` seconds.
// CommonConfigEvent::ConfigComplete is broadcast when a reply has been parsed (also after a parse
// error inside its data) and from a 5 s watchdog when no reply has been parsed by then; both can
// come. The reply is read as JSON exactly as it arrives.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/lifetime.h"

namespace engine {
class HttpClient;
class Routines;
class Settings;
} // namespace engine

namespace WQ {

// One entry of the reply's "data".
struct CommonConfigData {
    std::string configKey;
    std::string configValue;
};

class CommonConfig {
public:
    // Where and what to ask; from the settings ("remoteConfig.*"). An empty base address sends no
    // request, so the defaults hold.
    struct Settings {
        std::string baseAddress; // scheme, host and port: "https://127.0.0.1:8443"
        std::string projectId;
        std::string ABTestKey;
        std::string NaturalKey;
        std::string BuyerKey;
        std::string SwitchInter;

        // From "remoteConfig.baseAddress", "projectId", "abTestKey", "naturalKey", "buyerKey" and
        // "switchInterKey".
        static Settings From(const engine::Settings& settings);
    };

    enum class Reachability { None, Carrier, Local };

    using Values = std::vector<std::string>;

    // The client and the routine host must outlive the component. Becomes the instance.
    CommonConfig(Settings settings, engine::HttpClient& http, engine::Routines& routines);
    ~CommonConfig();
    CommonConfig(const CommonConfig&) = delete;
    CommonConfig& operator=(const CommonConfig&) = delete;

    // The component, or nullptr when none exists.
    static CommonConfig* GetInstance();

    // Starts the fetch and the watchdog; once per run (later calls do nothing).
    void Start();

    // The values of version + "_" + the key name; nothing when no reply has been parsed, the key
    // is missing or its list is empty.
    std::optional<Values> GetNaturalConfig() const;
    std::optional<Values> GetBuyerConfig() const;
    std::optional<Values> GetSwitchInter() const; // logs its steps
    std::optional<Values> GetABTestConfig() const;
    const std::optional<std::map<std::string, Values>>& GetCommonConfigDatas() const { return commonConfigDataDic; }

    // Whether the device has a carrier-data or local-network connection; logs which.
    bool IsNetworkReachability() const;
    // Where reachability comes from; unset: the device services' reachability when registered,
    // otherwise unknown, taken as connected.
    void SetReachabilitySource(std::function<Reachability()> source) { m_reachability = std::move(source); }

    static std::string arrayToString(const Values& values);

    // Reads a reply (also used by tests of the format). Public for the fuzz target.
    void AnalysisCommonConfig(const std::string& text);

    std::string baseUrl;          // the request address template; {0} stands for the project id
    std::string url;              // the request address; "" until started
    double defaultTimeout = 5;    // seconds allowed per request
    int defaultTryCount = 2;      // requests still allowed in this run
    double watchdogSeconds = 5;   // game seconds until the watchdog gives up waiting
    std::optional<std::map<std::string, Values>> commonConfigDataDic;
    bool isSucceed = false;
    std::string projectId;
    std::string ABTestKey, NaturalKey, BuyerKey, SwitchInter;

private:
    void TryRequest();
    void OnFetched(const std::string& text);
    // Fills the map from the reply's "data"; false at the first entry that cannot be taken (the
    // entries before it stay).
    bool ReadEntries(const nlohmann::json& data);
    std::optional<Values> Lookup(const std::string& keyName) const;

    engine::HttpClient& m_http;
    engine::Routines& m_routines;
    std::function<Reachability()> m_reachability;
    bool m_started = false;
    engine::Lifetime m_lifetime;
};

} // namespace WQ
