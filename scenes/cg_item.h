#pragma once
// One frame of a slide: a picture of a scene (background, props, words, chat bubbles and
// characters with their places, sizes, turns, colours, worn items, pose and face) drawn at 0.21 in
// the frame. It is filled from the home scene shown in photo mode (Save, or Replace after a
// question), opened in the slide panel's edit scene and stored back, or emptied (Delete, after a
// question). Frames 1 to 5 of the first slide built after the panel opens show the presets until
// something is stored there.
//
// The record lives in the value store under "CGItemData" + save number (frame + 100 x slide),
// encrypted (SlideData::EncryptSettings), as the JSON of cg_item_record.h. A write that fails
// changes nothing and says so (31004); the frame keeps what it showed.
//
// The frame's scene objects are locked (a drag over a frame scrolls the list); the edit scene's
// are live. The rigs of the characters it places are kept here; the slide registry
// (SlideData::SlideSceneSpineDict) holds them weakly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/ui/node.h"
#include "state/save_records.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class RoomMoveItem;
class SlideItem;
class SpineItem;

class CGItem {
public:
    static constexpr const char* kTemplate = "prefabs/CGItem";
    static constexpr const char* kRoleTemplate = "prefabs/MakerMoveRoleItem";
    static constexpr const char* kKeyPrefix = "CGItemData";
    static constexpr float kSceneScale = 0.21f;
    static constexpr int kAskSaveText = 10010;
    static constexpr int kAskDeleteText = 10013;
    static constexpr int kSavedText = 10026;
    static constexpr int kReplaceText = 10117;
    static constexpr int kEditText = 10123;
    static constexpr int kSaveText = 10124;
    static constexpr int kDeleteText = 10172;
    static constexpr int kWriteFailedText = 31004;

    // Binds the frame's parts and buttons, then shows the stored record, else the preset.
    CGItem(engine::Node& frame, int serialNumber, int saveNumber, std::optional<SweetHeartBaby> scheme, SlideItem& slide);
    ~CGItem();
    CGItem(const CGItem&) = delete;
    CGItem& operator=(const CGItem&) = delete;

    engine::Node* Trans() const { return m_trans.Get(); }
    engine::Node* SceneContentParent() const { return m_sceneContentParent.Get(); }
    engine::Node* SceneItemParent() const { return m_sceneItemParent.Get(); }
    int SerialNumber() const { return mSerialNumber; }
    int SaveNumber() const { return mSaveNumber; }
    // "CGItemData" + the save number.
    std::string Key() const;
    // The background id of what the frame shows (0: none).
    int BGID = 0;
    const std::optional<SweetHeartBaby>& SchemeSweetHeart() const { return m_scheme; }
    const std::optional<SweetHeartBaby>& SavedSweetHeart() const { return m_saved; }
    bool IsHaveData() const { return m_scheme.has_value() || m_saved.has_value(); }
    // The record on show: the stored one, else the preset; nullptr when empty.
    const SweetHeartBaby* ShownRecord() const;

    // Places a record's objects under parent (the frame's scene, or in edit mode the panel's edit
    // scene, whose background then takes the record's). Without a record only the label changes.
    void CreateSweetHeartInsance(const SweetHeartBaby* record, engine::Node* parent, bool editMode);
    // The home scene into this frame (see Save); false when the write failed.
    bool SaveAndCreateSweetHeartLocal();
    // The panel's edit scene into this frame (the edit panel's Save); false when the write failed.
    bool ReplaceSweetHeatLocal();
    // Empties the frame and saves the home scene into it again (nothing calls it).
    void ReplaceSweetHeartLocal();
    // Empties the frame and removes its key; false (nothing changed) when the store refuses.
    bool EmptyFrame();
    void Dispose();

    void OnEditBtnClick();
    void OnSaveOrReplaceBtnClick();
    void OnDeleteBtnClick();

    // Set by Edit until the edit scene is built: every character placed then records its pose.
    bool isClickEdit = false;
    int mSlideSceneRoleID = 0;

private:
    void BindButton(const char* path, void (CGItem::*handler)());
    void SetLabel(const char* path, const std::string& text);
    void ShowEditAndDelete(bool shown);
    void ShowBackground(engine::Image* image, int bgid);
    // One character of a record under parent; nullptr (logged) when it cannot be made.
    RoomMoveItem* CreateRoleInsance(LocalRoleData& record, engine::Node* parent);
    // A record of the objects under a node; characters take their rig from rigOf.
    SweetHeartBaby Collect(engine::Node& scene, const std::function<std::shared_ptr<SpineItem>(const RoomMoveItem&)>& rigOf) const;
    bool Store(const SweetHeartBaby& record);
    void ClearScene();
    void OnReplaceAnswer(bool yes);
    void OnDeleteAnswer(bool yes);

    engine::NodeHandle m_trans, m_sceneContentParent, m_sceneItemParent, m_sceneBg;
    SlideItem& mSlideItem;
    int mSerialNumber = 0;
    int mSaveNumber = 0;
    std::optional<SweetHeartBaby> m_scheme;
    std::optional<SweetHeartBaby> m_saved;
    // The rigs this frame placed, with the object each stands in.
    std::vector<std::pair<engine::NodeHandle, std::shared_ptr<SpineItem>>> m_rigs;
    engine::Lifetime m_life;
};

// The scene objects under a node in child order, its direct children only (objects do not nest).
std::vector<RoomMoveItem*> SceneObjectsOf(const engine::Node& scene);
