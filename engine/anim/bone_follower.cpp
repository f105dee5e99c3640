/*
 * Moves a node to a bone's pose each frame. The graphic is looked up again through its node's
 * handle on every use, and the bone name is turned into an index that is cached together with the
 * skeleton data it was found in. Follow refreshes that index when the data differs, then writes
 * position and rotation to the node.
 */
#include "engine/anim/bone_follower.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

BoneFollower::BoneFollower(SkeletonGraphic* graphic, std::string boneName) : m_boneName(std::move(boneName)) {
    SetGraphic(graphic);
}

void BoneFollower::SetGraphic(SkeletonGraphic* graphic) {
    m_graphicNode = graphic && graphic->NodePtr() ? graphic->NodePtr()->Handle() : NodeHandle();
    // Null matches no skeleton data, so the next Follow looks the name up again.
    m_resolvedFor = nullptr;
}

SkeletonGraphic* BoneFollower::GetGraphic() const {
    Node* node = m_graphicNode.Get();
    return node ? node->GetComponent<SkeletonGraphic>() : nullptr;
}

bool BoneFollower::SetBoneName(std::string boneName) {
    m_boneName = std::move(boneName);
    m_resolvedFor = nullptr;
    SkeletonGraphic* graphic = GetGraphic();
    if (!graphic) return false;
    m_boneIndex = graphic->GetSkeleton().Data().FindBoneIndex(m_boneName);
    m_resolvedFor = &graphic->GetSkeleton().Data();
    if (m_boneIndex < 0) {
        Log::Once(LogLevel::Warning, "anim.follower." + m_boneName,
                  "BoneFollower: skeleton \"" + m_resolvedFor->Name() + "\" has no bone \"" + m_boneName + "\"");
        return false;
    }
    return true;
}

bool BoneFollower::Follow() {
    SkeletonGraphic* graphic = GetGraphic();
    if (!graphic || !NodePtr()) return false;
    // An index only holds for the data it came from. A failed lookup is cached too, so an unknown
    // name is not searched for every frame.
    if (m_resolvedFor != &graphic->GetSkeleton().Data()) {
        m_boneIndex = graphic->GetSkeleton().Data().FindBoneIndex(m_boneName);
        m_resolvedFor = &graphic->GetSkeleton().Data();
    }
    const std::optional<BoneWorldPose> pose = graphic->BonePose(m_boneIndex);
    if (!pose) return false;
    Node& node = GetNode();
    node.SetWorldPosition(pose->position);
    if (m_followRotation) {
        float parentRotation = 0;
        if (Node* parent = node.Parent()) {
            const Affine2& m = parent->WorldMatrix();
            parentRotation = std::atan2(m.b, m.a) * 180.f / 3.14159265358979f;
        }
        // The node's rotation is relative to its parent: a bone at 90 degrees under a parent
        // turned 30 gives 60.
        node.SetRotation(pose->rotation - parentRotation);
    }
    return true;
}

void BoneFollower::Update(float) { Follow(); }

} // namespace engine
