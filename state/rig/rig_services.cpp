/*
 * Holds what the program registers for the character rig and picks a fallback when something is
 * not registered. Each getter checks the registered piece first and turns to the asset loader or
 * the launcher only when there is none. The choice is made anew on each call, so registering or
 * resetting takes effect at the next one.
 */
#include "state/rig/rig_services.h"

#include <optional>
#include <string>

#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "framework/launch/game_lanuch.h"
#include "framework/assets/loader_manager.h"

namespace {

struct Registered {
    RigServices::SkeletonDataLookup lookup;
    engine::Routines* routines = nullptr;
    std::function<bool()> isDebug;
};

// A function-local static is built on first use, so registering works even from another file's
// static initialiser.
Registered& Services() {
    static Registered s_registered;
    return s_registered;
}

} // namespace

void RigServices::SetSkeletonDataLookup(SkeletonDataLookup lookup) { Services().lookup = std::move(lookup); }

std::shared_ptr<const engine::SkeletonData> RigServices::LoadSkeletonData(std::string_view group,
                                                                          std::string_view asset) {
    // A registered lookup has the final word: when it returns null, the asset loader is not tried.
    if (Services().lookup) return Services().lookup(group, asset);
    WQ::ILoader* loader = WQ::LoaderManager::Instance().loader.get();
    if (!loader) {
        engine::Log::Once(engine::LogLevel::Error, "rig.no-skeleton-lookup",
                          "rig: no skeleton data lookup and no asset loader; every character skeleton is missing");
        return nullptr;
    }
    // The loader's group lookup: the skeleton's text, and its attachments' pictures by path, from
    // the group bundle.
    const std::string groupName(group);
    std::optional<std::string> json = loader->GetGroupSkeletonFromAB(groupName, std::string(asset));
    // The group or the asset is missing; this returns without logging, while a text that fails to
    // parse is logged below.
    if (!json) return nullptr;
    const engine::RegionResolver resolver = [loader, &groupName](std::string_view path) {
        return loader->GetGroupAssetsFromAB(groupName, std::string(path));
    };
    engine::SkeletonDataResult data = engine::SkeletonData::Parse(std::move(*json), resolver, "thumb/" + groupName);
    if (!data.Ok()) {
        engine::Log::Error("rig: " + data.Describe());
        return nullptr;
    }
    return data.data;
}

void RigServices::SetRoutines(engine::Routines* routines) { Services().routines = routines; }
engine::Routines* RigServices::Routines() {
    if (Services().routines) return Services().routines;
    // _instance is tested on every call, so the result can change from null to the launcher's host
    // once a launcher exists.
    return WQ::GameLanuch::_instance ? &WQ::GameLanuch::_instance->Routines() : nullptr;
}

void RigServices::SetDebugSwitch(std::function<bool()> isDebug) { Services().isDebug = std::move(isDebug); }
bool RigServices::IsDebug() {
    // The registered switch decides alone: if it returns false, debug is off even when the
    // launcher's flag is set.
    if (Services().isDebug) return Services().isDebug();
    return WQ::GameLanuch::_instance && WQ::GameLanuch::_instance->isDebug;
}

// Assigning a fresh record clears the lookup, the routine host and the switch together.
void RigServices::Reset() { Services() = Registered{}; }
