#include "state/catalogue_records.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "state/feature_records.h"


void DressJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    int category = static_cast<int>(BigEquipTypeID);
    Read(object, "BigEquipTypeID", category);
    BigEquipTypeID = static_cast<BigEquipType>(category);
    int slot = SmallEquipType;
    Read(object, "SmallEquipType", slot);
    if (slot < INT16_MIN || slot > INT16_MAX) throw WQ::RecordFieldError("field \"SmallEquipType\" is not a 16-bit integer");
    SmallEquipType = static_cast<std::int16_t>(slot);
    Read(object, "isNew", isNew);
    Read(object, "isActive", isActive);
    int unlock = static_cast<int>(unlockType);
    Read(object, "unlockType", unlock);
    unlockType = static_cast<::unlockType>(unlock);
    Read(object, "productPrice", productPrice);
    Read(object, "hasColor", hasColor);
    Read(object, "colorId", colorId);
    Read(object, "hasAnim", hasAnim);
    Read(object, "animId", animId);
}

void ColoObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "type", type);
    Read(object, "colorLabel", colorLabel);
}

void EffectPoint::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "bonePoint", bonePoint);
}

void PathJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "path", path);
    Read(object, "DeleteID", DeleteID);
    Read(object, "picName", picName);
}

void RoleAnimationTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "aminName", aminName);
    Read(object, "categoryId", categoryId);
    Read(object, "isNew", isNew);
    Read(object, "isUnlock", isUnlock);
    Read(object, "aminType", aminType);
}

void ClashObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "equipped", equipped);
    Read(object, "unload", unload);
}

void PoseTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "poseName", poseName);
    Read(object, "isNew", isNew);
    Read(object, "isUnlock", isUnlock);
}

nlohmann::ordered_json PoseTable::ToJson() const {
    return {{"ID", ID}, {"poseName", poseName}, {"isNew", isNew}, {"isUnlock", isUnlock}};
}

void FaceTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "isNew", isNew);
    Read(object, "isUnlock", isUnlock);
}

nlohmann::ordered_json FaceTable::ToJson() const { return {{"ID", ID}, {"isNew", isNew}, {"isUnlock", isUnlock}}; }

void GachaTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    auto found = object.find("group");
    if (found != object.end() && !found->is_null()) {
        if (!found->is_array()) throw WQ::RecordFieldError("field \"group\" is not an array");
        hasGroup = true;
        for (const auto& entry : *found) {
            if (!entry.is_object()) throw WQ::RecordFieldError("field \"group\" holds an entry that is not an object");
            GachaGroup variant;
            Read(entry, "iconColor", variant.iconColor);
            Read(entry, "spineID", variant.spineID);
            group.push_back(std::move(variant));
        }
    }
    Read(object, "percentGacha", percentGacha);
    Read(object, "hasColor", hasColor);
    Read(object, "isRare", isRare);
}

void TaskTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "nameId", nameId);
    Read(object, "awardParam", awardParam);
    Read(object, "taskType", taskType);
    Read(object, "awardId", awardId);
    Read(object, "awardOther", awardOther);
    Read(object, "paintAward", paintAward);
    Read(object, "iconId", iconId);
    Read(object, "jumpToId", jumpToId);
}

void SigninTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    int type = static_cast<int>(awardType);
    Read(object, "awardType", type);
    awardType = static_cast<AwardType>(type);
    Read(object, "awardParam", awardParam);
    Read(object, "isUnlock", isUnlock);
}

void ShopGoldTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "priceID", priceID);
    Read(object, "goldType", goldType);
    Read(object, "priceLang", priceLang);
    Read(object, "goldBase", goldBase);
    Read(object, "extraGold", extraGold);
    Read(object, "goldSum", goldSum);
    Read(object, "icon", icon);
}

void PartnerTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "nameId", nameId);
    Read(object, "isGet", isGet);
    Read(object, "isIterate", isIterate);
    Read(object, "introduceId", introduceId);
    Read(object, "isOld", isOld);
    Read(object, "curLV", curLV);
    Read(object, "maxLv", maxLv);
    Read(object, "progress", progress);
    Read(object, "curDressId", curDressId);
    Read(object, "dressId", dressId);
    Read(object, "newPartnerTime", newPartnerTime);
    Read(object, "rewardId", rewardId);
    Read(object, "cloverOnce", cloverOnce);
    Read(object, "favorMax", favorMax);
    Read(object, "bodyColor", bodyColor);
}

void DialogueTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "dialogueId", dialogueId);
    Read(object, "faceId", faceId);
    Read(object, "animId", animId);
    Read(object, "partnerId", partnerId);
}

void PlayerPicShareTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "userName", userName);
    Read(object, "isFirst", isFirst);
}

void ChristmasSetTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "dayId", dayId);
    Read(object, "freeId", freeId);
    Read(object, "rewardId", rewardId);
}

void SevenDayTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    Read(object, "dayId", dayId);
    Read(object, "taskLangId", taskLangId);
    Read(object, "taskType", taskType);
    Read(object, "finishParam", finishParam);
    Read(object, "prizeParam", prizeParam);
    Read(object, "poolId", poolId);
}

void RoomJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    int category = static_cast<int>(categoryId);
    Read(object, "categoryId", category);
    categoryId = static_cast<RoomMoveType>(category);
    Read(object, "isShow", isShow);
    Read(object, "isNew", isNew);
    int unlock = static_cast<int>(unlockType);
    Read(object, "unlockType", unlock);
    unlockType = static_cast<::unlockType>(unlock);
    Read(object, "productPrice", productPrice);
    Read(object, "isActive", isActive);
    Read(object, "spliceType", spliceType);
    Read(object, "areaId", areaId);
}
