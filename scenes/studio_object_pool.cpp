/*
 * Hands out copies of templates through a shared pool and gives released copies an inactive canvas
 * node to wait under.
 */
#include "scenes/studio_object_pool.h"

#include "engine/core/log.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/panels/panel_controller.h"

StudioObjectPool::~StudioObjectPool() {
    // The park node is fetched before the pool is cleared and destroyed last, so the pool is empty
    // when its parking place goes.
    engine::Node* park = m_pool.ParkNode();
    m_pool.Clear();
    if (park) park->Destroy();
}

void StudioObjectPool::EnsureParkNode() {
    // Repeated calls stop here. Without a UI root nothing is made, and a later call can try again.
    if (m_pool.ParkNode()) return;
    engine::UiRoot* ui = WQ::PanelController::Engine().ui;
    if (!ui) return;
    engine::Node* park = ui->CanvasRoot().CreateChild(kParkName);
    park->SetActive(false);
    m_pool.SetParkNode(*park);
}

engine::Node* StudioObjectPool::Spawn(std::string_view templatePath, engine::Node& parent) {
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    if (!templates) return nullptr;
    const engine::TemplateLoad load = templates->Load(templatePath);
    // A failed load is logged and gives null, so callers must test the result.
    if (!load) {
        engine::Log::Error(load.error);
        return nullptr;
    }
    return &m_pool.Spawn(*load.value, parent);
}

void StudioObjectPool::Release(engine::Node& node) { m_pool.Release(node); }
