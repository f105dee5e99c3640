#pragma once
// The studio's slide view: twenty staging slots ("StudioSlide/StudioSlide<i>.data", the presets in
// slots 0 to 4 until the player stores something there), the slide show on its play overlay (one
// second per non-empty slot, in slot order, with pause), the full-size preview of one slot, and
// putting a slot's staging back on the stage (a slot edit). Owned by the studio panel, built once
// per opening of the view and kept while a slot edit goes on.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/object_pool.h"
#include "engine/ui/node.h"
#include "scenes/studio_cg_item.h"
#include "scenes/studio_listeners.h"
#include "state/save_records.h"

namespace engine {
class Button;
class Image;
} // namespace engine
class StudioPanel;

class StudioSlideView final : public StudioSlotHost {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kPresetSlots = 5;
    static constexpr const char* kSlotTemplate = "prefabs/StudioCGItem";

    explicit StudioSlideView(StudioPanel& panel);
    ~StudioSlideView() override;
    // Finds the view's controls, binds its buttons and adds its listeners for the studio's life.
    void Init();
    // The studio's Slide button.
    void onMainSlideBtnClick();
    // Every frame (nothing to do: a press closing the preview arrives as an event).
    void Update() {}
    // The studio's tear-down: the show stopped, the slots and stagings dropped, the slots' listeners
    // removed.
    void Dispose();

    void onSlidePartialCloseBtnClick();
    void onSlidePartialPlayBtnClick();
    void onSlidePartialPauseBtnClick();
    void onSlidePartialPlayingCloseBtnClick();
    void onFakePreviewCloseBtnClick();

    // Builds the twenty slots when none are built (a second opening keeps them as they are).
    void createGridObj();
    // Reads the twenty slot files; a missing or unreadable file reads as none and stays untouched.
    void load();
    // What slot i shows: its file's record, or for slots 0 to 4 without a file the preset.
    std::optional<SweetHeartBaby> getPersistentData(int index) const;
    // Play greyed and not interactable while every slot is empty.
    void checkSlidePlayBtnStatus();
    // Back from the slide view to the stage's controls.
    void setCanvasGroup();
    void playAllSlide();
    // One step of the show: builds items[_index] on the play stage and moves on a second later.
    void playSlide(const std::vector<StudioCGItem*>& items);
    // Stops the show: position back to the start, sequence killed, pause button hidden, not paused.
    void clearSlide();
    void deleteRolesAndItems();
    // Stages every card's character with the slot's placement (the slot edit's last step).
    void simulateClickAllRoles(const std::vector<LocalRoleData>& records);

    // StudioSlotHost
    SweetHeartBaby StageStaging(int index) const override;
    void OpenPreview(int index, engine::Node& items, int bgID) override;
    void BeginSlotEdit(int index) override;

    const std::vector<std::unique_ptr<StudioCGItem>>& Slots() const { return mSlideCGItems; }
    bool IsPaused() const { return mIsPause; }
    bool IsPlaying() const { return _seq.IsActive(); }
    int PlayIndex() const { return _index; }

private:
    void ClosePreviewOnPress();
    void ShowPauseImage();
    void SetPlayButton(bool playable);
    engine::Node* SpawnSlot(engine::Node& parent);
    void ReleaseSlot(engine::Node& slot);

    StudioPanel& m_panel;
    engine::NodeHandle mItemsParent;
    engine::Button* mSlidePlayBtn = nullptr;
    engine::NodeHandle mSlidePlayGo;
    engine::Image* mSlidePlayBGImage = nullptr;
    engine::NodeHandle mSlidePlayItemsParent;
    engine::Image* mSlidePlayFadeImage = nullptr;
    engine::NodeHandle mSlidePlayPauseBtn;
    engine::NodeHandle mSlidePlayPauseImage;

    std::vector<std::unique_ptr<StudioCGItem>> mSlideCGItems;
    std::array<std::optional<SweetHeartBaby>, kSlotCount> mSlideSaveData;
    int _index = 0;
    float _interval = 1.0f;
    engine::Sequence _seq;
    bool mIsPause = false;
    // The slot objects, taken again from here when the view reopens.
    engine::ObjectPool m_slotPool;
    // Keys 92 and 94, heard while the slots exist.
    StudioListeners m_slotListeners;
    engine::Lifetime m_life;
};
