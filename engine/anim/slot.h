#pragma once
// One slot of a character's skeleton: its tint and the attachment it shows.
#include <string>

#include "engine/anim/skeleton_data.h"

namespace engine {

class Slot {
public:
    explicit Slot(const SlotData& data) : m_data(&data) {}
    const SlotData& Data() const { return *m_data; }
    const std::string& Name() const { return m_data->name; }
    int BoneIndex() const { return m_data->bone; }

    // The slot's tint, multiplied into its attachment's colours.
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // May be null (an empty slot). The attachment may come from another skeleton's data.
    const AttachmentPtr& GetAttachment() const { return m_attachment; }
    void SetAttachment(AttachmentPtr attachment) { m_attachment = std::move(attachment); }

private:
    friend class Skeleton;
    const SlotData* m_data;
    Color m_color;
    AttachmentPtr m_attachment;
};

} // namespace engine
