#pragma once
// The dress-up editor: the character in the middle, a column of category tabs, the open category's
// grid of items or actions, reset, save and close. Opened to create a character, to edit a saved
// one, or to edit a character inside a studio slide frame; it leaves for the home screen's
// character tab.
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/routine.h"
#include "engine/core/routines.h"
#include "framework/panels/panel_base.h"
#include "home/dress_save.h"
#include "home/dress_vertical_group_item.h"
#include "home/panel_open_type.h"
#include "state/equip_types.h"
#include "state/save_records.h"

namespace engine {
class ClipPlayer;
class ParticleSystem;
class Scrollbar;
} // namespace engine

class DressPanelNew : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "DressPanelNew";
    static constexpr int kAskText = 10010;
    static constexpr int kHairColourText = 10195;
    static constexpr int kSaveText = 31001;
    static constexpr int kSaveFailedText = 31004;
    static constexpr int kSlideClosedText = 31005;

    struct Args {
        PanelOpenType openType = PanelOpenType::Create;
        WQ::Lenient<LocalRoleData> role; // Edit, SlideEdit: the record
        static constexpr auto Fields() { return std::tuple{&Args::openType, &Args::role}; }
    };

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    void OnClosing() override;

    // Opens the grid of a category (the tab's announcement).
    void OnClickSelectItem(BigEquipType category);
    // Rebinds the grid's cells to the category's entries, taking or returning the difference.
    void UpdateDressVertical(BigEquipType category);
    // The first change shows the save button and refreshes the worn frames.
    void ActiveSaveButton();
    void PlayDressFx(BigEquipType category);
    // The custom colour button: the body colour with the Body tab open, else the hair colour.
    void HairID();
    void OnClickReset();
    void OnClickClose();
    // The close question's answer: save, or leave (with the editor's interstitial after changes).
    void CallBack(bool save);
    // Writes the character (BodySave/ or the slide frame), then celebrates (a slide frame: leaves);
    // a failure keeps the editor.
    virtual void Save();
    void HideCloseBtn();
    void UpdateGuideStep();
    void StartRoleTagAnim();
    void StopRoleTagAnim();
    void SaveAnimator();
    void PlayAnim();

    PanelOpenType openType = PanelOpenType::Create;
    int editID = 0;
    bool OnDressChange = false;
    LocalRoleData localRoleData;
    std::optional<LocalRoleData> mSlideChangeRoleData;
    BigEquipType hairCurrentBigEequipType = BigEquipType::Anim;
    std::unique_ptr<DressVerticalGroupItem> dressVertical;

protected:
    // The screen's controls: nodes, buttons, save clip, effect, test button.
    void BuildScreen();
    // The character being dressed in "Player", with its effect anchor and the colour bar.
    void CreateCharacter();
    // The editor's listeners (with guideSteps, the tutorial's step too).
    void AddListeners(bool guideSteps = true);
    void RemoveListeners(bool guideSteps = true);
    // On showing: the save button hidden, the action tab's hint until it was seen, the ad scenes.
    void ShowControls();
    // Counts a new character (every third allows an interstitial).
    void CountCreation();
    // The record's worn ids and colours on the character being dressed.
    void WearRecord(LocalRoleData record);
    void RefreshWornFrames();
    void OnTouchNewItem(BigEquipType category, int change);
    void OnUnlockRoleAnim(int actionId);
    void OnPopColorPanel();
    void CreateDefaults();
    engine::Routine LoadRole(LocalRoleData record);
    engine::Routine ShowRoleTagAnim();
    void OpenFrontHairTab();
    void LeaveForHome();
    // Hands over to the celebration, which leaves for the home screen at its end.
    void Celebrate();

    engine::Node* VerticalParent = nullptr;
    engine::Node* HorizontalParent = nullptr;
    engine::Node* RoleTransform = nullptr;
    engine::Node* SaveButton = nullptr;
    engine::Node* mCloseBtn = nullptr;
    engine::ClipPlayer* saveAnimator = nullptr;
    engine::ParticleSystem* dressFx = nullptr;
    bool OnDressChangeFlag = false;
    DressSaveState m_saveState;
    int index = 0;
    engine::RoutineId m_tagAnim = 0;
};
