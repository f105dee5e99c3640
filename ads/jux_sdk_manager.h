#pragma once
// The partner SDK's lower layers. JUXSDKManager keeps the carrier node "JUXSDKManager" (undrawn,
// at the UI root) and puts a UnitedSDKManager component on it; UnitedSDKManager logs each call and
// forwards it to AndroidSDK, the static layer over the partner's native class. Log lines go out at
// debug level, word for word. The forwarding is safe from the ad SDK's thread.
#include <atomic>
#include <string>

#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "framework/base/single_ton.h"

namespace engine {
class PartnerNativeClass;
class UiRoot;
} // namespace engine

struct Define {
    static constexpr const char* AndroidClassName = "PartnerSdk";
    static constexpr const char* EditorDefaultString = "DefaultString";
};

// Static calls of the partner's native class; its handle is registered by the ad layer.
class AndroidSDK {
public:
    // Not owned; null unregisters (calls are then dropped, logged once).
    static void SetNativeClass(engine::PartnerNativeClass* native);
    static std::string GetOnlineParamsByKey(const std::string& key);
    static void OnNewEvent(const std::string& eventId);
    static void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
    static void SetUserProperty(const std::string& key, const std::string& value);
    static void setAfSource(const std::string& value);
    static void setChannelAB(const std::string& value);
    static void setAfCampaign(const std::string& value);
};

class UnitedSDKManager final : public engine::Component {
public:
    // Set when the component is made, cleared when it goes. Any thread may read it.
    static inline std::atomic<UnitedSDKManager*> Instance{nullptr};

    UnitedSDKManager();
    ~UnitedSDKManager() override;

    std::string GetOnlineParamsByKey(const std::string& key);
    void OnNewEvent(const std::string& eventId);
    void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
    void SetUserProperty(const std::string& key, const std::string& value);
    void setAfSource(const std::string& value);
    void setChannelAB(const std::string& value);
    void setAfcampaign(const std::string& value);
};

class JUXSDKManager : public SingleTon<JUXSDKManager> {
public:
    static constexpr const char* kCarrierName = "JUXSDKManager";

    // Where the carrier node goes; not owned. Registered by the ad layer.
    static void SetUiRoot(engine::UiRoot* ui);
    // Adds the UnitedSDKManager component to the carrier unless it has one; logs the error
    // "JUXSDKManager对象未找到" when there is no carrier.
    void InitJUXSDK();
    static void InitSDK() { Instance().InitJUXSDK(); }
    engine::Node* Carrier() const { return m_carrier.Get(); }

    ~JUXSDKManager();

private:
    friend class SingleTon<JUXSDKManager>;
    // Finds the carrier node at the UI root, or makes it.
    JUXSDKManager();
    engine::NodeHandle m_carrier;
};
