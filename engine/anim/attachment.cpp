/*
 * Builds the triangles that slots draw, once, in the constructors. Region attachments bake their
 * placement into four corner positions, while meshes take their vertices as given; both pass their
 * texture coordinates through RegionUv, so the stored uvs already address the whole texture and
 * drawing needs no knowledge of the region.
 */
#include "engine/anim/attachment.h"

namespace engine {

// Without a usable texture size there is nothing to divide by, so the coordinates come back
// unchanged. For a 256x128 texture and a region at (64, 32) sized 64x32, local (1, 0) gives (0.5,
// 0.25).
Vec2 Attachment::RegionUv(Vec2 local) const {
    if (!m_region || !m_region->texture) return local;
    const float textureWidth = static_cast<float>(m_region->texture->Width());
    const float textureHeight = static_cast<float>(m_region->texture->Height());
    if (textureWidth <= 0 || textureHeight <= 0) return local;
    const Rect& r = m_region->rect;
    return {(r.x + local.x * r.w) / textureWidth, (r.y + local.y * r.h) / textureHeight};
}

RegionAttachment::RegionAttachment(std::string name, std::string path, SpritePtr region, Color color,
                                   const RegionPlacement& placement)
    : Attachment(AttachmentType::Region, std::move(name), std::move(path), std::move(region), color),
      m_placement(placement) {
    const Affine2 local = Affine2::Trs(placement.position, placement.rotation, placement.scale);
    const float halfWidth = placement.width / 2;
    const float halfHeight = placement.height / 2;
    // Bottom left, bottom right, top right, top left (y up); the texture's rows run top down.
    m_positions = {local.Apply({-halfWidth, -halfHeight}), local.Apply({halfWidth, -halfHeight}),
                   local.Apply({halfWidth, halfHeight}), local.Apply({-halfWidth, halfHeight})};
    // Same corner order as the positions: the bottom left corner takes v = 1.
    m_uvs = {RegionUv({0, 1}), RegionUv({1, 1}), RegionUv({1, 0}), RegionUv({0, 0})};
    m_triangles = {0, 1, 2, 0, 2, 3};
}

MeshAttachment::MeshAttachment(std::string name, std::string path, SpritePtr region, Color color,
                               std::vector<Vec2> vertices, const std::vector<Vec2>& regionUvs,
                               std::vector<int> triangles)
    : Attachment(AttachmentType::Mesh, std::move(name), std::move(path), std::move(region), color) {
    m_positions = std::move(vertices);
    m_uvs.reserve(regionUvs.size());
    for (Vec2 uv : regionUvs) m_uvs.push_back(RegionUv(uv));
    m_triangles = std::move(triangles);
}

} // namespace engine
