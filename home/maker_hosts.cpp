/*
 * Turns the requests of cards, scene, photo mode and pickers into calls on the panel, the panel
 * controller, MakerData and the ads, so that those classes need not know any of them. The hosts
 * hold nothing but a reference to their panel; selection and numbering live in MakerData. Pointer
 * results can be null and callers must check them, while the two results returned by reference
 * need their source to exist.
 */
#include "home/maker_hosts.h"

#include "home/dress_item.h"

#include "ads/ads_controller.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_root.h"
#include "framework/launch/game_lanuch.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "home/dress_item.h"
#include "home/home_features.h"
#include "home/maker_bg_grid_item.h"
#include "home/maker_data.h"
#include "home/maker_panel.h"

namespace {

WQ::PanelController& Panels() { return WQ::PanelController::Instance(); }

void Toast(int textId) { Panels().ShowTextToast(WQ::Tools::GetLanguage(textId)); }

// A panel opened behind the loading screen is not built yet: it counts as opened.
bool OpenedOrWaiting(std::string_view typeName, const WQ::PanelPara& para) {
    // The order matters: Open starts the loading, and only after that can IsLoading tell a waiting
    // panel from a refused one.
    return Panels().Open(typeName, para) != nullptr || Panels().IsLoading(typeName);
}

} // namespace

engine::Node* MakerPanelCardHost::RoleContent() { return MakerPanel::s_RoleContent.Get(); }

// Null both when the background node is gone and when it carries no image.
engine::Image* MakerPanelCardHost::Background() {
    engine::Node* background = MakerPanel::BG.Get();
    return background ? background->GetComponent<engine::Image>() : nullptr;
}

// Gives 0 while there is no UI root, so callers must not divide by it unchecked.
int MakerPanelCardHost::ScreenPixelWidth() const {
    const engine::UiRoot* ui = WQ::PanelController::Engine().ui;
    return ui ? ui->ScreenWidth() : 0;
}

MakerBGGridItem* MakerPanelCardHost::CurrentSelectBGGrid() { return MakerData::Instance().CurrentSelectBGGrid.Get(); }

void MakerPanelCardHost::SetCurrentSelectBGGrid(MakerBGGridItem* card) {
    MakerData::Instance().CurrentSelectBGGrid = MakerBGGridItemRef(card);
}

// Hands out the current number and then raises it: a fresh holder gives 0, then 1, then 2.
int MakerPanelCardHost::TakeSceneRoleID() { return MakerData::Instance().SceneRoleID++; }

// Stores a handle rather than a pointer, and a second preview for the same save id replaces the
// first.
void MakerPanelCardHost::RegisterCardPreview(int saveId, engine::Node& preview) {
    MakerData::Instance().MakerGridRoleObjDict[saveId] = preview.Handle();
}

void MakerPanelCardHost::Save() { m_panel.Save(); }

void MakerPanelCardHost::CloseHome() { m_panel.Close(); }

bool MakerPanelCardHost::OpenPanel(std::string_view typeName, WQ::PanelPara para) { return OpenedOrWaiting(typeName, para); }

void MakerPanelCardHost::ClosePanel(std::string_view typeName) { Panels().Close(typeName); }

void MakerPanelCardHost::ShowToast(int textId) { Toast(textId); }

// Prefers the launcher's routines over the engine's; the fallback may be null.
engine::Routines* MakerPanelCardHost::LauncherRoutines() {
    return WQ::GameLanuch::_instance ? &WQ::GameLanuch::_instance->Routines() : WQ::PanelController::Engine().routines;
}

engine::TweenManager* MakerPanelCardHost::Tweens() { return Panels().Tweens(); }

engine::Node& MakerPanelScreenHost::ScreenRoot() { return *m_panel.Root(); }

// Same choice as LauncherRoutines, but returned by reference, so without a launcher the engine
// must have routines.
engine::Routines& MakerPanelScreenHost::ScreenRoutines() {
    if (WQ::GameLanuch::_instance) return WQ::GameLanuch::_instance->Routines();
    return *WQ::PanelController::Engine().routines;
}

bool MakerPanelScreenHost::OpenPanel(std::string_view typeName, const WQ::PanelPara& para) {
    return OpenedOrWaiting(typeName, para);
}

// A panel still behind its loading screen counts as open, in step with OpenPanel.
bool MakerPanelScreenHost::IsPanelOpen(std::string_view typeName) const {
    return Panels().Find(typeName) != nullptr || Panels().IsLoading(typeName);
}

void MakerPanelScreenHost::SetBannerShown(bool shown) {
    const std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance;
    if (!ads) return;
    if (shown) ads->ShowBanner(1);
    else ads->HideBanner();
}

void MakerPanelScreenHost::ShowToastText(int textId) { Toast(textId); }

// Without a launcher the answer is no.
bool MakerPanelScreenHost::HasStoragePermission() {
    return WQ::GameLanuch::_instance && WQ::GameLanuch::_instance->HasUserAuthorizedPermission();
}

void MakerPanelScreenHost::HideGuidePanel() {
    HomeFeatures& features = HomeFeatures::Get();
    if (features.GuideIsOn()) features.GuideHidePanel();
}

// Passes on the raw flag: MoveDrawer puts the drawer at its open place when _close is true, so
// read it by that meaning and not by its name.
bool MakerPanelScreenHost::DrawerClosed() const { return m_panel._close; }

void MakerPanelScreenHost::FlexAnim() { m_panel.FlexAnim(); }

// The picker's action cells are the editor's item cells in their photo-mode binding.
void MakerPanelScreenHost::BindActionCell(engine::Node& cell, RoleAnimationTable& action, int index) {
    if (auto* item = cell.GetComponent<DressItem>()) item->InitItem(cell, action, index);
}
