#pragma once
// One bone of a character's skeleton: local values written by animations, and the world transform
// Skeleton::UpdateWorldTransform() computes from them.
#include <string>

#include "engine/anim/skeleton_data.h"
#include "engine/ui/affine.h"

namespace engine {

class Bone {
public:
    explicit Bone(const BoneData& data) : m_data(&data) { SetToSetupPose(); }
    const BoneData& Data() const { return *m_data; }
    const std::string& Name() const { return m_data->name; }
    int Parent() const { return m_data->parent; }

    // Local values, relative to the parent (degrees counter-clockwise, y up).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    void SetToSetupPose();
    // Bone space to skeleton space, as of the last UpdateWorldTransform().
    const Affine2& World() const { return m_world; }
    Vec2 WorldPosition() const { return {m_world.tx, m_world.ty}; }
    // Degrees counter-clockwise of the bone's x axis in skeleton space.
    float WorldRotation() const;
    Vec2 WorldScale() const;

private:
    friend class Skeleton;
    const BoneData* m_data;
    Affine2 m_world;
};

} // namespace engine
