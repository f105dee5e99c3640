/*
 * Lends out category tabs from a node pool and takes them back for reuse. The constructor gives
 * the pool its template and park node, and SetParent must name the tab bar before Get can deliver.
 * Get sets a tab up anew each time.
 */
#include "home/dress_select_item_pool.h"

#include "engine/core/log.h"
#include "engine/ui/template_library.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_item_pool.h"

DressSelectItemPool::DressSelectItemPool() {
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates()) {
        engine::TemplateLoad load = templates->Load(DressSelectItem::kTemplate);
        if (!load) engine::Log::Error(load.error);
        pool.prefab(load.value);
    }
    if (engine::Node* park = MakePoolParkNode("DressSelectItemPool")) pool.setPoolTf(*park);
}

DressSelectItemPool::~DressSelectItemPool() {
    if (engine::Node* park = pool.parkNode()) park->Destroy();
}

DressSelectItem* DressSelectItemPool::Get(BigEquipType category) {
    engine::Node* node = pool.Get();
    if (!node) return nullptr;
    DressSelectItem* tab = node->GetComponent<DressSelectItem>();
    if (!tab) tab = node->AddComponent<DressSelectItem>();
    // Done while the node is not yet activated here, so the tab appears with its new category's
    // look.
    tab->InitItem(*node, category);
    node->SetActive(true);
    node->SetLocalScale({1, 1});
    return tab;
}

void DressSelectItemPool::Remove(DressSelectItem& tab) {
    pool.Release(tab.GetNode(), [](engine::Node& node) {
        // Clean enables the background image that selecting the tab had disabled. InitItem does
        // not do this, so a selected tab needs it before reuse.
        if (auto* item = node.GetComponent<DressSelectItem>()) item->Clean();
    });
}
