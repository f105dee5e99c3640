/*
 * Converts between saved scene records and live scene objects. Loading clears the parent and
 * builds each record in turn: template, component, picture, placement, then the settings of its
 * kind. Saving reads the same properties back from a RoomMoveItem, so a property added on one side
 * needs its counterpart on the other. A record that cannot be built is logged and the loop goes on
 * with the next.
 */
#include "stage/room_factory.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/assets/loader_manager.h"
#include "stage/room_move_item.h"

const char* RoomFactory::TemplateOf(RoomMoveType type) {
    const int kind = static_cast<int>(type);
    if (kind == static_cast<int>(RoomMoveType::Chat)) return "prefabs/RoomChatItem";
    // Props and words share one template; kind 20 was handled above. A kind such as 0 or 22 falls
    // through to "", which makes CreateRoomItem skip the record.
    if ((kind >= 1 && kind <= 19) || kind == static_cast<int>(RoomMoveType::Word)) return "prefabs/RoomMoveItem";
    return "";
}

void RoomFactory::CreateRoomInstance(const LocalRoomData& scene, engine::Node* parent) {
    cleanAllItem(parent);
    for (const LocalRoomDataItem& record : scene.localRoomDataItems) CreateRoomItem(record, parent);
}

void RoomFactory::cleanAllItem(engine::Node* parent) {
    if (!parent) return;
    for (const auto& child : parent->Children()) child->Destroy();
}

void RoomFactory::CreateRoomItem(const LocalRoomDataItem& record, engine::Node* parent) {
    const std::string path = TemplateOf(record.type);
    if (path.empty() || !parent) return;
    try {
        const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
        const engine::UiTemplate* prefab = loader ? loader->LoadPrefab(path) : nullptr;
        // A missing loader ends here as well as a missing template, so loader can be used below
        // without another test.
        if (!prefab) throw std::runtime_error("no template " + path);
        engine::Node* object = parent->AddChild(prefab->Instantiate());
        RoomMoveItem* item = RoomMoveItem::AttachTo(*object);
        engine::SpritePtr picture = loader->GetABAsset(std::to_string(record.ID));
        if (!picture) engine::Log::Debug("stage: scene object " + std::to_string(record.ID) + " has no picture");
        item->SetSprite(std::move(picture));
        object->SetAnchoredPosition({record.posX, record.posY});
        object->SetLocalScale({record.scale, record.scale});
        if (record.type == RoomMoveType::Chat) item->SetText(record.Text.value_or(""));
        // Mirroring follows SetLocalScale, which would otherwise overwrite the negative x. A saved
        // scale of 0.8 is set as (0.8, 0.8) and Turn() makes it (-0.8, 0.8), turning the button
        // group back as well.
        if (record.isTurn) {
            item->Turn();
            item->IsTurn = true;
        }
        // The stored kind stands as it is: a roof prop (18) stays a roof prop.
        item->moveType = record.type;
        item->SaveDataID = record.ID;
        if (record.type == RoomMoveType::Word && record.ColorString) item->ColorString(*record.ColorString);
        item->RotateValue(record.RotateValue);
    } catch (const std::exception& error) {
        // Caught per record, so one failure does not end the loop in CreateRoomInstance.
        engine::Log::Debug(std::string("stage: cannot make a scene object: ") + error.what());
    }
}

LocalRoomDataItem RoomFactory::RecordOf(const RoomMoveItem& item) {
    LocalRoomDataItem record;
    const bool placed = item.moveType >= RoomMoveType::classroom && item.moveType <= RoomMoveType::Word;
    record.type = placed ? item.moveType : RoomMoveType::None;
    record.ID = placed ? item.SaveDataID : 0;
    const engine::Vec2 position = item.GetNode().LocalPosition();
    record.posX = position.x;
    record.posY = position.y;
    // The y scale is read because x is negative on a mirrored object: (-0.8, 0.8) is saved as
    // scale 0.8 with isTurn set.
    record.scale = item.GetNode().LocalScale().y;
    record.isTurn = item.IsTurn;
    record.RotateValue = item.RotateValue();
    if (item.moveType == RoomMoveType::Chat)
        if (engine::Node* label = item.GetNode().TryFind("Item/Text"))
            if (auto* text = label->GetComponent<engine::Text>()) record.Text = text->GetText();
    if (item.moveType == RoomMoveType::Word) record.ColorString = item.ColorString();
    return record;
}
