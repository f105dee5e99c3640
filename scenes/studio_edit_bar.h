#pragma once
// The studio's edit bar and its action, pose and face picker, owned by the studio panel. Every
// button acts on the stage character of the card tapped last and does nothing while that card has
// no character on the stage: Delete takes it off (and deletes its placement file, except during a
// slot edit, where the stage holds a slot's staging), Edit hands it to the dress-up editor after a
// question, Reverse mirrors, the two Scale buttons size it within [0.6, 1.5] (or [-1.5, -0.6] for a
// character mirrored on its position node), the two Rotate buttons turn it by 22.5 degrees. Action,
// Pose and Face open the picker with that grid; a picked cell's three events reach the character.
//
// The hand-over of a slot edit (Edit answered Yes while IsSlideEdit) stores the live stage as
// StudioStaticTool.OriginSweetHeart: the stage's background id, the props as they stand in
// "BGContent" and every card's character, each with its own OnlyID; the dress-up editor gets the
// tapped character's record with the same OnlyID and writes the edited character back by it.
#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/render/types.h"
#include "scenes/studio_grid_enum.h"
#include "state/save_records.h"

class SpineItem;
class StudioGridCreatorBase;
class StudioMoveRoleItem;
class StudioPanel;

class StudioEditBar {
public:
    static constexpr float kScaleStep = 0.1f;
    static constexpr float kRotateStep = 22.5f;
    static constexpr int kEditAskText = 10236;

    explicit StudioEditBar(StudioPanel& panel);
    ~StudioEditBar();
    StudioEditBar(const StudioEditBar&) = delete;
    StudioEditBar& operator=(const StudioEditBar&) = delete;

    // Binds the bar's and the picker's buttons, sets their labels and adds the listeners of the
    // picker cells' keys (78, 79, 82), all removed when the panel is torn down.
    void Init();
    // Disposes the open picker and ends the bar's answers; the panel's tear-down calls it once.
    void Dispose();

    // ---- buttons
    void onMainDeleteRoleBtnClick();
    void onMainEditRoleBtnClick();
    void onMainReverseBtnClick();
    void onMainScaleAddBtnClick() { setCurMoveRoleScale(true); }
    void onMainScaleSubBtnClick() { setCurMoveRoleScale(false); }
    void onMainRotateLeftBtnClick() { setCurMoveRoleRotation(true); }
    void onMainRotateRightBtnClick() { setCurMoveRoleRotation(false); }
    void onEditActionBtnClick();
    void onEditPoseBtnClick();
    void onEditFaceBtnClick();
    // The picker's close: the open picker disposed, the picker hidden, the bar shown, the grid and
    // its close button home. The studio's Close calls it during a slot edit.
    void onAPFCloseBtnClick();
    // Disposes the open picker and puts both cell indexes at 0 (the slide view's opening).
    void DisposePicker();

    // ---- the operations behind the buttons
    void setCurMoveRoleReverse();
    void setCurMoveRoleScale(bool up);
    void setCurMoveRoleRotation(bool left);
    // Takes the card's character off the stage (nothing without cards or for an index below 0).
    void deleteRole(int index);
    // The answer to the edit question.
    void editAskCallBack(bool yes);

    // ---- the picker cells' keys
    void setCurMoveRoleAPF(StuioGridEnum kind);
    void playCurSelectSpineAnimation(StuioGridEnum kind);
    void refreshGridSelectBG(int index);
    // Given to every builder: shows the picker.
    void gridCreatorCallBack();
    // Neither is called by anything: the first does nothing, the second puts both indexes at 0.
    void playSpineAnimation(SpineItem* rig, StuioGridEnum kind, const std::string& name);
    void resetClickGridItenIndex();

    // The next scale of a position node whose x scale is x: up or down by 0.1 within the limits
    // of its sign (x <= 0 is the mirrored branch).
    static engine::Vec2 NextScale(float x, bool up);
    // The next scene angle from one reported in [0, 360): L adds 22.5, R subtracts it; a full
    // turn is 0.
    static float NextRotation(float reported, bool left);

    StudioGridCreatorBase* CurrentCreator() const { return mCurStudioCreator.get(); }
    int mBefClickGridItemIndex = -1;
    int mCurClickGridItemIndex = -1;

private:
    template <class Creator>
    void openPicker();
    // The tapped card's stage character when it still stands there; nullptr otherwise.
    StudioMoveRoleItem* currentRole() const;
    // The live stage as a slot's staging for the dress-up editor; the tapped character's record
    // (with the OnlyID it got there) goes to role.
    SweetHeartBaby slideEditStaging(LocalRoleData& role) const;
    void handOverSlideEdit();
    void handOverEdit();

    StudioPanel& m_panel;
    std::unique_ptr<StudioGridCreatorBase> mCurStudioCreator;
    engine::Lifetime m_life;
};
