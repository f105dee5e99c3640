#pragma once
// Enumerations shared by the catalogue tables, the save records and every screen that dresses
// characters or builds scenes. Values are stored in tables and save files as 32-bit integers.
#include <cstdint>

// The dress categories; also the key of Table/filepath rows.
enum class BigEquipType : std::int32_t {
    Anim = 0, // role actions
    Body = 1, // skin tint
    FrontHair = 2,
    BackHair = 3,
    Eye = 4,
    Brow = 5,
    Mouth = 6,
    Waistcoat = 7,
    Coat = 8,
    Trosers = 9,
    Skirt = 10,
    Dress = 11,
    Sock = 12,
    Shoes = 13,
    FaceDress = 14,
    HeadDress = 15,
    Package = 16,
    Wing = 17,
    Neck = 18,
};

// How an item is obtained; also the run-time lock type of a row.
enum class unlockType : std::int32_t {
    unLock = 0, // free or owned
    Ads = 1,    // a rewarded video unlocks it
    Gold = 2,   // bought with gold
    Gacha = 3,  // won from capsule draws
    Suit = 4,   // owned from the first start
};

// Kinds of scene objects; also the scene palette's categories (Table/roomfilepath keys 1 to 21).
enum class RoomMoveType : std::int32_t {
    None = 0,
    classroom = 1,
    christmas = 2,
    swimmingPool = 3,
    pitch = 4,
    basketballHall = 5,
    football = 6,
    chemical = 7,
    shop = 8,
    library = 9,
    music = 10,
    dormitory = 11,
    Infirmary = 12,
    office = 13,
    corridor = 14,
    studio = 15,
    schoolbus = 16,
    square = 17,
    roof = 18,
    stage = 19,
    Chat = 20,
    Word = 21,
    Role = 22,
};

// Reward kinds of the sign-in calendar.
enum class AwardType : std::int32_t {
    Gold = 1,
    DressItem = 3,
};
