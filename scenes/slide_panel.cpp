/*
 * Runs the slide show screen: it builds the slides, hosts the edit panel for one frame at a time
 * and answers the show view's pause and close buttons. Presets must be in SlideData before Inited
 * builds the slides, since they are handed out during construction. Inited also fills the static
 * node handles that the slides use for shows and captures, and Destroy empties them. The edit
 * panel borrows the action and pose cells of the home screen by reparenting them, so each way out
 * returns them before this panel's nodes go.
 */
#include "scenes/slide_panel.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "home/maker_panel.h"
#include "rewards/ask_panel.h"
#include "scenes/cg_item.h"
#include "scenes/scheme_file_list_data.h"
#include "scenes/slide_item.h"
#include "stage/photo_screenshot_tool.h"
#include "stage/pose_item.h"
#include "stage/room_move_item.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/game_data.h"

namespace {

constexpr const char* kList = "EditPanel/PoseVerticalGroup";

engine::TweenManager* Tweens() { return WQ::PanelController::Instance().Tweens(); }

// Null both when the handle's node is gone and when the node lacks the component, so the static
// getters below can be called after the panel was destroyed.
template <class T>
T* ComponentAt(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

engine::Image* SlidePanel::EditSceneBgImage() { return ComponentAt<engine::Image>(EditSceneBg); }

engine::VerticalLayoutGroup* SlidePanel::VerticalLayoutGroup() { return ComponentAt<engine::VerticalLayoutGroup>(ScreenshotParent); }

SlidePanel::SlidePanel() = default;
SlidePanel::~SlidePanel() = default;

double SlidePanel::Now() const {
    const engine::Clock* clock = PhotoServices::Current().clock;
    return clock ? clock->UnscaledTime() : 0;
}

void SlidePanel::OnInit() {
    PanelPath = "Panel/SlidePanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
    isLoading = true;
    LoadPresets();
    // Loaded ahead of the Instantiate calls that make slides and frames. A failed load is logged
    // and nothing more; those calls check for a null node themselves.
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates())
        for (const char* path : {SlideItem::kTemplate, CGItem::kTemplate, CGItem::kRoleTemplate})
            if (engine::TemplateLoad load = templates->Load(path); !load) engine::Log::Error(load.error);
}

void SlidePanel::LoadPresets() {
    std::optional<std::vector<SweetHeartBaby>> presets = SchemeStagingReader::Load(SchemeStagingReader::Folder());
    if (!presets) {
        engine::Log::Debug("Spine Scheme Json的文件列表集合为空");
        return;
    }
    std::vector<SweetHeartBaby>& list = SlideData::Instance().SweetHeartsSchemeList;
    // Appended, not assigned, so Destroy has to clear the list or a reopened panel would hold each
    // preset twice.
    for (SweetHeartBaby& staging : *presets) list.push_back(std::move(staging));
}

// Wires a button to a method without arguments and ties it to the panel's lifetime, since the
// lambda holds a bare this.
void SlidePanel::BindButton(std::string_view path, void (SlidePanel::*handler)()) {
    Bind<engine::Button>(path).OnClicked().AddListener([this, handler] { (this->*handler)(); }, Lifetime());
}

void SlidePanel::Inited() {
    mSlideParent = &BindNode("Scroll View/Viewport/Content");
    mEditPanel = &BindNode("EditPanel");
    mPoseVerticalGroupTrans = &BindNode(kList);
    mVerticalGroupScrollRect = &Bind<engine::ScrollView>(kList);
    mActionParent = &BindNode("EditPanel/PoseVerticalGroup/Viewport/ActionContent");
    mPoseParent = &BindNode("EditPanel/PoseVerticalGroup/Viewport/PoseContent");
    // The order matters, because ShowTab picks by index: 0 action normal, 1 pose normal, 2 action
    // selected, 3 pose selected.
    mAllBtnGos = {&BindNode("EditPanel/PoseVerticalGroup/Mask/Action/Normal"), &BindNode("EditPanel/PoseVerticalGroup/Mask/Pose/Normal"),
                  &BindNode("EditPanel/PoseVerticalGroup/Mask/Action/Selected"),
                  &BindNode("EditPanel/PoseVerticalGroup/Mask/Pose/Selected")};
    mAllParents = {mActionParent, mPoseParent};
    mSaveBtn = &BindNode("EditPanel/PoseVerticalGroup/Save");
    mPlaySlideImage = &BindNode("ShowPanel/PauseBtn/Play");
    mPauseSlideImage = &BindNode("ShowPanel/PauseBtn/Pause");
    // The results of these five are not kept. The same components are fetched later by
    // GetComponent, and the edit panel's fades rely on the CanvasGroup being there.
    Bind<engine::Image>("EditPanel/SceneBg");
    Bind<engine::CanvasGroup>("EditPanel");
    Bind<engine::Image>("ShowPanel/CGItemParent/BG");
    Bind<engine::Image>("ShowPanel/Fade");
    Bind<engine::VerticalLayoutGroup>("Scroll View Capture/Viewport/Content");

    // Other classes reach these nodes through static handles, so they are filled before any slide
    // is built.
    EditSceneItemParent = BindNode("EditPanel/SceneItemParent").Handle();
    EditSceneBg = BindNode("EditPanel/SceneBg").Handle();
    ShowPanelGo = BindNode("ShowPanel").Handle();
    ShowPanelSceneItemParent = BindNode("ShowPanel/CGItemParent/ItemParent").Handle();
    ShowPanelBG = BindNode("ShowPanel/CGItemParent/BG").Handle();
    ShowPanelFade = BindNode("ShowPanel/Fade").Handle();
    ScreenshotGo = BindNode("Scroll View Capture").Handle();
    ScreenshotParent = BindNode("Scroll View Capture/Viewport/Content").Handle();
    // The show, capture and edit views start hidden and are switched on when used.
    ShowPanelGo.Get()->SetActive(false);
    ScreenshotGo.Get()->SetActive(false);
    mEditPanel->SetActive(false);

    BindButton("Close", &SlidePanel::Close);
    BindButton("EditPanel/PoseVerticalGroup/Save", &SlidePanel::OnSaveBtnClick);
    // Import Photo has no function in the slide editor.
    Bind<engine::Button>("EditPanel/PoseVerticalGroup/ImportPhoto");
    // ShowVerticalGroup takes an argument, so BindButton does not fit here.
    Bind<engine::Button>("EditPanel/PoseVerticalGroup/CloseBtn").OnClicked().AddListener([this] { ShowVerticalGroup(false); },
                                                                                        Lifetime());
    BindButton("EditPanel/PoseVerticalGroup/Mask/Action", &SlidePanel::OnActionBtnClick);
    BindButton("EditPanel/PoseVerticalGroup/Mask/Pose", &SlidePanel::OnPoseBtnClick);
    BindButton("EditPanel/Close", &SlidePanel::OnCloseEditPanelBtnClick);
    BindButton("ShowPanel/PauseBtn", &SlidePanel::OnPauseBtnClick);
    BindButton("ShowPanel/Close", &SlidePanel::OnCloseSlideBtnClick);
    BindButton("EditPanel/SceneBg", &SlidePanel::OnSceneBgBtnClick);
    Listen(true);

    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    // Each slide is made as tall as the visible viewport and keeps its own width.
    const float height = BindNode("Scroll View/Viewport").Size().y;
    // Without a template library the panel comes up with no slides. A failed instantiate ends the
    // loop but keeps the slides already made.
    for (int n = 1; n <= kSlideCount && templates; ++n) {
        engine::Node* slide = templates->Instantiate(SlideItem::kTemplate, *mSlideParent);
        if (!slide) {
            engine::Log::Error(std::string("SlidePanel: cannot make a slide from ") + SlideItem::kTemplate);
            break;
        }
        slide->SetName("Slide" + std::to_string(n));
        slide->SetSize({slide->Size().x, height});
        // Must be make_shared: a slide publishes itself with weak_from_this when it shows a frame,
        // and the pause button finds nothing if no shared_ptr owns it. The first slide built takes
        // the presets.
        mSlideItemsList.push_back(std::make_shared<SlideItem>(*slide, n));
    }
}

void SlidePanel::Listen(bool add) {
    // Repeated calls with the same value do nothing, so listeners are neither added twice nor
    // removed twice.
    if (add == m_listening) return;
    m_listening = add;
    using WQ::EventCenter;
    const engine::LifetimeRef life = Lifetime();
    // Removal passes newly made bindings, not the ones that were added, so the pairs of event and
    // method in the two branches must stay the same.
    const auto edit = WQ::Bind(this, &SlidePanel::ShowEditPanel, life);
    const auto list = WQ::Bind(this, &SlidePanel::ShowVerticalGroup, life);
    const auto action = WQ::Bind(this, &SlidePanel::OnActionBtnClick, life);
    const auto autoShow = WQ::Bind(this, &SlidePanel::AutoShowEditPoseItem, life);
    if (add) {
        // The event names mislead: ShowSlideVericalGroup opens or closes the whole edit panel,
        // while OnClickEditPoseItem moves the list in or out.
        EventCenter::AddListener<EventType::ShowSlideVericalGroup>(edit);
        EventCenter::AddListener<EventType::OnClickEditPoseItem>(list);
        EventCenter::AddListener<EventType::OnClickSlideActionBtn>(action);
        EventCenter::AddListener<EventType::AutoShowEditPoseItem>(autoShow);
    } else {
        EventCenter::RemoveListener<EventType::ShowSlideVericalGroup>(edit);
        EventCenter::RemoveListener<EventType::OnClickEditPoseItem>(list);
        EventCenter::RemoveListener<EventType::OnClickSlideActionBtn>(action);
        EventCenter::RemoveListener<EventType::AutoShowEditPoseItem>(autoShow);
    }
}

void SlidePanel::OnShow() { PanelBase::OnShow(); }

void SlidePanel::OnShowed() {
    PanelBase::OnShowed();
    WQ::CommonData::Instance().IsInSlideScene = true;
    SetLanguageText("Title/Banner/Text", kBannerText);
    SetLanguageText("ShowPanel/PauseBtn/Play/Text", kPlayText);
    SetLanguageText("ShowPanel/PauseBtn/Pause/Text", kPauseText);
}

void SlidePanel::OnClosed() {
    PanelBase::OnClosed();
    // The home's cells go home before anything of this panel is destroyed.
    MoveHomeCells(false);
    WQ::CommonData::Instance().IsInSlideScene = false;
    GameData& game = GameData::Instance();
    // Cleared after tracking, so one value of active is reported once, and a close with nothing
    // active reports nothing.
    if (!game.active.empty()) {
        WQ::EventAnalytics::Instance().EventTrack("Slide", "function", game.active);
        game.active.clear();
    }
}

void SlidePanel::Destroy(const std::string& name) {
    // Repeated from OnClosed in case the panel is destroyed without being closed. Cells already
    // home are passed over, so doing it twice changes nothing.
    MoveHomeCells(false);
    Listen(false);
    // The slides are disposed while the panel's nodes still exist, because a running show puts its
    // scene back and a cut-short capture resets the mask camera.
    for (const auto& slide : mSlideItemsList) slide->Dispose();
    mSlideItemsList.clear();
    // A plain pointer to one of the frames just freed, so it must not survive this point.
    CurEditCGItem = nullptr;
    EditSceneItemParent = {};
    EditSceneBg = {};
    ShowPanelSceneItemParent = {};
    ShowPanelGo = {};
    ShowPanelBG = {};
    ShowPanelFade = {};
    ScreenshotGo = {};
    ScreenshotParent = {};
    EditSceneBGID = 0;
    SlideData& slide = SlideData::Instance();
    // SlideData outlives the panel. Clearing the list and the flag lets the next panel load the
    // presets afresh and give them to its first slide.
    slide.SlideSceneSpineDict.clear();
    slide.SweetHeartsSchemeList.clear();
    slide.IsInitedSweetHeart = false;
    // Stopped before the base destroys the nodes they move; the closing fade's completion also
    // touches mEditPanel.
    m_listTween.Kill();
    m_fadeTween.Kill();
    PanelBase::Destroy(name);
}

// ---- the edit panel

void SlidePanel::ShowEditPanel(bool show) {
    if (!show) {
        CloseEditPanel();
        return;
    }
    mEditPanel->SetActive(true);
    mIsSaved = false;
    mVerticalGroupScrollRect->SetContent(mActionParent);
    if (engine::TweenManager* tweens = Tweens()) {
        auto& group = *mEditPanel->GetComponent<engine::CanvasGroup>();
        group.SetAlpha(0);
        // A closing fade may still be under way, and its completion would hide the panel that was
        // just opened.
        m_fadeTween.Kill();
        m_fadeTween = engine::TweenFade(*tweens, group, 1.f, moveAnimDuration).SetDelay(kOpenDelay).SetOwner(Lifetime());
    }
    // The flag reads against its name: true means the list is in view, false that it is moved out.
    mIsClosed = true;
    mSaveBtn->SetActive(true);
    SlideList(kListInX, kOpenDelay);
    MoveHomeCells(true);
}

void SlidePanel::CloseEditPanel() {
    // The list leaves and the cells go home at once, while the panel itself stays active until its
    // fade ends. Without a tween manager it is hidden right away.
    mIsClosed = false;
    SlideList(kListOutX, 0);
    if (engine::TweenManager* tweens = Tweens()) {
        m_fadeTween.Kill();
        m_fadeTween = engine::TweenFade(*tweens, *mEditPanel->GetComponent<engine::CanvasGroup>(), 0.f, moveAnimDuration)
                          .SetOwner(Lifetime())
                          .OnComplete([this] { mEditPanel->SetActive(false); });
    } else {
        mEditPanel->SetActive(false);
    }
    MoveHomeCells(false);
}

void SlidePanel::SlideList(float x, double delay) {
    engine::TweenManager* tweens = Tweens();
    // Without a tween manager the list jumps to its place and the delay is ignored.
    if (!tweens) {
        mPoseVerticalGroupTrans->SetAnchoredPosition({x, mPoseVerticalGroupTrans->AnchoredPosition().y});
        return;
    }
    // One tween at a time owns the x position; a quick open and close would otherwise leave two
    // pulling it to different places.
    m_listTween.Kill();
    m_listTween = engine::TweenAnchoredPositionX(*tweens, *mPoseVerticalGroupTrans, x, moveAnimDuration)
                      .SetEase(engine::Ease::OutBack)
                      .SetDelay(delay)
                      .SetOwner(Lifetime());
}

// True as soon as one cell of either kind sits under this panel. Action cells are held weakly, so
// ones that have died are passed over.
bool SlidePanel::HoldsHomeCells() const {
    for (const auto& cell : StageCells::Instance().ScreenActionItemList)
        if (auto live = cell.lock(); live && live->Node() && live->Node()->Parent() == mActionParent) return true;
    for (const auto& cell : StageCells::Instance().ScreenPoseItemList)
        if (cell && cell->Node() && cell->Node()->Parent() == mPoseParent) return true;
    return false;
}

void SlidePanel::MoveHomeCells(bool borrow) {
    // Borrowing and returning differ only in the target parents. If a home parent no longer
    // exists, its group of cells stays where it is.
    engine::Node* actions = borrow ? mActionParent : MakerPanel::GlobalActionParent.Get();
    engine::Node* poses = borrow ? mPoseParent : MakerPanel::GlobalPoseParent.Get();
    StageCells& cells = StageCells::Instance();
    if (actions)
        for (const auto& cell : cells.ScreenActionItemList)
            if (auto live = cell.lock())
                if (engine::Node* node = live->Node(); node && node->Parent() != actions) node->SetParent(actions);
    if (poses)
        for (const auto& cell : cells.ScreenPoseItemList)
            if (engine::Node* node = cell ? cell->Node() : nullptr; node && node->Parent() != poses) node->SetParent(poses);
}

void SlidePanel::ShowVerticalGroup(bool in) {
    mIsClosed = in;
    SlideList(in ? kListInX : kListOutX, 0);
    mSaveBtn->SetActive(in);
}

// For a role this toggles: a list in view goes out and one that is out comes in. For anything else
// it moves the list out whatever its state.
void SlidePanel::ShowVerticalGroupPanel(bool isRole) { ShowVerticalGroup(isRole ? !mIsClosed : false); }

void SlidePanel::AutoShowEditPoseItem() {
    if (!mIsClosed) ShowVerticalGroup(true);
}

// Each tab has a normal and a selected picture, and one of each shows. For action, 2 and 1 go on,
// so action looks selected and pose normal; for pose, 3 and 0 go on.
void SlidePanel::ShowTab(bool action) {
    for (engine::Node* image : mAllBtnGos) image->SetActive(false);
    mAllBtnGos[action ? 2 : 3]->SetActive(true);
    mAllBtnGos[action ? 1 : 0]->SetActive(true);
    engine::Node* shown = action ? mActionParent : mPoseParent;
    for (engine::Node* parent : mAllParents) parent->SetActive(parent == shown);
    // The scroll view must follow the content shown, or it would go on scrolling the one just
    // hidden.
    mVerticalGroupScrollRect->SetContent(shown);
}

void SlidePanel::OnActionBtnClick() { ShowTab(true); }
void SlidePanel::OnPoseBtnClick() { ShowTab(false); }

void SlidePanel::OnSceneBgBtnClick() {
    // A click on the background puts the list away and drops the selection. The role is told
    // first, while the handle still points to it.
    ShowVerticalGroup(false);
    SlideData& slide = SlideData::Instance();
    if (RoomMoveItem* selected = slide.CurrentSelectRole.Get()) selected->DisAssist();
    slide.CurrentSelectRole = {};
}

void SlidePanel::ResetSelection() {
    SlideData& slide = SlideData::Instance();
    slide.ResetSlideSelectRole();
    slide.ResetActionItemsBG();
    slide.ResetPoseItemsBG();
}

void SlidePanel::OnSaveBtnClick() {
    // The selection and the cell highlights are reset before the frame stores the scene.
    ResetSelection();
    // Saved only when the frame took it: a failed write leaves the close to ask again.
    if (CurEditCGItem) mIsSaved = CurEditCGItem->ReplaceSweetHeatLocal();
}

// One object marked as operated on is enough. With no edit scene the answer is false, so closing
// goes ahead without a question.
bool SlidePanel::EditSceneChanged() const {
    engine::Node* edit = EditSceneItemParent.Get();
    if (!edit) return false;
    for (RoomMoveItem* item : SceneObjectsOf(*edit))
        if (item->IsOperation) return true;
    return false;
}

void SlidePanel::DestroyEditScene() {
    if (engine::Node* edit = EditSceneItemParent.Get())
        for (const auto& child : edit->Children()) child->Destroy();
}

void SlidePanel::OnCloseEditPanelBtnClick() {
    ResetSelection();
    // Asks only about changes not yet saved. After a Save, further edits do not bring the question
    // up, but the closing path below stores them anyway.
    if (EditSceneChanged() && !mIsSaved) {
        const engine::LifetimeRef life = Lifetime();
        // The ask panel keeps this closure and may outlive the slide panel. The lifetime is
        // captured to detect that, and then the answer only closes the ask panel.
        AnswerAction answer = [this, life](bool yes) {
            if (!life.Expired()) OnCloseAnswer(yes);
            else WQ::PanelController::Instance().Close(AskPanel::kTypeName);
        };
        WQ::PanelController::Instance().Open<AskPanel>({answer, WQ::Tools::GetLanguage(kAskSaveText), {}});
        // The edit panel stays open behind the question; OnCloseAnswer finishes the close.
        return;
    }
    // Stored while the objects are still there; they go at the end of the frame.
    if (CurEditCGItem) CurEditCGItem->ReplaceSweetHeatLocal();
    CloseEditPanel();
    DestroyEditScene();
    mIsSaved = false;
}

void SlidePanel::OnCloseAnswer(bool yes) {
    // A yes has to be stored before the scene is destroyed. A no skips the store, so the frame
    // keeps what it last saved. mIsSaved is reset at the next opening.
    if (yes && CurEditCGItem) CurEditCGItem->ReplaceSweetHeatLocal();
    CloseEditPanel();
    DestroyEditScene();
    WQ::PanelController::Instance().Close(AskPanel::kTypeName);
}

// ---- the show view

void SlidePanel::OnPauseBtnClick() {
    const double now = Now();
    // Clicks closer together than the debounce are ignored and do not move mClickTime, so the wait
    // runs from the last accepted click.
    if (now - mClickTime < kPauseDebounce) return;
    mClickTime = now;
    // The slide is held weakly in SlideData, so one disposed with its panel gives null here
    // instead of a dangling pointer.
    std::shared_ptr<SlideShow> current = SlideData::Instance().CurSlideItem.lock();
    if (current && current->IsPauseSlide()) {
        // The pause picture shows while the show runs and the play picture while it is paused.
        mPauseSlideImage->SetActive(true);
        mPlaySlideImage->SetActive(false);
        current->RestartSlideAnim();
        return;
    }
    mPauseSlideImage->SetActive(false);
    mPlaySlideImage->SetActive(true);
    // Sets a request only. The slide acts on it when the current frame's hold ends, so a fade in
    // under way still finishes.
    if (current) current->SetPauseSlide(true);
}

void SlidePanel::OnCloseSlideBtnClick() {
    std::shared_ptr<SlideShow> current = SlideData::Instance().CurSlideItem.lock();
    if (!current) return;
    // Stopping puts the borrowed scene back into its frame and resets the index, so the next Play
    // begins at the first frame.
    current->StopSlideAnim();
    ShowPanelGo.Get()->SetActive(false);
}
