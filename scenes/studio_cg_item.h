#pragma once
// One of the studio's twenty staging slots: a numbered thumbnail of a staging at 0.21 of the stage,
// with Save-or-Replace (the current stage into the slot), Edit (the slot's staging back onto the
// stage), Delete (empty the slot) and a tap on the picture for the full-size preview.
//
// Slot i is the file "StudioSlide/StudioSlide<i>.data" in the persistent data folder. A slot never
// reports a write it did not make: a failed save keeps the file's record and says so (31004), and
// emptying is one atomic replace of the file that, when it fails, keeps the slot (10903).
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/ui/node.h"
#include "state/save_records.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// What a slot needs of the studio around it; the slide view implements it.
class StudioSlotHost {
public:
    virtual ~StudioSlotHost() = default;
    // The stage as a staging of slot `index`: the background id (0 for none), the props and words
    // standing in "BGContent" in child order, the stage characters in the stage's order.
    virtual SweetHeartBaby StageStaging(int index) const = 0;
    // Shows the slot's thumbnail node full size over the studio, on the background `bgID`.
    virtual void OpenPreview(int index, engine::Node& items, int bgID) = 0;
    // The slot's staging went back onto the stage: the studio is now in a slot edit of `index`.
    virtual void BeginSlotEdit(int index) = 0;
};

class StudioCGItem {
public:
    static constexpr float kThumbnailScale = 0.21f;

    // Binds the slot object (an instance of "prefabs/StudioCGItem", found by its child paths) for
    // slot `index` showing `record` (none: an empty slot). A preset record (IsScheme) marks its
    // characters as preset characters. `release` takes the slot object back on Dispose. Dropping
    // the slot without Dispose (the studio's tear-down) leaves its object to its parent.
    StudioCGItem(engine::Node& trans, int index, std::optional<SweetHeartBaby> record, StudioSlotHost& host,
                 std::function<void(engine::Node&)> release);
    ~StudioCGItem() = default;
    StudioCGItem(const StudioCGItem&) = delete;
    StudioCGItem& operator=(const StudioCGItem&) = delete;

    // Puts the background `bgID` on the image and shows it; nothing when the id is 0 or less or not
    // a background of the scene-item table, and the picture stays as it was when it has no sprite.
    // The picture covers the image's parent (backgrounds are wider than the stage).
    static void CreateBG(engine::Image* image, int bgID);
    // The props, words and chat bubbles of a staging under `parent`, in list order.
    static void CreateItemsByList(const std::vector<LocalRoomDataItem>& items, engine::Node* parent);
    // The characters of a staging under `parent`, placed by this slot's rule (preset or saved),
    // each holding its pose's last frame and wearing its known worn ids and face. Preset pose ids
    // in the records become animation names.
    void CreateRolesByList(std::vector<LocalRoleData>& roles, engine::Node* parent);
    // The slot's staging on another stage (the slide show's): its background on `background`, its
    // props and characters under `stage`. Nothing for a slot without a record.
    void PlayOn(engine::Image* background, engine::Node* stage);

    // True when the slot has no record, or one with no background, no character and no prop.
    bool getSaveDataIsEmpty() const;
    const std::optional<SweetHeartBaby>& SavedSweetHeart() const { return m_record; }
    bool IsScheme() const { return mIsScheme; }
    int Index() const { return mIndex; }
    engine::Node* Content() const { return m_content; }
    engine::Node* ItemsParent() const { return mItemsParent; }
    // The character objects this slot made, in the thumbnail or on the play stage (dead handles
    // for those destroyed since).
    const std::vector<engine::NodeHandle>& MoveRoles() const { return mMoveRoleList; }

    void onBGBtnClick();
    void onEditBtnClick();
    void onSRBtnClick();
    void onDeleteBtnClick();
    // The answers of the edit and the delete questions (what AskPanel's Yes and No run).
    void EditAnswer(bool yes);
    void DeleteAnswer(bool yes);

    // Drops the listeners and the record, empties the thumbnail and gives the slot object back.
    void Dispose();

    // A save that keeps the slot's background and props and takes the characters from the stage;
    // only for a slot with a record. Nothing calls it.
    bool SaveOnClose();
    // Sets the record's background when the id is above 0 and returns it, else 0.
    static int saveBG(SweetHeartBaby& record, int bgID);

private:
    void Bind();
    void ShowRecord();
    void ClearThumbnail();
    void ResetSlot();
    void RefreshButtons();
    // Writes the record to the slot's file; false (already told to the player) when it failed.
    bool Store(const SweetHeartBaby& record, int failureText);

    engine::NodeHandle mTrans;
    engine::Node* m_content = nullptr;
    engine::Node* mItemsParent = nullptr;
    int mIndex = 0;
    engine::Text* mNumberText = nullptr;
    engine::Button* mBGBtn = nullptr;
    engine::Button* mEditBtn = nullptr;
    engine::Button* mSRBtn = nullptr;
    engine::Button* mDeleteBtn = nullptr;
    engine::Text* mEditText = nullptr;
    engine::Text* mSRText = nullptr;
    engine::Text* mdeleteText = nullptr;
    engine::Image* mBGImage = nullptr;
    std::optional<SweetHeartBaby> m_record;
    bool mIsScheme = false;
    std::vector<engine::NodeHandle> mMoveRoleList;
    StudioSlotHost& m_host;
    std::function<void(engine::Node&)> m_release;
    bool m_disposed = false;
    engine::Lifetime m_life;
};
