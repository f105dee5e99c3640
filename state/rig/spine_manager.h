#pragma once
// The rig service: keeps the skeleton data all characters share for the whole run, holds the
// character being dressed, builds studio characters from saved records, and resets or animates a
// character.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeleton_data.h"
#include "engine/ui/node.h"
#include "framework/base/single_ton.h"
#include "state/rig/spine_item.h"
#include "state/save_records.h"

class SpineManager : public SingleTon<SpineManager> {
public:
    // Item id in decimal -> its skeleton data, null when the bundle lacks it. Filled by WearOn and
    // TakeOff and never emptied, so each item is loaded once per run, missing ones included.
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> skeletonDict;
    // The character being edited; set by the dress-up editors, not cleared when they close.
    std::shared_ptr<SpineItem> DressRole;

    // The cached skeleton data of an item, loaded ("maker_SkeletonData" of the group named by the
    // id) on the first ask. Null when the bundle lacks it.
    std::shared_ptr<const engine::SkeletonData> ItemSkeletonData(std::string_view id);
    // The base skeleton's data of a group ("10001"), loaded once per run. Null when missing.
    std::shared_ptr<const engine::SkeletonData> BaseSkeletonData(std::string_view group);

    // A character for the studio: wears every id above 0 of the record's RoleDataIDList that is a
    // row of the dress table, in order, then the hair and skin colours. OnlyID is not touched.
    std::shared_ptr<SpineItem> CreateSpineEntity(LocalRoleData& record, engine::Node* parent, bool isPlayDefaultAnim);
    // Plays the animation once on track 0, replacing what plays there.
    void PlayAnimationOnce(SpineItem& character, std::string_view animationName);
    // Back to the dressed setup look: setup pose, no animation, every worn id worn again in
    // SaveData's order, then the skin and hair colours again.
    void ClearSpineAnimation(SpineItem& character);
    // An endless cycle: reset, the action 0.1 s later, "Idle" twice, again. Stops when the character
    // or its scene object is destroyed, or when another animation replaces the track. eachCycle, when
    // given, runs right after every reset (the studio wears the face again there).
    void PlayAnimationWithIdle(const std::shared_ptr<SpineItem>& character, std::string animationName,
                               std::function<void(SpineItem&)> eachCycle = {});

private:
    friend class SingleTon<SpineManager>;
    SpineManager() = default;

    std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> m_baseSkeletons;
};
