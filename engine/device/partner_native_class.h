#pragma once
// Local stand-in for the partner publisher SDK's native class: online parameters answered from the
// settings; events (with their JSON payloads), user properties and attribution values recorded.
#include "engine/device/native_call_recorder.h"

#include <map>
#include <mutex>
#include <string>

namespace engine {

struct PartnerNativeOptions {
    std::map<std::string, std::string> onlineParameters; // "getOnlineParamByKey"
    std::string attributionSource;                       // initial values of the set-only fields
    std::string channel;
    std::string campaign;
};

class PartnerNativeClass {
public:
    static constexpr const char* ClassName = "PartnerSdk";

    PartnerNativeClass(PartnerNativeOptions options, NativeCallRecorder& recorder);

    // "getOnlineParamByKey": the parameter's text, "" when the settings have none.
    std::string GetOnlineParamByKey(const std::string& key);
    // "onNewEvent" without and with a JSON payload (text). A payload that is not a JSON object is
    // still recorded as given and logged as a warning. Any thread.
    void OnNewEvent(const std::string& eventId);
    void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
    // "setUserProperty", "setAfSource", "setChannelAB", "setAfCampaign".
    void SetUserProperty(const std::string& key, const std::string& value);
    void SetAfSource(const std::string& value);
    void SetChannelAB(const std::string& value);
    void SetAfCampaign(const std::string& value);

    std::string AttributionSource() const;
    std::string Channel() const;
    std::string Campaign() const;
    std::map<std::string, std::string> UserProperties() const;

private:
    PartnerNativeOptions m_options;
    NativeCallRecorder& m_recorder;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_userProperties;
};

} // namespace engine
