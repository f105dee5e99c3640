#pragma once
// One character's skeleton: its own bones, slots and draw order over shared, immutable skeleton
// data. Each frame the animation state writes local bone values and slot states, then
// UpdateWorldTransform() computes every bone's world transform (parents first).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/bone.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/slot.h"
#include "engine/render/renderer.h"
#include "engine/ui/affine.h"

namespace engine {

class Skeleton {
public:
    // data must not be null. The skeleton starts in its setup pose with world transforms computed.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return m_data; }
    std::vector<Bone>& Bones() { return m_bones; }
    const std::vector<Bone>& Bones() const { return m_bones; }
    std::vector<Slot>& Slots() { return m_slots; }
    const std::vector<Slot>& Slots() const { return m_slots; }

    // nullptr when there is no such bone or slot (no log: callers probe and cache).
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const { return m_data->FindSlotIndex(name); }

    // Slot indices, back to front.
    const std::vector<int>& DrawOrder() const { return m_drawOrder; }
    // Takes a permutation of the slot indices; anything else is refused (logged) and ignored.
    void SetDrawOrder(std::vector<int> order);

    // The skin looked up before the default skin; null (the default) unless set.
    const Skin* GetSkin() const { return m_skin; }
    // Sets the skin by name; false (and no change) when the data has no such skin.
    bool SetSkin(std::string_view name);
    // The attachment of that name for the slot: the current skin first, then the default skin.
    // Null when neither has it.
    AttachmentPtr GetAttachment(int slotIndex, std::string_view name) const;
    // Puts the named attachment from the skins into the slot; an empty name empties it. False when
    // the slot or the attachment does not exist (the slot is then unchanged).
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    // Bones back to their setup values; slots back to their setup colour and attachment; draw
    // order back to the slots' order.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    void UpdateWorldTransform();

    // Multiplied into every slot's colour when drawing.
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    // Draws the visible attachments in draw order as textured triangles. toOutput maps skeleton
    // space (y up) to output pixels; tint is multiplied into every vertex colour. Consecutive
    // attachments of the same texture go in one batch; a texture change starts another. Returns
    // the number of batches drawn.
    int Draw(Renderer& renderer, const Affine2& toOutput, Color tint = Color::White(),
             Material material = Material::Normal) const;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<int> m_drawOrder;
    const Skin* m_skin = nullptr;
    Color m_color;
};

} // namespace engine
