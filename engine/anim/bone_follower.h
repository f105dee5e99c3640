#pragma once
// Keeps its node on a bone of a skeleton graphic: the node's pivot goes to the bone's world
// position and, when FollowRotation is on, the node turns with the bone. The bone can be changed
// by name at any time. A follower whose graphic is gone, or whose bone is unknown, leaves its node
// where it is.
#include <string>
#include <string_view>

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/node.h"

namespace engine {

class BoneFollower final : public Component {
public:
    BoneFollower() = default;
    // graphic may be null (nothing to follow yet).
    BoneFollower(SkeletonGraphic* graphic, std::string boneName);

    // The graphic is held by its node's handle: destroying it never leaves a dangling pointer.
    void SetGraphic(SkeletonGraphic* graphic);
    SkeletonGraphic* GetGraphic() const;
    const std::string& BoneName() const { return m_boneName; }
    // Points the follower at another bone. Returns false (and logs once) when the graphic's
    // skeleton has no such bone; the name is kept and the node stays until it resolves.
    bool SetBoneName(std::string boneName);
    bool FollowRotation() const { return m_followRotation; }
    void SetFollowRotation(bool on) { m_followRotation = on; }

    // Moves the node onto the bone now. Returns false when there is nothing to follow.
    bool Follow();
    // Follows every frame, after the graphic (a parent or earlier sibling) has posed its skeleton.
    void Update(float dt) override;

private:
    NodeHandle m_graphicNode;
    std::string m_boneName;
    int m_boneIndex = -1;
    const SkeletonData* m_resolvedFor = nullptr;
    bool m_followRotation = true;
};

} // namespace engine
