#include "state/rig/rig_services.h"

#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "framework/game_lanuch.h"

namespace {

struct Registered {
    RigServices::SkeletonDataLookup lookup;
    engine::Routines* routines = nullptr;
    std::function<bool()> isDebug;
};

Registered& Services() {
    static Registered s_registered;
    return s_registered;
}

} // namespace

void RigServices::SetSkeletonDataLookup(SkeletonDataLookup lookup) { Services().lookup = std::move(lookup); }

std::shared_ptr<const engine::SkeletonData> RigServices::LoadSkeletonData(std::string_view group,
                                                                          std::string_view asset) {
    if (!Services().lookup) {
        engine::Log::Once(engine::LogLevel::Error, "rig.no-skeleton-lookup",
                          "rig: no skeleton data lookup is registered; every character skeleton is missing");
        return nullptr;
    }
    return Services().lookup(group, asset);
}

void RigServices::SetRoutines(engine::Routines* routines) { Services().routines = routines; }
engine::Routines* RigServices::Routines() {
    if (Services().routines) return Services().routines;
    return WQ::GameLanuch::_instance ? &WQ::GameLanuch::_instance->Routines() : nullptr;
}

void RigServices::SetDebugSwitch(std::function<bool()> isDebug) { Services().isDebug = std::move(isDebug); }
bool RigServices::IsDebug() {
    if (Services().isDebug) return Services().isDebug();
    return WQ::GameLanuch::_instance && WQ::GameLanuch::_instance->isDebug;
}

void RigServices::Reset() { Services() = Registered{}; }
