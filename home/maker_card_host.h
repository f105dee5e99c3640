#pragma once
// What the home scene (MakerScene), the character cards (MakerRoleGridItem) and the scene cards
// (MakerBGGridItem) need of the home screen that hosts them. The home screen implements it; tests
// use a fake. The host outlives every card and the scene it hosts: cards are nodes of its drawer.
//
// How the home screen uses them: it owns one MakerScene; it builds the drawer with
// MakerBGGridItem::CreateAll (then MakerBGGridItem::SelectStartCard) and MakerRoleGridItem::CreateAll,
// then MakerScene::RestoreCharacters; Save (its own and this host's) is MakerScene::Save; the lock
// toggle calls MakerScene::OnLockToggleValueChanged, EventType::BgItemCreated and the build call
// MakerScene::updateLockItem, and the return to the app MakerScene::updateItem.
#include <string_view>

#include "framework/panels/panel_args.h"

namespace engine {
class Image;
class Node;
class Routines;
class TweenManager;
} // namespace engine

class MakerBGGridItem;

class MakerCardHost {
public:
    virtual ~MakerCardHost() = default;

    // ---- nodes

    // The home scene node "Role" (MakerPanel.s_RoleContent): every prop, chat bubble, word and
    // placed character. Null before the screen is built.
    virtual engine::Node* RoleContent() = 0;
    // The home background image "BG" (MakerPanel.BG), whose sprite a scene card sets. Null when the
    // template has none.
    virtual engine::Image* Background() = 0;
    // The window's width in pixels (not the canvas's): a character placed on a screen wider than
    // 2140 pixels starts to the left.
    virtual int ScreenPixelWidth() const = 0;

    // ---- the home state (MakerData)

    // The selected scene card (MakerData.CurrentSelectBGGrid); null when none is selected or the
    // selected one was destroyed. Hold it weakly (MakerBGGridItemRef).
    virtual MakerBGGridItem* CurrentSelectBGGrid() = 0;
    // Selects a card; null unsets the selection.
    virtual void SetCurrentSelectBGGrid(MakerBGGridItem* card) = 0;
    // The PoseSceneID of a newly placed character: MakerData.SceneRoleID, which then grows by one.
    virtual int TakeSceneRoleID() = 0;
    // A character card's preview object by the character's save id (MakerData.MakerGridRoleObjDict).
    virtual void RegisterCardPreview(int saveId, engine::Node& preview) = 0;

    // ---- actions

    // Saves the home scene (MakerPanel.Save: MakerScene::Save of the host's scene). A scene card
    // calls it before another scene replaces the current one.
    virtual void Save() = 0;
    // Closes the home screen ("MakerPanel"), which saves it and destroys it (after the frame).
    virtual void CloseHome() = 0;
    // Opens a panel by registered type name with loose arguments; an unknown name opens nothing.
    // False when nothing opened or waits behind the loading screen (the open was refused).
    virtual bool OpenPanel(std::string_view typeName, WQ::PanelPara para) = 0;
    // Closes the panel of that name (the yes/no dialog, "AskPanel").
    virtual void ClosePanel(std::string_view typeName) = 0;
    // Shows a toast of a text id of the language table.
    virtual void ShowToast(int textId) = 0;

    // ---- engine

    // The launcher's routine host (entrance animations run there) and the tween manager. Null: a
    // new card appears at once.
    virtual engine::Routines* LauncherRoutines() = 0;
    virtual engine::TweenManager* Tweens() = 0;
};
