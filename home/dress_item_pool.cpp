/*
 * Recycles item cells: Get takes a node and binds its DressItem to an entry, and Remove cleans the
 * cell and returns the node. Idle nodes are parked under an inactive node that the pool creates
 * and destroys. The panel controller has to be set up first, as the template and the park's place
 * come from it.
 */
#include "home/dress_item_pool.h"

#include "engine/core/log.h"
#include "engine/ui/template_library.h"
#include "framework/panels/panel_controller.h"

engine::Node* MakePoolParkNode(const char* name) {
    engine::Node* layer = WQ::PanelController::Instance().Layer(WQ::PanelOrder::Canvas);
    engine::Node* top = layer ? layer->Parent() : nullptr;
    if (!top) return nullptr;
    engine::Node* park = top->CreateChild(name);
    park->SetActive(false);
    return park;
}

DressItemPool::DressItemPool() {
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates()) {
        engine::TemplateLoad load = templates->Load(DressItem::kTemplate);
        if (!load) engine::Log::Error(load.error);
        m_pool.prefab(load.value);
    }
    if (engine::Node* park = MakePoolParkNode("DressItemPool")) m_pool.setPoolTf(*park);
}

// The park node hangs in the UI tree, so it has to be destroyed explicitly.
DressItemPool::~DressItemPool() {
    if (engine::Node* park = m_pool.parkNode()) park->Destroy();
}

DressItem* DressItemPool::Get(DressItemData& entry) {
    engine::Node* node = m_pool.Get();
    if (!node) return nullptr;
    DressItem* cell = node->GetComponent<DressItem>();
    // A recycled node keeps its component, so one is added only when missing.
    if (!cell) cell = node->AddComponent<DressItem>();
    node->SetActive(true);
    cell->InitItem(*node, entry);
    return cell;
}

void DressItemPool::Remove(DressItem& cell) {
    m_pool.Release(cell.GetNode(), [](engine::Node& node) {
        if (auto* item = node.GetComponent<DressItem>()) item->Clean();
    });
}
