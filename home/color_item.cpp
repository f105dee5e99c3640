/*
 * Turns a tap on a colour swatch into a change of what the character wears. The constructor looks
 * up the marks and wires the button, Init supplies the variant with its sibling variants, and
 * OnSelect uses both to swap the worn item. The lock and selection states are not stored
 * separately: they are read from the active flags of their mark nodes.
 */
#include "home/color_item.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/events/event_center.h"
#include "home/dress_data_new.h"
#include "state/event_keys.h"
#include "state/rig/html_color.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

namespace {

// A missing node counts as not shown, so a swatch without a lock mark is treated as unlocked.
bool Shown(const engine::NodeHandle& handle) {
    const engine::Node* node = handle.Get();
    return node && node->ActiveSelf();
}

void Show(const engine::NodeHandle& handle, bool shown) {
    if (engine::Node* node = handle.Get()) node->SetActive(shown);
}

} // namespace

ColorItem::ColorItem(engine::Node& swatch)
    : transform(&swatch), unlock(swatch.TryFind("isunlock")), color(swatch.TryFind("color")),
      selected(swatch.TryFind("selected")) {
    if (auto* button = swatch.GetComponent<engine::Button>())
        button->OnClicked().AddListener(
            [this, alive = m_life.Ref()] {
                if (!alive.Expired()) OnSelect();
            },
            swatch.Lifetime());
}

void ColorItem::Init(const GachaGroup& group, const GachaTable& table) {
    gachaGroup = group;
    gachaTable = table;
    engine::Node* dot = color.Get();
    // A colour text that does not parse leaves the dot's present colour.
    if (auto* image = dot ? dot->GetComponent<engine::Image>() : nullptr)
        if (std::optional<engine::Color> tint = ParseHtmlColor("#" + group.iconColor)) image->SetColor(*tint);
}

void ColorItem::SetActive(bool locked) { Show(unlock, locked); }

void ColorItem::SetSelected(bool shown) { Show(selected, shown); }

bool ColorItem::Locked() const { return Shown(unlock); }

bool ColorItem::Selected() const { return Shown(selected); }

void ColorItem::OnSelect() {
    if (!transform.Get() || Locked()) return; // locked, or its screen is gone
    SpineItem* role = SpineManager::Instance().DressRole.get();
    if (!role) return;
    // The sibling variants come off before this one goes on; the chosen id itself is skipped.
    for (const GachaGroup& other : gachaTable.group)
        if (other.spineID != gachaGroup.spineID) role->TakeOff(std::to_string(other.spineID));
    role->WearOn(std::to_string(gachaGroup.spineID));
    for (auto& [key, swatch] : DressDataNew::Instance().DressColorDict)
        if (swatch) swatch->SetSelected(swatch.get() == this);
    // Marks this swatch even when the dictionary does not hold it.
    SetSelected(true);
    WQ::EventCenter::Broadcast<EventType::OnDressChange>();
}
