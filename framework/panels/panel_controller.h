#pragma once
// Opens and closes every screen and popup. Knows the four layers, keeps the open (and kept) panels
// by type name, runs the panel lifecycle in a fixed order, puts heavy panels behind the loading
// screen and gives every button of a panel the click sound.
//
// Panels are created by class (Open<T>) or by type name (Open(name)) for classes registered with
// RegisterPanelType: lower layers open higher layers' panels that way. An unknown name is logged
// once and nothing opens. Open<T> takes the class's Args, checked by the compiler; Open(name) takes
// loose arguments and converts them to the registered class's Args (panel_args.h): an element of
// the wrong type is logged, naming the panel and the position, and nothing opens.
//
// Destroyed panels are freed after the frame (FlushDestroyed), so a handler that goes on running
// in its panel after closing it stays safe.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routines.h"
#include "engine/ui/node.h"
#include "framework/platform/panel_gateway.h"
#include "framework/panels/panel_base.h"
#include "framework/panels/panel_type.h"
#include "framework/base/single_ton.h"

namespace engine {
class Button;
class TemplateLibrary;
class TweenManager;
class UiRoot;
} // namespace engine

namespace WQ {

// The engine services panels use; not owned, they must outlive their registration.
struct PanelEngine {
    engine::UiRoot* ui = nullptr;
    engine::TemplateLibrary* templates = nullptr;
    engine::Routines* routines = nullptr;
    engine::TweenManager* tweens = nullptr;
};

class PanelController : public SingleTon<PanelController>, public PanelGateway {
public:
    // Seconds of the loading sequence: the panel's Inited, then its OnShow.
    static constexpr double kLoadingInitedDelay = 0.5;
    static constexpr double kLoadingShowDelay = 0.5;

    // The engine services (tests register their own). Null members: the matching work is skipped.
    static void SetEngine(const PanelEngine& engine);
    static const PanelEngine& Engine();
    engine::TemplateLibrary* Templates() const;
    engine::TweenManager* Tweens() const;

    // Makes Open(name) able to create panels of class T under this type name (T::kTypeName unless
    // given), converting loose arguments to T::Args.
    template <class T>
    static void RegisterPanelType(std::string typeName = T::kTypeName) {
        RegisterPanelType(std::move(typeName), PanelTypeOf<T>());
    }
    static void RegisterPanelType(std::string typeName, const PanelType& type);
    static bool HasPanelType(std::string_view typeName);
    static void UnregisterPanelType(std::string_view typeName);
    static size_t PanelTypeCount();

    std::string MainPanelName; // the main screen; closed on a change of language

    // The third start-up listener: maps the four layers of CanvasRoot.
    void Init();

    // Opens a panel of class T (T::kTypeName) with its arguments (`Open<RepairAskPanel>({callback,
    // message})`). Returns the panel, or nullptr when it could not be built (logged) or is waiting
    // behind the loading screen.
    template <class T>
    T* Open(typename T::Args args = {}) {
        return dynamic_cast<T*>(OpenPanel(T::kTypeName, PanelTypeOf<T>(), std::any(std::move(args))));
    }
    // Opens a panel by its registered type name (or an open panel by its name) with loose arguments.
    // Returns nullptr, as Open<T> does, and also when an argument has the wrong type (logged).
    PanelBase* Open(std::string_view typeName, const PanelPara& para = {});

    // Closes the registered panel of that name; an unknown name does nothing.
    void Close(std::string_view name);

    // Gives every button under node whose name lacks "Item" the click sound, exactly once.
    void BindChildButtonClickSound(engine::Node& node, bool includeInactive);
    // Plays the effect "click".
    void PlayClickBtnSound();

    // The registered panel of that name, or nullptr.
    PanelBase* Find(std::string_view name) const;
    template <class T>
    T* Find() const {
        return dynamic_cast<T*>(Find(T::kTypeName));
    }
    // Registered panels that are not kept hidden, in the order they were opened.
    std::vector<std::string> OpenPanelNames() const;
    // Whether a panel of that name waits behind the loading screen.
    bool IsLoading(std::string_view name) const;
    engine::Node* Layer(PanelOrder order) const;

    // Frees the panels destroyed during the frame. Called once per frame, after drawing.
    void FlushDestroyed();

    // PanelGateway
    void CloseMainPanel() override;
    void ShowTextToast(std::string_view content) override;

    ~PanelController() override;

private:
    friend class WQ::SingleTon<PanelController>;
    friend class PanelBase;
    PanelController() = default;

    // A heavy panel behind the loading screen; args are its class's Args.
    struct Pending {
        std::unique_ptr<PanelBase> panel;
        std::any args;
        engine::RoutineId routine = engine::kNoRoutine;
    };

    // args holds an Args of the class that type makes.
    PanelBase* OpenPanel(const std::string& name, const PanelType& type, std::any args);
    PanelBase* ShowRegistered(PanelBase& panel, const std::any& args);
    bool BuildAndAttach(PanelBase& panel);
    void StartLoading(const std::string& name, std::unique_ptr<PanelBase> panel, std::any args);
    void FinishLoading(const std::string& name);
    void CancelLoading(const std::string& name, const std::string& reason);
    // Moves a registered panel out of the table into the list freed after the frame.
    void Unregister(const std::string& name, PanelBase& panel);

    std::map<std::string, std::unique_ptr<PanelBase>, std::less<>> panels;
    std::vector<std::string> m_openOrder;
    std::map<PanelOrder, engine::NodeHandle> panelOrders;
    engine::NodeHandle root;
    std::map<std::string, Pending, std::less<>> m_loading;
    std::vector<std::unique_ptr<PanelBase>> m_destroyed;
    bool m_inited = false;
};

} // namespace WQ
