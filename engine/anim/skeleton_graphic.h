#pragma once
// The UI component that shows a skeleton: it owns the character's Skeleton and AnimationState,
// advances them in Update (update the state, apply it, update world transforms) and draws the
// skeleton at its node in canvas order. One skeleton unit is one unit of the node's space (times
// SkeletonScale); the skeleton's origin sits at the node's pivot. Drawing splits into one batch per
// run of attachments sharing a texture, so attachments of other skeletons' data draw too.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/ui/graphic.h"

namespace engine {

// A bone's pose in world units (origin at the screen centre, y up).
struct BoneWorldPose {
    Vec2 position;
    float rotation = 0; // degrees, counter-clockwise
};

class SkeletonGraphic final : public Graphic {
public:
    // data must not be null. The skeleton starts in its setup pose; nothing plays.
    explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> data);

    Skeleton& GetSkeleton() { return m_skeleton; }
    const Skeleton& GetSkeleton() const { return m_skeleton; }
    AnimationState& GetAnimationState() { return m_state; }

    // Node units per skeleton unit.
    float SkeletonScale() const { return m_skeletonScale; }
    void SetSkeletonScale(float scale) { m_skeletonScale = scale; }
    // Skips the animation (the pose stays as it is) while frozen.
    bool Frozen() const { return m_frozen; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }

    // Skeleton space to the node's space.
    Affine2 SkeletonToNode() const;
    // Where a bone is in world units; nullopt when the skeleton has no such bone.
    std::optional<BoneWorldPose> BonePose(std::string_view boneName) const;
    std::optional<BoneWorldPose> BonePose(int boneIndex) const;

    // One animation step: update the state by dt, apply it (callbacks run here), then world
    // transforms. Called by UiRoot::Update in tree order.
    void Update(float dt) override;
    void Draw(DrawContext& context) override;
    // Batches drawn by the last Draw.
    int LastBatches() const { return m_lastBatches; }

private:
    Skeleton m_skeleton;
    AnimationState m_state;
    float m_skeletonScale = 1;
    bool m_frozen = false;
    int m_lastBatches = 0;
};

} // namespace engine
