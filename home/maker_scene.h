#pragma once
// The home scene: the node "Role" of the home screen, holding one scene object per prop, chat
// bubble, word and placed character. The props come from the selected scene card; the characters
// are placed from character cards or restored from the home save "MakerSave0.data".
//
// Saving writes the characters (in child order) to "MakerSave0.data" and the other objects to the
// selected scene's file; without a selected scene only the characters are written, so a deleted
// scene is never written back. The prop lock makes props ignore touches; characters never lock
// and always draw above props.
#include <memory>
#include <optional>
#include <vector>

#include "state/save_records.h"

namespace engine {
class Node;
}
class MakerCardHost;
class RoomMoveItem;
class SpineItem;

class MakerScene {
public:
    static constexpr const char* kCharacterTemplate = "prefabs/MakerMoveRoleItem";
    // The home save's record name: "MakerSave" + save id 0 + ".data".
    static constexpr const char* kSaveName = "MakerSave";

    // The host must outlive the scene.
    explicit MakerScene(MakerCardHost& host);

    // Places a saved character on the home scene as a new last child: its scene object from
    // kCharacterTemplate, its rig from the record under "Item/Role", the next PoseSceneID, and its
    // entry in both home dictionaries (when that PoseSceneID has none). Returns the object, or
    // nullptr when there is no scene node or template (logged).
    static RoomMoveItem* PlaceCharacter(MakerCardHost& host, LocalRoleData& record);

    // Restores the home save when "MakerSave0.data" exists (unreadable: reported, nothing placed).
    void RestoreCharacters();
    // Places every saved character, in list order.
    void CreateBody(const LocalMakerRoleData& data);
    // Places one saved character as saved: position, scale, mirror, angle, pose and face. Nothing
    // when its character file is missing or unreadable; a pose or face that names no row is left
    // off (logged), so the next save drops it.
    void CreateRoomItem(const LocalRoomDataItem& entry);

    // Writes "MakerSave0.data", then the selected scene's file (saveRoomData). Nothing without a
    // scene node. Write errors are logged and not retried.
    void Save();
    // Rewrites the selected scene's file from the non-character objects of the list and makes the
    // written record the card's. Nothing without a selected scene.
    void saveRoomData(const std::vector<RoomMoveItem*>& objects);

    // The records a save writes, from the objects in child order: the placed characters, and the
    // other objects as the selected scene (none without a selected scene).
    static LocalMakerRoleData HomeRecord(const std::vector<RoomMoveItem*>& objects);
    std::optional<LocalRoomData> SceneRecord(const std::vector<RoomMoveItem*>& objects);

    // The prop-lock toggle: on, props take touches; off, they let them through (and every frame
    // is hidden).
    void OnLockToggleValueChanged(bool isOn);
    // Applies the lock to the current objects and moves the characters, in their order, above the
    // props. Run at build, and when a scene card has put a new scene's props in place.
    void updateLockItem();
    // When the app returns after a splash ad was shown, the selected card's miniature is rebuilt.
    void updateItem(bool splashShowed);

    bool LockOn() const { return m_lockOn; }
    // The scene objects on the home scene node, in child order, without those being destroyed.
    std::vector<RoomMoveItem*> Objects() const;

private:
    MakerCardHost& m_host;
    bool m_lockOn = true;
};
