#pragma once
// The studio: saved characters staged on a background with the home scene's props, posed,
// photographed and shared, with a photo behind the stage and twenty stagings that play as a slide
// show. Opened as [background id, props, characters, share now] (the home screen passes its own);
// no arguments open an empty studio. Each staged character keeps a placement file
// "StudioSave/StudioSave<save id>.data", written on Close, on Slide, before Edit and when the app
// loses focus, and read back (ascending save id) when the studio opens. Closing returns to the
// home screen's character drawer.
//
// The edit bar and pickers (StudioEditBar) and the slide view (StudioSlideView) are the panel's
// parts: they reach the stage through the accessors below.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/node.h"
#include "framework/panels/panel_base.h"
#include "scenes/studio_listeners.h"
#include "scenes/studio_static_tool.h"
#include "state/save_records.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
} // namespace engine

class PhotoImportTool;
class PhotoScreenshotTool;
class SpineItem;
class StudioEditBar;
class StudioMoveRoleItem;
class StudioRoleItem;
class StudioSlideView;

class StudioPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "StudioPanel";
    static constexpr const char* kSaveFolder = "StudioSave";
    static constexpr const char* kSavePath = "StudioSave/StudioSave";
    static constexpr int kCaptureChildIndex = 4;
    static constexpr int kExitByShare = 3;
    // Scale limits of the edit bar.
    static constexpr float min = 0.6f, max = 1.5f, _min = -1.5f, _max = -0.6f;

    struct Args {
        int bgId = 0;
        WQ::Lenient<std::vector<LocalRoomDataItem>> props;
        WQ::Lenient<std::vector<LocalRoleData>> roles;
        bool shareNow = false;
        static constexpr auto Fields() { return std::tuple{&Args::bgId, &Args::props, &Args::roles, &Args::shareNow}; }
    };

    // The controls' groups, shown and hidden through their canvas groups.
    enum class Group { Preview, LeftBtns, RoleList, EditBar, Picker, PhotoImporter, Slide, FakePreview };

    StudioPanel();
    ~StudioPanel() override;

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    void OnClosed() override;
    void Destroy(const std::string& name) override;

    // ---- the stage
    void addBGByID(int id);
    void addRoomItemsByList(const std::optional<std::vector<LocalRoomDataItem>>& list);
    void addRolesByList(const std::optional<std::vector<LocalRoleData>>& list);
    // Stages the card's character under parent (nothing when out of range, staged or bare).
    void createRole(int index, engine::Node& parent);
    void refreshSceneRoleLayer();
    void hideAllStuidoRoleItems();
    void hideAllStudioMoveRoles();
    // Destroys every child of "RoleContent" and "BGContent".
    void clearAllRolesAndRoomItems();
    void hideCurRoleItemUI(int index);
    void setCurMoveRoleToCanMove();
    void setCurMoveRoleToNotCanMove();
    void setAllRoleItmeMove(int index);
    void simulateRoleCardClick(int index);

    // ---- cards
    void onRoleCardBGBtnClick(int index);
    void setAllSelectedBG(int index);
    void onRoleCardToggleValueChanged(bool on);

    // ---- placements
    void loadPersistentData();
    void savePersistentData();
    // The placement a staged card's character would be saved with now.
    StudioSaveData PlacementOf(const StudioRoleItem& card, const StudioMoveRoleItem& character) const;

    // ---- modes and buttons
    void setPreviewMode();
    void setUIMaskImage(bool on);
    void onMainCloseBtnClick();
    void onMainShareBtnClickNew();
    void onMainShareBtnClick();
    void onMainScreenshotBtnClick();
    void onMainResizeBtnClick();
    void onMainImportBtnClick();
    void onMainPreviewBtnClick();
    void onPhotoImporterDeleteBtnClick();
    void onPhotoImporterMirrorBtnClick();
    void onPhotoImporterRotateBtnClick();
    void onPhotoImporterCloseBtnClick();

    // ---- what the edit bar and the slide view use
    std::vector<std::unique_ptr<StudioRoleItem>>& Cards() { return mStudioGridRoles; }
    StudioRoleItem* Card(int index) const;
    StudioRoleDict& MoveRoles() { return mMoveRoleInstanceDict; }
    std::vector<std::shared_ptr<SpineItem>>& SpineItems() { return mStuidoSpineItems; }
    int CurrentRoleIndex() const { return mCurrentRoleIndex; }
    void SetCurrentRoleIndex(int index) { mCurrentRoleIndex = index; }
    StudioRoleItem* CurrentCard() const;
    // The current card's stage character; nullptr when it is not on the stage.
    StudioMoveRoleItem* CurrentMoveRole() const;
    const std::vector<LocalRoleData>& OpeningRoles() const { return mLocalRoleDatas; }
    const std::vector<LocalRoomDataItem>& OpeningProps() const { return mLocalRoomDataItems; }
    bool PreviewTag() const { return mPreviewTag; }
    engine::CanvasGroup* GroupOf(Group group) const;
    void ShowGroup(Group group, bool shown) const;
    bool IsGroupShown(Group group) const;
    // A child of the panel by path; nullptr when missing.
    engine::Node* Child(std::string_view path) const;
    engine::Node* RoleContent() const { return mRoleContent.Get(); }
    engine::Node* BGContent() const { return mBGContent.Get(); }
    // Binds a button of the panel to a handler that ends with the panel; tear-down removes it.
    void BindButton(std::string_view path, std::function<void()> handler);
    // Listeners removed at tear-down.
    StudioListeners& Listeners() { return mListeners; }
    // Stage characters that follow the preview mode; raising tells each the controls' visibility.
    void SubscribePreviewMode(StudioMoveRoleItem& character);
    void UnsubscribePreviewMode(StudioMoveRoleItem& character);
    void RaisePreviewModeChanged(bool shown);
    StudioEditBar& EditBar() { return *mEditBar; }
    StudioSlideView& SlideView() { return *mSlideView; }
    PhotoScreenshotTool* ScreenshotTool() const { return mPhotoScreenshotTool.get(); }

    // The open studio; nullptr once it is destroyed.
    static StudioPanel* Current();

private:
    void AddListeners();
    void BindControls();
    void SetLabels();
    void FindGroups();
    void PerFrame();
    void OnAppHome();
    void replaceRoleItem(StudioRoleItem& card, const StudioSaveData& record);
    engine::Node* SpawnCard();
    void ReleaseCard(engine::Node& card);
    void EnsureScreenshotTool(bool fullFrame);
    void dispose();

    int mBGID = 0;
    std::vector<LocalRoomDataItem> mLocalRoomDataItems;
    std::vector<LocalRoleData> mLocalRoleDatas;
    std::vector<std::unique_ptr<StudioRoleItem>> mStudioGridRoles;
    StudioRoleDict mMoveRoleInstanceDict;
    std::vector<std::shared_ptr<SpineItem>> mStuidoSpineItems;
    int mCurrentRoleIndex = -1;
    bool mPreviewTag = true;
    std::vector<StudioMoveRoleItemRef> mPreviewSubscribers;
    std::unique_ptr<PhotoScreenshotTool> mPhotoScreenshotTool;
    std::unique_ptr<PhotoImportTool> mPhotoImporter;
    std::unique_ptr<StudioEditBar> mEditBar;
    std::unique_ptr<StudioSlideView> mSlideView;
    StudioListeners mListeners;
    std::vector<std::pair<engine::NodeHandle, int>> mButtonListeners;
    std::vector<engine::NodeHandle> mGroups;
    engine::NodeHandle mMainBG, mImportBG, mUIMask, mBGContent, mRoleContent, mCardContent, mClose;
    bool mDisposed = false;
    bool mShareLogged = false;
};
