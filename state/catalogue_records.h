#pragma once
// Records of the dress catalogue's tables (items, categories, colours, clash rules, actions, poses,
// faces, effect bones) and of the item attachment lists. Each row states its columns once, in
// Fields() (see state/table_record.h), and reads them from one table line; a missing field keeps
// its default, a field of the wrong type is an error naming it.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/tables/json_base.h"
#include "state/equip_types.h"
#include "state/table_record.h"

// A row of "Table/deploy_dressup"; ID = the dress id (its skeleton group and thumbnail name).
class DressJsonObject : public WQ::TableRecord<DressJsonObject> {
public:
    BigEquipType BigEquipTypeID = BigEquipType::Anim;
    std::int16_t SmallEquipType = 0; // slot number: one worn item per number across categories
    bool isNew = false;
    bool isActive = false;           // listed in its category's grid
    ::unlockType unlockType = ::unlockType::unLock;
    int productPrice = 0;            // gold price of a Gold row
    bool hasColor = false;           // has colour variants in the capsule table
    int colorId = 0;                 // Body rows: the ColoObject tinting the skin
    bool hasAnim = false;            // unlocking announces the role action animId
    int animId = 0;
    static constexpr auto Fields() {
        using R = DressJsonObject;
        return std::make_tuple(
            WQ::TableField{"BigEquipTypeID", &R::BigEquipTypeID},
            WQ::TableField{"SmallEquipType", &R::SmallEquipType},
            WQ::TableField{"isNew", &R::isNew},
            WQ::TableField{"isActive", &R::isActive},
            WQ::TableField{"unlockType", &R::unlockType},
            WQ::TableField{"productPrice", &R::productPrice},
            WQ::TableField{"hasColor", &R::hasColor},
            WQ::TableField{"colorId", &R::colorId},
            WQ::TableField{"hasAnim", &R::hasAnim},
            WQ::TableField{"animId", &R::animId});
    }
};

// A row of "Table/total_color": type 0 marks a hair preset; colorLabel is RRGGBB without "#".
class ColoObject : public WQ::TableRecord<ColoObject> {
public:
    int type = 0;
    std::string colorLabel;
    static constexpr auto Fields() {
        using R = ColoObject;
        return std::make_tuple(
            WQ::TableField{"type", &R::type},
            WQ::TableField{"colorLabel", &R::colorLabel});
    }
};

// A row of "Table/EffectPoint"; ID = the dress category, bonePoint = the bone of its effect.
class EffectPoint : public WQ::TableRecord<EffectPoint> {
public:
    std::string bonePoint;
    static constexpr auto Fields() {
        using R = EffectPoint;
        return std::make_tuple(WQ::TableField{"bonePoint", &R::bonePoint});
    }
};

// A row of "Table/filepath" (dress categories) or "Table/roomfilepath" (scene categories).
class PathJsonObject : public WQ::TableRecord<PathJsonObject> {
public:
    std::string path;  // bundle group of the category's icons
    int DeleteID = 0;  // dress categories: the item put back when emptied; 0 = may stay empty
    std::string picName; // tab icon
    static constexpr auto Fields() {
        using R = PathJsonObject;
        return std::make_tuple(
            WQ::TableField{"path", &R::path},
            WQ::TableField{"DeleteID", &R::DeleteID},
            WQ::TableField{"picName", &R::picName});
    }
};

// A row of "Table/deploy_animation": a role action.
class RoleAnimationTable : public WQ::TableRecord<RoleAnimationTable> {
public:
    std::string aminName; // the skeleton animation and its icon's name
    int categoryId = 0;
    bool isNew = false;
    bool isUnlock = false; // free; otherwise a rewarded ad unlocks it
    int aminType = 0;
    static constexpr auto Fields() {
        using R = RoleAnimationTable;
        return std::make_tuple(
            WQ::TableField{"aminName", &R::aminName},
            WQ::TableField{"categoryId", &R::categoryId},
            WQ::TableField{"isNew", &R::isNew},
            WQ::TableField{"isUnlock", &R::isUnlock},
            WQ::TableField{"aminType", &R::aminType});
    }
};

// A row of "Table/clashEquip"; stringID = the slot the rule watches.
class ClashObject : public WQ::TableRecord<ClashObject> {
public:
    std::string equipped;            // a slot that must hold an attachment, or "null" for always
    std::vector<std::string> unload; // slots to empty
    static constexpr auto Fields() {
        using R = ClashObject;
        return std::make_tuple(
            WQ::TableField{"equipped", &R::equipped},
            WQ::TableField{"unload", &R::unload});
    }
};

// A row of "Table/deploy_pose".
class PoseTable : public WQ::TableRecord<PoseTable> {
public:
    std::string poseName; // the animation played once, also the icon's name
    bool isNew = false;
    bool isUnlock = false;
    static constexpr auto Fields() {
        using R = PoseTable;
        return std::make_tuple(
            WQ::TableField{"poseName", &R::poseName},
            WQ::TableField{"isNew", &R::isNew},
            WQ::TableField{"isUnlock", &R::isUnlock});
    }
};

// A row of "Table/deploy_face"; ID = the face id (its skeleton group and icon name).
class FaceTable : public WQ::TableRecord<FaceTable> {
public:
    bool isNew = false;
    bool isUnlock = false;
    static constexpr auto Fields() {
        using R = FaceTable;
        return std::make_tuple(
            WQ::TableField{"isNew", &R::isNew},
            WQ::TableField{"isUnlock", &R::isUnlock});
    }
};

// The packaged file "SpineDressJson/SpineFileList": the ids that have an attachment list.
class SpineFileListData {
public:
    std::vector<int> fileList;
};

// One slot an item fills: the slot of the base skeleton and the attachment in the item's skin.
class AttachJsonData {
public:
    std::string soltname;
    std::string attachname;
};

// The packaged file "SpineDressJson/<id>".
class SpineJsonData {
public:
    int ID = 0;
    std::vector<AttachJsonData> attachList;
};
