/*
 * Runs one numbered slot of the slide show: it keeps an optional staging record, draws it as a
 * thumbnail of background, props and characters, and answers the slot's buttons. The record drives
 * everything: the same three builders turn it into the thumbnail or, through PlayOn, into a scene
 * on a stage the caller supplies. Saving takes the current staging from the host and deleting
 * writes an emptied record; both touch the slot in memory only after the file was written. Editing
 * goes the other way and sends the stored staging out as a series of events. Dispose must come
 * last, since it cuts the callbacks and hands the node back.
 */
#include "scenes/studio_cg_item.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "rewards/ask_panel.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_staging_record.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"

namespace {

constexpr int kEditText = 10123;
constexpr int kSaveText = 10124;
constexpr int kDeleteText = 10172;
constexpr int kOverwriteText = 10267;
constexpr int kEditAskText = 10237;
constexpr int kDeleteAskText = 10013;
constexpr int kSaveFailedText = 31004;
constexpr int kDeleteFailedText = 10903;
constexpr const char* kSlotPath = "StudioSlide/StudioSlide";

// A missing node and a missing component both give null plus a log line, so a changed prefab does
// not stop the slot; users of the result have to check for null, as SetLabel and Show do.
template <class T>
T* Part(engine::Node& root, const char* path) {
    engine::Node* node = root.Find(path);
    T* part = node ? node->GetComponent<T>() : nullptr;
    if (!part) engine::Log::Error(std::string("prefabs/StudioCGItem lacks ") + path);
    return part;
}

void SetLabel(engine::Text* text, int id) {
    if (text) text->SetText(WQ::Tools::GetLanguage(id));
}

void Show(engine::Button* button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}

// Index 3 gives "/StudioSlide/StudioSlide3.data". Saving passes only kSlotPath, so there the index
// travels in the record's SaveID, which has to be set before each write.
std::string SlotFileName(int index) { return "/" + std::string(kSlotPath) + std::to_string(index) + ".data"; }

} // namespace

// The node must be alive here, because Bind dereferences it unchecked. Bind also has to run before
// the labels and ShowRecord, which use the pointers it fills in.
StudioCGItem::StudioCGItem(engine::Node& trans, int index, std::optional<SweetHeartBaby> record, StudioSlotHost& host,
                           std::function<void(engine::Node&)> release)
    : mTrans(&trans), mIndex(index), m_record(std::move(record)), m_host(host), m_release(std::move(release)) {
    if (m_record) {
        mIsScheme = m_record->IsScheme;
        // Roles are later handed to CreateRoleInstance one by one without their record, so each
        // carries the preset flag itself.
        if (mIsScheme)
            for (LocalRoleData& role : m_record->RoleDatas) role.isScheme = true;
    }
    Bind();
    SetLabel(mEditText, kEditText);
    SetLabel(mdeleteText, kDeleteText);
    // Slots count from 0 but are shown from 1: index 0 reads "1".
    if (mNumberText) mNumberText->SetText(std::to_string(mIndex + 1));
    ShowRecord();
}

void StudioCGItem::Bind() {
    engine::Node& root = *mTrans.Get();
    m_content = root.Find("Content");
    mItemsParent = root.Find("Content/Items");
    mNumberText = Part<engine::Text>(root, "Number/Text");
    mBGBtn = Part<engine::Button>(root, "Content/BG");
    mEditBtn = Part<engine::Button>(root, "Btns/Edit");
    mSRBtn = Part<engine::Button>(root, "Btns/SaveOrReplace");
    mDeleteBtn = Part<engine::Button>(root, "Btns/Delete");
    mEditText = Part<engine::Text>(root, "Btns/Edit/Text");
    mSRText = Part<engine::Text>(root, "Btns/SaveOrReplace/Text");
    mdeleteText = Part<engine::Text>(root, "Btns/Delete/Text");
    mBGImage = Part<engine::Image>(root, "Content/BG");
    Show(mSRBtn, true);
    // Hidden until CreateBG has a picture for it. The preview button sits on this same node, so it
    // is hidden and shown along with the image.
    if (mBGImage) mBGImage->GetNode().SetActive(false);
    const engine::LifetimeRef life = m_life.Ref();
    auto bind = [&](engine::Button* button, void (StudioCGItem::*handler)()) {
        if (!button) return;
        button->OnClicked().RemoveAllListeners(); // pooled objects come back with old listeners
        button->OnClicked().AddListener([this, handler] { (this->*handler)(); }, life);
    };
    bind(mBGBtn, &StudioCGItem::onBGBtnClick);
    bind(mEditBtn, &StudioCGItem::onEditBtnClick);
    bind(mSRBtn, &StudioCGItem::onSRBtnClick);
    bind(mDeleteBtn, &StudioCGItem::onDeleteBtnClick);
}

// Adds to whatever is already under the items node, so a slot that is being refilled must call
// ClearThumbnail first.
void StudioCGItem::ShowRecord() {
    if (m_record && mItemsParent) {
        CreateBG(mBGImage, m_record->BGID);
        CreateItemsByList(m_record->RoomDatas, mItemsParent);
        CreateRolesByList(m_record->RoleDatas, mItemsParent);
    }
    RefreshButtons();
}

void StudioCGItem::RefreshButtons() {
    const bool empty = getSaveDataIsEmpty();
    Show(mEditBtn, !empty);
    Show(mDeleteBtn, !empty);
    SetLabel(mSRText, empty ? kSaveText : kOverwriteText);
}

// No record and a record without background, characters and props count alike, which is how a slot
// emptied by a delete reads as free after loading. A record with BGID 0 and one character is not
// empty.
bool StudioCGItem::getSaveDataIsEmpty() const {
    return !m_record || (m_record->BGID == 0 && m_record->RoleDatas.empty() && m_record->RoomDatas.empty());
}

// The id must be positive, listed in RoomTableData and have a loadable picture; otherwise the
// image is left untouched.
void StudioCGItem::CreateBG(engine::Image* image, int bgID) {
    if (!image || bgID <= 0) return;
    const auto& rooms = MakerCommonData::Instance().RoomTableData;
    if (!rooms.count(bgID)) return;
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    engine::SpritePtr picture = loader ? loader->GetABAsset(std::to_string(bgID)) : nullptr;
    if (!picture) return;
    image->SetSprite(picture);
    image->SetType(engine::ImageType::Simple);
    // Backgrounds are wider than the stage: cover the frame, centred, as the other scenes do.
    engine::Node& node = image->GetNode();
    if (const engine::Node* frame = node.Parent(); frame && picture->Width() > 0 && picture->Height() > 0) {
        const engine::Vec2 area = frame->Size();
        // The larger ratio wins so that no edge of the frame stays bare. A 1000x500 picture in a
        // 400x300 frame has ratios 0.4 and 0.6; 0.6 makes it 600x300, overhanging by 200 in width.
        const float scale = std::max(area.x / picture->Width(), area.y / picture->Height());
        node.SetSize({picture->Width() * scale, picture->Height() * scale});
    }
    node.SetActive(true);
}

void StudioCGItem::CreateItemsByList(const std::vector<LocalRoomDataItem>& items, engine::Node* parent) {
    if (!parent) return;
    for (const LocalRoomDataItem& item : items) LocalDataManager::Instance().CreateRoomItem(item, parent);
}

// Takes the roles by non-const reference because preset pose names are converted in place, which
// changes the slot's own record.
void StudioCGItem::CreateRolesByList(std::vector<LocalRoleData>& roles, engine::Node* parent) {
    if (!parent) return;
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    const engine::UiTemplate* prefab = loader ? loader->LoadPrefab(StudioMoveRoleItem::kTemplate) : nullptr;
    if (!prefab) {
        engine::Log::Error(std::string("no template ") + StudioMoveRoleItem::kTemplate);
        return;
    }
    // Drops characters whose nodes are gone, so the list size used for the names below counts live
    // ones. The list is shared by thumbnail and stage: with three characters in the thumbnail, the
    // first one played on a stage is "Role3".
    std::erase_if(mMoveRoleList, [](const engine::NodeHandle& handle) { return !handle; });
    std::vector<std::pair<int, engine::Node*>> made;
    for (LocalRoleData& role : roles) {
        engine::Node* object = parent->AddChild(prefab->Instantiate());
        object->SetName("Role" + std::to_string(mMoveRoleList.size()));
        mMoveRoleList.push_back(object->Handle());
        // Noted before the checks below can skip the rest, so even a character without a rig takes
        // its place in the drawing order.
        made.emplace_back(role.RoleSiblingIndex, object);
        StudioMoveRoleItem* character = StudioMoveRoleItem::AttachTo(*object);
        engine::Node* rigParent = object->Find("Item/Role");
        if (!character || !rigParent) continue;
        std::shared_ptr<SpineItem> rig = LocalDataManager::Instance().CreateRoleInstance(role, rigParent);
        character->BindSpineItem(rig);
        character->MoveType = RoomMoveType::Role;
        // The converted name is stored back, so building the same record again, as PlayOn does
        // after ShowRecord, passes an already converted name through PresetPoseName.
        if (mIsScheme) role.PoseName = StudioStagingRecord::PresetPoseName(role.PoseName.value_or(""));
        character->PoseName = role.PoseName.value_or("");
        character->FaceName = role.FaceName.value_or("");
        StudioStagingRecord::Place(*character, role, mIsScheme);
        if (!rig) continue;
        if (!character->PoseName.empty()) SpineManager::Instance().PlayAnimationOnce(*rig, character->PoseName);
        for (int id : role.DressIDList)
            if (id > 0 && StudioStagingRecord::IsKnownWornId(id)) rig->WearOn(std::to_string(id));
        // A result of 0 means there is no face to put on.
        if (const int face = StudioStagingRecord::KnownFaceId(character->FaceName)) rig->WearOn(std::to_string(face));
    }
    // The characters overlap as they did on the stage (its drawing order), still above the props.
    std::stable_sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Moving each to the end in ascending order leaves the highest index on top. Indices 5, 2, 2
    // end up as second, third, first; the stable sort keeps the equal pair in list order.
    for (const auto& [order, object] : made) object->SetAsLastSibling();
}

// Builds on top of what the stage holds and clears nothing, so emptying the stage is up to the
// caller.
void StudioCGItem::PlayOn(engine::Image* background, engine::Node* stage) {
    if (!m_record) return;
    CreateBG(background, m_record->BGID);
    CreateItemsByList(m_record->RoomDatas, stage);
    CreateRolesByList(m_record->RoleDatas, stage);
}

// Destroys only what is under the slot's own items node. Characters PlayOn put on another stage
// stay there, though the list forgets them.
void StudioCGItem::ClearThumbnail() {
    if (mItemsParent)
        for (const auto& child : mItemsParent->Children()) child->Destroy();
    mMoveRoleList.clear();
}

// Leaves the buttons as they are, so a slot that stays in use needs RefreshButtons afterwards.
void StudioCGItem::ResetSlot() {
    if (mBGImage) {
        mBGImage->SetSprite(nullptr);
        mBGImage->GetNode().SetActive(false);
    }
    ClearThumbnail();
    m_record.reset();
    mIsScheme = false;
}

bool StudioCGItem::Store(const SweetHeartBaby& record, int failureText) {
    std::error_code error;
    // The error code overload keeps a failure from throwing; its value is not looked at, and the
    // result of SaveData alone decides.
    std::filesystem::create_directories(StateServices::PersistentDataPath() / "StudioSlide", error);
    if (!WQ::LocalDataManager::SaveData(record, kSlotPath)) {
        WQ::Tools::ShowToast(WQ::Tools::GetLanguage(failureText));
        return false;
    }
    return true;
}

void StudioCGItem::onSRBtnClick() {
    SweetHeartBaby record = m_host.StageStaging(mIndex);
    record.SaveID = mIndex;
    // A staging saved from the stage is no preset, so its pose names must not go through the
    // preset conversion when the thumbnail is rebuilt.
    record.IsScheme = false;
    // The file is written first: when it fails, the slot keeps showing what the file holds.
    if (!Store(record, kSaveFailedText)) return;
    GameData::Instance().active = "save";
    ClearThumbnail();
    m_record = std::move(record);
    mIsScheme = m_record->IsScheme;
    ShowRecord();
    // Sent once the record is in place, so a listener that asks this slot sees the new state.
    WQ::EventCenter::Broadcast<EventType::SlideCheckPlayBtnStatus>();
}

void StudioCGItem::onEditBtnClick() {
    GameData::Instance().active = "editname";
    const engine::LifetimeRef life = m_life.Ref();
    // The question can outlast the slot. Dispose ends m_life, and a late answer is then dropped
    // before it touches this object.
    AnswerAction answer = [this, life](bool yes) {
        if (!life.Expired()) EditAnswer(yes);
    };
    WQ::PanelController::Instance().Open<AskPanel>({answer, WQ::Tools::GetLanguage(kEditAskText), {}});
}

void StudioCGItem::EditAnswer(bool yes) {
    WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    if (!yes) return;
    std::optional<SweetHeartBaby> staging = WQ::LocalDataManager::ReadData<SweetHeartBaby>(SlotFileName(mIndex));
    if (!staging) staging = m_record; // a preset has no file
    if (!staging) return;
    // The clearing events go out before the adding ones; the other way round they would take away
    // what was just added.
    WQ::EventCenter::Broadcast<EventType::SlideClearAllRolesAndRoomItems>();
    WQ::EventCenter::Broadcast<EventType::StudioHideAllRoleItems>();
    WQ::EventCenter::Broadcast<EventType::StudioHideAllMoveRoleItems>();
    WQ::EventCenter::Broadcast<EventType::StudioAddBGByID>(staging->BGID);
    WQ::EventCenter::Broadcast<EventType::StudioAddRoomItemsByList>(staging->RoomDatas);
    WQ::EventCenter::Broadcast<EventType::StuidoAddRolesByList>(staging->RoleDatas);
    WQ::EventCenter::Broadcast<EventType::SlideSimulateClickRoleItem>(staging->RoleDatas);
    WQ::EventCenter::Broadcast<EventType::SlideHideEvt>();
    m_host.BeginSlotEdit(mIndex);
    // Set directly because RefreshButtons judges by m_record, while the staging may have come from
    // the file.
    Show(mEditBtn, true);
    Show(mDeleteBtn, true);
    SetLabel(mSRText, kOverwriteText);
}

void StudioCGItem::onDeleteBtnClick() {
    GameData::Instance().active = "delete";
    const engine::LifetimeRef life = m_life.Ref();
    AnswerAction answer = [this, life](bool yes) {
        if (!life.Expired()) DeleteAnswer(yes);
    };
    WQ::PanelController::Instance().Open<AskPanel>({answer, WQ::Tools::GetLanguage(kDeleteAskText), {}});
}

void StudioCGItem::DeleteAnswer(bool yes) {
    WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    if (!yes) return;
    // One atomic replace by the emptied record: the file is never missing, so a preset does not
    // come back, and a failed write keeps the slot as it was.
    SweetHeartBaby emptied;
    emptied.SaveID = mIndex;
    if (!Store(emptied, kDeleteFailedText)) return;
    ResetSlot();
    RefreshButtons();
    WQ::EventCenter::Broadcast<EventType::SlideCheckPlayBtnStatus>();
}

void StudioCGItem::onBGBtnClick() {
    if (!mItemsParent || !m_record) return;
    m_host.OpenPreview(mIndex, *mItemsParent, m_record->BGID);
}

// Combines two sources: characters come from the current stage, background and props from the
// slot's record, and the preset flag is kept. The record in memory is not updated, and a slot
// without one writes nothing and returns false.
bool StudioCGItem::SaveOnClose() {
    if (!m_record) return false;
    SweetHeartBaby record = m_host.StageStaging(mIndex);
    record.BGID = m_record->BGID;
    record.RoomDatas = m_record->RoomDatas;
    record.IsScheme = mIsScheme;
    record.SaveID = mIndex;
    return WQ::LocalDataManager::SaveData(record, kSlotPath);
}

// An id of 0 or below leaves the record alone and returns 0.
int StudioCGItem::saveBG(SweetHeartBaby& record, int bgID) {
    if (bgID <= 0) return 0;
    record.BGID = bgID;
    return bgID;
}

// Safe to repeat, as later calls return at once. The life ends first so that pending answers die
// even when the node is already gone; the raw button and image pointers are used only after the
// node proves alive. Listeners and contents are removed before the release callback gets the node,
// because pooled nodes are used again.
void StudioCGItem::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    m_life.End();
    engine::Node* object = mTrans.Get();
    if (!object) return; // gone with its parent: nothing left to give back
    for (engine::Button* button : {mBGBtn, mEditBtn, mSRBtn, mDeleteBtn})
        if (button) button->OnClicked().RemoveAllListeners();
    ResetSlot();
    if (m_release) m_release(*object);
    mTrans = {};
}
