#pragma once
// One role card of the studio's card list: a small live preview of a saved character, a selection
// frame and an on-stage check. Tapping the card stages the character and selects it (the studio's
// handler); the card keeps the stage character once staged. A plain object over the card node
// ("prefabs/StudioRoleItem", pooled), which it releases when disposed.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/lifetime.h"
#include "engine/ui/node.h"
#include "scenes/studio_static_tool.h"
#include "state/save_records.h"

namespace engine {
class Button;
class Image;
class Toggle;
} // namespace engine

class SpineItem;

class StudioRoleItem {
public:
    static constexpr const char* kTemplate = "prefabs/StudioRoleItem";
    static constexpr float kPreviewScale = 0.25f;
    // Gives a card node back (to the pool); the card's default destroys it.
    using Release = std::function<void(engine::Node&)>;

    StudioRoleItem(engine::Node& card, LocalRoleData record, int index, Release release = {});
    ~StudioRoleItem();
    StudioRoleItem(const StudioRoleItem&) = delete;
    StudioRoleItem& operator=(const StudioRoleItem&) = delete;

    void SetToggleChangedHandler(std::function<void(bool)> handler);
    void SetBGBtnClickHandler(std::function<void(int)> handler) { mBGBtnClickHandler = std::move(handler); }
    void onBGBtnClick();

    // A copy of the character for staging; none when the card has no record or it wears nothing.
    // The copy's worn list and selection list are both the record's worn list.
    std::optional<LocalRoleData> GetLocalRoleData() const;
    // The card's record as given (the saved character's copy).
    const std::optional<LocalRoleData>& Record() const { return mRoleData; }

    void BindMoveRoleItem(StudioMoveRoleItem* item) {
        if (item) mStudioMoveRoleItem = StudioMoveRoleItemRef(item);
    }
    StudioMoveRoleItem* GetMoveRoleItem() const { return mStudioMoveRoleItem.Get(); }
    StudioMoveRoleItem* GetInstantiateObjData() const { return mStudioMoveRoleItem.Get(); }

    void SetToggleByIndex(int i);
    engine::Toggle* GetUIToggle() const;
    engine::Image* GetSelectedBG() const;
    bool GetToggleActiveState() const;
    void SetSelectedFrame(bool shown);

    // Takes the character off the stage: not staged, may not move, toggle off, object destroyed.
    void DestroySelfObj();
    // Drops the record, handlers and stage character, destroys the preview and releases the card.
    void Dispose();

    engine::Node* Node() const { return mTrans.Get(); }
    SpineItem* PreviewRig() const { return mSpineGo.get(); }

    bool InstantiateOrNot = false;
    bool IsSelected = false;
    int Index = 0;

private:
    engine::NodeHandle mTrans;
    engine::NodeHandle mSpineParent;
    engine::NodeHandle mBGBtn;
    engine::NodeHandle mSelectedBG;
    engine::NodeHandle mSelectToggle;
    std::optional<LocalRoleData> mRoleData;
    std::shared_ptr<SpineItem> mSpineGo;
    StudioMoveRoleItemRef mStudioMoveRoleItem;
    std::function<void(int)> mBGBtnClickHandler;
    Release mRelease;
    engine::Lifetime mLife; // the card's listeners end with it
    bool mDisposed = false;
};
