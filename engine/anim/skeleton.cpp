/*
 * Keeps one character's pose and turns it into textured triangles. Bones and slots are created in
 * the order of the shared data, so an index found in the data also addresses the skeleton's own
 * vectors. Attachments are resolved through the skins and stored in the slots. Draw uses the world
 * matrices as last computed, so UpdateWorldTransform has to run after local bone values change and
 * before drawing.
 */
#include "engine/anim/skeleton.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    m_bones.reserve(m_data->Bones().size());
    for (const BoneData& bone : m_data->Bones()) m_bones.emplace_back(bone);
    m_slots.reserve(m_data->Slots().size());
    for (const SlotData& slot : m_data->Slots()) m_slots.emplace_back(slot);
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = m_data->FindBoneIndex(name);
    return index < 0 ? nullptr : &m_bones[index];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = m_data->FindSlotIndex(name);
    return index < 0 ? nullptr : &m_slots[index];
}

void Skeleton::SetDrawOrder(std::vector<int> order) {
    std::vector<bool> seen(m_slots.size(), false);
    bool valid = order.size() == m_slots.size();
    for (size_t i = 0; valid && i < order.size(); ++i) {
        const int slot = order[i];
        // With the size already equal, in range and unseen is enough to prove a permutation: for
        // three slots, {0, 2, 2} fails at the second 2. The range tests come first because they
        // guard the index into seen.
        valid = slot >= 0 && static_cast<size_t>(slot) < m_slots.size() && !seen[slot];
        if (valid) seen[slot] = true;
    }
    if (!valid) {
        Log::Once(LogLevel::Error, "anim.draworder." + m_data->Name(),
                  "Skeleton::SetDrawOrder: not a permutation of the slots of \"" + m_data->Name() + "\"; ignored");
        return;
    }
    m_drawOrder = std::move(order);
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = m_data->FindSkin(name);
    if (!skin) return false;
    // Only later lookups change; slots keep what they show until an attachment is set or the slots
    // return to their setup pose.
    m_skin = skin;
    return true;
}

AttachmentPtr Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (m_skin) {
        if (AttachmentPtr a = m_skin->GetAttachment(slotIndex, name)) return a;
    }
    const Skin* fallback = m_data->DefaultSkin();
    return fallback ? fallback->GetAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    const int index = m_data->FindSlotIndex(slotName);
    if (index < 0) return false;
    if (attachmentName.empty()) {
        m_slots[index].SetAttachment(nullptr);
        return true;
    }
    AttachmentPtr attachment = GetAttachment(index, attachmentName);
    if (!attachment) return false;
    m_slots[index].SetAttachment(std::move(attachment));
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : m_bones) bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    m_drawOrder.resize(m_slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        m_drawOrder[i] = static_cast<int>(i);
        slot.m_color = slot.Data().color;
        // Resolved through the current skin, so a skin set beforehand decides what the setup pose
        // shows.
        slot.m_attachment =
            slot.Data().attachment.empty() ? nullptr : GetAttachment(static_cast<int>(i), slot.Data().attachment);
    }
}

void Skeleton::UpdateWorldTransform() {
    // Parents come before children in the data, so one pass in order sees every parent done.
    for (Bone& bone : m_bones) {
        const Affine2 local = Affine2::Trs({bone.x, bone.y}, bone.rotation, {bone.scaleX, bone.scaleY});
        // The local transform applies first, then the parent's: a child at x = 5 under an unscaled
        // root at (10, 0) turned 90 degrees lands at (10, 5).
        bone.m_world = bone.Parent() < 0 ? local : m_bones[bone.Parent()].m_world * local;
    }
}

int Skeleton::Draw(Renderer& renderer, const Affine2& toOutput, Color tint, Material material) const {
    // Kept per thread so that their capacity is reused from one call to the next.
    thread_local std::vector<Vertex> vertices;
    thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    const Texture* batchTexture = nullptr;
    int batches = 0;
    auto flush = [&] {
        // The first attachment also triggers a flush, with nothing gathered yet; that must not
        // draw or count as a batch.
        if (!indices.empty()) {
            renderer.DrawTriangles(batchTexture, vertices, indices, material);
            ++batches;
        }
        vertices.clear();
        indices.clear();
    };
    for (int slotIndex : m_drawOrder) {
        const Slot& slot = m_slots[slotIndex];
        const Attachment* attachment = slot.GetAttachment().get();
        if (!attachment || !attachment->Region() || !attachment->Region()->texture) continue;
        const Color s = slot.GetColor();
        const Color a = attachment->GetColor();
        const Color color{m_color.r * tint.r * s.r * a.r, m_color.g * tint.g * s.g * a.g,
                          m_color.b * tint.b * s.b * a.b, m_color.a * tint.a * s.a * a.a};
        // Skipped before the texture comparison, so an invisible attachment does not split a
        // batch.
        if (color.a <= 0) continue;
        const Texture* texture = attachment->Region()->texture.get();
        if (texture != batchTexture) {
            // What has been gathered belongs to the old texture and must be drawn before
            // batchTexture changes.
            flush();
            batchTexture = texture;
        }
        const Affine2 transform = toOutput * m_bones[slot.BoneIndex()].World();
        // Attachment indices start at 0, so they are shifted past the vertices already in the
        // batch: after one quad, index 0 of the next attachment becomes 4.
        const int first = static_cast<int>(vertices.size());
        const auto& positions = attachment->Positions();
        const auto& uvs = attachment->Uvs();
        for (size_t i = 0; i < positions.size(); ++i) vertices.push_back({transform.Apply(positions[i]), color, uvs[i]});
        for (int index : attachment->Triangles()) indices.push_back(first + index);
    }
    // No texture change follows the last batch, so it is drawn here.
    flush();
    return batches;
}

} // namespace engine
