#pragma once
// The platform pieces the character rig uses, registered once at start-up by the program (and by
// tests): the skeleton data of bundle groups (the asset loader's group lookup), the routine host
// that runs the delayed clash checks (the launcher's), and the launcher's debug switch.
//
// Until a lookup is registered the installed asset loader's group lookup serves
// (WQ::LoaderManager: the skeleton text and its pictures from the group bundle); with neither,
// every group is missing (logged once). Without a registered routine
// host or debug switch the launcher's are used (WQ::GameLanuch::_instance); with no launcher
// either, clash checks run at once instead of one frame later (logged once) and debug is off.
#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Routines;
class SkeletonData;
} // namespace engine

class RigServices {
public:
    // The skeleton data asset of that name in the bundle group; null when the group or the asset is
    // missing. Called once per group and cached by the rig.
    using SkeletonDataLookup =
        std::function<std::shared_ptr<const engine::SkeletonData>(std::string_view group, std::string_view asset)>;

    static void SetSkeletonDataLookup(SkeletonDataLookup lookup);
    // Through the registered lookup, else the asset loader; null when missing (logged once when
    // there is neither).
    static std::shared_ptr<const engine::SkeletonData> LoadSkeletonData(std::string_view group, std::string_view asset);

    // Not owned; must outlive its registration (nullptr unregisters).
    static void SetRoutines(engine::Routines* routines);
    // The registered host, else the launcher's; nullptr when there is neither.
    static engine::Routines* Routines();

    static void SetDebugSwitch(std::function<bool()> isDebug);
    static bool IsDebug();

    // Back to the defaults (tests).
    static void Reset();
};
