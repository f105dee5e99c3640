/*
 * Draws, stores, edits and empties one frame of a slide. The constructor finds the frame's parts,
 * loads the record under its key and hands that, or else the preset, to CreateSweetHeartInsance,
 * which builds the frame's scene and the edit scene alike. Saving runs the other way: Collect
 * turns scene objects into a record, Store writes it, and after a successful write the frame is
 * cleared and rebuilt from m_saved. The button handlers start these paths and ask before a replace
 * or a delete. Rigs are held in m_rigs, and ReplaceSweetHeatLocal finds them again by SlideSceneID
 * in the slide registry.
 */
#include "scenes/cg_item.h"

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/store/value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "home/maker_data.h"
#include "home/maker_panel.h"
#include "rewards/ask_panel.h"
#include "scenes/cg_item_record.h"
#include "scenes/slide_item.h"
#include "scenes/slide_panel.h"
#include "stage/room_data.h"
#include "stage/room_factory.h"
#include "stage/room_move_item.h"
#include "stage/slide_data.h"
#include "state/game_data.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/spine_item.h"
#include "state/state_services.h"

namespace {

constexpr const char* kEditLabel = "BtnsParent/BtnEdit/Text";
constexpr const char* kSaveLabel = "BtnsParent/BtnSaveOrReplace/Text";
constexpr const char* kDeleteLabel = "BtnsParent/BtnDelete/Text";

// Looks up a part of the frame; a missing one gives nullptr, which callers must check. The path is
// the key for Log::Once, so a part missing from the template does not log again for each frame
// built from it.
engine::Node* Part(engine::Node& frame, std::string_view path) {
    engine::Node* node = frame.TryFind(path);
    if (!node) engine::Log::Once(engine::LogLevel::Error, path, "slides: " + std::string(CGItem::kTemplate) + " has no " + std::string(path));
    return node;
}

engine::ValueStore* Values() { return StateServices::ValueStore("the slide frames"); }

engine::Image* ImageAt(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

// A character's worn ids, in the order the rig keeps them.
std::vector<int> WornIds(SpineItem& rig) {
    // Copies the keys of the rig's save data, so the record does not change when the character is
    // dressed differently later.
    std::vector<int> ids;
    for (int id : rig.SaveData.Keys()) ids.push_back(id);
    return ids;
}

void LockAll(engine::Node& scene) {
    for (RoomMoveItem* item : SceneObjectsOf(scene)) item->LockItem();
}

} // namespace

// An object marked destroyed can still be among the children. It has to be skipped because the
// save paths clear a scene and rebuild it in the same call, and old objects would otherwise be
// numbered, locked or collected with the new ones.
std::vector<RoomMoveItem*> SceneObjectsOf(const engine::Node& scene) {
    std::vector<RoomMoveItem*> objects;
    for (const auto& child : scene.Children()) {
        if (child->IsMarkedDestroyed()) continue;
        if (auto* item = child->GetComponent<RoomMoveItem>()) objects.push_back(item);
    }
    return objects;
}

CGItem::CGItem(engine::Node& frame, int serialNumber, int saveNumber, std::optional<SweetHeartBaby> scheme, SlideItem& slide)
    : m_trans(&frame), mSlideItem(slide), mSerialNumber(serialNumber), mSaveNumber(saveNumber), m_scheme(std::move(scheme)) {
    m_sceneContentParent = engine::NodeHandle(Part(frame, "SceneContentParent"));
    m_sceneItemParent = engine::NodeHandle(Part(frame, "SceneContentParent/SceneItem"));
    m_sceneBg = engine::NodeHandle(Part(frame, "SceneContentParent/SceneBg"));
    SetLabel(kEditLabel, WQ::Tools::GetLanguage(kEditText));
    // The label starts with both words. CreateSweetHeartInsance below settles it: Replace when a
    // record was built, Save when there was none.
    SetLabel(kSaveLabel, WQ::Tools::GetLanguage(kSaveText) + "/" + WQ::Tools::GetLanguage(kReplaceText));
    SetLabel(kDeleteLabel, WQ::Tools::GetLanguage(kDeleteText));
    SetLabel("SerialNumber/Text", std::to_string(serialNumber));
    BindButton("BtnsParent/BtnEdit", &CGItem::OnEditBtnClick);
    BindButton("BtnsParent/BtnSaveOrReplace", &CGItem::OnSaveOrReplaceBtnClick);
    BindButton("BtnsParent/BtnDelete", &CGItem::OnDeleteBtnClick);
    // Both buttons and the background start hidden, so a frame without a record stays that way;
    // building a record shows them.
    ShowEditAndDelete(false);
    if (engine::Image* bg = ImageAt(m_sceneBg)) bg->GetNode().SetActive(false);

    engine::ValueStore* values = Values();
    if (values->Exists(Key())) {
        // The settings must be the ones Store writes with, or a stored frame could not be read
        // back.
        const engine::ValueLoadResult loaded = values->Load(Key(), SlideData::Instance().EncryptSettings);
        std::string error;
        if (loaded.Ok()) m_saved = SweetHeartBabyFromJson(loaded.value, Key(), &error);
        else error = loaded.error;
        // An unreadable record stays in the store as it is; the frame shows as empty.
        if (!m_saved) engine::Log::Error("slides: the frame " + Key() + " cannot be read: " + error);
    }
    // m_saved must be settled before this call, since ShownRecord prefers it to the preset. With
    // neither, the record is nullptr and just the Save label is set.
    CreateSweetHeartInsance(ShownRecord(), SceneItemParent(), false);
    // The scale sits on the parent, so the objects keep their full-size places and sizes in the
    // record: one at x 100 is drawn 21 units from the scene's origin.
    if (engine::Node* scene = SceneItemParent()) scene->SetLocalScale(kSceneScale);
}

CGItem::~CGItem() = default;

std::string CGItem::Key() const { return kKeyPrefix + std::to_string(mSaveNumber); }

// The pointer leads into m_saved or m_scheme. Don't keep it across EmptyFrame or Dispose, which
// reset both.
const SweetHeartBaby* CGItem::ShownRecord() const {
    if (m_saved) return &*m_saved;
    return m_scheme ? &*m_scheme : nullptr;
}

void CGItem::BindButton(const char* path, void (CGItem::*handler)()) {
    engine::Node* frame = Trans();
    engine::Node* node = frame ? Part(*frame, path) : nullptr;
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    // The listener captures this, so it is tied to m_life; Dispose ends that lifetime.
    if (button) button->OnClicked().AddListener([this, handler] { (this->*handler)(); }, m_life.Ref());
}

void CGItem::SetLabel(const char* path, const std::string& text) {
    engine::Node* frame = Trans();
    engine::Node* node = frame ? Part(*frame, path) : nullptr;
    if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

void CGItem::ShowEditAndDelete(bool shown) {
    engine::Node* frame = Trans();
    if (!frame) return;
    for (const char* path : {"BtnsParent/BtnEdit", "BtnsParent/BtnDelete"})
        if (engine::Node* node = Part(*frame, path)) node->SetActive(shown);
}

// Puts a background picture on an image and makes it visible. An id of 0 or less, a missing loader
// or a missing asset all give a null sprite, which replaces the former picture instead of leaving
// it on show.
void CGItem::ShowBackground(engine::Image* image, int bgid) {
    if (!image) return;
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    engine::SpritePtr picture = bgid > 0 && loader ? loader->GetABAsset(std::to_string(bgid)) : nullptr;
    if (bgid > 0 && !picture) engine::Log::Debug("slides: background " + std::to_string(bgid) + " has no picture");
    // Backgrounds draw simple, stretched over the scene (the image type has no tiling).
    image->SetType(engine::ImageType::Simple);
    image->SetSprite(std::move(picture));
    image->GetNode().SetActive(true);
}

// ---- building

void CGItem::CreateSweetHeartInsance(const SweetHeartBaby* record, engine::Node* parent, bool editMode) {
    // Builds in a fixed order: background, props, characters, then one pass over all the objects
    // under the parent. It does not clear the parent first, so callers that rebuild a frame run
    // ClearScene before it.
    engine::Node* frame = Trans();
    if (!record || !parent || !frame) {
        SetLabel(kSaveLabel, WQ::Tools::GetLanguage(kSaveText));
        return;
    }
    BGID = record->BGID;
    // ReplaceSweetHeatLocal reads this id back when the edit scene is saved, so it has to be set
    // along with the picture.
    if (editMode) SlidePanel::EditSceneBGID = record->BGID;
    ShowBackground(editMode ? SlidePanel::EditSceneBgImage() : ImageAt(m_sceneBg), record->BGID);
    LocalDataManager& factory = LocalDataManager::Instance();
    for (const LocalRoomDataItem& item : record->RoomDatas) factory.CreateRoomItem(item, parent);
    // Each role is a copy because CreateRoleInsance takes a non-const reference while the record
    // here is const.
    for (LocalRoleData role : record->RoleDatas) CreateRoleInsance(role, parent);
    // The flag has to stay set until the loop above ends, since CreateRoleInsance reads it to note
    // the starting poses.
    isClickEdit = false;
    int props = 0, roles = 0;
    for (RoomMoveItem* item : SceneObjectsOf(*parent)) {
        // Building mirrors objects through Turn, which counts as a change in the slide scene.
        item->IsOperation = false;
        // Characters and props are counted apart in child order: a prop, a character and a prop
        // become Prop1, Role1 and Prop2.
        const bool role = item->moveType == RoomMoveType::Role;
        item->GetNode().SetName((role ? "Role" : "Prop") + std::to_string(role ? ++roles : ++props));
    }
    if (!editMode) LockAll(*parent);
    ShowEditAndDelete(true);
    SetLabel(kSaveLabel, WQ::Tools::GetLanguage(kReplaceText));
}

// Makes the object from the template, puts the rig into its "Item/Role" node, registers both under
// a scene id, then sets place, size, mirroring and rotation from the record.
RoomMoveItem* CGItem::CreateRoleInsance(LocalRoleData& record, engine::Node* parent) {
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    engine::Node* object = templates ? templates->Instantiate(kRoleTemplate, *parent) : nullptr;
    engine::Node* rigParent = object ? object->TryFind("Item/Role") : nullptr;
    if (!rigParent) {
        engine::Log::Error(std::string("slides: cannot make a character from ") + kRoleTemplate);
        // The object may exist even though its rig node does not; it is removed so that no empty
        // shell stays in the scene.
        if (object) object->Destroy();
        return nullptr;
    }
    std::shared_ptr<SpineItem> rig = LocalDataManager::Instance().CreateSlideRoleInsance(record, rigParent);
    RoomMoveItem* item = RoomMoveItem::AttachTo(*object);
    SlideData& slide = SlideData::Instance();
    // The id is read once and used for the item, the rig and the pose, so they stay linked. With
    // the counter at 4 and that id free, this character gets 4 and the counter moves to 5 for the
    // next.
    const int id = slide.SlideRoleSceneID;
    item->moveType = RoomMoveType::Role;
    item->SlideSceneID = id;
    item->PoseID = record.PoseID;
    item->FaceID = record.FaceID;
    mSlideSceneRoleID = id;
    if (!slide.SlideSceneSpineDict.contains(id)) {
        slide.SlideSceneSpineDict[id] = rig;
        ++slide.SlideRoleSceneID;
    }
    // Every character of an edited frame keeps the pose it started with, for the pose cells.
    if (isClickEdit && !slide.SlideScenePoseDict.contains(id)) slide.SlideScenePoseDict[id] = record.PoseID;
    // The sign of the stored scale carries the mirroring. A scale of -0.8 gives a size of 0.8 on
    // both axes, and Turn below does the mirroring.
    const float size = std::fabs(record.scale);
    // A preset places a character by its feet, as the studio stands them; this template's origin
    // is above its feet by the rig's offset inside it.
    const engine::Vec2 feet = rigParent->LocalPosition() + rigParent->Parent()->LocalPosition();
    // The offset is scaled with the character. For a preset with posY 20, size 0.5 and feet.y
    // -100, the object goes to 20 + 50 = 70; a record that is not a preset keeps its posY of 20.
    object->SetLocalPosition({record.posX, record.isScheme ? record.posY - feet.y * size : record.posY});
    object->SetLocalScale({size, size});
    if (record.scale < 0) {
        item->Turn();
        item->IsTurn = true;
    }
    item->RotateValue(record.RotateValue);
    // Entries whose object is gone are dropped first, so the list does not keep rigs of earlier
    // builds alive. The new rig must then be kept here, because the registry's weak reference
    // would not hold it.
    std::erase_if(m_rigs, [](const auto& entry) { return !entry.first.Get(); });
    m_rigs.emplace_back(engine::NodeHandle(object), std::move(rig));
    return item;
}

// ---- collecting and storing

SweetHeartBaby CGItem::Collect(engine::Node& scene,
                               const std::function<std::shared_ptr<SpineItem>(const RoomMoveItem&)>& rigOf) const {
    // Walks the scene and sorts its objects into two lists, props and characters, each in child
    // order. The background is not set here: both callers fill in BGID afterwards, each from its
    // own source.
    SweetHeartBaby record;
    for (RoomMoveItem* item : SceneObjectsOf(scene)) {
        if (item->moveType != RoomMoveType::Role) {
            record.RoomDatas.push_back(RoomFactory::RecordOf(*item));
            continue;
        }
        // The home scene and the edit scene keep their rigs in different registries under
        // different ids, so the caller supplies the lookup. Colours and worn items come from the
        // rig, the rest from the item and its node.
        const std::shared_ptr<SpineItem> rig = rigOf(*item);
        if (!rig) {
            engine::Log::Warning("slides: a character without a rig is left out of the frame " + Key());
            continue;
        }
        LocalRoleData role;
        role.PoseID = item->PoseID;
        role.FaceID = item->FaceID;
        const engine::Vec2 position = item->GetNode().LocalPosition();
        role.posX = position.x;
        role.posY = position.y;
        // Taken with its sign, since CreateRoleInsance reads a negative scale as a mirrored
        // character.
        role.scale = item->GetNode().LocalScale().x;
        role.RotateValue = item->RotateValue();
        role.HairColor = rig->HairColorID();
        role.BodyColor = rig->BodyColorID();
        role.DressIDList = WornIds(*rig);
        record.RoleDatas.push_back(std::move(role));
    }
    return record;
}

// Writes first and changes m_saved after success, so on a failed write the record in memory still
// matches what the frame shows.
bool CGItem::Store(const SweetHeartBaby& record) {
    const engine::FileResult written = Values()->Save(Key(), SweetHeartBabyToJson(record), SlideData::Instance().EncryptSettings);
    if (!written) {
        engine::Log::Error("slides: the frame " + Key() + " is not stored: " + written.error);
        WQ::Tools::ShowToast(WQ::Tools::GetLanguage(kWriteFailedText));
        return false;
    }
    m_saved = record;
    return true;
}

void CGItem::ClearScene() {
    if (engine::Node* scene = SceneItemParent()) LocalDataManager::Instance().cleanAllItem(scene);
}

bool CGItem::SaveAndCreateSweetHeartLocal() {
    engine::Node* home = MakerPanel::s_RoleContent.Get();
    engine::Node* scene = SceneItemParent();
    if (!home || !scene) {
        engine::Log::Error("slides: no home scene to save into the frame " + Key());
        return false;
    }
    const auto& rigs = MakerSceneRoles::Instance().MakerSceneRoleSpineDict;
    // Home characters are found by PoseSceneID, not by the SlideSceneID that the edit scene uses.
    SweetHeartBaby record = Collect(*home, [&rigs](const RoomMoveItem& item) -> std::shared_ptr<SpineItem> {
        const auto found = rigs.find(item.PoseSceneID);
        return found == rigs.end() ? nullptr : found->second;
    });
    // The background is the home scene's id, as data.
    record.BGID = MakerData::GetMakerBGID();
    // A key can exist while the frame looks empty, namely when its record could not be read at
    // construction. Such a record is not overwritten here; EmptyFrame has to remove the key first.
    if (Values()->Exists(Key())) {
        engine::Log::Warning("slides: the frame " + Key() + " is stored already; kept");
        return false;
    }
    if (!Store(record)) return false;
    // Clearing waits until the write has succeeded, so a failure leaves the old objects standing.
    // The rebuild then uses the stored copy in m_saved.
    ClearScene();
    CreateSweetHeartInsance(&*m_saved, scene, false);
    return true;
}

bool CGItem::ReplaceSweetHeatLocal() {
    engine::Node* edit = SlidePanel::EditSceneItemParent.Get();
    engine::Node* scene = SceneItemParent();
    if (!edit || !scene) return false;
    const auto& rigs = SlideData::Instance().SlideSceneSpineDict;
    SweetHeartBaby record = Collect(*edit, [&rigs](const RoomMoveItem& item) -> std::shared_ptr<SpineItem> {
        const auto found = rigs.find(item.SlideSceneID);
        // The registry holds rigs weakly, so lock gives nullptr for one that is gone, and Collect
        // then leaves that character out with a warning.
        return found == rigs.end() ? nullptr : found->second.lock();
    });
    record.BGID = SlidePanel::EditSceneBGID;
    // Unlike SaveAndCreateSweetHeartLocal, this does not check for an existing key: an edited
    // frame is meant to be written over its former record.
    if (!Store(record)) return false;
    ClearScene();
    CreateSweetHeartInsance(&*m_saved, scene, false);
    WQ::Tools::ShowToast(WQ::Tools::GetLanguage(kSavedText));
    return true;
}

void CGItem::ReplaceSweetHeartLocal() {
    if (EmptyFrame()) SaveAndCreateSweetHeartLocal();
}

// The key is removed before anything visible changes, so a refusal by the store can return early
// with the frame intact. A frame that shows just a preset has no key and goes straight to the
// clearing.
bool CGItem::EmptyFrame() {
    engine::ValueStore* values = Values();
    if (values->Exists(Key())) {
        const engine::FileResult removed = values->Delete(Key());
        if (!removed) {
            engine::Log::Error("slides: the frame " + Key() + " cannot be emptied: " + removed.error);
            WQ::Tools::ShowToast(WQ::Tools::GetLanguage(kWriteFailedText));
            return false;
        }
    }
    ShowEditAndDelete(false);
    SetLabel(kSaveLabel, WQ::Tools::GetLanguage(kSaveText));
    if (engine::Image* bg = ImageAt(m_sceneBg)) {
        bg->SetSprite(nullptr);
        bg->GetNode().SetActive(false);
    }
    ClearScene();
    // The preset goes too. IsHaveData is then false, so the next press of Save stores without
    // asking.
    m_scheme.reset();
    m_saved.reset();
    BGID = 0;
    return true;
}

void CGItem::Dispose() {
    m_scheme.reset();
    m_saved.reset();
    m_rigs.clear();
    // Ending the lifetime is what makes a question still open notice, through its LifetimeRef,
    // that this frame must not be touched any more.
    m_life.End();
}

// ---- buttons

void CGItem::OnEditBtnClick() {
    engine::Node* edit = SlidePanel::EditSceneItemParent.Get();
    if (!edit) return;
    // Must be set before the build, so that the starting pose of each character is noted in
    // SlideScenePoseDict.
    isClickEdit = true;
    WQ::EventCenter::Broadcast<EventType::ShowSlideVericalGroup>(true);
    WQ::EventCenter::Broadcast<EventType::OnClickSlideActionBtn>();
    CreateSweetHeartInsance(ShownRecord(), edit, true);
    // Cleared again here because CreateSweetHeartInsance returns before its own reset when there
    // is no record.
    isClickEdit = false;
    SlidePanel::CurEditCGItem = this;
    SlideData& slide = SlideData::Instance();
    // Selects the first character in child order, so the edit scene opens with one chosen. The
    // break ends the search even if its rig is not registered; a scene of props alone leaves the
    // selection as it was.
    for (RoomMoveItem* item : SceneObjectsOf(*edit)) {
        if (item->moveType != RoomMoveType::Role) continue;
        slide.CurrentSelectRole = RoomMoveItemRef(item);
        if (const auto rig = slide.SlideSceneSpineDict.find(item->SlideSceneID); rig != slide.SlideSceneSpineDict.end()) {
            slide.CurrentSelectRoleSpine = rig->second;
            item->ActAssist();
        }
        break;
    }
}

void CGItem::OnSaveOrReplaceBtnClick() {
    GameData::Instance().active = "save";
    if (!IsHaveData()) {
        SaveAndCreateSweetHeartLocal();
        WQ::EventCenter::Broadcast<EventType::RefreshSlideItemBtnStatus>();
        return;
    }
    // The answer can come after this frame is disposed of. The lambda therefore holds its own
    // LifetimeRef and checks it before using this; an expired one still closes the question.
    const engine::LifetimeRef life = m_life.Ref();
    AnswerAction answer = [this, life](bool yes) {
        if (!life.Expired()) OnReplaceAnswer(yes);
        else WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    };
    WQ::PanelController::Instance().Open<AskPanel>({answer, WQ::Tools::GetLanguage(kAskSaveText), {}});
}

void CGItem::OnReplaceAnswer(bool yes) {
    // The key has to go first, because SaveAndCreateSweetHeartLocal refuses one that exists. If
    // emptying fails, nothing is saved and the old frame stays.
    if (yes && EmptyFrame()) SaveAndCreateSweetHeartLocal();
    WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    WQ::EventCenter::Broadcast<EventType::RefreshSlideItemBtnStatus>();
}

void CGItem::OnDeleteBtnClick() {
    const engine::LifetimeRef life = m_life.Ref();
    AnswerAction answer = [this, life](bool yes) {
        if (!life.Expired()) OnDeleteAnswer(yes);
        else WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    };
    WQ::PanelController::Instance().Open<AskPanel>({answer, WQ::Tools::GetLanguage(kAskDeleteText), {}});
}

// The question closes and the buttons refresh whatever the answer was; a No leaves the record
// alone.
void CGItem::OnDeleteAnswer(bool yes) {
    if (yes) EmptyFrame();
    WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    WQ::EventCenter::Broadcast<EventType::RefreshSlideItemBtnStatus>();
}
