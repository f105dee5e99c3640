/*
 * Carries out the edit bar's and the picker's buttons on the stage character of the panel's
 * current card. Init routes the buttons and three picker events here, and the operations look the
 * character up afresh through currentRole before changing its scale, angle or animation names.
 * Opening a picker puts a new builder in mCurStudioCreator, whose callback shows the picker group;
 * closing it empties that builder and puts both cell indexes at 0. A Yes to the edit question
 * opens the dress-up editor first and closes the studio afterwards, because both hand-overs still
 * read the panel.
 */
#include "scenes/studio_edit_bar.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "home/dress_panel_new.h"
#include "rewards/ask_panel.h"
#include "scenes/grid_data_manager.h"
#include "scenes/studio_grid_creator.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_role_item.h"
#include "scenes/studio_staging_record.h"
#include "scenes/studio_static_tool.h"
#include "stage/room_factory.h"
#include "stage/room_move_item.h"
#include "state/rig/spine_item.h"
#include "state/state_services.h"

namespace {

constexpr const char* kGridContent = "Preview/APFRoleGroup/GridScrollView/Viewport/Content";

// The edit bar's and the picker's buttons; the picker repeats Reverse, Scale and Rotate.
constexpr const char* kBars[] = {"Preview/EditRoleGroup", "Preview/APFRoleGroup"};

struct Label {
    const char* path;
    int text;
};
constexpr Label kLabels[] = {
    {"Preview/EditRoleGroup/Delete/Text", 10172},   {"Preview/EditRoleGroup/Edit/Text", 10123},
    {"Preview/EditRoleGroup/Reverse/Text", 10242},  {"Preview/EditRoleGroup/Scale/Text", 10243},
    {"Preview/EditRoleGroup/Rotate/Text", 10244},   {"Preview/EditRoleGroup/Action/Text", 10239},
    {"Preview/EditRoleGroup/Pose/Text", 10240},     {"Preview/EditRoleGroup/Face/Text", 10241},
    {"Preview/APFRoleGroup/Reverse/Text", 10242},   {"Preview/APFRoleGroup/Scale/Text", 10243},
    {"Preview/APFRoleGroup/Rotate/Text", 10244},
};

// Save id 7 gives the persistent data folder joined with kSavePath and "7.data". deleteRole
// removes the file by this name, so it has to stay equal to the name the placement is saved under.
std::filesystem::path PlacementFile(int saveId) {
    return StateServices::PersistentDataPath() / (std::string(StudioPanel::kSavePath) + std::to_string(saveId) + ".data");
}

} // namespace

StudioEditBar::StudioEditBar(StudioPanel& panel) : m_panel(panel) {}

// Defined here because the header only forward-declares StudioGridCreatorBase, and the unique_ptr
// needs the complete type to delete the builder.
StudioEditBar::~StudioEditBar() = default;

void StudioEditBar::Init() {
    const std::string bar = kBars[0];
    m_panel.BindButton(bar + "/Delete", [this] { onMainDeleteRoleBtnClick(); });
    m_panel.BindButton(bar + "/Edit", [this] { onMainEditRoleBtnClick(); });
    m_panel.BindButton(bar + "/Action", [this] { onEditActionBtnClick(); });
    m_panel.BindButton(bar + "/Pose", [this] { onEditPoseBtnClick(); });
    m_panel.BindButton(bar + "/Face", [this] { onEditFaceBtnClick(); });
    // Both groups run the same handlers, so the character can still be mirrored, sized and turned
    // while a picker is open and the bar is hidden.
    for (const std::string group : kBars) {
        m_panel.BindButton(group + "/Reverse", [this] { onMainReverseBtnClick(); });
        m_panel.BindButton(group + "/Scale/Add", [this] { onMainScaleAddBtnClick(); });
        m_panel.BindButton(group + "/Scale/Sub", [this] { onMainScaleSubBtnClick(); });
        m_panel.BindButton(group + "/Rotate/L", [this] { onMainRotateLeftBtnClick(); });
        m_panel.BindButton(group + "/Rotate/R", [this] { onMainRotateRightBtnClick(); });
    }
    m_panel.BindButton(std::string(kBars[1]) + "/Close", [this] { onAPFCloseBtnClick(); });
    // An entry whose node or Text component is not found is skipped without a message, and the
    // text there stays as it was.
    for (const Label& label : kLabels)
        if (engine::Node* node = m_panel.Child(label.path))
            if (auto* text = node->GetComponent<engine::Text>()) text->SetText(WQ::Tools::GetLanguage(label.text));
    // One pick is split over three keys: 82 stores the picked name on the character, 78 plays by
    // kind, and 79 clears the highlight of the cell picked before.
    StudioListeners& listeners = m_panel.Listeners();
    listeners.Add<EventType::StudioSetCurMoveRoleAPF>(
        WQ::Callback<StuioGridEnum>::Make(this, 82, [this](StuioGridEnum kind) { setCurMoveRoleAPF(kind); }, m_life.Ref()));
    listeners.Add<EventType::StudioPlayCurSelectSpineAnimation>(WQ::Callback<StuioGridEnum>::Make(
        this, 78, [this](StuioGridEnum kind) { playCurSelectSpineAnimation(kind); }, m_life.Ref()));
    listeners.Add<EventType::StudioRefreshGridSelectBG>(
        WQ::Callback<int>::Make(this, 79, [this](int index) { refreshGridSelectBG(index); }, m_life.Ref()));
}

// Afterwards CurrentCreator returns nullptr, whereas DisposePicker alone leaves an emptied builder
// in place.
void StudioEditBar::Dispose() {
    DisposePicker();
    mCurStudioCreator.reset();
}

StudioMoveRoleItem* StudioEditBar::currentRole() const { return m_panel.CurrentMoveRole(); }

// ---- mirror, scale, rotate

void StudioEditBar::onMainReverseBtnClick() { setCurMoveRoleReverse(); }

void StudioEditBar::setCurMoveRoleReverse() {
    StudioMoveRoleItem* role = currentRole();
    engine::Node* rotation = role ? role->RotateTrans() : nullptr;
    if (!rotation) return;
    // The size comes from x alone and is written to both axes; the flag, not the present sign,
    // picks the direction. With x at 1 and IsReverseRight true the scale becomes (-1, 1) and the
    // flag false; the next press gives (1, 1) and true. Sizing works on the position node instead,
    // so neither operation overwrites the other.
    const float s = std::fabs(rotation->LocalScale().x);
    rotation->SetLocalScale(engine::Vec2{role->IsReverseRight ? -s : s, s});
    role->IsReverseRight = !role->IsReverseRight;
}

engine::Vec2 StudioEditBar::NextScale(float x, bool up) {
    if (x > 0) {
        // Up from 1.45 would be 1.55 and is held at the upper limit 1.5.
        const float c = std::clamp(up ? x + kScaleStep : x - kScaleStep, StudioPanel::min, StudioPanel::max);
        return {c, c};
    }
    // On the mirrored side growing means moving away from zero, so the step's sign turns round: up
    // from -1 gives x -1.1 and y 1.1. Negating c for y keeps the character upright. An x of 0 also
    // lands here and is clamped to -0.6.
    const float c = std::clamp(up ? x - kScaleStep : x + kScaleStep, StudioPanel::_min, StudioPanel::_max);
    return {c, -c};
}

void StudioEditBar::setCurMoveRoleScale(bool up) {
    StudioMoveRoleItem* role = currentRole();
    engine::Node* position = role ? role->RectTrans() : nullptr;
    if (position) position->SetLocalScale(NextScale(position->LocalScale().x, up));
}

float StudioEditBar::NextRotation(float reported, bool left) {
    // L from 337.5 reaches 360 and becomes 0, while R from 0 gives -22.5, which is passed on
    // unwrapped. The exact comparison works for multiples of 22.5, since a float holds them
    // without rounding.
    const float z = reported + (left ? kRotateStep : -kRotateStep);
    return std::fabs(z) == 360 ? 0 : z;
}

void StudioEditBar::setCurMoveRoleRotation(bool left) {
    if (StudioMoveRoleItem* role = currentRole(); role && role->RotateTrans())
        role->SetSceneRotation(NextRotation(role->SceneRotation(), left));
}

// ---- delete

void StudioEditBar::onMainDeleteRoleBtnClick() {
    // With no card tapped the index is -1 and deleteRole returns at once; the bar is hidden either
    // way.
    deleteRole(m_panel.CurrentRoleIndex());
    if (m_panel.IsGroupShown(StudioPanel::Group::EditBar)) m_panel.ShowGroup(StudioPanel::Group::EditBar, false);
}

void StudioEditBar::deleteRole(int index) {
    if (m_panel.Cards().empty() || index < 0) return;
    StudioRoleItem* card = m_panel.Card(index);
    if (!card) return;
    // Unsubscribing needs the live character, so it comes before DestroySelfObj.
    if (StudioMoveRoleItem* role = card->GetInstantiateObjData()) m_panel.UnsubscribePreviewMode(*role);
    card->DestroySelfObj();
    card->InstantiateOrNot = false;
    m_panel.MoveRoles().Remove(index);
    // From here currentRole has no tapped card to act on, which is why hideCurRoleItemUI below is
    // handed the old index.
    m_panel.SetCurrentRoleIndex(-1);
    // During a slot edit the cards hold a slot's characters, whose save ids name no placement.
    if (!StudioStaticTool::Instance().IsSlideEdit && card->Record()) {
        // With an error_code, remove does not throw, and a file that does not exist is no error.
        // Only a real failure is logged, and the character is off the stage regardless.
        std::error_code error;
        std::filesystem::remove(PlacementFile(card->Record()->SaveID), error);
        if (error) engine::Log::Error("studio: cannot delete the placement file: " + error.message());
    }
    m_panel.hideCurRoleItemUI(index);
}

// ---- edit and the hand-overs

void StudioEditBar::onMainEditRoleBtnClick() {
    if (!currentRole()) return;
    // Runs before the question is asked, so the save happens whether the answer is Yes or No.
    m_panel.savePersistentData();
    const engine::LifetimeRef life = m_life.Ref();
    // The question can outlive the bar. The copied life reference is tested before `this` is
    // touched, and an answer that comes too late only closes the question.
    AnswerAction answer([this, life](bool yes) {
        if (!life.Expired()) editAskCallBack(yes);
        else WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    });
    WQ::PanelController::Instance().Open<AskPanel>({answer, WQ::Tools::GetLanguage(kEditAskText), {}});
}

void StudioEditBar::editAskCallBack(bool yes) {
    WQ::PanelController& panels = WQ::PanelController::Instance();
    if (!yes) {
        panels.Close(AskPanel::kTypeName);
        return;
    }
    // The hand-over has to precede the panel's Close: it reads the cards, the opening records and
    // the current index from the panel.
    if (StudioStaticTool::Instance().IsSlideEdit) handOverSlideEdit();
    else handOverEdit();
    m_panel.Close();
    panels.Close(AskPanel::kTypeName);
}

// Builds the staging from what stands on the stage now, while `role` receives the tapped card's
// own record. `role` is written only when that card passes the checks in the loop; otherwise it
// keeps the caller's value.
SweetHeartBaby StudioEditBar::slideEditStaging(LocalRoleData& role) const {
    const StudioStaticTool& tool = StudioStaticTool::Instance();
    SweetHeartBaby staging;
    staging.SaveID = tool.CurEidtGridIndex;
    staging.BGID = tool.BGID > 0 ? tool.BGID : 0;
    if (engine::Node* props = m_panel.BGContent())
        for (const auto& child : props->Children())
            if (auto* item = child->IsMarkedDestroyed() ? nullptr : child->GetComponent<RoomMoveItem>())
                staging.RoomDatas.push_back(StudioStagingRecord::RoomRecord(*item));
    // One identity per character of the staging: GetOnlyID counts seconds, so the characters of one
    // hand-over count on from it.
    const int firstOnlyID = WQ::Tools::GetOnlyID();
    for (const std::unique_ptr<StudioRoleItem>& card : m_panel.Cards()) {
        StudioMoveRoleItem* character = card->GetInstantiateObjData();
        std::optional<LocalRoleData> copy = card->GetLocalRoleData();
        // Cards without a character on the stage, a record or a rotation node add nothing to the
        // staging.
        if (!character || !copy || !character->RotateTrans()) continue;
        LocalRoleData record = StudioStagingRecord::RoleRecord(*character->RectTrans(), *character->RotateTrans(),
                                                               character->GetSpineItem(),
                                                               {character->PoseName, character->FaceName});
        record.SaveID = copy->SaveID;
        // The offset is the number of characters already added, so skipped cards leave no gap:
        // with a first id of 500, three characters get 500, 501 and 502.
        record.OnlyID = firstOnlyID + static_cast<int>(staging.RoleDatas.size());
        if (card->Index == m_panel.CurrentRoleIndex()) {
            role = *copy;
            // Both records must share this id, as the editor finds the character to write back by
            // it.
            role.OnlyID = record.OnlyID;
        }
        staging.RoleDatas.push_back(std::move(record));
    }
    return staging;
}

void StudioEditBar::handOverSlideEdit() {
    StudioStaticTool& tool = StudioStaticTool::Instance();
    LocalRoleData role;
    // Filling `role` is a side effect of this call, so it has to come before the Open that passes
    // `role` on.
    tool.OriginSweetHeart = slideEditStaging(role);
    WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::SlideEdit, role});
    // Cleared after the editor is opened but before editAskCallBack closes the studio, so that
    // Close already runs with the slot edit ended.
    tool.IsSlideEdit = false;
}

void StudioEditBar::handOverEdit() {
    const std::vector<LocalRoleData>& roles = m_panel.OpeningRoles();
    const int index = m_panel.CurrentRoleIndex();
    // The card index doubles as the index into the opening records, and -1 stands for no tapped
    // card.
    if (index < 0 || index >= static_cast<int>(roles.size())) return;
    WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Edit, roles[index]});
}

// ---- pickers

template <class Creator>
void StudioEditBar::openPicker() {
    // The new grid numbers its cells from 0, so indexes left from the previous grid would point at
    // unrelated cells.
    mBefClickGridItemIndex = mCurClickGridItemIndex = 0;
    if (mCurStudioCreator) mCurStudioCreator->Dispose();
    mCurStudioCreator = std::make_unique<Creator>(m_panel.Child(kGridContent), [this] { gridCreatorCallBack(); });
    // The build calls gridCreatorCallBack first, so the picker group is shown before its cells
    // exist.
    mCurStudioCreator->CreateGridObj();
    m_panel.ShowGroup(StudioPanel::Group::EditBar, false);
}

void StudioEditBar::onEditActionBtnClick() { openPicker<StudioActionGridCreator>(); }
void StudioEditBar::onEditPoseBtnClick() { openPicker<StudioPoseGridCreator>(); }
void StudioEditBar::onEditFaceBtnClick() { openPicker<StudioFaceGridCreator>(); }

void StudioEditBar::gridCreatorCallBack() { m_panel.ShowGroup(StudioPanel::Group::Picker, true); }

void StudioEditBar::onAPFCloseBtnClick() {
    mBefClickGridItemIndex = mCurClickGridItemIndex = 0;
    // The builder is emptied but kept, so a late refreshGridSelectBG finds an empty cell list and
    // changes nothing.
    if (mCurStudioCreator) mCurStudioCreator->Dispose();
    m_panel.ShowGroup(StudioPanel::Group::Picker, false);
    m_panel.ShowGroup(StudioPanel::Group::EditBar, true);
    StudioStaticTool& tool = StudioStaticTool::Instance();
    tool.ResetGridItemScrollViewPos();
    tool.ResetCloseGridItemScrollViewBtnPos();
}

void StudioEditBar::DisposePicker() {
    mBefClickGridItemIndex = mCurClickGridItemIndex = 0;
    if (mCurStudioCreator) mCurStudioCreator->Dispose();
}

// Action and pose exclude each other, so storing one clears the other's name; a face goes with
// either and leaves both alone.
void StudioEditBar::setCurMoveRoleAPF(StuioGridEnum kind) {
    StudioMoveRoleItem* role = currentRole();
    if (!role) return;
    const GridDataManager& picks = GridDataManager::Instance();
    switch (kind) {
    case StuioGridEnum::ACTION:
        role->ActionName = picks.CurActionName;
        role->PoseName.clear();
        break;
    case StuioGridEnum::POSE:
        role->PoseName = picks.CurPoseName;
        role->ActionName.clear();
        break;
    case StuioGridEnum::FACE: role->FaceName = picks.CurFaceName; break;
    }
}

void StudioEditBar::playCurSelectSpineAnimation(StuioGridEnum kind) {
    StudioMoveRoleItem* role = currentRole();
    if (!role) return;
    switch (kind) {
    case StuioGridEnum::ACTION: role->PlayActionAnimationLoop(); break;
    case StuioGridEnum::POSE: role->PlayPoseAnimation(); break;
    case StuioGridEnum::FACE: role->PlayFaceAnimation(); break;
    }
}

void StudioEditBar::refreshGridSelectBG(int index) {
    // After opening, both indexes are 0. Picking cell 3 makes before 0 and current 3, so cell 0
    // loses its highlight; picking 3 again makes them equal and the highlight stays. The range
    // check also covers the initial -1 and a list that is shorter or empty.
    mBefClickGridItemIndex = mCurClickGridItemIndex;
    mCurClickGridItemIndex = index;
    if (!mCurStudioCreator) return;
    const auto& cells = mCurStudioCreator->GetGridInstanceDataList();
    const int before = mBefClickGridItemIndex;
    if (!cells.empty() && before >= 0 && before < static_cast<int>(cells.size()) && before != mCurClickGridItemIndex)
        cells[before]->SetSelectBG(false);
}

void StudioEditBar::playSpineAnimation(SpineItem*, StuioGridEnum, const std::string&) {}

void StudioEditBar::resetClickGridItenIndex() { mBefClickGridItemIndex = mCurClickGridItemIndex = 0; }
