/*
 * Opening the view reads the slot files, spawns a node per slot and gives it a staging, and
 * closing it drops slots and records so that the next opening reads the files afresh. The show is
 * a chain of short tween sequences: playSlide builds one staging, waits, raises _index and calls
 * itself until the list runs out. A preview borrows a slot's own items node and hands it back on
 * closing, with the borrowed node and slot index kept in StudioStaticTool. A slot edit goes the
 * other way, writing a slot's records onto the characters that the cards put on stage. Init has to
 * run first, because it fills the handles and pointers the rest works on.
 */
#include "scenes/studio_slide_view.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/analytics/event_analytics.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "scenes/studio_edit_bar.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_role_item.h"
#include "scenes/studio_staging_record.h"
#include "scenes/studio_static_tool.h"
#include "stage/room_move_item.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/rig/spine_manager.h"
#include "state/wq_local_data_manager.h"

namespace {

using Group = StudioPanel::Group;

constexpr int kTitleText = 10171;
constexpr int kPlayText = 10119;
constexpr int kPauseText = 10174;
constexpr const char* kSlotContent = "Preview/SlideGroup/SlideScrollView/Scroll View/Viewport/Content";
constexpr const char* kPlayButton = "Preview/SlideGroup/SlideScrollView/Play";

// Index 3 gives "/StudioSlide/StudioSlide3.data". Stagings already on a player's disk are found by
// this pattern, so changing it would make them read as missing.
std::string SlotFileName(int index) { return "/StudioSlide/StudioSlide" + std::to_string(index) + ".data"; }

// A missing node, or one without a Text component, is passed over silently.
void SetLabel(engine::Node* label, int id) {
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->SetText(WQ::Tools::GetLanguage(id));
}

} // namespace

StudioSlideView::StudioSlideView(StudioPanel& panel) : m_panel(panel) {}

// Dispose may already have been called by the studio's tear-down, so anything added to it has to
// bear a second run.
StudioSlideView::~StudioSlideView() { Dispose(); }

void StudioSlideView::Init() {
    // Nodes are kept as handles and looked up at each use; the button and the two images are plain
    // pointers and rely on the panel's nodes staying alive.
    mItemsParent = engine::NodeHandle(m_panel.Child(kSlotContent));
    engine::Node* play = m_panel.Child(kPlayButton);
    mSlidePlayBtn = play ? play->GetComponent<engine::Button>() : nullptr;
    // Play stays off until createGridObj has read the slot files.
    if (mSlidePlayBtn) mSlidePlayBtn->SetInteractable(false);
    mSlidePlayGo = engine::NodeHandle(m_panel.Child("Preview/SlideGroup/SlidePlay"));
    engine::Node* background = m_panel.Child("Preview/SlideGroup/SlidePlay/BG");
    mSlidePlayBGImage = background ? background->GetComponent<engine::Image>() : nullptr;
    mSlidePlayItemsParent = engine::NodeHandle(m_panel.Child("Preview/SlideGroup/SlidePlay/Items"));
    engine::Node* fade = m_panel.Child("Preview/SlideGroup/SlidePlay/Fade");
    mSlidePlayFadeImage = fade ? fade->GetComponent<engine::Image>() : nullptr;
    mSlidePlayPauseBtn = engine::NodeHandle(m_panel.Child("Preview/SlideGroup/SlidePlay/Pause"));
    mSlidePlayPauseImage = engine::NodeHandle(m_panel.Child("Preview/SlideGroup/SlidePlay/Pause/Play"));
    if (engine::Node* overlay = mSlidePlayGo.Get()) overlay->SetActive(false);
    if (engine::Node* image = mSlidePlayPauseImage.Get()) image->SetActive(false);

    m_panel.BindButton("Preview/SlideGroup/Close", [this] { onSlidePartialCloseBtnClick(); });
    m_panel.BindButton(kPlayButton, [this] { onSlidePartialPlayBtnClick(); });
    m_panel.BindButton("Preview/SlideGroup/SlidePlay/Pause", [this] { onSlidePartialPauseBtnClick(); });
    m_panel.BindButton("Preview/SlideGroup/SlidePlay/Close", [this] { onSlidePartialPlayingCloseBtnClick(); });
    m_panel.BindButton("FakePreview/Close", [this] { onFakePreviewCloseBtnClick(); });

    using Roles = std::vector<LocalRoleData>;
    // These two go on the panel's listeners, not on m_slotListeners, because closing the view
    // empties the latter while a press or a slot edit still has to be heard.
    m_panel.Listeners().Add<EventType::SlideSimulateClickRoleItem>(
        WQ::Callback<Roles>::Make(this, 93, [this](const Roles& roles) { simulateClickAllRoles(roles); }));
    m_panel.Listeners().Add<WQ::FrameEventType::OnMouseClickDown>(
        WQ::Callback<>::Make(this, 0, [this] { ClosePreviewOnPress(); }));

    SetLabel(m_panel.Child("Preview/SlideGroup/SlideScrollView/Title"), kTitleText);
    SetLabel(m_panel.Child(std::string(kPlayButton) + "/Text"), kPlayText);
    SetLabel(m_panel.Child("Preview/SlideGroup/SlidePlay/Pause/Text"), kPauseText);
}

// ---- opening and closing

void StudioSlideView::onMainSlideBtnClick() {
    m_panel.savePersistentData();
    m_panel.ShowGroup(Group::Slide, true);
    createGridObj();
    m_panel.ShowGroup(Group::LeftBtns, false);
    m_panel.ShowGroup(Group::RoleList, false);
    m_panel.ShowGroup(Group::Picker, false);
    // During a slot edit the stage's current character and the Play button are left as they are.
    // Otherwise checkSlidePlayBtnStatus runs after createGridObj, so its answer, taken from the
    // slots themselves, replaces the one createGridObj took from the files.
    if (!StudioStaticTool::Instance().IsSlideEdit) {
        m_panel.setCurMoveRoleToNotCanMove();
        checkSlidePlayBtnStatus();
    }
    m_panel.EditBar().DisposePicker();
    m_panel.ShowGroup(Group::EditBar, false);
    WQ::EventAnalytics& analytics = WQ::EventAnalytics::Instance();
    analytics.EventTrack("slidestart", "lastsurface", WQ::CommonData::Instance().LastPanelName);
    // Pairs by name with the "slideexit" event tracked in onSlidePartialCloseBtnClick, so the two
    // strings have to stay equal.
    analytics.TimeEvent("slideexit");
}

// Undoes what opening built. Emptying mSlideCGItems is what lets createGridObj build again, since
// it returns early while slots exist.
void StudioSlideView::onSlidePartialCloseBtnClick() {
    setCanvasGroup();
    // Slots are disposed before the vector drops them because the panel lives on here; the view's
    // own Dispose skips this, as there the nodes go with the panel.
    for (auto& slot : mSlideCGItems) slot->Dispose();
    mSlideCGItems.clear();
    for (auto& staging : mSlideSaveData) staging.reset();
    // createGridObj adds these listeners again with the next build, so leaving them would make
    // each event arrive twice after a reopening.
    m_slotListeners.RemoveAll();
    m_panel.setCurMoveRoleToCanMove();
    GameData& game = GameData::Instance();
    WQ::EventAnalytics& analytics = WQ::EventAnalytics::Instance();
    // Sent before active is cleared below; it holds "play" when onSlidePartialPlayBtnClick was the
    // last to set it.
    analytics.EventTrack("Slide", "function", game.active);
    game.workID = 1;
    game.active.clear();
    analytics.EventTrack("slideexit");
}

// Also the answer to SlideHideEvt, so it switches groups and leaves the slots alone: a slot edit
// can then come back to the same slots.
void StudioSlideView::setCanvasGroup() {
    const bool cards = !m_panel.Cards().empty();
    m_panel.ShowGroup(Group::EditBar, cards);
    m_panel.ShowGroup(Group::Slide, false);
    m_panel.ShowGroup(Group::Preview, true);
    m_panel.ShowGroup(Group::LeftBtns, true);
    // With no entries in the role list its group is not touched and stays hidden, as
    // onMainSlideBtnClick left it.
    engine::Node* content = m_panel.Child("Preview/RightRoleScrollView/Viewport/Content");
    if (content && content->ChildCount() > 0) m_panel.ShowGroup(Group::RoleList, true);
}

// ---- the slots

void StudioSlideView::createGridObj() {
    engine::Node* content = mItemsParent.Get();
    // Returning here also skips load and the listener registration below, so existing slots are
    // neither reread nor given a second pair of listeners.
    if (!content || !mSlideCGItems.empty()) return;
    // Has to come before the loop, since getPersistentData answers from the array this fills.
    load();
    bool anyRecord = false;
    for (int i = 0; i < kSlotCount; ++i) {
        engine::Node* object = SpawnSlot(*content);
        // A missing template ends the building early, so mSlideCGItems can hold fewer than
        // kSlotCount entries; check its size before indexing it by slot.
        if (!object) break;
        // Name and scale are written after every spawn, because the pool may hand back a node used
        // in an earlier opening.
        object->SetName("Slot" + std::to_string(i));
        object->SetLocalScale(1.f);
        // Counts records from files and not presets: with no files at all this stays false even
        // though slots 0 to 4 may show presets.
        anyRecord = anyRecord || mSlideSaveData[static_cast<size_t>(i)].has_value();
        // Slots are appended in index order, so position in the vector equals slot index;
        // onFakePreviewCloseBtnClick depends on that.
        mSlideCGItems.push_back(std::make_unique<StudioCGItem>(*object, i, getPersistentData(i), *this,
                                                               [this](engine::Node& slot) { ReleaseSlot(slot); }));
    }
    if (mSlidePlayBtn) mSlidePlayBtn->SetInteractable(anyRecord);
    m_slotListeners.Add<EventType::SlideHideEvt>(WQ::Callback<>::Make(this, 92, [this] { setCanvasGroup(); }));
    m_slotListeners.Add<EventType::SlideCheckPlayBtnStatus>(
        WQ::Callback<>::Make(this, 94, [this] { checkSlidePlayBtnStatus(); }));
}

// Overwrites all twenty entries, so a slot whose file has gone becomes empty rather than keeping
// its former record.
void StudioSlideView::load() {
    for (int i = 0; i < kSlotCount; ++i)
        mSlideSaveData[static_cast<size_t>(i)] = WQ::LocalDataManager::ReadData<SweetHeartBaby>(SlotFileName(i));
}

// The index has to be 0 to 19, as the array is not range-checked. With no files and three presets
// loaded, index 2 gives a copy of preset 2, index 3 gives nothing because the presets have run
// out, and index 7 gives its empty record.
std::optional<SweetHeartBaby> StudioSlideView::getPersistentData(int index) const {
    const std::optional<SweetHeartBaby>& record = mSlideSaveData[static_cast<size_t>(index)];
    if (index >= kPresetSlots || record) return record;
    const std::vector<SweetHeartBaby>& presets = StudioStaticTool::Instance().DefaultScheme();
    if (static_cast<size_t>(index) >= presets.size()) return std::nullopt;
    // Works on a copy, so the IsScheme mark reaches neither the shared preset list nor
    // mSlideSaveData, where it would pass for a stored record.
    SweetHeartBaby preset = presets[static_cast<size_t>(index)];
    preset.IsScheme = true;
    return preset;
}

void StudioSlideView::checkSlidePlayBtnStatus() {
    // Without slots the loop would find nothing and grey the button, so its state is left alone
    // instead.
    if (mSlideCGItems.empty()) return;
    bool allEmpty = true;
    for (const auto& slot : mSlideCGItems) allEmpty = allEmpty && slot->getSaveDataIsEmpty();
    SetPlayButton(!allEmpty);
}

// Sets both the click state and the grey look (0 in colour, 1 grey). createGridObj changes the
// click state alone, so the look follows once this runs.
void StudioSlideView::SetPlayButton(bool playable) {
    if (!mSlidePlayBtn) return;
    mSlidePlayBtn->SetInteractable(playable);
    if (auto* image = mSlidePlayBtn->GetNode().GetComponent<engine::Image>())
        image->MaterialInstance().SetFloat("_GrayScale_Fade_1", playable ? 0.f : 1.f);
}

// Returns null when there is no loader or no template, which createGridObj takes as the signal to
// stop.
engine::Node* StudioSlideView::SpawnSlot(engine::Node& parent) {
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    const engine::UiTemplate* prefab = loader ? loader->LoadPrefab(kSlotTemplate) : nullptr;
    if (!prefab) {
        engine::Log::Error(std::string("no template ") + kSlotTemplate);
        return nullptr;
    }
    return &m_slotPool.Spawn(*prefab, parent);
}

// Released slots wait hidden in the slot list until the view opens again.
void StudioSlideView::ReleaseSlot(engine::Node& slot) { m_slotPool.Release(slot); }

// ---- the show

void StudioSlideView::onSlidePartialPlayBtnClick() {
    GameData::Instance().active = "play";
    playAllSlide();
}

void StudioSlideView::playAllSlide() {
    if (mSlideCGItems.empty()) return;
    // Stops a show still running and rewinds _index. It also hides the Pause button, so it has to
    // come before the line that shows it.
    clearSlide();
    if (engine::Node* overlay = mSlidePlayGo.Get()) overlay->SetActive(true);
    if (engine::Node* pause = mSlidePlayPauseBtn.Get()) pause->SetActive(true);
    // The list leaves out empty slots, so _index counts within it and is not a slot number: with
    // slots 0, 3 and 7 filled, _index 1 means slot 3. The pointers are borrowed from
    // mSlideCGItems, so the slots have to outlive the show.
    std::vector<StudioCGItem*> items;
    for (const auto& slot : mSlideCGItems)
        if (!slot->getSaveDataIsEmpty()) items.push_back(slot.get());
    playSlide(items);
    // Only the alpha is set to 0, which keeps the fade image's colour but lets the stage show
    // through.
    if (mSlidePlayFadeImage) {
        engine::Color clear = mSlidePlayFadeImage->GetColor();
        clear.a = 0;
        mSlidePlayFadeImage->SetColor(clear);
    }
}

// With three items the steps run at _index 0, 1 and 2; the fourth call finds 3 >= 3 and stops the
// show, leaving the overlay open until its Close button is pressed. An empty list stops at once.
void StudioSlideView::playSlide(const std::vector<StudioCGItem*>& items) {
    if (_index >= static_cast<int>(items.size())) {
        clearSlide(); // the last staging stays on the play stage
        return;
    }
    // Comes after the end check, so the previous staging is cleared when another follows and the
    // last one remains.
    deleteRolesAndItems();
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    if (!tweens) return;
    // From the second step on, this runs inside the last callback of the previous sequence, whose
    // work is then done, so its handle can be replaced.
    _seq = tweens->CreateSequence();
    const engine::LifetimeRef life = m_life.Ref();
    // _index is read when the callback runs and not when it is queued; clearSlide, which rewinds
    // it, also kills the sequence.
    _seq.AppendCallback([this, items] {
        StudioCGItem* slot = items[static_cast<size_t>(_index)];
        slot->PlayOn(mSlidePlayBGImage, mSlidePlayItemsParent.Get());
    });
    _seq.AppendInterval(_interval);
    // The index moves on after the wait, so PlayIndex names the staging now on display.
    _seq.AppendCallback([this, items] {
        ++_index;
        playSlide(items);
    });
    // The callbacks capture this, so the sequence is tied to m_life, which Dispose ends.
    _seq.SetOwner(life);
}

void StudioSlideView::onSlidePartialPauseBtnClick() {
    // Once a show has ended the handle is empty, and a press must not flip mIsPause with nothing
    // to pause.
    if (!_seq.IsActive()) return;
    mIsPause = !mIsPause;
    if (mIsPause) {
        _seq.Pause();
    } else {
        _seq.Play();
    }
    ShowPauseImage();
}

void StudioSlideView::ShowPauseImage() {
    if (engine::Node* image = mSlidePlayPauseImage.Get()) image->SetActive(mIsPause);
}

// Runs before a show, at its natural end and on closing the overlay. At the natural end it is
// called from within the sequence it kills, by way of playSlide.
void StudioSlideView::clearSlide() {
    _index = 0;
    _seq.Kill();
    // Emptying the handle makes IsPlaying and the test in onSlidePartialPauseBtnClick read as
    // stopped.
    _seq = {};
    // A stopped show is never paused: the next show starts playing, its Pause button pauses it.
    mIsPause = false;
    ShowPauseImage();
    if (engine::Node* pause = mSlidePlayPauseBtn.Get()) pause->SetActive(false);
}

void StudioSlideView::onSlidePartialPlayingCloseBtnClick() {
    // The show is stopped before the stage is emptied, so no pending step can build on it again.
    clearSlide();
    deleteRolesAndItems();
    if (engine::Node* overlay = mSlidePlayGo.Get()) overlay->SetActive(false);
}

void StudioSlideView::deleteRolesAndItems() {
    if (engine::Node* stage = mSlidePlayItemsParent.Get())
        for (const auto& child : stage->Children()) child->Destroy();
}

// ---- the full-size preview

void StudioSlideView::OpenPreview(int index, engine::Node& items, int bgID) {
    StudioStaticTool& tool = StudioStaticTool::Instance();
    engine::Node* preview = tool.FakePreviewParent();
    // Nothing has been changed at this point, so leaving here needs no undoing and IsFakePreview
    // stays as it was.
    if (!preview) return;
    // Together with FakeItemsParent below, this tells onFakePreviewCloseBtnClick which slot gets
    // the node back.
    tool.SourCGItemIndex = index;
    if (engine::Image* image = tool.FakePreviewImage()) {
        image->GetNode().SetActive(true);
        StudioCGItem::CreateBG(image, bgID);
    }
    // The slot's own node is moved, not copied, so the thumbnail is empty while the preview is
    // open. Position and scale are set afterwards because they count relative to the new parent.
    items.SetParent(preview);
    items.SetSiblingIndex(1);
    items.SetLocalPosition({0, 0});
    items.SetLocalScale(1.f);
    tool.IsFakePreview = true;
    tool.FakeItemsParent = items.Handle();
    m_panel.ShowGroup(Group::FakePreview, true);
}

// Hears mouse presses whether or not a preview is open, hence the test of the flag.
void StudioSlideView::ClosePreviewOnPress() {
    if (StudioStaticTool::Instance().IsFakePreview) onFakePreviewCloseBtnClick();
}

// One tap on Close can lead here twice, from the press event and from the button. The second run
// writes the same parent, position and scale again, so it changes nothing.
void StudioSlideView::onFakePreviewCloseBtnClick() {
    StudioStaticTool& tool = StudioStaticTool::Instance();
    tool.IsFakePreview = false;
    const int index = tool.SourCGItemIndex;
    engine::Node* items = tool.FakeItemsParent.Get();
    // The slots may have been dropped while the preview was open, so the stored index is checked
    // against the present count.
    if (items && index >= 0 && index < static_cast<int>(mSlideCGItems.size())) {
        if (engine::Node* content = mSlideCGItems[static_cast<size_t>(index)]->Content()) {
            items->SetParent(content);
            items->SetLocalPosition({0, 0});
            // Restores the small size that OpenPreview replaced with 1.
            items->SetLocalScale(StudioCGItem::kThumbnailScale);
        }
    }
    if (engine::Image* image = tool.FakePreviewImage()) image->GetNode().SetActive(false);
    m_panel.ShowGroup(Group::FakePreview, false);
}

// ---- the stage as a staging, and a staging back on the stage

SweetHeartBaby StudioSlideView::StageStaging(int index) const {
    const StudioStaticTool& tool = StudioStaticTool::Instance();
    SweetHeartBaby staging;
    staging.SaveID = index;
    // A background id of 0 or below is stored as 0.
    staging.BGID = tool.BGID > 0 ? tool.BGID : 0;
    if (tool.StudioRoles) {
        // A reference whose character is gone is skipped. The order of RoleDatas matters, because
        // simulateClickAllRoles matches records to cards by position.
        tool.StudioRoles->ForEach([&](int, const StudioMoveRoleItemRef& ref) {
            if (const StudioMoveRoleItem* character = ref.Get()) staging.RoleDatas.push_back(StudioStagingRecord::RoleRecord(*character));
        });
    }
    // What stands in the stage's content now, as moved, mirrored and turned, in drawing order.
    if (engine::Node* content = m_panel.BGContent())
        for (const auto& child : content->Children())
            if (auto* item = child->IsDestroyed() ? nullptr : child->GetComponent<RoomMoveItem>())
                staging.RoomDatas.push_back(StudioStagingRecord::RoomRecord(*item));
    return staging;
}

// Raises the flag that onMainSlideBtnClick reads to leave the stage and the Play button alone when
// the view is opened again.
void StudioSlideView::BeginSlotEdit(int index) {
    StudioStaticTool& tool = StudioStaticTool::Instance();
    tool.IsSlideEdit = true;
    tool.CurEidtGridIndex = index;
}

// Card i takes record i, and the surplus on either side is ignored: with three cards and two
// records the third card is not clicked.
void StudioSlideView::simulateClickAllRoles(const std::vector<LocalRoleData>& records) {
    std::vector<std::unique_ptr<StudioRoleItem>>& cards = m_panel.Cards();
    for (size_t i = 0; i < cards.size() && i < records.size(); ++i) {
        // The click has to come before the card is asked for its character; a card that has none
        // afterwards is skipped.
        cards[i]->onBGBtnClick();
        StudioMoveRoleItem* character = cards[i]->GetInstantiateObjData();
        if (!character) continue;
        const LocalRoleData& record = records[i];
        // Has to precede the IsReverseRight line, which reads the sign of the x scale that this
        // call writes on the rotation node.
        StudioStagingRecord::Place(*character, record, record.isScheme);
        // The mirror comes from the record, so that Reverse un-mirrors a mirrored character.
        character->IsReverseRight = !character->RotateTrans() || character->RotateTrans()->LocalScale().x > 0;
        const std::string pose = record.PoseName.value_or("");
        // Presets carry the pose as an id in text, so "517020" becomes "pose20"; a saved record
        // already holds the name to play.
        character->PoseName = record.isScheme ? StudioStagingRecord::PresetPoseName(pose) : pose;
        character->FaceName = record.FaceName.value_or("");
        SpineItem* rig = character->GetSpineItem();
        // The names are stored on the character before this test, so they are kept even when there
        // is no rig to show them.
        if (!rig) continue;
        if (!character->PoseName.empty()) SpineManager::Instance().PlayAnimationOnce(*rig, character->PoseName);
        // KnownFaceId gives 0 for an empty, malformed or unknown name, and then nothing is put on
        // the rig.
        if (const int face = StudioStagingRecord::KnownFaceId(character->FaceName)) rig->WearOn(std::to_string(face));
    }
}

// ---- tear-down

void StudioSlideView::Dispose() {
    // The show goes first, since its callbacks hold plain pointers to the slots dropped below.
    _seq.Kill();
    _seq = {};
    mIsPause = false;
    // The studio's tear-down drops the slots; their objects go with the panel.
    mSlideCGItems.clear();
    for (auto& staging : mSlideSaveData) staging.reset();
    m_slotListeners.RemoveAll();
    m_life.End();
}
