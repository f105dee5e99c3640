/*
 * Loads skeleton data on demand into two caches, and builds, resets and animates characters
 * through SpineItem's own calls. Building and resetting share one path: ids go through WearOn one
 * at a time, then the colours are set. PlayAnimationWithIdle starts with such a reset, queues its
 * animations on track 0, and is called again when the last of them completes.
 */
#include "state/rig/spine_manager.h"

#include "state/equip_types.h"
#include "state/maker_common_data.h"
#include "state/rig/rig_services.h"

namespace {

// Both loaders below ask for this one asset name; only the group tells one skeleton from another.
constexpr std::string_view kSkeletonAsset = "maker_SkeletonData";

} // namespace

std::shared_ptr<const engine::SkeletonData> SpineManager::ItemSkeletonData(std::string_view id) {
    auto it = skeletonDict.find(id);
    if (it == skeletonDict.end())
        it = skeletonDict.emplace(std::string(id), RigServices::LoadSkeletonData(id, kSkeletonAsset)).first;
    return it->second;
}

// Kept apart from skeletonDict, so a name asked for through both methods is loaded once for each.
std::shared_ptr<const engine::SkeletonData> SpineManager::BaseSkeletonData(std::string_view group) {
    auto it = m_baseSkeletons.find(group);
    if (it == m_baseSkeletons.end())
        it = m_baseSkeletons.emplace(std::string(group), RigServices::LoadSkeletonData(group, kSkeletonAsset)).first;
    return it->second;
}

std::shared_ptr<SpineItem> SpineManager::CreateSpineEntity(LocalRoleData& record, engine::Node* parent,
                                                           bool isPlayDefaultAnim) {
    auto character = std::make_shared<SpineItem>("10001", parent, isPlayDefaultAnim);
    const auto& dresses = MakerCommonData::Instance().DressTableData;
    // Table membership is checked as well as the sign: with {0, 12, 999} and only 12 in the table,
    // just 12 is worn.
    for (int id : record.RoleDataIDList())
        if (id > 0 && dresses.count(id)) character->WearOn(std::to_string(id));
    character->SetHairColorID(record.HairColor);
    character->SetBodyColorID(record.BodyColor);
    return character;
}

void SpineManager::PlayAnimationOnce(SpineItem& character, std::string_view animationName) {
    if (engine::SkeletonGraphic* graphic = character._SkeletonGraphic())
        graphic->GetAnimationState().SetAnimation(0, animationName, engine::Repeat::Once);
}

void SpineManager::ClearSpineAnimation(SpineItem& character) {
    // Copies, because HairColorID and BodyColorID return references to the very members the
    // setters below replace.
    const std::optional<std::string> hair = character.HairColorID();
    const std::optional<std::string> body = character.BodyColorID();
    if (engine::SkeletonGraphic* graphic = character._SkeletonGraphic()) {
        graphic->GetSkeleton().SetToSetupPose();
        graphic->GetAnimationState().ClearTracks();
    }
    // Keys() returns a separate vector, so WearOn may touch SaveData during the loop. The ids are
    // already stored, so adding them again leaves their order as it was.
    for (int id : character.SaveData.Keys()) character.WearOn(std::to_string(id));
    character.SetBodyColorID(body);
    character.SetHairColorID(hair);
}

void SpineManager::PlayAnimationWithIdle(const std::shared_ptr<SpineItem>& character, std::string animationName,
                                         std::function<void(SpineItem&)> eachCycle) {
    if (!character) return;
    ClearSpineAnimation(*character);
    if (eachCycle) eachCycle(*character);
    // Fetched only after the reset and eachCycle: the reset clears the tracks, so anything queued
    // earlier would be lost, and the callback may have destroyed the scene object.
    engine::SkeletonGraphic* graphic = character->_SkeletonGraphic();
    if (!graphic) return;
    engine::AnimationState& state = graphic->GetAnimationState();
    state.AddAnimation(0, animationName, engine::Repeat::Once, 0.1f);
    state.AddAnimation(0, "Idle", engine::Repeat::Once, 0);
    // Only this last entry carries the callback, so one cycle leads to exactly one restart.
    engine::TrackEntry last = state.AddAnimation(0, "Idle", engine::Repeat::Once, 0);
    // The callback holds the character weakly and is dropped with it: a character destroyed
    // between two cycles is never touched.
    std::weak_ptr<SpineItem> weak = character;
    last.OnComplete(
        [weak, animationName, eachCycle](engine::TrackEntry) {
            if (std::shared_ptr<SpineItem> alive = weak.lock())
                SpineManager::Instance().PlayAnimationWithIdle(alive, animationName, eachCycle);
        },
        character->Lifetime());
}
