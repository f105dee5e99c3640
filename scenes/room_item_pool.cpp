/*
 * Wraps the generic node pool so that callers receive RoomItem cells already bound to a row. Get
 * takes a node, activates it and binds it; Remove cleans the cell on its way back.
 */
#include "scenes/room_item_pool.h"

#include "engine/core/log.h"
#include "engine/ui/template_library.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_item_pool.h"

RoomItemPool::RoomItemPool() {
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates()) {
        engine::TemplateLoad load = templates->Load(RoomItem::kTemplate);
        if (!load) engine::Log::Error(load.error);
        pool.prefab(load.value);
    }
    if (engine::Node* park = MakePoolParkNode("RoomItemPool")) pool.setPoolTf(*park);
}

RoomItemPool::~RoomItemPool() {
    // The park node belongs to no panel, so the pool has to destroy it itself.
    if (engine::Node* park = pool.parkNode()) park->Destroy();
}

RoomItem* RoomItemPool::Get(RoomJsonObject& row) {
    engine::Node* node = pool.Get();
    if (!node) return nullptr;
    RoomItem* cell = node->GetComponent<RoomItem>();
    // A node made from the template may lack the component; it is added once and found again on
    // reuse.
    if (!cell) cell = node->AddComponent<RoomItem>();
    node->SetActive(true);
    cell->InitItem(*node, row);
    return cell;
}

void RoomItemPool::Remove(RoomItem& cell) {
    pool.Release(cell.GetNode(), [](engine::Node& node) {
        if (auto* item = node.GetComponent<RoomItem>()) item->Clean();
    });
}
