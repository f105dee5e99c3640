#include "state/catalogue_records.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "state/feature_records.h"


// Reads the member of the same name.
#define READ(field) Read(object, #field, field)

void DressJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    int category = static_cast<int>(BigEquipTypeID);
    Read(object, "BigEquipTypeID", category);
    BigEquipTypeID = static_cast<BigEquipType>(category);
    int slot = SmallEquipType;
    Read(object, "SmallEquipType", slot);
    if (slot < INT16_MIN || slot > INT16_MAX) throw WQ::RecordFieldError("field \"SmallEquipType\" is not a 16-bit integer");
    SmallEquipType = static_cast<std::int16_t>(slot);
    READ(isNew);
    READ(isActive);
    int unlock = static_cast<int>(unlockType);
    Read(object, "unlockType", unlock);
    unlockType = static_cast<::unlockType>(unlock);
    READ(productPrice);
    READ(hasColor);
    READ(colorId);
    READ(hasAnim);
    READ(animId);
}

void ColoObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(type);
    READ(colorLabel);
}

void EffectPoint::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(bonePoint);
}

void PathJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(path);
    READ(DeleteID);
    READ(picName);
}

void RoleAnimationTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(aminName);
    READ(categoryId);
    READ(isNew);
    READ(isUnlock);
    READ(aminType);
}

void ClashObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(equipped);
    READ(unload);
}

void PoseTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(poseName);
    READ(isNew);
    READ(isUnlock);
}

nlohmann::ordered_json PoseTable::ToJson() const {
    return {{"ID", ID}, {"poseName", poseName}, {"isNew", isNew}, {"isUnlock", isUnlock}};
}

void FaceTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(isNew);
    READ(isUnlock);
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
    READ(percentGacha);
    READ(hasColor);
    READ(isRare);
}

void TaskTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(nameId);
    READ(awardParam);
    READ(taskType);
    READ(awardId);
    READ(awardOther);
    READ(paintAward);
    READ(iconId);
    READ(jumpToId);
}

void SigninTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    int type = static_cast<int>(awardType);
    Read(object, "awardType", type);
    awardType = static_cast<AwardType>(type);
    READ(awardParam);
    READ(isUnlock);
}

void ShopGoldTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(priceID);
    READ(goldType);
    READ(priceLang);
    READ(goldBase);
    READ(extraGold);
    READ(goldSum);
    READ(icon);
}

void PartnerTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(nameId);
    READ(isGet);
    READ(isIterate);
    READ(introduceId);
    READ(isOld);
    READ(curLV);
    READ(maxLv);
    READ(progress);
    READ(curDressId);
    READ(dressId);
    READ(newPartnerTime);
    READ(rewardId);
    READ(cloverOnce);
    READ(favorMax);
    READ(bodyColor);
}

void DialogueTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(dialogueId);
    READ(faceId);
    READ(animId);
    READ(partnerId);
}

void PlayerPicShareTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(userName);
    READ(isFirst);
}

void ChristmasSetTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(dayId);
    READ(freeId);
    READ(rewardId);
}

void SevenDayTable::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    READ(dayId);
    READ(taskLangId);
    READ(taskType);
    READ(finishParam);
    READ(prizeParam);
    READ(poolId);
}

void RoomJsonObject::FromJson(const nlohmann::json& object) {
    JsonBase::FromJson(object);
    int category = static_cast<int>(categoryId);
    Read(object, "categoryId", category);
    categoryId = static_cast<RoomMoveType>(category);
    READ(isShow);
    READ(isNew);
    int unlock = static_cast<int>(unlockType);
    Read(object, "unlockType", unlock);
    unlockType = static_cast<::unlockType>(unlock);
    READ(productPrice);
    READ(isActive);
    READ(spliceType);
    READ(areaId);
}

#undef READ
