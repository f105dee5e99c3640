#pragma once
// What a slot shows: a textured region (a rotated, scaled quad placed on the slot's bone) or a mesh
// (textured triangles with vertices in the bone's space). Attachments are immutable and shared;
// a slot may hold an attachment of another skeleton's data (a dress item), which keeps it alive.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/types.h"
#include "engine/ui/affine.h"

namespace engine {

enum class AttachmentType { Region, Mesh };

class Attachment {
public:
    virtual ~Attachment() = default;
    AttachmentType Type() const { return m_type; }
    // The attachment's name in its skin (what slot setup poses and timelines name).
    const std::string& Name() const { return m_name; }
    // The region of the texture atlas it draws; null when the region could not be resolved
    // (the attachment then draws nothing).
    const SpritePtr& Region() const { return m_region; }
    const std::string& Path() const { return m_path; }
    Color GetColor() const { return m_color; }

    // Bone-space triangles: positions, uvs (0..1 of the texture) and indices.
    const std::vector<Vec2>& Positions() const { return m_positions; }
    const std::vector<Vec2>& Uvs() const { return m_uvs; }
    const std::vector<int>& Triangles() const { return m_triangles; }

protected:
    Attachment(AttachmentType type, std::string name, std::string path, SpritePtr region, Color color)
        : m_type(type), m_name(std::move(name)), m_path(std::move(path)), m_region(std::move(region)),
          m_color(color) {}
    // Maps 0..1 coordinates of the region (u right, v down) to 0..1 of the whole texture.
    Vec2 RegionUv(Vec2 local) const;

    AttachmentType m_type;
    std::string m_name;
    std::string m_path;
    SpritePtr m_region;
    Color m_color;
    std::vector<Vec2> m_positions;
    std::vector<Vec2> m_uvs;
    std::vector<int> m_triangles;
};
using AttachmentPtr = std::shared_ptr<const Attachment>;

// Placement of a region on its bone: the quad's centre at (x, y), turned by rotation (degrees,
// counter-clockwise), width x height scaled by scale.
struct RegionPlacement {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    float width = 0;
    float height = 0;
};

class RegionAttachment final : public Attachment {
public:
    RegionAttachment(std::string name, std::string path, SpritePtr region, Color color,
                     const RegionPlacement& placement);
    const RegionPlacement& Placement() const { return m_placement; }

private:
    RegionPlacement m_placement;
};

class MeshAttachment final : public Attachment {
public:
    // vertices: bone-space positions; uvs: 0..1 of the region (u right, v down), one per vertex;
    // triangles: indices into vertices. The caller has checked the sizes and index ranges.
    MeshAttachment(std::string name, std::string path, SpritePtr region, Color color, std::vector<Vec2> vertices,
                   const std::vector<Vec2>& regionUvs, std::vector<int> triangles);
};

} // namespace engine
