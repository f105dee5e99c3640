/*
 * Turns a tap on an owned palette row into a change in the open editor. Rows with areaId 1 set the
 * background; others instantiate their category's template under the content node, receive their
 * row's data and sprite, and go to NewItem, which moves the selection to them. RoomData holds that
 * selection and the word currently targeted for colour.
 */
#include "scenes/room_item_mgr.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/template_library.h"
#include "framework/assets/loader_manager.h"
#include "framework/tables/tools.h"
#include "home/home_services.h"
#include "scenes/room_item.h"
#include "scenes/room_panel.h"
#include "stage/room_data.h"
#include "stage/room_factory.h"

namespace {

// A random opaque tint as RRGGBBAA, from the cosmetic stream.
std::string RandomWordColour() {
    engine::RandomStream& random = HomeServices::Cosmetic();
    char text[9];
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, printed as "80",
    // and 1 stays at 255.
    const auto byte = [&random] { return static_cast<unsigned>(random.Range(0.f, 1.f) * 255.f + 0.5f); };
    // Separate declarators fix the order of the draws; as arguments of snprintf their order would
    // be unspecified.
    const unsigned r = byte(), g = byte(), b = byte();
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", r, g, b, 255u);
    return text;
}

} // namespace

void RoomItemMgr::OnClickRoomItem(RoomItem& cell) {
    RoomPanel* panel = RoomPanel::Current();
    if (!panel || !cell.m_table) return;
    const RoomJsonObject& row = *cell.m_table;
    if (row.areaId == 1) {
        panel->BGID(row.ID);
        cell.SetActive();
        return;
    }
    const std::string path = RoomFactory::TemplateOf(row.categoryId);
    engine::Node* content = panel->ContentNode();
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    const engine::UiTemplate* prefab = loader && !path.empty() ? loader->LoadPrefab(path) : nullptr;
    if (!content || !prefab) {
        // A category without a template is skipped silently, while a template that cannot be used
        // is logged.
        if (!path.empty()) engine::Log::Error("RoomPanel: cannot make a scene object from " + path);
        return;
    }
    engine::Node* object = content->AddChild(prefab->Instantiate());
    object->SetName(panel->NextObjectName());
    RoomMoveItem* item = RoomMoveItem::AttachTo(*object);
    item->moveType = row.categoryId;
    item->SaveDataID = row.ID;
    item->SetSprite(loader->GetABAsset(std::to_string(row.ID)));
    if (row.categoryId == RoomMoveType::Word) {
        RoomData::Instance().CurrentColorMoveItem = RoomMoveItemRef(item);
        item->ColorString(RandomWordColour());
    } else if (row.categoryId == RoomMoveType::Chat) {
        item->SetText(WQ::Tools::GetLanguage(RoomPanel::kNewBubbleText));
    }
    item->SetOffset();
    NewItem(*item);
}

void RoomItemMgr::NewItem(RoomMoveItem& item) {
    RoomData& room = RoomData::Instance();
    // The old selection is released while CurrentMoveItem still refers to it; an item that is
    // already selected keeps its frame.
    if (RoomMoveItem* current = room.CurrentMoveItem.Get(); current && current != &item) current->DisAssist();
    room.CurrentMoveItem = RoomMoveItemRef(&item);
    item.OnPointerDown();
}
