#pragma once
// The scene editor: a background, the scene's objects on "Content", a sliding palette of category
// tabs and item cells, Save (shown once something changed), Close, settings and, on the word tab,
// the word colour button. Opened as [Create] for a new scene on background 729001 or as [Edit,
// LocalRoomData] to change a saved one; it saves "RoomSave/RoomSave<id>.data" and returns to the
// home screen's scene drawer (MakerPanel [1]).
//
// A write that fails keeps the editor, its scene and Save, and says so; the panel keeps the id it
// took, so a retry writes the same file.
#include <string>
#include <tuple>
#include <vector>

#include "engine/tween/tween.h"
#include "framework/panels/panel_base.h"
#include "home/panel_open_type.h"
#include "state/equip_types.h"
#include "state/save_records.h"

class RoomMoveItem;

class RoomPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "RoomPanel";
    static constexpr int kCreateBGID = 729001;
    static constexpr int kAskText = 10010;
    static constexpr int kSnowTipText = 10257;
    static constexpr int kSaveFailedText = 32001;
    static constexpr int kTrashText = 32005;
    static constexpr int kNewBubbleText = 32006;
    static constexpr float kListOpenX = 390.f;
    static constexpr float kListClosedX = -370.3f;

    struct Args {
        PanelOpenType openType = PanelOpenType::Create;
        WQ::Lenient<LocalRoomData> room; // Edit: the scene
        static constexpr auto Fields() { return std::tuple{&Args::openType, &Args::room}; }
    };

    // The open editor (`_instance`); nullptr once it is destroyed.
    static RoomPanel* Current();

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    void Destroy(const std::string& name) override;

    // The background id; setting it shows that picture, covering the screen unstretched.
    int BGID() const { return bGID; }
    void BGID(int id);
    engine::Node* ContentNode() const { return Content; }
    // "Obj<n>", n counting the editor's objects in creation order.
    std::string NextObjectName();

    void ClickBG();
    void FlexAnim();
    void OnClickSelectItem(RoomMoveType category);
    // Rebinds the list's cells to the category's rows, taking or returning the difference.
    void UpdateRoomVerticalGroup(RoomMoveType category);
    // Rows of the open category that are owned (listed in "RoomItem", or Suit) become unLock.
    void UpdateUnlock();
    // Returns every cell from position `from` on to the pool.
    void RemoveOverItem(size_t from);
    void OnClickColorPanel();
    void ActiveSaveButton();
    // Writes the scene; on success it marks, reports, asks for the interstitial and leaves.
    void Save();
    void OnClickCloseBtn();
    // The close question's answer: save, or leave without saving.
    void CallBack(bool save);
    void HideCloseBtn();
    void UpdateGuideStep();
    void bigAni();
    void smallAni();

    // The scene as a save would store it now.
    LocalRoomData CollectScene() const;
    // The scene's objects under "Content", depth first, in child order.
    std::vector<RoomMoveItem*> SceneObjects() const;

    PanelOpenType openType = PanelOpenType::Create;
    int editID = 0;
    bool isSave = false;
    bool OnRoomChangeFlag = false;
    bool OnRoomChange = false;
    // The palette list is slid out (closed).
    bool close = false;
    float time = 0.4f;

private:
    void AddListeners();
    void BuildSnowMan();
    void BuildPalette();
    void LeaveForHome();
    void MarkSaveRoom(const std::vector<RoomMoveItem*>& objects) const;
    void MarkChosenBackground();
    // The rows of a category in table order: backgrounds first, then by id.
    std::vector<int> RowIds(RoomMoveType category) const;

    engine::Node* Content = nullptr;
    engine::Node* VerticalParent = nullptr;
    engine::Node* HorizontalParent = nullptr;
    engine::Node* BgNode = nullptr;
    engine::Node* SaveButton = nullptr;
    engine::Node* Color = nullptr;
    engine::Node* List = nullptr;
    engine::Node* Flex = nullptr;
    engine::Node* Flex2 = nullptr;
    engine::Node* mCloseBtn = nullptr;
    engine::Node* SnowMantf = nullptr;
    engine::Node* ColorPicker = nullptr;
    int bGID = 20001;
    int m_saveID = 0; // the id a new scene took at its first save attempt
    int m_objectCount = 0;
    engine::Tween m_flex;
};
