/*
 * Takes a panel from creation through OnInit, building, Inited, show and its opening animation,
 * and later out again. Opening by name converts the loose arguments first and then joins the typed
 * route in OpenPanel, which shows a registered panel again, refreshes a waiting one or makes a new
 * one. Ownership moves between three tables: m_loading while a panel waits, panels once it is
 * registered, and m_destroyed until FlushDestroyed. Only the owning pointer moves, so a raw
 * pointer to the panel stays good up to that flush. SetEngine has to run before Init, which reads
 * the layers from it.
 */
#include "framework/panels/panel_controller.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/core/log.h"
#include "engine/core/routine_steps.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_root.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/platform/audio_ctr.h"
#include "framework/tables/common_data.h"
#include "framework/assets/loader_manager.h"
#include "framework/panels/loading_panel.h"
#include "framework/panels/toast_tip.h"

namespace WQ {

namespace {

PanelEngine s_engine;

// Built on first use, so a registration made during static start-up finds a ready map. The map
// does not own the types; those from PanelTypeOf are statics of their own. std::less<> allows
// lookup by string_view without making a string.
std::map<std::string, const PanelType*, std::less<>>& Factories() {
    static std::map<std::string, const PanelType*, std::less<>> factories;
    return factories;
}

// Loose arguments of an open by name to the class's Args; logs and returns nothing when one has the
// wrong type.
std::optional<std::any> ConvertArgs(std::string_view name, const PanelType& type, const PanelPara& para) {
    std::string error;
    std::optional<std::any> args = type.convert(para, error);
    if (!args) engine::Log::Error("cannot open " + std::string(name) + ": " + error + "; the panel is not opened");
    return args;
}

// Marks a button that has the click sound: the id of its listener, so a rebind replaces it.
class ClickSoundMark final : public engine::Component {
public:
    int listener = 0;
};

void LogOnce(const std::string& message) {
    static std::set<std::string> logged;
    if (logged.insert(message).second) engine::Log::Warning(message);
}

// Walks depth first, a parent before its children. Without includeInactive an inactive node cuts
// off its whole subtree, so an active button below an inactive node is not collected.
void CollectButtons(engine::Node& node, bool includeInactive, std::vector<engine::Button*>& out) {
    if (!includeInactive && !node.ActiveSelf()) return;
    if (auto* button = node.GetComponent<engine::Button>()) out.push_back(button);
    for (const auto& child : node.Children())
        if (!child->IsMarkedDestroyed()) CollectButtons(*child, includeInactive, out);
}

} // namespace

void PanelController::SetEngine(const PanelEngine& engine) { s_engine = engine; }
const PanelEngine& PanelController::Engine() { return s_engine; }
engine::TemplateLibrary* PanelController::Templates() const { return s_engine.templates; }
engine::TweenManager* PanelController::Tweens() const { return s_engine.tweens; }

void PanelController::RegisterPanelType(std::string typeName, const PanelType& type) {
    Factories()[std::move(typeName)] = &type;
}

bool PanelController::HasPanelType(std::string_view typeName) { return Factories().count(typeName) != 0; }

void PanelController::UnregisterPanelType(std::string_view typeName) {
    // Erases through the iterator because find accepts a string_view, while erase by key may need
    // a std::string.
    if (auto found = Factories().find(typeName); found != Factories().end()) Factories().erase(found);
}

size_t PanelController::PanelTypeCount() { return Factories().size(); }

PanelController::~PanelController() {
    // Panels may call back into the controller while they go; empty the tables first.
    auto registered = std::move(panels);
    // These locals die at the end of the body in reverse order: destroyed, waiting, then
    // registered panels. By then the gateway is cleared, and the other members still exist for any
    // call back.
    auto loading = std::move(m_loading);
    auto destroyed = std::move(m_destroyed);
    if (m_inited) PanelGateway::Set(nullptr);
}

void PanelController::Init() {
    // Returning here leaves m_inited false, so the destructor will not clear a gateway this
    // controller never set.
    if (!s_engine.ui) {
        engine::Log::Error("PanelController.Init: no UI registered; panels cannot open");
        return;
    }
    engine::UiRoot& ui = *s_engine.ui;
    root = ui.CanvasRoot().Handle();
    panelOrders[PanelOrder::Canvas] = ui.GetCanvas(engine::CanvasLayer::Canvas).Handle();
    panelOrders[PanelOrder::CanvasEffect] = ui.GetCanvas(engine::CanvasLayer::CanvasEffect).Handle();
    panelOrders[PanelOrder::CanvasWindows] = ui.GetCanvas(engine::CanvasLayer::CanvasWindows).Handle();
    panelOrders[PanelOrder::CanvasTips] = ui.GetCanvas(engine::CanvasLayer::CanvasTips).Handle();
    PanelGateway::Set(this);
    m_inited = true;
}

engine::Node* PanelController::Layer(PanelOrder order) const {
    auto found = panelOrders.find(order);
    return found == panelOrders.end() ? nullptr : found->second.Get();
}

PanelBase* PanelController::Open(std::string_view typeName, const PanelPara& para) {
    auto factory = Factories().find(typeName);
    if (factory == Factories().end()) {
        // Panels of subsystems that are not built yet.
        if (PanelBase* registered = Find(typeName)) {
            // An open panel keeps its own m_type, so it can be shown again even after its name was
            // unregistered.
            std::optional<std::any> args = ConvertArgs(typeName, *registered->m_type, para);
            return args ? ShowRegistered(*registered, *args) : nullptr;
        }
        LogOnce("PanelController.Open: no panel type \"" + std::string(typeName) + "\" is registered; nothing opens");
        return nullptr;
    }
    std::optional<std::any> args = ConvertArgs(typeName, *factory->second, para);
    // Conversion comes before OpenPanel, so a wrong argument creates no panel and sends no
    // analytics event.
    if (!args) return nullptr;
    return OpenPanel(std::string(typeName), *factory->second, std::move(*args));
}

PanelBase* PanelController::OpenPanel(const std::string& name, const PanelType& type, std::any args) {
    // Sent before the outcome is known: reopened, waiting and failed panels count as well.
    if (auto& analytics = AnalyticsController::Instance().analyticsInstance)
        analytics->OnNewEvent("ui_open", "ui_name", AnalyticsValue(name));

    if (PanelBase* registered = Find(name)) {
        // PanelTypeOf gives one static object per class, so comparing addresses compares classes.
        // The show function casts the panel without a check and relies on this.
        if (registered->m_type != &type) {
            engine::Log::Error("cannot open " + name + ": a panel of another class is open under that name");
            return nullptr;
        }
        return ShowRegistered(*registered, args);
    }

    // A second open while the first waits behind the loading screen takes the newer arguments.
    if (auto pending = m_loading.find(name); pending != m_loading.end()) {
        pending->second.args = std::move(args);
        return nullptr;
    }

    std::unique_ptr<PanelBase> panel = type.create();
    panel->m_typeName = name;
    panel->m_type = &type;
    // OnInit must precede building, since it is where a panel sets its path and layer, and
    // isLoading is read right after it.
    panel->OnInit();
    // Without routines nothing could run the timed steps, so a heavy panel opens at once like the
    // others.
    if (panel->isLoading && s_engine.routines) {
        StartLoading(name, std::move(panel), std::move(args));
        return nullptr;
    }
    if (!BuildAndAttach(*panel)) return nullptr;
    try {
        panel->Inited();
    } catch (const std::exception& error) {
        engine::Log::Error("cannot open " + name + ": " + error.what());
        // The node goes now, but the object waits in m_destroyed, so code still running in it this
        // frame keeps valid memory. It was never in panels, so no entry needs removing.
        if (engine::Node* node = panel->Root()) node->Destroy();
        m_destroyed.push_back(std::move(panel));
        return nullptr;
    }
    PanelBase* raw = panel.get();
    // Registered before show, so OnShow can already find or close its own panel. If that leads to
    // Unregister, the object moves to m_destroyed and raw remains valid for the lines below.
    panels[name] = std::move(panel);
    m_openOrder.push_back(name);
    raw->m_type->show(*raw, args);
    raw->OpenAnimation();
    return raw;
}

PanelBase* PanelController::ShowRegistered(PanelBase& panel, const std::any& args) {
    const bool wasCaching = panel.isCaching;
    // Reopened before a cache wait ran out: that wait is over.
    if (wasCaching) ++panel.m_cacheWait;
    panel.m_type->show(panel, args);
    panel.OpenAnimation();
    // Cleared after show, which therefore starts with the mark of a hidden panel still set. From
    // here OpenPanelNames lists the panel.
    panel.isCaching = false;
    // Most recently opened last.
    std::erase(m_openOrder, panel.m_typeName);
    // With the order A, B, C, reopening A gives B, C, A.
    m_openOrder.push_back(panel.m_typeName);
    return &panel;
}

bool PanelController::BuildAndAttach(PanelBase& panel) {
    std::string error;
    if (panel.Init(error)) return true;
    engine::Log::Error("cannot open " + panel.m_typeName + ": " + error);
    return false;
}

void PanelController::StartLoading(const std::string& name, std::unique_ptr<PanelBase> panel, std::any args) {
    Open<LoadingPanel>({1.0f});
    // On failure the panel was not yet put in m_loading, so only the loading screen has to be
    // taken away.
    if (!BuildAndAttach(*panel)) {
        Close(LoadingPanel::kTypeName);
        return;
    }
    Pending& pending = m_loading[name];
    pending.panel = std::move(panel);
    pending.args = std::move(args);
    // The address stays the same when FinishLoading moves the owner to panels, so the routine may
    // hold it.
    PanelBase* raw = pending.panel.get();
    pending.routine = s_engine.routines->Start(
        engine::RoutineSteps()
            .Wait(kLoadingInitedDelay)
            .Call([this, name, raw] {
                // Inited runs 0.5 s after the start and FinishLoading 0.5 s later, at about 1.0 s.
                // An exception must not leave this step: CancelLoading drops the entry and the
                // routine, so the second step has nothing to show.
                try {
                    raw->Inited();
                } catch (const std::exception& error) {
                    CancelLoading(name, error.what());
                }
            })
            .Wait(kLoadingShowDelay)
            .Call([this, name] { FinishLoading(name); }),
        raw->Lifetime());
}

void PanelController::FinishLoading(const std::string& name) {
    auto found = m_loading.find(name);
    if (found == m_loading.end()) return;
    std::unique_ptr<PanelBase> panel = std::move(found->second.panel);
    // Arguments are read only now. If a panel is opened with A at 0 s and again with B at 0.7 s,
    // it is shown once, at about 1.0 s, with B.
    std::any args = std::move(found->second.args);
    // Erased before show, so a Close from inside OnShow takes the route for registered panels
    // instead of cancelling.
    m_loading.erase(found);
    PanelBase* raw = panel.get();
    panels[name] = std::move(panel);
    m_openOrder.push_back(name);
    raw->m_type->show(*raw, args);
    raw->OpenAnimation();
    Close(LoadingPanel::kTypeName);
}

void PanelController::CancelLoading(const std::string& name, const std::string& reason) {
    auto found = m_loading.find(name);
    if (found == m_loading.end()) return;
    // An empty reason means an ordinary close, which is not logged.
    if (!reason.empty()) engine::Log::Error("cannot open " + name + ": " + reason);
    if (s_engine.routines) s_engine.routines->Cancel(found->second.routine);
    std::unique_ptr<PanelBase> panel = std::move(found->second.panel);
    m_loading.erase(found);
    if (engine::Node* node = panel->Root()) node->Destroy();
    // The object lives on in m_destroyed, so its lifetime is ended by hand; callbacks that test
    // their LifetimeRef then stop at once.
    panel->m_lifetime.End();
    m_destroyed.push_back(std::move(panel));
    Close(LoadingPanel::kTypeName);
}

void PanelController::Close(std::string_view name) {
    // A waiting panel has not been shown, so it is dropped without a closing animation. For a
    // registered one this method only starts CloseAnimation; the tables change in Unregister.
    if (m_loading.count(name)) {
        CancelLoading(std::string(name), "");
        return;
    }
    PanelBase* panel = Find(name);
    if (!panel) return;
    CommonData& data = CommonData::Instance();
    data.LastPanelName = data.CurOpenPanelName;
    panel->CloseAnimation();
}

void PanelController::Unregister(const std::string& name, PanelBase& panel) {
    auto found = panels.find(name);
    // The address is compared too, so a panel cannot remove another one registered later under the
    // same name.
    if (found != panels.end() && found->second.get() == &panel) {
        m_destroyed.push_back(std::move(found->second));
        panels.erase(found);
        std::erase(m_openOrder, name);
    }
    // Pictures already shown keep their textures; the bundles open again when asked for.
    if (LoaderManager::HasInstance())
        if (auto& loader = LoaderManager::Instance().loader) loader->UnloadUnUsedAtlas(false);
}

void PanelController::BindChildButtonClickSound(engine::Node& node, bool includeInactive) {
    std::vector<engine::Button*> buttons;
    CollectButtons(node, includeInactive, buttons);
    for (engine::Button* button : buttons) {
        engine::Node& owner = button->GetNode();
        // Matches anywhere in the name and by case: "BagItem" and "ItemSlot" are skipped, "item"
        // is not.
        if (owner.Name().find("Item") != std::string::npos) continue;
        auto* mark = owner.GetComponent<ClickSoundMark>();
        if (!mark) mark = owner.AddComponent<ClickSoundMark>();
        // Zero means not bound yet. A second bind removes the stored listener before adding its
        // own, so one click still gives one sound.
        if (mark->listener) button->OnClicked().RemoveListener(mark->listener);
        mark->listener = button->OnClicked().AddListener([] { PanelController::Instance().PlayClickBtnSound(); });
    }
}

void PanelController::PlayClickBtnSound() {
    if (AudioCtr* audio = AudioCtr::_instance) audio->PlayAudioEffect("click");
}

// Also finds panels kept hidden, but not those still waiting in m_loading.
PanelBase* PanelController::Find(std::string_view name) const {
    auto found = panels.find(name);
    return found == panels.end() ? nullptr : found->second.get();
}

std::vector<std::string> PanelController::OpenPanelNames() const {
    std::vector<std::string> names;
    for (const std::string& name : m_openOrder)
        if (PanelBase* panel = Find(name); panel && !panel->isCaching) names.push_back(name);
    return names;
}

bool PanelController::IsLoading(std::string_view name) const { return m_loading.count(name) != 0; }

// Runs the panel destructors, so calling it from a panel's own handler could free the object under
// that handler.
void PanelController::FlushDestroyed() { m_destroyed.clear(); }

void PanelController::CloseMainPanel() {
    if (!MainPanelName.empty()) Close(MainPanelName);
}

void PanelController::ShowTextToast(std::string_view content) {
    Open<ToastTip>({ToastType::Text, std::string(content)});
}

} // namespace WQ
