/*
 * Builds the cells of the home pose drawer and the photo-mode picker from the saved rows, then
 * orders, marks and shows them. InitAnim has to come before the three Create methods, because they
 * hang their cells on content nodes that it looks up, and MakeCell makes nothing without a parent.
 * Sorting moves nodes among their siblings and leaves the StageCells lists in creation order, so a
 * cell's list position and its place on screen can differ. Node handles are checked at each use,
 * so a template that lacks a node loses that feature and the rest keeps working.
 */
#include "home/maker_pose_drawer.h"

#include "engine/core/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "home/dress_item.h"
#include "home/maker_screen_host.h"
#include "stage/pose_item.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

// A photo-mode action cell as the selection resets see it: the DressItem on the cell's node.
class ScreenActionCell final : public ActionCell {
public:
    // Action refers to the row it is given instead of copying it, so SortActionItems sees a lock
    // that changed after the cell was built. The row must stay in place as long as the cell is
    // used.
    ScreenActionCell(engine::Node& node, RoleAnimationTable& action) : Cell(&node), Action(action) {}
    void SetSelectBG(bool show) override {
        if (engine::Node* node = Cell.Get())
            if (auto* item = node->GetComponent<DressItem>()) item->SetSelectBG(show);
    }
    engine::Node* Node() const override { return Cell.Get(); }
    engine::NodeHandle Cell;
    RoleAnimationTable& Action;
};

namespace {

constexpr const char* kDrawer = "UI/Vertical/PoseVerticalGroup";
constexpr const char* kPicker = "ScreenPanel/PoseVerticalGroup";
constexpr int kSlideText = 10171;

// Logs with the path as the key and still returns null, so callers must accept a missing node.
// TryFind is called directly where a node is optional.
engine::Node* Required(engine::Node& root, std::string_view path) {
    engine::Node* node = root.TryFind(path);
    if (!node) engine::Log::Once(engine::LogLevel::Error, path, "home: the node " + std::string(path) + " is missing");
    return node;
}

// The actions passed in capture the drawer, which is why its own lifetime goes along as the
// listener's owner. A null node or one without a Button is skipped.
void OnClick(engine::Node* node, std::function<void()> action, engine::LifetimeRef owner) {
    if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr)
        button->OnClicked().AddListener(std::move(action), owner);
}

// Moves every locked cell to the end of its parent, keeping list order in both groups.
template <class Cells, class Locked>
void SortLockedLast(const Cells& cells, Locked locked) {
    // For children A (locked), B, C (locked), D, moving A gives B, C, D, A and moving C then gives
    // B, D, A, C. Unlocked cells are not moved themselves; they only close up.
    for (const auto& cell : cells) {
        if (!cell) continue;
        if (engine::Node* node = cell->Node(); node && locked(*cell)) node->SetAsLastSibling();
    }
}

} // namespace

MakerPoseDrawer::MakerPoseDrawer(MakerScreenHost& host) : m_host(host) {}

// The StageCells lists are shared and outlive the drawer, so they are emptied by hand.
// m_actionCells is a member and drops its references by itself after this body.
MakerPoseDrawer::~MakerPoseDrawer() {
    m_slide.Kill();
    StageCells& cells = StageCells::Instance();
    cells.DressAllPoseItemList.clear();
    cells.ScreenPoseItemList.clear();
    cells.ScreenFaceItemList.clear();
    cells.ScreenActionItemList.clear();
}

// Returns null when the loader, the prefab or the parent is missing. The log is keyed by prefab,
// so a whole grid that fails does not write a line for each row.
engine::Node* MakerPoseDrawer::MakeCell(const char* prefab, engine::Node* parent) {
    const auto& loader = WQ::LoaderManager::Instance().loader;
    const engine::UiTemplate* cell = loader ? loader->LoadPrefab(prefab) : nullptr;
    if (!cell || !parent) {
        engine::Log::Once(engine::LogLevel::Error, prefab, std::string("home: cannot make cells from ") + prefab);
        return nullptr;
    }
    return parent->AddChild(cell->Instantiate());
}

// ---- building

void MakerPoseDrawer::InitPoseGrid() {
    engine::Node& root = m_host.ScreenRoot();
    mPoseVerticalGroup = engine::NodeHandle(Required(root, kDrawer));
    mPoseContent = engine::NodeHandle(Required(root, std::string(kDrawer) + "/Viewport/Content"));
    auto& list = StageCells::Instance().DressAllPoseItemList;
    list.clear();
    // Takes the rows as they are, without the ID filter and the unlock-all step that
    // CreatePoseItems applies to the photo-mode cells.
    for (const auto& [id, row] : GameData::Instance().GetPoseSaveDataDict())
        if (engine::Node* node = MakeCell("prefabs/PoseItem", mPoseContent.Get()))
            list.push_back(std::make_shared<PoseItem>(node, row, false));
}

void MakerPoseDrawer::InitAnim() {
    engine::Node& root = m_host.ScreenRoot();
    engine::Node* picker = Required(root, kPicker);
    mUIParent = engine::NodeHandle(picker);
    // The tabs and contents all lie under the picker. Without it their handles stay empty, and the
    // Create methods make no cells.
    if (!picker) return;
    mActionParent = engine::NodeHandle(Required(*picker, "Viewport/ActionContent"));
    mPoseParent = engine::NodeHandle(Required(*picker, "Viewport/PoseContent"));
    mFaceParent = engine::NodeHandle(Required(*picker, "Viewport/FaceContent"));
    if (engine::Node* caption = root.TryFind("ScreenPanel/Slide/Text"))
        if (auto* text = caption->GetComponent<engine::Text>()) text->SetText(WQ::Tools::GetLanguage(kSlideText));
    const char* tabs[] = {"Mask/Action", "Mask/Pose", "Mask/Face"};
    // Tab i keeps its Normal node in slot i and its Selected node in slot i + 3, so the pose tab
    // (1) uses slots 1 and 4. ShowSelectedBg relies on this layout.
    for (int i = 0; i < 3; ++i) {
        engine::Node* tab = Required(*picker, tabs[i]);
        OnClick(tab, [this, i] { ShowSelectedBg(i); }, m_life.Ref());
        mAllBtnGos[i] = engine::NodeHandle(tab ? tab->TryFind("Normal") : nullptr);
        mAllBtnGos[i + 3] = engine::NodeHandle(tab ? tab->TryFind("Selected") : nullptr);
    }
    OnClick(Required(*picker, "CloseBtn"), [this] { ShowVerticalGroupAnim(false); }, m_life.Ref());
    // The order must match the tab order, since one index picks both. It is filled before
    // ShowSelectedBg(0), which reads it.
    mAllParents = {mActionParent, mPoseParent, mFaceParent};
    ShowSelectedBg(0);
}

void MakerPoseDrawer::CreateActionItems() {
    auto& list = StageCells::Instance().ScreenActionItemList;
    list.clear();
    m_actionCells.clear();
    int index = 0;
    for (auto& [id, action] : MakerCommonData::Instance().RoleAnimationTable) {
        engine::Node* node = MakeCell(DressItem::kTemplate, mActionParent.Get());
        // Prefab and parent are the same for each row, so one failure ends the loop.
        if (!node) break;
        if (!node->GetComponent<DressItem>()) node->AddComponent<DressItem>();
        m_host.BindActionCell(*node, action, index++);
        auto cell = std::make_shared<ScreenActionCell>(*node, action);
        // The drawer's own list keeps the concrete type, through which SortActionItems reads
        // Action. Both lists share the same cell object.
        m_actionCells.push_back(cell);
        list.push_back(cell);
    }
}

void MakerPoseDrawer::CreatePoseItems() {
    auto& list = StageCells::Instance().ScreenPoseItemList;
    list.clear();
    GameData& game = GameData::Instance();
    const bool unlockAll = game.UnlockAllRolePoseItem();
    for (auto& [id, row] : game.GetPoseSaveDataDict()) {
        if (row.ID <= 0) continue;
        // Set before the PoseItem is built from the row, so the cell starts out unlocked. Rows
        // with an ID of 0 or less get no cell.
        if (unlockAll) row.isUnlock = true;
        if (engine::Node* node = MakeCell("prefabs/PoseItem", mPoseParent.Get()))
            list.push_back(std::make_shared<PoseItem>(node, row, true));
    }
}

void MakerPoseDrawer::CreateFaceItems() {
    auto& list = StageCells::Instance().ScreenFaceItemList;
    list.clear();
    GameData& game = GameData::Instance();
    const bool unlockAll = game.UnlockAllRoleFaceItem();
    // Follows the pose cells: rows with an ID of 0 or less are skipped, and the unlock is written
    // before the cell reads the row.
    for (auto& [id, row] : game.GetFaceSaveDataDict()) {
        if (row.ID <= 0) continue;
        if (unlockAll) row.isUnlock = true;
        if (engine::Node* node = MakeCell("prefabs/FaceItem", mFaceParent.Get()))
            list.push_back(std::make_shared<FaceItem>(node, row));
    }
}

// ---- ordering

void MakerPoseDrawer::SortActionItems() {
    // Gives the same order as SortLockedLast. The cells need no null check, because
    // CreateActionItems adds only cells it has just made.
    for (const auto& cell : m_actionCells)
        if (engine::Node* node = cell->Node(); node && !cell->Action.isUnlock) node->SetAsLastSibling();
}

void MakerPoseDrawer::SortPoseItems(bool isInScreen) {
    StageCells& cells = StageCells::Instance();
    SortLockedLast(isInScreen ? cells.ScreenPoseItemList : cells.DressAllPoseItemList,
                   [](const PoseItem& cell) { return !cell.PoseData.isUnlock; });
}

void MakerPoseDrawer::SortFaceItems() {
    SortLockedLast(StageCells::Instance().ScreenFaceItemList, [](const FaceItem& cell) { return !cell.FaceData.isUnlock; });
}

// ---- markers

void MakerPoseDrawer::RefreshPoseItemUI(bool isScreenShotPanel) {
    StageCells& cells = StageCells::Instance();
    const auto& list = isScreenShotPanel ? cells.ScreenPoseItemList : cells.DressAllPoseItemList;
    const auto& rows = GameData::Instance().GetPoseSaveDataDict();
    if (list.empty() || rows.empty()) return;
    // Cells are matched by ID, not by position, because the photo-mode list leaves out some rows.
    // The search stops at the first match, so a row updates at most one cell.
    for (const auto& [id, row] : rows)
        for (const auto& cell : list)
            if (cell && cell->PoseData.ID == row.ID) {
                cell->PoseData = row;
                cell->Init();
                break;
            }
}

void MakerPoseDrawer::updateRoleSelectBg() {
    StageCells& cells = StageCells::Instance();
    const auto& list = WQ::CommonData::Instance().IsInStudio ? cells.ScreenPoseItemList : cells.DressAllPoseItemList;
    const RoomMoveItem* selected = SlideData::Instance().CurrentSelectRole.Get();
    // Without a selected character, or with a negative index, the frames stay as they were.
    if (list.empty() || !selected || selected->PoseItemIndex < 0) return;
    // PoseItemIndex is compared with the node's place among its siblings, not with a list position
    // or pose ID. A sort that moves cells therefore changes which cell an index means: in the
    // order B, D, A, C, index 2 frames A.
    for (const auto& cell : list)
        if (engine::Node* node = cell ? cell->Node() : nullptr) cell->SetSelectBg(node->SiblingIndex() == selected->PoseItemIndex);
}

// ---- showing

bool MakerPoseDrawer::DrawerShown() const {
    // A missing drawer counts as hidden, so ShowPoseVerticalPanel takes its early return whenever
    // the host reports it closed.
    const engine::Node* drawer = mPoseVerticalGroup.Get();
    return drawer && drawer->ActiveSelf();
}

void MakerPoseDrawer::ShowDrawer(bool shown) {
    if (engine::Node* drawer = mPoseVerticalGroup.Get()) drawer->SetActive(shown);
}

void MakerPoseDrawer::ShowPoseVerticalPanel(bool isRoleItem, bool /*isClickPose*/) {
    WQ::CommonData& common = WQ::CommonData::Instance();
    if (isRoleItem) {
        updateRoleSelectBg();
        // Closed and hidden needs only the node switched on: no FlexAnim, no picker slide and no
        // sort at the end.
        if (m_host.DrawerClosed() && !DrawerShown()) {
            ShowDrawer(true);
            common.IsShowVerticalGroup = true;
            WQ::EventCenter::Broadcast<EventType::SetPoseBtnStatus>();
            return;
        }
        m_host.FlexAnim();
        // Read after FlexAnim, so the shared flag holds the state the host reports once the
        // animation was requested.
        common.IsShowVerticalGroup = m_host.DrawerClosed();
        ShowDrawer(true);
        if (!isShowVerticalGroupAnim) ShowVerticalGroupAnim(true);
        WQ::EventCenter::Broadcast<EventType::AutoShowEditPoseItem>();
        WQ::EventCenter::Broadcast<EventType::SetPoseBtnStatus>();
    } else {
        // FlexAnim is called here only when the host reports closed, whereas the branch above
        // calls it in either state.
        if (m_host.DrawerClosed()) {
            m_host.FlexAnim();
            ShowDrawer(true);
        }
        if (isShowVerticalGroupAnim) ShowVerticalGroupAnim(false);
        WQ::EventCenter::Broadcast<EventType::OnClickEditPoseItem>(false);
    }
    SortPoseItems(false);
}

// The flag changes even when there is no picker to move, so it records the requested state and not
// the end of a slide.
void MakerPoseDrawer::ShowVerticalGroupAnim(bool isOpen) {
    isShowVerticalGroupAnim = isOpen;
    engine::Node* picker = mUIParent.Get();
    if (!picker) return;
    // A slide still running would go on writing x against the new one, so it is stopped first.
    m_slide.Kill();
    const float x = isOpen ? kOpenX : kClosedX;
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    if (!tweens) {
        picker->SetAnchoredPosition({x, picker->AnchoredPosition().y});
        return;
    }
    // Opening from rest covers 973 units, from 600 to -373, in 0.25 s. OutBack runs a little past
    // the target before it settles. The tween is owned by the picker's lifetime, since it writes
    // to that node.
    m_slide = engine::TweenAnchoredPositionX(*tweens, *picker, x, kMoveAnimDuration);
    m_slide.SetEase(engine::Ease::OutBack).SetOwner(picker->Lifetime());
}

void MakerPoseDrawer::ShowSelectedBg(int btnIndex) {
    mParentBtnIndex = btnIndex;
    // For btnIndex 1 this turns on slot 4 (its Selected) and slots 0 and 2 (the Normal of the
    // others), and turns off 1, 3 and 5. btnIndex must be 0 to 2, as it also indexes mAllParents
    // unchecked.
    for (int j = 0; j < 6; ++j)
        if (engine::Node* state = mAllBtnGos[j].Get()) state->SetActive(j == btnIndex + 3 || (j < 3 && j != btnIndex));
    for (int j = 0; j < 3; ++j)
        if (engine::Node* content = mAllParents[j].Get()) content->SetActive(j == btnIndex);
    engine::Node* picker = mUIParent.Get();
    // The three contents share one scroll view, so it has to be pointed at the content just shown,
    // or it would go on scrolling a hidden one.
    if (auto* scroll = picker ? picker->GetComponent<engine::ScrollView>() : nullptr)
        scroll->SetContent(mAllParents[btnIndex].Get());
}
