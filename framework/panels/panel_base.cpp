/*
 * Carries a panel from template to screen and back. Init loads the template and attaches its node
 * to a layer, OpenAnimation makes it visible, and CloseAnimation hides it and hands over to the
 * cache policy, which may end in Destroy. The controller singleton supplies templates, layers and
 * tweens, and its registry, keyed by type name, decides whether a close still concerns this panel.
 * Listeners and timers hang on the lifetime that Destroy ends.
 */
#include "framework/panels/panel_base.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/tables/common_data.h"
#include "framework/analytics/event_analytics.h"
#include "framework/tables/tools.h"
#include "framework/panels/panel_controller.h"

namespace WQ {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

std::string WithoutClone(std::string name) {
    // "StartPanel(Clone)" has 17 characters; cutting the 7 of the suffix leaves "StartPanel".
    // Other names pass unchanged.
    if (name.size() >= kCloneSuffix.size() && name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
    return name;
}

} // namespace

PanelBase::~PanelBase() = default;

// Looked up at each call rather than stored, so it gives nullptr once Destroy has emptied the
// handle.
engine::CanvasGroup* PanelBase::canvasGroup() const {
    engine::Node* node = Root();
    return node ? node->GetComponent<engine::CanvasGroup>() : nullptr;
}

void PanelBase::OpenAnimation() {
    OnShowing();
    if (engine::Node* node = Root()) node->SetAsLastSibling();
    if (engine::CanvasGroup* group = canvasGroup()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    OnShowed();
}

void PanelBase::CloseAnimation() {
    OnClosing();
    // A panel without a canvas group is neither shown nor hidden.
    if (engine::CanvasGroup* group = canvasGroup()) {
        // Alpha alone would leave an invisible panel that still catches clicks, so input and
        // raycasts are switched off with it.
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    // OnClosed must run before the cache policy: the stay-time mark reads the node's name, and
    // Destroy empties the handle to that node.
    OnClosed();
    DestroyThisPanelObj();
}

void PanelBase::OnShow() {
    if (engine::Node* node = Root()) PanelController::Instance().BindChildButtonClickSound(*node, true);
    MarkPanelStayTime(true);
    CommonData::Instance().CurOpenPanelName = m_typeName;
}

void PanelBase::OnClosed() { MarkPanelStayTime(false); }

void PanelBase::Destroy(const std::string& name) {
    // A second call does nothing, so the node is destroyed and the panel unregistered once.
    if (m_destroyed) return;
    m_destroyed = true;
    if (engine::Node* node = Root()) node->Destroy();
    panelTransform = {};
    m_lifetime.End();
    // Unregistering comes last, when the node handle is empty and the lifetime has ended, so the
    // controller gets a panel whose timers and listeners are already cut off.
    PanelController::Instance().Unregister(name, *this);
}

void PanelBase::OnClickEventForButton(engine::Button& button, std::function<void()> tweenCallback) {
    engine::Node& node = button.GetNode();
    // The scale is read when the handler is attached, not at the click. With 1.2 the button goes
    // to 1.08 and back to 1.2; a second click halfway through still ends at 1.2 instead of
    // shrinking further.
    const float scale = node.LocalScale().x;
    engine::NodeHandle handle = node.Handle();
    button.OnClicked().AddListener(
        [handle, scale, callback = std::move(tweenCallback)] {
            engine::Node* target = handle.Get();
            engine::TweenManager* tweens = PanelController::Instance().Tweens();
            // Without a live node or a tween manager there is nothing to animate, so the callback
            // runs at once and the click still takes effect.
            if (!target || !tweens) {
                if (callback) callback();
                return;
            }
            engine::Sequence sequence = tweens->CreateSequence();
            sequence.Append(engine::TweenLocalScale(*tweens, *target, 0.9f * scale, 0.1));
            sequence.Append(engine::TweenLocalScale(*tweens, *target, scale, 0.1));
            sequence.OnComplete([callback] {
                if (callback) callback();
            });
        },
        node.Lifetime());
}

void PanelBase::Close() { PanelController::Instance().Close(m_typeName); }

bool PanelBase::Init(std::string& error) {
    engine::TemplateLibrary* templates = PanelController::Instance().Templates();
    if (!templates) {
        error = "no template library for " + PanelPath;
        return false;
    }
    engine::TemplateLoad load = templates->Load(PanelPath);
    if (!load) {
        error = load.error;
        return false;
    }
    std::unique_ptr<engine::Node> node = load.value->Instantiate();
    // Panels are shown and hidden through their canvas group; templates may leave it out.
    if (!node->GetComponent<engine::CanvasGroup>()) node->AddComponent<engine::CanvasGroup>();
    // Until AddChild takes it, the node is owned by the local pointer, so the missing-layer return
    // frees it and leaves panelTransform unset.
    engine::Node* layer = PanelController::Instance().Layer(panelOrder);
    if (!layer) {
        error = "no layer for " + PanelPath + " (the panel controller was not initialised)";
        return false;
    }
    panelTransform = layer->AddChild(std::move(node))->Handle();
    return true;
}

void PanelBase::DestroyThisPanelObj() {
    PanelController& controller = PanelController::Instance();
    PanelBase* registered = controller.Find(m_typeName);
    // The closing hooks run before this point and may already have removed the panel from the
    // registry; the policy then has nothing to do.
    if (registered != this) return;
    switch (cacheType) {
    case CacheType::RealTime:
        Destroy(m_typeName);
        break;
    case CacheType::Cache: {
        isCaching = true;
        // Each close keeps its own number, so an old timer cannot cut a later wait short. Close at
        // 0 s takes 1, a reopen makes it 2, and a close at 3 s takes 3. The first timer fires at 5
        // s, sees 3 instead of 1 and does nothing; the second destroys the panel at 8 s. With no
        // routines available the panel simply stays hidden.
        const int wait = ++m_cacheWait;
        if (engine::Routines* routines = PanelController::Engine().routines) {
            routines->Start(engine::RoutineSteps().Wait(kCacheSeconds).Call([this, wait] {
                if (wait == m_cacheWait) WaitCaching();
            }),
                            Lifetime());
        }
        break;
    }
    case CacheType::Always:
        isCaching = true;
        break;
    }
}

void PanelBase::WaitCaching() {
    if (isCaching) Destroy(m_typeName);
}

// An event needs three things: analytics enabled for the country, the node's name in the allowed
// list, and an exit key for that name. The lookup uses the node's name without its clone suffix,
// not the registered type name. Showing and closing use the same key, which pairs the start with
// the send.
void PanelBase::MarkPanelStayTime(bool isShow) {
    engine::Node* node = Root();
    if (!node) return;
    const std::string name = WithoutClone(node->Name());
    CommonData& data = CommonData::Instance();
    if (!data.analyzeCountry) return;
    if (std::find(data.AllowDurationPanelNames.begin(), data.AllowDurationPanelNames.end(), name) ==
        data.AllowDurationPanelNames.end())
        return;
    auto key = data.exitKey.find(name);
    if (key == data.exitKey.end()) return;
    if (isShow)
        EventAnalytics::Instance().TimeEvent(key->second);
    else
        EventAnalytics::Instance().EventTrack(key->second);
}

void PanelBase::MarkButtonClick(MarkButtonType buttonType) {
    const char* name = nullptr;
    switch (buttonType) {
    case MarkButtonType::SHOP: name = "ClickButton_Shop"; break;
    case MarkButtonType::SOCIAL: name = "ClickButton_Social"; break;
    case MarkButtonType::Screenshot: name = "ClickButton_Screenshot"; break;
    case MarkButtonType::SHARE: name = "ClickButton_Share"; break;
    case MarkButtonType::PHOTO_ADD: name = "ClickButton_AddPhoto"; break;
    case MarkButtonType::CREATE_ROLE: name = "ClickButton_CreateRole"; break;
    case MarkButtonType::CREATE_SCENE: name = "ClickButton_CreateScene"; break;
    case MarkButtonType::PARTNER: name = "ClickButton_Partner"; break;
    case MarkButtonType::SET: name = "ClickButton_Set"; break;
    case MarkButtonType::SAVESLIDE: name = "ClickButton_SaveSlide"; break;
    case MarkButtonType::PREVIEW: name = "ClickButton_clear"; break;
    case MarkButtonType::SIZE: name = "ClickButton_size"; break;
    case MarkButtonType::GACHA:
    case MarkButtonType::TASK:
    case MarkButtonType::PHOTO_TAKE: return;
    }
    if (name) EventAnalytics::Instance().EventTrack("Click", "click_name", std::string(name));
}

engine::Node& PanelBase::BindNode(std::string_view path) const {
    engine::Node* node = Root();
    // An empty path means the root itself, which lets a panel bind components on its own node.
    engine::Node* child = node ? (path.empty() ? node : node->TryFind(path)) : nullptr;
    if (!child) ThrowMissing(path, "child");
    return *child;
}

void PanelBase::SetLanguageText(std::string_view path, int id) const {
    Bind<engine::Text>(path).SetText(Tools::GetLanguage(id));
}

void PanelBase::ThrowMissing(std::string_view path, const char* what) const {
    // For example: template "Panel/LoadingPanel": component missing at "LoadingText".
    throw PanelBindError("template \"" + PanelPath + "\": " + what + " missing at \"" + std::string(path) + "\"");
}

} // namespace WQ
