/*
 * Answers parameter lookups from the options, keeps attribution values and user properties in
 * memory, and reports each incoming call to the recorder. The setters store under m_mutex, release
 * it and then record, while the getters return copies taken under the same lock. The recorder is
 * held by reference and must outlive this object.
 */
#include "engine/device/partner_native_class.h"

#include "engine/core/log.h"

namespace engine {

PartnerNativeClass::PartnerNativeClass(PartnerNativeOptions options, NativeCallRecorder& recorder)
    : m_options(std::move(options)), m_recorder(recorder) {}

std::string PartnerNativeClass::GetOnlineParamByKey(const std::string& key) {
    std::string value;
    // Read without the lock: the setters change other fields of the options, never this map.
    if (auto it = m_options.onlineParameters.find(key); it != m_options.onlineParameters.end()) value = it->second;
    // Recorded after the lookup so that the record carries the answer; an unknown key is recorded
    // with the result "".
    m_recorder.Record({ClassName, "getOnlineParamByKey", nlohmann::json::array({key}), value});
    return value;
}

void PartnerNativeClass::OnNewEvent(const std::string& eventId) {
    m_recorder.Record({ClassName, "onNewEvent", nlohmann::json::array({eventId}), nullptr});
}

void PartnerNativeClass::OnNewEvent(const std::string& eventId, const std::string& jsonProperties) {
    // The false turns a parse error into a discarded value instead of an exception. The parsed
    // form serves this check only; the record keeps the text.
    auto parsed = nlohmann::json::parse(jsonProperties, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        Log::Warning("partner event \"" + eventId + "\": payload is not a JSON object");
    m_recorder.Record({ClassName, "onNewEvent", nlohmann::json::array({eventId, jsonProperties}), nullptr});
}

void PartnerNativeClass::SetUserProperty(const std::string& key, const std::string& value) {
    {
        // The inner block ends the lock before Record, so this mutex is not held while the
        // recorder does its own locking and writing.
        std::lock_guard lock(m_mutex);
        m_userProperties[key] = value;
    }
    m_recorder.Record({ClassName, "setUserProperty", nlohmann::json::array({key, value}), nullptr});
}

void PartnerNativeClass::SetAfSource(const std::string& value) {
    {
        std::lock_guard lock(m_mutex);
        // Replaces the initial value from the settings, which is not kept elsewhere.
        m_options.attributionSource = value;
    }
    m_recorder.Record({ClassName, "setAfSource", nlohmann::json::array({value}), nullptr});
}

void PartnerNativeClass::SetChannelAB(const std::string& value) {
    {
        std::lock_guard lock(m_mutex);
        m_options.channel = value;
    }
    m_recorder.Record({ClassName, "setChannelAB", nlohmann::json::array({value}), nullptr});
}

void PartnerNativeClass::SetAfCampaign(const std::string& value) {
    {
        std::lock_guard lock(m_mutex);
        m_options.campaign = value;
    }
    m_recorder.Record({ClassName, "setAfCampaign", nlohmann::json::array({value}), nullptr});
}

std::string PartnerNativeClass::AttributionSource() const {
    std::lock_guard lock(m_mutex);
    return m_options.attributionSource;
}

std::string PartnerNativeClass::Channel() const {
    std::lock_guard lock(m_mutex);
    return m_options.channel;
}

std::string PartnerNativeClass::Campaign() const {
    std::lock_guard lock(m_mutex);
    return m_options.campaign;
}

std::map<std::string, std::string> PartnerNativeClass::UserProperties() const {
    std::lock_guard lock(m_mutex);
    // A copy, so the caller can walk it while other threads set properties.
    return m_userProperties;
}

} // namespace engine
