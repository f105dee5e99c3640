#pragma once
// Records of the feature tables that the catalogue holder loads at start-up for the capsule draws,
// tasks, sign-in, gold shop, partners, works display, Christmas calendar, seven-day challenge and
// the scene palette. Their screens live in higher layers; the plain records live here so the
// holder can fill them.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/tables/json_base.h"
#include "state/equip_types.h"
#include "state/table_record.h"

// One colour variant of a capsule prize.
class GachaGroup {
public:
    std::string iconColor; // RRGGBB without "#"
    int spineID = 0;       // dress id of the variant
    static constexpr auto Fields() {
        using R = GachaGroup;
        return std::make_tuple(WQ::TableField{"iconColor", &R::iconColor}, WQ::TableField{"spineID", &R::spineID});
    }
};

// A row of "Table/deploy_gacha"; ID = the prize's base dress id.
class GachaTable : public WQ::TableRecord<GachaTable> {
public:
    bool hasGroup = false; // false: the row has no "group" (null)
    std::vector<GachaGroup> group;
    int percentGacha = 0;
    bool hasColor = false;
    bool isRare = false;
    // "group" (entries of GachaGroup columns) is read by FromJson after these.
    static constexpr auto Fields() {
        using R = GachaTable;
        return std::make_tuple(
            WQ::TableField{"percentGacha", &R::percentGacha},
            WQ::TableField{"hasColor", &R::hasColor},
            WQ::TableField{"isRare", &R::isRare});
    }
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/mission"; ID = task id (0 upwards without gaps).
class TaskTable : public WQ::TableRecord<TaskTable> {
public:
    int nameId = 0;
    int awardParam = 0; // gold
    int taskType = 0;   // 0 newbie, 1 daily
    std::vector<int> awardId;
    int awardOther = 0; // clovers
    int paintAward = 0;
    std::string iconId;
    std::string jumpToId;
    static constexpr auto Fields() {
        using R = TaskTable;
        return std::make_tuple(
            WQ::TableField{"nameId", &R::nameId},
            WQ::TableField{"awardParam", &R::awardParam},
            WQ::TableField{"taskType", &R::taskType},
            WQ::TableField{"awardId", &R::awardId},
            WQ::TableField{"awardOther", &R::awardOther},
            WQ::TableField{"paintAward", &R::paintAward},
            WQ::TableField{"iconId", &R::iconId},
            WQ::TableField{"jumpToId", &R::jumpToId});
    }
};

// A row of "Table/attendance"; ID = day index from 0.
class SigninTable : public WQ::TableRecord<SigninTable> {
public:
    AwardType awardType = AwardType::Gold;
    int awardParam = 0;
    bool isUnlock = false;
    static constexpr auto Fields() {
        using R = SigninTable;
        return std::make_tuple(
            WQ::TableField{"awardType", &R::awardType},
            WQ::TableField{"awardParam", &R::awardParam},
            WQ::TableField{"isUnlock", &R::isUnlock});
    }
};

// A row of "Table/deploy_gold".
class ShopGoldTable : public WQ::TableRecord<ShopGoldTable> {
public:
    std::string priceID;
    int goldType = 0; // 0: the free daily pack
    int priceLang = 0;
    int goldBase = 0;
    int extraGold = 0;
    int goldSum = 0;
    std::string icon;
    static constexpr auto Fields() {
        using R = ShopGoldTable;
        return std::make_tuple(
            WQ::TableField{"priceID", &R::priceID},
            WQ::TableField{"goldType", &R::goldType},
            WQ::TableField{"priceLang", &R::priceLang},
            WQ::TableField{"goldBase", &R::goldBase},
            WQ::TableField{"extraGold", &R::extraGold},
            WQ::TableField{"goldSum", &R::goldSum},
            WQ::TableField{"icon", &R::icon});
    }
};

// A row of "Table/deploy_partner", which also carries the partner's saved state.
class PartnerTable : public WQ::TableRecord<PartnerTable> {
public:
    int nameId = 0;
    bool isGet = false;
    bool isIterate = false;
    int introduceId = 0;
    bool isOld = false;
    int curLV = 0;
    int maxLv = 0;
    float progress = 0;
    int curDressId = 0;
    std::vector<int> dressId;
    std::string newPartnerTime;
    std::vector<std::string> rewardId;
    std::string cloverOnce;
    std::string favorMax;
    std::string bodyColor;
    static constexpr auto Fields() {
        using R = PartnerTable;
        return std::make_tuple(
            WQ::TableField{"nameId", &R::nameId},
            WQ::TableField{"isGet", &R::isGet},
            WQ::TableField{"isIterate", &R::isIterate},
            WQ::TableField{"introduceId", &R::introduceId},
            WQ::TableField{"isOld", &R::isOld},
            WQ::TableField{"curLV", &R::curLV},
            WQ::TableField{"maxLv", &R::maxLv},
            WQ::TableField{"progress", &R::progress},
            WQ::TableField{"curDressId", &R::curDressId},
            WQ::TableField{"dressId", &R::dressId},
            WQ::TableField{"newPartnerTime", &R::newPartnerTime},
            WQ::TableField{"rewardId", &R::rewardId},
            WQ::TableField{"cloverOnce", &R::cloverOnce},
            WQ::TableField{"favorMax", &R::favorMax},
            WQ::TableField{"bodyColor", &R::bodyColor});
    }
};

// A row of "Table/dialogue".
class DialogueTable : public WQ::TableRecord<DialogueTable> {
public:
    int dialogueId = 0;
    int faceId = 0;
    int animId = 0;
    int partnerId = 0;
    static constexpr auto Fields() {
        using R = DialogueTable;
        return std::make_tuple(
            WQ::TableField{"dialogueId", &R::dialogueId},
            WQ::TableField{"faceId", &R::faceId},
            WQ::TableField{"animId", &R::animId},
            WQ::TableField{"partnerId", &R::partnerId});
    }
};

// A row of "Table/deploy_display": a featured work.
class PlayerPicShareTable : public WQ::TableRecord<PlayerPicShareTable> {
public:
    std::string userName;
    bool isFirst = false;
    static constexpr auto Fields() {
        using R = PlayerPicShareTable;
        return std::make_tuple(
            WQ::TableField{"userName", &R::userName},
            WQ::TableField{"isFirst", &R::isFirst});
    }
};

// A row of "Table/christmasSet"; ID = day 1 to N.
class ChristmasSetTable : public WQ::TableRecord<ChristmasSetTable> {
public:
    int dayId = 0;
    std::vector<int> freeId;
    std::vector<int> rewardId;
    static constexpr auto Fields() {
        using R = ChristmasSetTable;
        return std::make_tuple(
            WQ::TableField{"dayId", &R::dayId},
            WQ::TableField{"freeId", &R::freeId},
            WQ::TableField{"rewardId", &R::rewardId});
    }
};

// A row of "Table/Sevenday_A"; ID = task id.
class SevenDayTable : public WQ::TableRecord<SevenDayTable> {
public:
    int dayId = 0;
    int taskLangId = 0;
    int taskType = 0; // 0 ads, 1 gold spent, 2 minutes online
    int finishParam = 0;
    int prizeParam = 0;
    int poolId = 0;
    static constexpr auto Fields() {
        using R = SevenDayTable;
        return std::make_tuple(
            WQ::TableField{"dayId", &R::dayId},
            WQ::TableField{"taskLangId", &R::taskLangId},
            WQ::TableField{"taskType", &R::taskType},
            WQ::TableField{"finishParam", &R::finishParam},
            WQ::TableField{"prizeParam", &R::prizeParam},
            WQ::TableField{"poolId", &R::poolId});
    }
};

// A row of "Table/deploy_room"; ID = scene item id (picture name; background id).
class RoomJsonObject : public WQ::TableRecord<RoomJsonObject> {
public:
    RoomMoveType categoryId = RoomMoveType::None;
    bool isShow = false;
    bool isNew = false;
    ::unlockType unlockType = ::unlockType::unLock;
    int productPrice = 0;
    bool isActive = false;
    int spliceType = 0;
    int areaId = 0; // 1: a background
    static constexpr auto Fields() {
        using R = RoomJsonObject;
        return std::make_tuple(
            WQ::TableField{"categoryId", &R::categoryId},
            WQ::TableField{"isShow", &R::isShow},
            WQ::TableField{"isNew", &R::isNew},
            WQ::TableField{"unlockType", &R::unlockType},
            WQ::TableField{"productPrice", &R::productPrice},
            WQ::TableField{"isActive", &R::isActive},
            WQ::TableField{"spliceType", &R::spliceType},
            WQ::TableField{"areaId", &R::areaId});
    }
};
