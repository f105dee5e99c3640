#pragma once
// The home screen: the current scene full screen with the placed characters, the drawer of
// character and scene cards, the gold counter and the buttons to every other screen. Other screens
// open by type name through the panel controller. Full screens close (destroy, and so save) the
// home screen before they open; the shop, settings, contacts, tasks and event panels open on top.
//
// The statics below are weak: they read as empty once the home screen is destroyed, so cards,
// scene objects and routines that outlive it find nothing rather than a dead node.
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/routines.h"
#include "engine/tween/tween.h"
#include "engine/ui/node.h"
#include "framework/panels/panel_base.h"

namespace engine {
class Text;
} // namespace engine

class MakerPanelCardHost;
class MakerPanelScreenHost;
class MakerPhotoMode;
class MakerPoseDrawer;
class MakerScene;

class MakerPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "MakerPanel";
    static constexpr double kDrawerSeconds = 0.25;
    static constexpr float kDrawerTravel = 600;
    static constexpr double kRedPointWait = 2.0;
    static constexpr double kRedPointShake = 0.6;

    struct Args {
        int tab = 0; // 0: character tab; any other value: scene tab
        WQ::Lenient<std::function<void()>> openCallBack; // run when the opening animation ends
        static constexpr auto Fields() { return std::tuple{&Args::tab, &Args::openCallBack}; }
    };

    // The live home screen, or nullptr.
    static MakerPanel* _instance();
    static inline engine::NodeHandle BG;            // "BG": the picture's name is the background id
    static inline engine::NodeHandle s_BGTransform; // "BG/Content"
    static inline engine::NodeHandle s_RoleContent; // "Role": every object of the home scene
    static inline engine::NodeHandle UI;            // "UI": hidden in photo mode
    static inline engine::NodeHandle GlobalActionParent;
    static inline engine::NodeHandle GlobalPoseParent;

    static constexpr const char* kScreenTemplate = "Panel/MakerScreenPanel";
    static constexpr const char* kPoseDrawerTemplate = "Panel/MakerPoseVerticalGroup";

    MakerPanel();
    ~MakerPanel() override;

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    void OnShowed() override;
    // Saves the home scene while its objects exist, then drops the home state and every listener.
    void Destroy(const std::string& name) override;

    // Writes the home scene (its characters and the selected scene's file).
    void Save();

    // Drawer and tabs. isRole true shows the character tab.
    void OnRGBBtnClick(bool isRole);
    void FlexAnim();
    void OnRoleBtnClick();
    void OnBgBtnClick();
    void ClickBG();
    // Highlights and card groups follow isRole without changing the last tapped tab.
    void OnShowPanelAuto(bool isRole);

    // Navigation.
    void AdsAddGold();
    void OnTaskBtnClick();
    // The studio with the home scene's three inputs; fromTask is the fourth argument.
    void OpenStudio(bool fromTask);
    void OnCapsuleBtnClick();
    void OnSetBtnClick();
    void OnContactBtnClick();
    void OnRoleAddBtnClick();
    void OnBgAddBtnClick();
    void OnFriendBtnClick();
    void OnChristmasCelebrationBtnClick();
    void OpenSnowMan(const std::string& type);
    void OnShopBtnClick();
    void OnSevenDayBtnClick();
    void OpenDrawAction(const std::string& from);
    // Enters photo mode.
    void OpenScreenPanel();

    // Automatic popups: queue the due event notices, then show the first queued one.
    void ShowSomething();
    void showOtherPanel();

    // Rating prompt: armed by the first build of a run, asked by a later one, once ever.
    void CheckAppraise();

    // Counters and dots.
    void UpdateGold(int gold);
    void OnSetHomeNewRole(int saveId);
    void OnSetHomeNewBG(int saveId);
    void RefreshShopNewTag();
    void UpdateSevendayRed(bool show);
    void UpdateTaskRedPoint(bool show);
    void PlayFriendEffect();
    void OnChristmasHideUI();
    void CheckDrawAction();

    // Dormant tutorial and gold-for-an-ad pieces (no caller while the tutorial is off).
    void UpdateGuideStep();
    void CheckIsNeedUnlockModule(int id);
    void ShowGuideIfNeed() {}
    void AskCallBack(bool yes);
    void AdsCallBack();

    // The home scene, the photo and watch modes and the pickers; null before the build.
    MakerScene* Scene() const { return m_scene.get(); }
    MakerPhotoMode* PhotoMode() const { return m_photo.get(); }
    MakerPoseDrawer* Pickers() const { return m_pickers.get(); }

    bool mIsClickRole = true;
    bool _close = true;
    std::function<void()> OpenCallBack;
    std::function<void(bool)> CallBack;

private:
    void Listen(bool add);
    // The photo interface and the pose drawer, from their own templates, under their names.
    void InstantiateParts();
    void ReleaseAll();
    void BindButton(std::string_view path, std::function<void()> onClick);
    void InitBtnText();
    void InitText();
    void InitGrid();
    void HomeInterstitial();
    void MoveDrawer();
    engine::Routine TaskPointEff();
    void ShakeRedPoint(std::function<void()> done);
    void ShowRedBorder(engine::Node* border, bool show);
    void OnCreateRoleRedBorder(bool show) { ShowRedBorder(m_roleAddSelect, show); }
    void OnCreateBGRedBorder(bool show) { ShowRedBorder(m_bgAddSelect, show); }
    void OnGuideShowOrHideMask(bool show);
    void OnGuideSetCapsuleActive(bool show);
    void OnGuideSetMakerFriendActive(bool) {}
    void OnChangeTagToRole() { OnRGBBtnClick(true); }
    void OnAppBack(float seconds);
    void updateLockItem();
    void OnTaskTouchScreenShotShare() { OpenStudio(true); }
    // Photo mode and pose drawer listeners.
    void OnShowPoseVerticalPanel(bool show, bool fromRole);
    void OnUpdateRoleSelectBg();
    void OnShareMainExportPhoneGallery();
    void OnShareMainPictureNative();
    void OnShareMainSetScreenPanelActive(bool show);

    std::unique_ptr<MakerPanelCardHost> m_cardHost;
    std::unique_ptr<MakerPanelScreenHost> m_screenHost;
    std::unique_ptr<MakerScene> m_scene;
    std::unique_ptr<MakerPoseDrawer> m_pickers;
    std::unique_ptr<MakerPhotoMode> m_photo;
    engine::Node* m_roleContent = nullptr; // the character grid
    engine::Node* m_bgContent = nullptr;   // the scene grid
    engine::Node* m_poseContent = nullptr;
    engine::Node* m_vertical = nullptr;
    engine::Node* m_roleSelect = nullptr;
    engine::Node* m_roleNew = nullptr;
    engine::Node* m_bgSelect = nullptr;
    engine::Node* m_bgNew = nullptr;
    engine::Node* m_shopNew = nullptr;
    engine::Node* m_sevenNew = nullptr;
    engine::Node* m_roleGroup = nullptr;
    engine::Node* m_bgGroup = nullptr;
    engine::Node* m_poseGroup = nullptr;
    engine::Node* m_roleAddSelect = nullptr;
    engine::Node* m_bgAddSelect = nullptr;
    engine::Node* m_guideMask = nullptr;
    engine::Node* m_capsuleButton = nullptr;
    engine::Node* m_redPoint = nullptr;
    engine::Node* m_taskFinish = nullptr;
    engine::Node* m_christmas = nullptr;
    engine::Node* m_drawAction = nullptr;
    engine::Node* m_friendEffect = nullptr;
    engine::Text* m_goldText = nullptr;
    engine::Tween m_drawerTween;
    engine::Tween m_redPointTween;
    engine::RoutineId m_redPointRoutine = engine::kNoRoutine;
    float m_drawerOpenX = 0;
    float m_redPointX = 0;
    bool m_listening = false;
    bool m_built = false;
};
