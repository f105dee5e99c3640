/*
 * Ties one skeleton and its animation state to a UI node. Update moves the pose forward and Draw
 * renders it. BonePose and Draw go from skeleton to node to world through the same matrices, so
 * reported positions match what is drawn.
 */
#include "engine/anim/skeleton_graphic.h"

#include <cmath>

#include "engine/ui/node.h"

namespace engine {

// m_skeleton copies the pointer before m_state moves it. Members initialise in declaration order,
// so swapping the two declarations would hand m_skeleton a null pointer.
SkeletonGraphic::SkeletonGraphic(std::shared_ptr<const SkeletonData> data)
    : m_skeleton(data), m_state(std::move(data)) {
    m_raycastTarget = false;
}

Affine2 SkeletonGraphic::SkeletonToNode() const {
    return Affine2{m_skeletonScale, 0, 0, m_skeletonScale, 0, 0};
}

std::optional<BoneWorldPose> SkeletonGraphic::BonePose(std::string_view boneName) const {
    return BonePose(m_skeleton.Data().FindBoneIndex(boneName));
}

std::optional<BoneWorldPose> SkeletonGraphic::BonePose(int boneIndex) const {
    if (boneIndex < 0 || static_cast<size_t>(boneIndex) >= m_skeleton.Bones().size() || !NodePtr()) return std::nullopt;
    // The rightmost matrix applies first. The rotation is the angle of the transformed x axis: an
    // axis of (0, 1) gives 90 degrees.
    const Affine2 world = GetNode().WorldMatrix() * SkeletonToNode() * m_skeleton.Bones()[boneIndex].World();
    return BoneWorldPose{{world.tx, world.ty}, std::atan2(world.b, world.a) * 180.f / 3.14159265358979f};
}

void SkeletonGraphic::Update(float dt) {
    if (m_frozen) return;
    m_state.Update(dt);
    m_state.Apply(m_skeleton);
    m_skeleton.UpdateWorldTransform();
}

void SkeletonGraphic::Draw(DrawContext& context) {
    // World to screen is affine (scale, flip, offset): read it off three points.
    const Vec2 origin = context.ToScreen({0, 0});
    const Vec2 xAxis = context.ToScreen({1, 0}) - origin;
    const Vec2 yAxis = context.ToScreen({0, 1}) - origin;
    const Affine2 worldToScreen{xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
    const Affine2 toOutput = worldToScreen * GetNode().WorldMatrix() * SkeletonToNode();
    // A rig draws either in its own colours or grey; a named material's grey amount rounds.
    const Material material = GreyAmount() >= 0.5f ? Material::Grey : Material::Normal;
    m_lastBatches = m_skeleton.Draw(context.renderer, toOutput, FinalColor(context), material);
    context.drawCalls += m_lastBatches;
}

} // namespace engine
