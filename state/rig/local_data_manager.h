#pragma once
// Saved characters to on-screen characters: reads a saved character by save id, builds characters
// from a saved character or from one stored in a studio staging, and deletes save files. Saved
// scenes to scene objects through the scene object factory the stage layer registers.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/ui/node.h"
#include "framework/base/single_ton.h"
#include "state/rig/spine_item.h"
#include "state/save_records.h"

// Rebuilds saved scene objects (props, words, chat bubbles) under a node; the stage layer's.
class RoomObjectFactory {
public:
    virtual ~RoomObjectFactory() = default;
    virtual void CreateRoomInstance(const LocalRoomData& scene, engine::Node* parent) = 0;
    virtual void cleanAllItem(engine::Node* parent) = 0;
    virtual void CreateRoomItem(const LocalRoomDataItem& record, engine::Node* parent) = 0;
};

class LocalDataManager : public SingleTon<LocalDataManager> {
public:
    // The factory of scene objects; null to unregister. Until one is registered the three scene
    // operations below make nothing (logged once).
    static void SetRoomFactory(RoomObjectFactory* factory);
    // Empties parent, then makes every record of the scene under it, in order.
    void CreateRoomInstance(const LocalRoomData& scene, engine::Node* parent);
    // Destroys every child of parent.
    void cleanAllItem(engine::Node* parent);
    // Makes one scene object for a prop, word or chat bubble record; nothing for other kinds.
    void CreateRoomItem(const LocalRoomDataItem& record, engine::Node* parent);

    // The character saved as BodySave/BodySave<saveId>.data; none when the file is missing or
    // cannot be read (reported).
    std::optional<LocalRoleData> GetRoleByData(int saveId);
    // A saved character, without its idle loop: gives the record a new OnlyID, wears every id of
    // RoleDataIDList in order except Body items (a skin colour, applied with the colours), ids
    // missing from the dress table included, then the hair and skin colours.
    std::shared_ptr<SpineItem> CreateRoleInstance(LocalRoleData& record, engine::Node* parent);
    // A character of a studio staging, without its idle loop: wears the ids of DressIDList that are
    // rows of the dress table, the colours, plays the pose PoseID once (when above 0 and in the pose
    // table) and wears the face FaceID (when above 0).
    std::shared_ptr<SpineItem> CreateSlideRoleInsance(LocalRoleData& record, engine::Node* parent);
    // Deletes the file at the full path; a missing file is not an error. False (logged) when the
    // file system refuses.
    bool DeleteFile(const std::filesystem::path& path);

private:
    friend class SingleTon<LocalDataManager>;
    LocalDataManager() = default;
};
