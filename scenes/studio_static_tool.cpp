/*
 * Holds what the studio's parts share: nodes of the studio panel found by path, the state of a
 * preview or slot edit, and the preset stagings. Lookups are cached in handles and repeated once a
 * node is gone, so callers have to expect null. The layout sums take the pad flag and sizes as
 * arguments, and the Get versions feed them the running UI's values. Presets are loaded at the
 * first request and kept until Dispose.
 */
#include "scenes/studio_static_tool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_root.h"
#include "framework/launch/game_lanuch.h"
#include "framework/panels/panel_controller.h"
#include "scenes/scheme_file_list_data.h"
#include "scenes/studio_move_role_item.h"

namespace {

// May be null, so callers test it before use.
engine::UiRoot* Ui() { return WQ::PanelController::Engine().ui; }

// Counts as not a pad while there is no launcher instance.
bool IsPad() { return WQ::GameLanuch::_instance && WQ::GameLanuch::_instance->IsPad; }

// The rectangle spanned by corners 0 and 2 of a node's scene corners.
engine::Rect SceneRect(const engine::Node& node) {
    // Corner 0 supplies the origin and the opposite corner the size: (10, 20) and (110, 70) give x
    // 10, y 20, width 100, height 50.
    const std::array<engine::Vec2, 4> corners = node.WorldCorners();
    const engine::Vec2 a = corners[0], c = corners[2];
    return {a.x, a.y, std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

} // namespace

// Keeps the node and not the item, so Get has to find the component anew and can notice that it
// has gone.
StudioMoveRoleItemRef::StudioMoveRoleItemRef(StudioMoveRoleItem* item)
    : m_node(item ? item->NodePtr() : nullptr) {}

StudioMoveRoleItem* StudioMoveRoleItemRef::Get() const {
    engine::Node* node = m_node.Get();
    // A node marked as destroyed can still be reached through its handle, so it is turned away
    // here as well.
    if (!node || node->IsMarkedDestroyed()) return nullptr;
    auto* item = node->GetComponent<StudioMoveRoleItem>();
    return item && !item->IsDestroyed() ? item : nullptr;
}

engine::Node* StudioStaticTool::Lookup(engine::NodeHandle& cache, const char* path) {
    if (engine::Node* node = cache.Get(); node && !node->IsMarkedDestroyed()) return node;
    engine::UiRoot* ui = Ui();
    engine::Node* node = ui ? ui->CanvasRoot().TryFind(path) : nullptr;
    // A failed search stores an empty handle, so the next call searches again.
    cache = engine::NodeHandle(node);
    return node;
}

engine::Node* StudioStaticTool::GridItemScrollViewRectTrans() {
    // Has to be read before Lookup fills the cache. It limits the capture below to the first find;
    // later calls would record a position to which the view has since been moved.
    const bool known = mGridItemScrollViewRectTrans.Get() != nullptr;
    engine::Node* node = Lookup(mGridItemScrollViewRectTrans, "Canvas/StudioPanel(Clone)/Preview/APFRoleGroup/GridScrollView");
    if (node && !known) mGridItemScrollViewRectTransPos = node->AnchoredPosition();
    return node;
}

engine::Node* StudioStaticTool::CloseGridItemScrollViewRectBtnTrans() {
    const bool known = mCloseGridItemScrollViewRectBtnTrans.Get() != nullptr;
    engine::Node* node = Lookup(mCloseGridItemScrollViewRectBtnTrans, "Canvas/StudioPanel(Clone)/Preview/APFRoleGroup/Close");
    if (node && !known) mCloseGridItemScrollViewBtnPos = node->AnchoredPosition();
    return node;
}

engine::Node* StudioStaticTool::FakePreviewParent() {
    return Lookup(mFakePreviewParent, "Canvas/StudioPanel(Clone)/FakePreview");
}

engine::Image* StudioStaticTool::FakePreviewImage() {
    engine::Node* node = Lookup(mFakePreviewImage, "Canvas/StudioPanel(Clone)/FakePreview/BG");
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

engine::Node* StudioStaticTool::CanvasRootTrans() {
    engine::UiRoot* ui = Ui();
    return ui ? &ui->CanvasRoot() : nullptr;
}

engine::UiRoot* StudioStaticTool::UIEventSystem() const { return Ui(); }

void StudioStaticTool::ResetGridItemScrollViewPos() {
    // The getter runs before the argument is used for the move, so on a first find the home
    // position has already been captured.
    if (engine::Node* grid = GridItemScrollViewRectTrans()) grid->SetAnchoredPosition(mGridItemScrollViewRectTransPos);
}

void StudioStaticTool::ResetCloseGridItemScrollViewBtnPos() {
    if (engine::Node* close = CloseGridItemScrollViewRectBtnTrans()) close->SetAnchoredPosition(mCloseGridItemScrollViewBtnPos);
}

float StudioStaticTool::WillChangeAnchorPosX(bool pad, int w, int h) {
    if (pad) return kPadPickerOffset;
    // Guards the division below against a screen without height.
    if (h <= 0) return 0;
    return static_cast<float>(static_cast<double>(w) / static_cast<double>(h) * kPickerOffsetPerAspect);
}

engine::Vec2 StudioStaticTool::RoleInitAnchorPos(bool pad, engine::Vec2 canvas) {
    // Canvas units, whole numbers: the centre of the stage's width, a quarter of its height up.
    const int w = static_cast<int>(std::lround(canvas.x));
    // Both halves of the sum use whole-number division: a 1920 by 1080 canvas gives (960, 270),
    // and a width of 1921 still gives 960. On a pad the x is fixed and the height still counts.
    const int h = static_cast<int>(std::lround(canvas.y));
    return {pad ? kPadStageX : static_cast<float>(w / 2), static_cast<float>(h / 4)};
}

float StudioStaticTool::GetWillChangeAnchorPosX() const {
    engine::UiRoot* ui = Ui();
    return ui ? WillChangeAnchorPosX(IsPad(), ui->ScreenWidth(), ui->ScreenHeight()) : 0;
}

engine::Vec2 StudioStaticTool::GetRoleInitAnchorPos() const {
    engine::UiRoot* ui = Ui();
    // Without a UI a 1920 by 1080 canvas is assumed, so the result is still usable.
    const engine::Vec2 canvas = ui ? ui->GetCanvas(engine::CanvasLayer::Canvas).Size() : engine::Vec2{1920, 1080};
    return RoleInitAnchorPos(IsPad(), canvas);
}

bool StudioStaticTool::IsRectTransformOverlap(const engine::Node& source, const engine::Node& target) {
    const engine::Rect a = SceneRect(source), b = SceneRect(target);
    // The comparisons are strict, so rectangles that merely touch do not overlap: one spanning 0
    // to 100 and one starting at 100 give false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool StudioStaticTool::IsSelectedMainBG() const {
    engine::UiRoot* ui = Ui();
    if (!ui) return false;
    // It is the node hit under the pointer that counts, so a control lying over the background
    // gives false.
    const engine::Node* hit = ui->Raycast(ui->Events().PointerPosition());
    return hit && hit->Name() == "MainBG";
}

// The load fills the optional even when it fails, so the dereference always has a list, perhaps an
// empty one. The reference holds until Dispose drops the list.
const std::vector<SweetHeartBaby>& StudioStaticTool::DefaultScheme() {
    if (!mDefaultSchemes) loadSlideDefaultScheme();
    return *mDefaultSchemes;
}

void StudioStaticTool::loadSlideDefaultScheme() {
    // A failed load is not retried until Dispose.
    mDefaultSchemes.emplace();
    std::optional<std::vector<SweetHeartBaby>> presets = SchemeStagingReader::Load(SchemeStagingReader::Folder());
    if (!presets) return;
    for (SweetHeartBaby& preset : *presets) {
        setRoleDataIDList(preset.RoleDatas);
        mDefaultSchemes->push_back(std::move(preset));
    }
}

// Appends the dress ids rather than replacing the list, so it has to run once per loaded preset or
// the ids would double. PoseID 517020 becomes the text "517020", which PresetPoseName later turns
// into an animation name.
void StudioStaticTool::setRoleDataIDList(std::vector<LocalRoleData>& roles) {
    for (LocalRoleData& role : roles) {
        std::vector<int>& worn = role.RoleDataIDList();
        worn.insert(worn.end(), role.DressIDList.begin(), role.DressIDList.end());
        role.PoseName = std::to_string(role.PoseID);
    }
}

// Emptying the handles makes the next studio panel's nodes be searched for anew, and dropping the
// presets lets a later request load them again.
void StudioStaticTool::Dispose() {
    mCanvasRootTrans = {};
    mFakePreviewParent = {};
    mFakePreviewImage = {};
    mGridItemScrollViewRectTrans = {};
    mCloseGridItemScrollViewRectBtnTrans = {};
    StudioRoles = nullptr;
    StudioRoomItems.reset();
    FakeItemsParent = {};
    mDefaultSchemes.reset();
}
