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

// One colour variant of a capsule prize.
class GachaGroup {
public:
    std::string iconColor; // RRGGBB without "#"
    int spineID = 0;       // dress id of the variant
};

// A row of "Table/deploy_gacha"; ID = the prize's base dress id.
class GachaTable : public WQ::JsonBase {
public:
    bool hasGroup = false; // false: the row has no "group" (null)
    std::vector<GachaGroup> group;
    int percentGacha = 0;
    bool hasColor = false;
    bool isRare = false;
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/mission"; ID = task id (0 upwards without gaps).
class TaskTable : public WQ::JsonBase {
public:
    int nameId = 0;
    int awardParam = 0; // gold
    int taskType = 0;   // 0 newbie, 1 daily
    std::vector<int> awardId;
    int awardOther = 0; // clovers
    int paintAward = 0;
    std::string iconId;
    std::string jumpToId;
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/attendance"; ID = day index from 0.
class SigninTable : public WQ::JsonBase {
public:
    AwardType awardType = AwardType::Gold;
    int awardParam = 0;
    bool isUnlock = false;
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/deploy_gold".
class ShopGoldTable : public WQ::JsonBase {
public:
    std::string priceID;
    int goldType = 0; // 0: the free daily pack
    int priceLang = 0;
    int goldBase = 0;
    int extraGold = 0;
    int goldSum = 0;
    std::string icon;
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/deploy_partner", which also carries the partner's saved state.
class PartnerTable : public WQ::JsonBase {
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
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/dialogue".
class DialogueTable : public WQ::JsonBase {
public:
    int dialogueId = 0;
    int faceId = 0;
    int animId = 0;
    int partnerId = 0;
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/deploy_display": a featured work.
class PlayerPicShareTable : public WQ::JsonBase {
public:
    std::string userName;
    bool isFirst = false;
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/christmasSet"; ID = day 1 to N.
class ChristmasSetTable : public WQ::JsonBase {
public:
    int dayId = 0;
    std::vector<int> freeId;
    std::vector<int> rewardId;
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/Sevenday_A"; ID = task id.
class SevenDayTable : public WQ::JsonBase {
public:
    int dayId = 0;
    int taskLangId = 0;
    int taskType = 0; // 0 ads, 1 gold spent, 2 minutes online
    int finishParam = 0;
    int prizeParam = 0;
    int poolId = 0;
    void FromJson(const nlohmann::json& object) override;
};

// A row of "Table/deploy_room"; ID = scene item id (picture name; background id).
class RoomJsonObject : public WQ::JsonBase {
public:
    RoomMoveType categoryId = RoomMoveType::None;
    bool isShow = false;
    bool isNew = false;
    ::unlockType unlockType = ::unlockType::unLock;
    int productPrice = 0;
    bool isActive = false;
    int spliceType = 0;
    int areaId = 0; // 1: a background
    void FromJson(const nlohmann::json& object) override;
};
