#pragma once
// The base of every screen and popup. The panel controller creates a panel, then calls, in order:
// OnInit (before the panel's node exists), Init (the node from the template at PanelPath),
// Inited (node attached to its layer), OnShow (at every open) and OpenAnimation; closing calls
// CloseAnimation, which hides the panel and applies its cache policy. Subclasses call the base
// operation first when they override one.
//
// A panel that takes arguments declares them as Args (panel_args.h) and shows itself in
// `void OnShow(const Args& args)`, which calls PanelBase::OnShow() first; opens by class and by
// type name both land there, with arguments already checked. A panel without Args overrides OnShow().
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/ui/node.h"
#include "framework/panels/panel_args.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace WQ {

// The layer a panel's node is attached to; later layers draw above earlier ones.
enum class PanelOrder { Canvas = 0, CanvasEffect = 1, CanvasWindows = 2, CanvasTips = 3 };

// What closing does to a panel.
enum class CacheType {
    Always = 0,   // kept hidden and registered; the next open shows it again
    Cache = 1,    // kept hidden for 5 s, then destroyed unless opened again
    RealTime = 2, // destroyed at once
};

// Button kinds for the click analytics.
enum class MarkButtonType {
    SHOP = 0, GACHA = 1, TASK = 2, SOCIAL = 3, PHOTO_TAKE = 4, Screenshot = 5, SHARE = 6, PHOTO_ADD = 7,
    CREATE_ROLE = 8, CREATE_SCENE = 9, PARTNER = 10, SET = 11, SAVESLIDE = 12, PREVIEW = 13, SIZE = 14,
};

struct PanelType;

// A template child a panel needs is missing or lacks the component: names the template and path.
class PanelBindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PanelBase {
public:
    static constexpr double kCacheSeconds = 5.0;
    // A panel takes no arguments unless it declares its own Args.
    using Args = NoPanelArgs;

    PanelBase() = default;
    virtual ~PanelBase();
    PanelBase(const PanelBase&) = delete;
    PanelBase& operator=(const PanelBase&) = delete;

    std::string PanelPath;                    // template path, set in OnInit ("Panel/StartPanel")
    engine::NodeHandle panelTransform;        // the panel's node; empty before Init and after Destroy
    CacheType cacheType = CacheType::RealTime;
    PanelOrder panelOrder = PanelOrder::Canvas;
    bool isCaching = false; // closed and kept (Always, Cache)
    bool isLoading = false; // opened behind the loading screen

    // Brings the panel to the front of its layer and makes its canvas group visible.
    virtual void OpenAnimation();
    // Hides the panel, then applies its cache policy.
    virtual void CloseAnimation();
    // Before the node exists: set PanelPath, panelOrder, cacheType, isLoading.
    virtual void OnInit() {}
    // Once the node exists and is attached: bind children (may throw PanelBindError).
    virtual void Inited() {}
    // At every open (also when already open). Base: the click sound on every button, the stay-time
    // mark, CommonData.CurOpenPanelName. Panels with Args show in OnShow(const Args&) instead.
    virtual void OnShow();
    virtual void OnShowing() {}
    virtual void OnShowed() {}
    virtual void OnClosing() {}
    // Base: ends the stay-time mark.
    virtual void OnClosed();
    // Unregisters the panel under name, destroys its node (at the end of the frame) and the panel
    // itself (after the frame), then has the asset loader drop its cached bundles.
    virtual void Destroy(const std::string& name);
    // Click handler that shrinks the button to 0.9 of its width's scale and back (0.1 s each),
    // then runs tweenCallback.
    void OnClickEventForButton(engine::Button& button, std::function<void()> tweenCallback);

    // Closes this panel through the controller.
    void Close();
    // Creates the node from PanelPath. Returns false and fills error when the template fails.
    bool Init(std::string& error);
    // The cache policy after a close.
    void DestroyThisPanelObj();
    // End of the Cache policy's wait: destroys the panel unless it was opened again.
    void WaitCaching();
    // Starts (showing) or sends (closing) the stay-time event of GachaPanel and StudioPanel.
    void MarkPanelStayTime(bool isShow);
    // The "Click" analytics event for a main button (nothing for GACHA, TASK, PHOTO_TAKE).
    static void MarkButtonClick(MarkButtonType buttonType);

    // The full type name the controller registers the panel under ("WQ.ToastTip", "StartPanel").
    const std::string& TypeName() const { return m_typeName; }
    // The panel's node, or nullptr.
    engine::Node* Root() const { return panelTransform.Get(); }
    engine::CanvasGroup* canvasGroup() const;
    // Expires when the panel is destroyed: for listeners and timers the panel owns.
    engine::LifetimeRef Lifetime() const { return m_lifetime.Ref(); }

protected:
    // The child at path under the root; throws PanelBindError naming the template and path.
    engine::Node& BindNode(std::string_view path) const;
    // The child's component T; throws PanelBindError when the child or the component is missing.
    template <class T>
    T& Bind(std::string_view path) const {
        engine::Node& node = BindNode(path);
        T* component = node.GetComponent<T>();
        if (!component) ThrowMissing(path, "component");
        return *component;
    }
    // Sets the text child at path to the language text of id.
    void SetLanguageText(std::string_view path, int id) const;

private:
    friend class PanelController;
    [[noreturn]] void ThrowMissing(std::string_view path, const char* what) const;

    std::string m_typeName;
    const PanelType* m_type = nullptr; // the class it was made as: shows it, converts loose arguments
    engine::Lifetime m_lifetime;
    int m_cacheWait = 0; // counts Cache closes and reopens; a wait that finds it changed does nothing
    bool m_destroyed = false;
};

} // namespace WQ
