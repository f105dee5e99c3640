#pragma once
// The home screen as the host of its cards and home scene (MakerCardHost) and of its photo and
// watch modes and pickers (MakerScreenHost). Both are owned by the MakerPanel they serve and die
// with it, before any card, scene or photo class they host could outlive it.
#include "home/maker_card_host.h"
#include "home/maker_screen_host.h"

class MakerPanel;

class MakerPanelCardHost final : public MakerCardHost {
public:
    explicit MakerPanelCardHost(MakerPanel& panel) : m_panel(panel) {}

    engine::Node* RoleContent() override;
    engine::Image* Background() override;
    int ScreenPixelWidth() const override;
    MakerBGGridItem* CurrentSelectBGGrid() override;
    void SetCurrentSelectBGGrid(MakerBGGridItem* card) override;
    int TakeSceneRoleID() override;
    void RegisterCardPreview(int saveId, engine::Node& preview) override;
    void Save() override;
    void CloseHome() override;
    bool OpenPanel(std::string_view typeName, WQ::PanelPara para) override;
    void ClosePanel(std::string_view typeName) override;
    void ShowToast(int textId) override;
    engine::Routines* LauncherRoutines() override;
    engine::TweenManager* Tweens() override;

private:
    MakerPanel& m_panel;
};

class MakerPanelScreenHost final : public MakerScreenHost {
public:
    explicit MakerPanelScreenHost(MakerPanel& panel) : m_panel(panel) {}

    engine::Node& ScreenRoot() override;
    engine::Routines& ScreenRoutines() override;
    bool OpenPanel(std::string_view typeName, const WQ::PanelPara& para) override;
    bool IsPanelOpen(std::string_view typeName) const override;
    void SetBannerShown(bool shown) override;
    void ShowToastText(int textId) override;
    bool HasStoragePermission() override;
    void HideGuidePanel() override;
    bool DrawerClosed() const override;
    void FlexAnim() override;
    void BindActionCell(engine::Node& cell, RoleAnimationTable& action, int index) override;

private:
    MakerPanel& m_panel;
};
