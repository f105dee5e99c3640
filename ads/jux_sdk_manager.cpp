/*
 * Takes partner calls down to the native class through two logging layers. JUXSDKManager finds or
 * makes the carrier node, and InitJUXSDK adds a UnitedSDKManager to it, whose constructor
 * publishes the component in Instance. That component forwards its calls to AndroidSDK, which uses
 * the registered native class or drops the call. SetUiRoot must run before the JUXSDKManager
 * singleton is made, because only its constructor reads the UI root.
 */
#include "ads/jux_sdk_manager.h"

#include "engine/core/log.h"
#include "engine/device/partner_native_class.h"
#include "engine/ui/ui_root.h"

namespace {

// Atomic because calls can arrive on the ad SDK's thread while the class is being registered or
// removed; g_ui below is read only by the JUXSDKManager constructor.
std::atomic<engine::PartnerNativeClass*> g_native{nullptr};
engine::UiRoot* g_ui = nullptr;

// Callers keep the returned pointer and do not load g_native a second time, so the null test holds
// for the call that follows.
engine::PartnerNativeClass* Native() {
    engine::PartnerNativeClass* native = g_native.load();
    if (!native) engine::Log::Once(engine::LogLevel::Info, "AndroidSDK.NoClass", "no partner native class; the call is dropped");
    return native;
}

void Say(const std::string& text) { engine::Log::Debug(text); }

} // namespace

void AndroidSDK::SetNativeClass(engine::PartnerNativeClass* native) { g_native = native; }

std::string AndroidSDK::GetOnlineParamsByKey(const std::string& key) {
    Say("AndroidCall_GetOnlineParamsByKey");
    // With no native class the caller gets an empty string.
    engine::PartnerNativeClass* native = Native();
    return native ? native->GetOnlineParamByKey(key) : std::string();
}

void AndroidSDK::OnNewEvent(const std::string& eventId) {
    // Logged before the class is looked up, so a dropped event still shows in the debug log.
    Say("AndroidCall_OnNewEvent(eventId:" + eventId + ")");
    if (engine::PartnerNativeClass* native = Native()) native->OnNewEvent(eventId);
}

void AndroidSDK::OnNewEvent(const std::string& eventId, const std::string& jsonProperties) {
    Say("AndroidCall_OnNewEvent(eventId:" + eventId + ",jsonProperties:" + jsonProperties + ")");
    if (engine::PartnerNativeClass* native = Native()) native->OnNewEvent(eventId, jsonProperties);
}

void AndroidSDK::SetUserProperty(const std::string& key, const std::string& value) {
    Say("AndroidCall_SetUserProperty(key:" + key + ",jsonProperties:" + value + ")");
    if (engine::PartnerNativeClass* native = Native()) native->SetUserProperty(key, value);
}

void AndroidSDK::setAfSource(const std::string& value) {
    Say("AndroidCall_setAfSource(AfSource:" + value + ")");
    if (engine::PartnerNativeClass* native = Native()) native->SetAfSource(value);
}

void AndroidSDK::setChannelAB(const std::string& value) {
    Say("AndroidCall_setAfSource(ChannelAB:" + value + ")");
    if (engine::PartnerNativeClass* native = Native()) native->SetChannelAB(value);
}

void AndroidSDK::setAfCampaign(const std::string& value) {
    Say("AndroidCall_AfCampaign(AfCampaign:" + value + ")");
    if (engine::PartnerNativeClass* native = Native()) native->SetAfCampaign(value);
}

// If a second component is made, it takes over as the target of later calls.
UnitedSDKManager::UnitedSDKManager() { Instance = this; }

UnitedSDKManager::~UnitedSDKManager() {
    UnitedSDKManager* self = this;
    // Clears Instance only while it still points to this component, so an old one going away does
    // not unpublish its successor. The exchange writes the value it found into its first argument
    // when it fails, which is why a local copy of this is passed.
    Instance.compare_exchange_strong(self, nullptr);
}

std::string UnitedSDKManager::GetOnlineParamsByKey(const std::string& key) {
    Say("GetOnlineParamsByKey：key=[" + key + "] ");
    return AndroidSDK::GetOnlineParamsByKey(key);
}

void UnitedSDKManager::OnNewEvent(const std::string& eventId) {
    Say("OnNewEvent：eventId=[" + eventId + "] ");
    AndroidSDK::OnNewEvent(eventId);
}

void UnitedSDKManager::OnNewEvent(const std::string& eventId, const std::string& jsonProperties) {
    Say("OnNewEvent：eventId=[" + eventId + "] jsonProperties=[" + jsonProperties + "]");
    AndroidSDK::OnNewEvent(eventId, jsonProperties);
}

void UnitedSDKManager::SetUserProperty(const std::string& key, const std::string& value) {
    Say("SetUserProperty:key=[" + key + "] value=[" + value + "]");
    AndroidSDK::SetUserProperty(key, value);
}

void UnitedSDKManager::setAfSource(const std::string& value) {
    Say("[----打点测试----]  setAfSource:value=[" + value + "]");
    AndroidSDK::setAfSource(value);
}

void UnitedSDKManager::setChannelAB(const std::string& value) {
    Say("[----打点测试----]  setChannelAB:value=[" + value + "]");
    AndroidSDK::setChannelAB(value);
}

void UnitedSDKManager::setAfcampaign(const std::string& value) {
    Say("[----打点测试----]  setAfcampaign:value=[" + value + "]");
    AndroidSDK::setAfCampaign(value);
}

void JUXSDKManager::SetUiRoot(engine::UiRoot* ui) { g_ui = ui; }

JUXSDKManager::JUXSDKManager() {
    // The carrier handle then stays empty, and InitJUXSDK reports the error.
    if (!g_ui) return;
    engine::Node& root = g_ui->CanvasRoot();
    // An existing node of that name is reused, which keeps the root from collecting duplicates.
    engine::Node* carrier = root.FindChild(kCarrierName);
    if (!carrier) carrier = root.CreateChild(kCarrierName);
    m_carrier = carrier->Handle();
}

JUXSDKManager::~JUXSDKManager() {
    // The node may already be gone with the UI tree, so it is reached through its handle.
    if (engine::Node* carrier = m_carrier.Get()) carrier->Destroy();
}

void JUXSDKManager::InitJUXSDK() {
    engine::Node* carrier = m_carrier.Get();
    if (!carrier) {
        engine::Log::Error("JUXSDKManager对象未找到");
        return;
    }
    // A repeated call keeps the existing component; another one would replace it in Instance.
    if (!carrier->GetComponent<UnitedSDKManager>()) carrier->AddComponent<UnitedSDKManager>();
}
