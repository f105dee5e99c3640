/*
 * Carries the home scene between live objects and save records. Restoring reads the home record,
 * loads each character's own file, places an object with its rig and then reapplies the saved
 * placement, pose and face. Saving takes one list of the live children and splits it by kind:
 * characters go to the home record, everything else to the selected scene card's record. The child
 * order of the role content node is shared by both directions, since it is the saved order and
 * also the drawing order. The lock toggle's last value is kept so that it can be applied again to
 * objects that arrive later.
 */
#include "home/maker_scene.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/ui/node.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "home/maker_bg_grid_item.h"
#include "home/maker_card_host.h"
#include "home/maker_card_support.h"
#include "stage/room_data.h"
#include "stage/room_move_item.h"
#include "state/maker_common_data.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"

namespace {

bool IsCharacter(const RoomMoveItem& item) { return item.moveType == RoomMoveType::Role; }

// Kinds run from 1 up to Word; a value outside that range has no kind that a scene file can name.
bool IsSceneKind(RoomMoveType type) {
    const int kind = static_cast<int>(type);
    return kind >= 1 && kind <= static_cast<int>(RoomMoveType::Word);
}

LocalRoomDataItem CharacterEntry(const RoomMoveItem& item) {
    const engine::Node& node = item.GetNode();
    LocalRoomDataItem entry;
    // For a character SaveDataID is the id of its character file, while SceneEntry writes the same
    // field as the entry's ID. The two records must not be mixed.
    entry.SaveID = item.SaveDataID;
    entry.posX = node.LocalPosition().x;
    entry.posY = node.LocalPosition().y;
    // One number stands for the whole scale, because CreateRoomItem applies it uniformly.
    // Mirroring travels separately in isTurn.
    entry.scale = node.LocalScale().y;
    entry.isTurn = item.IsTurn;
    entry.RotateValue = item.RotateValue();
    entry.PoseID = item.PoseID;
    entry.FaceID = item.FaceID;
    entry.onlyID = item.onlyID;
    return entry;
}

LocalRoomDataItem SceneEntry(RoomMoveItem& item) {
    const engine::Node& node = item.GetNode();
    LocalRoomDataItem entry;
    // An object of another kind still gets an entry with its placement, but type and ID keep their
    // defaults. Colour is read only from words and text only from chat bubbles.
    if (IsSceneKind(item.moveType)) {
        entry.type = item.moveType;
        entry.ID = item.SaveDataID;
        if (item.moveType == RoomMoveType::Word) entry.ColorString = item.ColorString();
        if (item.moveType == RoomMoveType::Chat) entry.Text = item.BubbleText();
    }
    entry.posX = node.LocalPosition().x;
    entry.posY = node.LocalPosition().y;
    entry.scale = node.LocalScale().y;
    entry.isTurn = item.IsTurn;
    entry.RotateValue = item.RotateValue();
    return entry;
}

} // namespace

MakerScene::MakerScene(MakerCardHost& host) : m_host(host) {}

std::vector<RoomMoveItem*> MakerScene::Objects() const {
    std::vector<RoomMoveItem*> objects;
    engine::Node* content = m_host.RoleContent();
    if (!content) return objects;
    for (const auto& child : content->Children()) {
        // A scene replaced this frame is still there until the frame ends.
        if (child->IsMarkedDestroyed()) continue;
        // Children without a RoomMoveItem are passed over, so the content node may hold other
        // nodes too.
        if (auto* item = child->GetComponent<RoomMoveItem>()) objects.push_back(item);
    }
    return objects;
}

// ---- placing characters

RoomMoveItem* MakerScene::PlaceCharacter(MakerCardHost& host, LocalRoleData& record) {
    engine::Node* content = host.RoleContent();
    if (!content) return nullptr;
    engine::Node* node = maker_cards::InstantiateCard(kCharacterTemplate, *content);
    if (!node) return nullptr;
    RoomMoveItem* item = RoomMoveItem::AttachTo(*node);
    // The scene id is taken only once the node exists, so a failed template uses none up. It
    // identifies this placed copy, whereas SaveDataID is shared by all copies of one character.
    item->PoseSceneID = host.TakeSceneRoleID();
    item->moveType = RoomMoveType::Role;
    item->SaveDataID = record.SaveID;
    item->SelectData = record.SelectData();
    engine::Node* rigParent = node->Find("Item/Role");
    // Such an object has no entry in either dictionary, so code that looks up its rig must cope
    // with finding none.
    if (!rigParent) return item; // a template without its rig place: logged by Find
    std::shared_ptr<SpineItem> rig = LocalDataManager::Instance().CreateRoleInstance(record, rigParent);
    MakerSceneRoles& roles = MakerSceneRoles::Instance();
    // Both dictionaries are filled together under the same id, so an object and its rig can be
    // found from one key.
    if (!roles.MakerSceneRoleSpineDict.contains(item->PoseSceneID)) {
        roles.MakerSceneRoleItemDict[item->PoseSceneID] = RoomMoveItemRef(item);
        roles.MakerSceneRoleSpineDict[item->PoseSceneID] = std::move(rig);
    }
    return item;
}

void MakerScene::RestoreCharacters() {
    // A missing file reads as none, silently; a damaged one is reported and left as it is.
    const std::string name = std::string("/") + kSaveName + "0.data";
    if (std::optional<LocalMakerRoleData> saved = WQ::LocalDataManager::ReadData<LocalMakerRoleData>(name))
        CreateBody(*saved);
}

void MakerScene::CreateBody(const LocalMakerRoleData& data) {
    // Each placement appends a child, so walking the list forwards gives back the saved stacking
    // order.
    for (const LocalRoomDataItem& entry : data.makerRoleItems) CreateRoomItem(entry);
}

void MakerScene::CreateRoomItem(const LocalRoomDataItem& entry) {
    // The file is read for each entry, so a character placed twice gets two objects, each with its
    // own record.
    std::optional<LocalRoleData> record = LocalDataManager::Instance().GetRoleByData(entry.SaveID);
    if (!record) return;
    // The record's id is the file it came from.
    record->SaveID = entry.SaveID;
    RoomMoveItem* item = PlaceCharacter(m_host, *record);
    if (!item) return;
    engine::Node& node = item->GetNode();
    // The scale goes on before Turn: a uniform scale set afterwards would overwrite any mirroring
    // held in the node's scale.
    node.SetLocalScale(entry.scale);
    node.SetAnchoredPosition({entry.posX, entry.posY});
    item->RotateValue(entry.RotateValue);
    item->onlyID = entry.onlyID;
    if (entry.isTurn) {
        item->Turn();
        // Set explicitly so that the next save writes the mirror flag again, whatever Turn itself
        // leaves in it.
        item->IsTurn = true;
    }
    MakerCommonData& catalogue = MakerCommonData::Instance();
    const auto& rigs = MakerSceneRoles::Instance().MakerSceneRoleSpineDict;
    const auto rig = rigs.find(item->PoseSceneID);
    // Null when the template had no rig place. Pose and face are then recorded on the object but
    // not shown.
    SpineItem* character = rig != rigs.end() ? rig->second.get() : nullptr;
    // Zero or less means that no pose was saved, and nothing is logged for it.
    if (entry.PoseID > 0) {
        const auto pose = catalogue.PoseTable.find(entry.PoseID);
        if (pose == catalogue.PoseTable.end()) {
            engine::Log::Warning("home: placed character " + std::to_string(entry.SaveID) + " has pose " +
                                 std::to_string(entry.PoseID) + ", which is not in the pose table; placed without it");
        } else {
            // The id is stored even without a rig, so the next save still writes the pose. The
            // animation is found by the row's poseName, not by the id.
            item->PoseID = entry.PoseID;
            if (character) SpineManager::Instance().PlayAnimationOnce(*character, pose->second.poseName);
        }
    }
    if (entry.FaceID > 0) {
        if (!catalogue.FaceTable.contains(entry.FaceID)) {
            engine::Log::Warning("home: placed character " + std::to_string(entry.SaveID) + " has face " +
                                 std::to_string(entry.FaceID) + ", which is not in the face table; placed without it");
        } else {
            item->FaceID = entry.FaceID;
            // The face table only confirms that the id exists; the rig wears the face by the id as
            // text, so 12 becomes "12".
            if (character) character->WearOn(std::to_string(entry.FaceID));
        }
    }
}

// ---- saving

LocalMakerRoleData MakerScene::HomeRecord(const std::vector<RoomMoveItem*>& objects) {
    LocalMakerRoleData data;
    // Id 0 makes the file name "MakerSave0.data", the same name RestoreCharacters reads.
    data.SaveID = 0;
    for (const RoomMoveItem* item : objects)
        if (IsCharacter(*item)) data.makerRoleItems.push_back(CharacterEntry(*item));
    return data;
}

std::optional<LocalRoomData> MakerScene::SceneRecord(const std::vector<RoomMoveItem*>& objects) {
    MakerBGGridItem* card = m_host.CurrentSelectBGGrid();
    if (!card) return std::nullopt;
    LocalRoomData scene;
    scene.SaveID = card->localRoomData.SaveID;
    // The background is not one of the listed objects, so its id has to be carried over from the
    // card's current record.
    scene.BGID = card->localRoomData.BGID;
    for (RoomMoveItem* item : objects)
        if (!IsCharacter(*item)) scene.localRoomDataItems.push_back(SceneEntry(*item));
    return scene;
}

void MakerScene::Save() {
    // Without this check Objects() would return an empty list, and the home save would be
    // overwritten with no characters.
    if (!m_host.RoleContent()) return;
    // Both records come from this one list, so an object lands in exactly one of them.
    const std::vector<RoomMoveItem*> objects = Objects();
    WQ::LocalDataManager::SaveData(HomeRecord(objects), kSaveName);
    saveRoomData(objects);
}

void MakerScene::saveRoomData(const std::vector<RoomMoveItem*>& objects) {
    std::optional<LocalRoomData> scene = SceneRecord(objects);
    if (!scene) return;
    std::error_code error;
    // The error_code form does not throw, and a folder that already exists is no error. If the
    // folder cannot be made, the write below fails and the card keeps its old record.
    std::filesystem::create_directories(StateServices::PersistentDataPath() / "RoomSave", error);
    // A failed write (logged) leaves the card showing what its file still holds.
    if (WQ::LocalDataManager::SaveData(*scene, "RoomSave/RoomSave"))
        m_host.CurrentSelectBGGrid()->localRoomData = std::move(*scene);
}

// ---- prop lock

void MakerScene::OnLockToggleValueChanged(bool isOn) {
    // Remembered for updateLockItem. True is the unlocked position, which is why isOn calls
    // UnLockItem.
    m_lockOn = isOn;
    for (RoomMoveItem* item : Objects()) {
        if (IsCharacter(*item)) continue;
        if (isOn) item->UnLockItem();
        else item->LockItem();
    }
    if (!isOn) WQ::EventCenter::Broadcast<EventType::OnScreenshootHideLine>();
}

void MakerScene::updateLockItem() {
    OnLockToggleValueChanged(m_lockOn);
    // Objects() returns its own list, so moving children during the loop is harmless. With
    // children A, prop1, B, prop2, where A and B are characters, A moves last and then B, giving
    // prop1, prop2, A, B.
    for (RoomMoveItem* item : Objects())
        if (IsCharacter(*item)) item->GetNode().SetAsLastSibling();
}

void MakerScene::updateItem(bool splashShowed) {
    if (!splashShowed) return;
    if (MakerBGGridItem* card = m_host.CurrentSelectBGGrid()) card->createSmallItem();
}
