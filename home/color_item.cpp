#include "home/color_item.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/events/event_center.h"
#include "state/event_keys.h"
#include "state/rig/html_color.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

ColorItem::ColorItem(engine::Node& swatch)
    : transform(&swatch), unlock(swatch.TryFind("isunlock")), color(swatch.TryFind("color")) {
    if (auto* button = swatch.GetComponent<engine::Button>())
        button->OnClicked().AddListener([this] { OnSelect(); }, swatch.Lifetime());
}

void ColorItem::Init(const GachaGroup& group, const GachaTable& table) {
    gachaGroup = group;
    gachaTable = table;
    engine::Node* dot = color.Get();
    if (auto* image = dot ? dot->GetComponent<engine::Image>() : nullptr)
        if (std::optional<engine::Color> tint = ParseHtmlColor("#" + group.iconColor)) image->SetColor(*tint);
}

void ColorItem::SetActive(bool locked) {
    if (engine::Node* mark = unlock.Get()) mark->SetActive(locked);
}

void ColorItem::OnSelect() {
    if (const engine::Node* mark = unlock.Get(); mark && mark->ActiveSelf()) return;
    SpineItem* role = SpineManager::Instance().DressRole.get();
    if (!role) return;
    for (const GachaGroup& other : gachaTable.group)
        if (other.spineID != gachaGroup.spineID) role->TakeOff(std::to_string(other.spineID));
    role->WearOn(std::to_string(gachaGroup.spineID));
    WQ::EventCenter::Broadcast<EventType::OnDressChange>();
}
