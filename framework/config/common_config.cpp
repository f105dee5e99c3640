/*
 * Fetches the remote configuration as JSON and answers lookups from it. Start fills in the address
 * and calls TryRequest, which repeats itself on failure until its tries run out; a reply goes
 * through OnFetched and AnalysisCommonConfig to ReadEntries, which fills commonConfigDataDic. The
 * getters then look up keys prefixed with the app version, so that version has to be stored before
 * the reply is read and stay the same afterwards. ConfigComplete goes out after a well-formed
 * reply or when the watchdog expires without one, so listeners must cope with missing values.
 */
#include "framework/config/common_config.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>

#include "engine/core/log.h"
#include "engine/core/routine_steps.h"
#include "engine/core/routines.h"
#include "engine/device/device.h"
#include "engine/net/http_client.h"
#include "engine/settings/settings.h"
#include "framework/base/current_bundle_version.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/platform/services.h"

namespace WQ {

namespace {

// A non-owning pointer to the object constructed last; the constructor sets it and the destructor
// clears it.
CommonConfig*& Instance() {
    static CommonConfig* instance = nullptr;
    return instance;
}

// Keeps empty pieces and gives at least one: "a,,b" becomes "a", "" and "b", and an empty text
// becomes one empty piece. ReadEntries relies on this when it calls front().
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The project id goes into the path: anything but unreserved characters is percent-encoded, so a
// setting can never change which path is asked for.
std::string EncodePathPiece(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, because isalnum must not get a negative value and c >> 4 has to stay within 0 to
    // 15 as an index into hex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High half first, then low: "/" is 47, so 47 >> 4 is 2 and 47 & 15 is 15, giving
            // "%2F".
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

} // namespace

CommonConfig::Settings CommonConfig::Settings::From(const engine::Settings& settings) {
    // The values are matched to the fields by position, so their order has to follow the
    // declaration of Settings.
    return Settings{settings.GetString("remoteConfig.baseAddress"), settings.GetString("remoteConfig.projectId"),
                    settings.GetString("remoteConfig.abTestKey"),   settings.GetString("remoteConfig.naturalKey"),
                    settings.GetString("remoteConfig.buyerKey"),    settings.GetString("remoteConfig.switchInterKey")};
}

CommonConfig::CommonConfig(Settings settings, engine::HttpClient& http, engine::Routines& routines)
    : projectId(std::move(settings.projectId)),
      ABTestKey(std::move(settings.ABTestKey)),
      NaturalKey(std::move(settings.NaturalKey)),
      BuyerKey(std::move(settings.BuyerKey)),
      SwitchInter(std::move(settings.SwitchInter)),
      m_http(http),
      m_routines(routines) {
    // The initialiser list moved the other strings out of settings, but not baseAddress, so it can
    // still be read here. When it is empty, baseUrl stays empty and Start sends nothing.
    if (!settings.baseAddress.empty()) {
        std::string base = std::move(settings.baseAddress);
        while (!base.empty() && base.back() == '/') base.pop_back();
        baseUrl = base + "/api/korin/game/config/v1/{0}/prefix";
    }
    Instance() = this;
}

CommonConfig::~CommonConfig() {
    m_lifetime.End();
    // A newer object may have taken the pointer already; only the one it still names may clear it.
    if (Instance() == this) Instance() = nullptr;
}

CommonConfig* CommonConfig::GetInstance() { return Instance(); }

void CommonConfig::Start() {
    // A second call would send another request and start another watchdog.
    if (m_started) return;
    m_started = true;
    engine::Log::Info("remote configuration project: " + projectId);
    if (baseUrl.empty()) {
        engine::Log::Info("remote configuration: no address set; no request is sent and the defaults hold");
    } else {
        url = baseUrl;
        // Replaces the three characters of the placeholder put in by the constructor; a project id
        // "my game" becomes "my%20game".
        url.replace(url.find("{0}"), 3, EncodePathPiece(projectId));
        TryRequest();
    }
    // Called only for the log line it writes; the result does not hold back the request.
    IsNetworkReachability();

    const engine::LifetimeRef alive = m_lifetime.Ref();
    // Runs even when no address is set, so those waiting for ConfigComplete are released in that
    // case too. A reply that comes in later broadcasts the event again, so a listener can be
    // called twice.
    m_routines.Start(engine::RoutineSteps().Wait(watchdogSeconds).Call([this, alive] {
        if (alive.Expired() || isSucceed) return;
        engine::Log::Warning("请求没有回来");
        EventCenter::Broadcast<CommonConfigEvent::ConfigComplete>();
    }),
                     alive);
}

void CommonConfig::TryRequest() {
    // The old value is tested: a counter of 3 allows requests at 3, 2 and 1, and the fourth call
    // sees 0 and gives up. The empty text passed on then fails to parse, so isSucceed stays false
    // and no event is sent from here.
    const int tries = defaultTryCount--;
    if (tries <= 0) {
        OnFetched("");
        return;
    }
    const engine::LifetimeRef alive = m_lifetime.Ref();
    // Seconds to milliseconds, with any fraction of a millisecond cut off: 1.5 becomes 1500.
    const auto timeout = std::chrono::milliseconds(static_cast<long long>(defaultTimeout * 1000));
    m_http.Get(url, {{"Content-Type", "application/json;charset=utf-8"}}, timeout,
               [this, alive](const engine::HttpResponse& response) {
                   // Comes before any member is touched, since the reply can arrive after this
                   // object is destroyed.
                   if (alive.Expired()) return;
                   if (response.Completed() && response.status == 200) {
                       OnFetched(response.body);
                       return;
                   }
                   engine::Log::Error("请求配置失败，responseCode:" + std::to_string(response.status) +
                                      (response.error.empty() ? std::string() : " (" + response.error + ")"));
                   TryRequest();
               });
}

void CommonConfig::OnFetched(const std::string& text) {
    AnalysisCommonConfig(text);
    if (!isSucceed) return;
    engine::Log::Info("config Count:" + std::to_string(commonConfigDataDic ? commonConfigDataDic->size() : 0));
    if (commonConfigDataDic) {
        for (const auto& [key, values] : *commonConfigDataDic) {
            engine::Log::Info("common config******** key:" + key + "  value:" + arrayToString(values));
        }
    }
}

void CommonConfig::AnalysisCommonConfig(const std::string& text) {
    // With the last argument false, a parse error gives a discarded value instead of an exception,
    // which the next check catches.
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (reply.is_discarded() || !reply.is_object() || !reply.contains("code") || !reply.contains("data")) {
        engine::Log::Error("remote configuration: the reply is not an object with \"code\" and \"data\"; "
                           "the defaults hold");
        return;
    }
    const nlohmann::json& code = reply["code"];
    // Accepts the code as text or number: both "200" and 200 end up as the text 200, since dump
    // would leave quotes around a string.
    const std::string codeText = code.is_string() ? code.get<std::string>() : code.dump();
    if (codeText != "200") engine::Log::Error("配置获取失败，错误码：" + codeText);

    if (!ReadEntries(reply["data"])) engine::Log::Error("配置解析失败，请检查配置格式");
    // Set before the broadcast, so listeners already see it. It means that a reply with both
    // fields came in, not that the code was 200 or that each entry was read.
    isSucceed = true;
    EventCenter::Broadcast<CommonConfigEvent::ConfigComplete>();
}

bool CommonConfig::ReadEntries(const nlohmann::json& data) {
    if (!data.is_array()) return false;
    // Starts from an empty map. A return of false further down keeps the entries stored so far,
    // while data that is no array leaves the map untouched.
    commonConfigDataDic.emplace();
    for (const nlohmann::json& item : data) {
        if (!item.is_object()) return false;
        auto key = item.find("configKey");
        auto value = item.find("configValue");
        if (key == item.end() || value == item.end() || !key->is_string() || !value->is_string()) return false;
        const CommonConfigData entry{key->get<std::string>(), value->get<std::string>()};
        // Entries of other app versions are dropped; a key given twice stops the reading there.
        if (Split(entry.configKey, '_').front() != CurrentBundleVersion::version) continue;
        // Stored under the full key, version included: under version "152", "152_SwitchInter" with
        // "1,0" becomes a list of "1" and "0".
        if (!commonConfigDataDic->emplace(entry.configKey, Split(entry.configValue, ',')).second) return false;
    }
    return true;
}

std::optional<CommonConfig::Values> CommonConfig::Lookup(const std::string& keyName) const {
    if (!commonConfigDataDic) return std::nullopt;
    // Rebuilds the full key as ReadEntries stored it, so keyName comes without the version. An
    // empty configValue is still found, as a list holding one empty string.
    auto found = commonConfigDataDic->find(CurrentBundleVersion::version + "_" + keyName);
    if (found == commonConfigDataDic->end() || found->second.empty()) return std::nullopt;
    return found->second;
}

std::optional<CommonConfig::Values> CommonConfig::GetNaturalConfig() const { return Lookup(NaturalKey); }
std::optional<CommonConfig::Values> CommonConfig::GetBuyerConfig() const { return Lookup(BuyerKey); }
std::optional<CommonConfig::Values> CommonConfig::GetABTestConfig() const { return Lookup(ABTestKey); }

std::optional<CommonConfig::Values> CommonConfig::GetSwitchInter() const {
    engine::Log::Debug("获取插屏动态配置111");
    if (!commonConfigDataDic) return std::nullopt;
    engine::Log::Debug("获取动态配置插屏开关");
    std::optional<Values> values = Lookup(SwitchInter);
    // front() is valid here because Lookup returns nothing for an empty list.
    if (values) engine::Log::Debug("动态插屏开关：" + values->front());
    return values;
}

bool CommonConfig::IsNetworkReachability() const {
    // The value used when neither m_reachability nor a device gives an answer, so the result is
    // then true. m_reachability takes precedence over the device.
    Reachability reach = Reachability::Local;
    if (m_reachability) {
        reach = m_reachability();
    } else if (engine::Device* device = Services::Device("network reachability")) {
        switch (device->Reachability().Current()) {
        case engine::Reachability::None: reach = Reachability::None; break;
        case engine::Reachability::CarrierData: reach = Reachability::Carrier; break;
        case engine::Reachability::LocalAreaNetwork: reach = Reachability::Local; break;
        }
    }
    switch (reach) {
    case Reachability::Carrier: engine::Log::Info("当前使用的是移动网络，是否继续更新？"); return true;
    case Reachability::Local: engine::Log::Info("当前使用的是：WiFi，请放心更新！"); return true;
    case Reachability::None: engine::Log::Info("当前没有联网，请您先联网后再进行操作！"); return false;
    }
    return false;
}

std::string CommonConfig::arrayToString(const Values& values) {
    std::string text;
    // Undoes the split on commas for the log: "1" and "0" give "1,0", with no comma before the
    // first.
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + values[i];
    return text;
}

} // namespace WQ
