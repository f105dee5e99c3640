#pragma once
// Starts every outside SDK of the game in one fixed order and picks the ad provider (the fifth
// start-up step of the launcher): the event-analytics SDK, the ad provider (the debug one when the
// launcher's debug flag is on, so the mediation SDK is never called), the partner bridge
// ("app_open"), the attribution SDK, the second analytics SDK's collection.
#include <functional>
#include <memory>

#include "framework/base/single_ton.h"

namespace engine {
class PartnerNativeClass;
class Settings;
namespace sdk {
class AdMediationSdk;
class AttributionSdk;
class CollectionSdk;
} // namespace sdk
} // namespace engine

class AttributionInit;

namespace WQ {

// What Init starts, registered by the ad layer; not owned.
struct SdkStandIns {
    engine::sdk::AdMediationSdk* adMediation = nullptr;
    engine::sdk::AttributionSdk* attribution = nullptr;
    engine::sdk::CollectionSdk* collection = nullptr;
    const engine::Settings* settings = nullptr;
    // Runs work on the main thread (the SDKs report on their own threads).
    std::function<void(std::function<void()>)> post;
    bool isDebug = false;
};

class SDKManager : public SingleTon<SDKManager> {
public:
    void SetStandIns(SdkStandIns standIns) { m_standIns = std::move(standIns); }
    // Once per run (a second call makes nothing new).
    void Init();
    AttributionInit* Attribution() const { return m_attribution.get(); }

    ~SDKManager();

private:
    friend class WQ::SingleTon<SDKManager>;
    SDKManager();

    SdkStandIns m_standIns;
    std::unique_ptr<AttributionInit> m_attribution;
    bool m_started = false;
};

} // namespace WQ
