#pragma once
// The slide show screen, opened from the home photo mode's slide button (no arguments): five
// slides of five frames, one slide per page; the full-screen show view a slide plays in; the
// capture view a slide is photographed in; and the edit panel, where one frame's scene is
// rearranged and posed with the home photo mode's action and pose cells (borrowed while it is
// open, given back whenever it closes, and before the panel goes) and then stored into the frame.
//
// On opening it reads the preset stagings (packaged "StudioJsonData/SchemeFileList" and the files
// it names) for the first slide.
//
// The statics are weak: empty once the panel is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/node.h"
#include "framework/panels/panel_base.h"

namespace engine {
class Image;
class ScrollView;
class Text;
class VerticalLayoutGroup;
} // namespace engine

class CGItem;
class SlideItem;

class SlidePanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "SlidePanel";
    static constexpr int kSlideCount = 5;
    static constexpr int kBannerText = 10122;
    static constexpr int kPlayText = 10119;
    static constexpr int kPauseText = 10174;
    static constexpr int kAskSaveText = 10010;
    static constexpr float kListInX = -373;
    static constexpr float kListOutX = 600;
    static constexpr double moveAnimDuration = 0.5;
    static constexpr double kOpenDelay = 0.2;
    static constexpr double kPauseDebounce = 1.0;

    static inline engine::NodeHandle EditSceneItemParent;     // "EditPanel/SceneItemParent"
    static inline engine::NodeHandle EditSceneBg;             // "EditPanel/SceneBg"
    static inline engine::NodeHandle ShowPanelGo;             // "ShowPanel"
    static inline engine::NodeHandle ShowPanelSceneItemParent; // "ShowPanel/CGItemParent/ItemParent"
    static inline engine::NodeHandle ShowPanelBG;             // "ShowPanel/CGItemParent/BG"
    static inline engine::NodeHandle ShowPanelFade;           // "ShowPanel/Fade"
    static inline engine::NodeHandle ScreenshotGo;            // "Scroll View Capture"
    static inline engine::NodeHandle ScreenshotParent;        // "Scroll View Capture/Viewport/Content"
    // The frame open in the edit panel; null when none.
    static inline CGItem* CurEditCGItem = nullptr;
    // The background id the edit scene was built with (0: none).
    static inline int EditSceneBGID = 0;

    static engine::Image* EditSceneBgImage();
    static engine::VerticalLayoutGroup* VerticalLayoutGroup();

    SlidePanel();
    ~SlidePanel() override;

    void OnInit() override;
    void Inited() override;
    void OnShow() override;
    void OnShowed() override;
    void OnClosed() override;
    void Destroy(const std::string& name) override;

    // Event 40: the edit panel opens (true) or closes (false).
    void ShowEditPanel(bool show);
    // Event 44 and the side list's close: slides the side list in (true) or out.
    void ShowVerticalGroup(bool in);
    // Toggles the list after a character tap, slides it out otherwise (nothing calls it).
    void ShowVerticalGroupPanel(bool isRole);
    // Event 45: slides the list in when it is out.
    void AutoShowEditPoseItem();
    void OnActionBtnClick();
    void OnPoseBtnClick();
    void OnSceneBgBtnClick();
    void OnSaveBtnClick();
    void OnCloseEditPanelBtnClick();
    void OnPauseBtnClick();
    void OnCloseSlideBtnClick();

    const std::vector<std::shared_ptr<SlideItem>>& Slides() const { return mSlideItemsList; }
    bool IsSaved() const { return mIsSaved; }
    bool IsListIn() const { return mIsClosed; }
    // Whether the home photo mode's cells are under the edit panel's lists.
    bool HoldsHomeCells() const;

private:
    void LoadPresets();
    void BindButton(std::string_view path, void (SlidePanel::*handler)());
    void Listen(bool add);
    void ShowTab(bool action);
    void SlideList(float x, double delay);
    void CloseEditPanel();
    // Moves the home photo mode's action and pose cells under the lists (borrow) or home.
    void MoveHomeCells(bool borrow);
    void DestroyEditScene();
    void ResetSelection();
    bool EditSceneChanged() const;
    void OnCloseAnswer(bool yes);
    double Now() const;

    engine::Node* mSlideParent = nullptr;
    engine::Node* mEditPanel = nullptr;
    engine::Node* mPoseVerticalGroupTrans = nullptr;
    engine::ScrollView* mVerticalGroupScrollRect = nullptr;
    engine::Node* mActionParent = nullptr;
    engine::Node* mPoseParent = nullptr;
    std::vector<engine::Node*> mAllBtnGos;
    std::vector<engine::Node*> mAllParents;
    engine::Node* mSaveBtn = nullptr;
    engine::Node* mPlaySlideImage = nullptr;
    engine::Node* mPauseSlideImage = nullptr;
    std::vector<std::shared_ptr<SlideItem>> mSlideItemsList;
    double mClickTime = 0;
    bool mIsSaved = false;
    bool mIsClosed = false;
    bool m_listening = false;
    engine::Tween m_listTween, m_fadeTween;
};
