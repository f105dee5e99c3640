#pragma once
// The game's catalogue: the configuration tables of dress and scene items, colours, clash rules,
// actions, poses, faces, tasks, events and tuning values, plus the item attachment lists that tell
// the rig which slots each item fills. Filled once at start-up by Init and read for the whole run.
//
// A table that cannot be read (missing, malformed, a duplicate key) throws WQ::TableError from
// Init: the data are wrong and start-up stops there. A missing or empty attachment list file list is
// logged and the game goes on without attachment lists.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/types.h"
#include "framework/tables/json_base.h"
#include "framework/base/single_ton.h"
#include "state/catalogue_records.h"
#include "state/feature_records.h"

class MakerCommonData : public SingleTon<MakerCommonData> {
public:
    std::map<std::string, WQ::GlobalJsonObject, std::less<>> GlobalTable;
    std::map<int, DressJsonObject> DressTableData;
    std::map<int, PathJsonObject> DressPath;  // by BigEquipType
    std::map<int, PathJsonObject> RoomPath;   // by RoomMoveType
    std::map<int, ColoObject> BodyColor;
    std::map<std::string, ClashObject, std::less<>> ClashTable; // by watched slot
    std::map<int, ::TaskTable> TaskTable;
    std::map<int, ::SigninTable> SigninTable;
    std::map<int, ShopGoldTable> GoldShopTable;
    std::map<int, ::RoleAnimationTable> RoleAnimationTable;
    std::map<int, ::DialogueTable> DialogueTable;
    std::map<int, ::PoseTable> PoseTable;
    std::map<int, EffectPoint> DicEffectPoint; // by BigEquipType
    std::map<int, ::FaceTable> FaceTable;
    std::map<int, PlayerPicShareTable> PlayerPicShareData;
    std::map<int, ::ChristmasSetTable> ChristmasSetTable;
    std::map<int, SevenDayTable> SevenDayAcfg;
    std::map<int, RoomJsonObject> RoomTableData;

    // Dress id as decimal text -> the slots the item fills.
    std::map<std::string, SpineJsonData, std::less<>> SpineJsonDataDict;

    int ExitGameID = -1;
    int CreateInsertNum = 0;
    // Counts an editor opened on something new (a character or a scene): every third allows an
    // interstitial (CommonData.canPlayInsert).
    void CountCreateOpening();
    bool IsChina = false;
    bool isPlayFriendAni = false;
    std::map<int, ::PartnerTable> PartnerTable; // the partner screen's working copy; Init leaves it empty

    // The resources of the twenty tables, in the order Init loads them.
    static const std::vector<std::string_view>& TableOrder();

    // Loads everything, once: InitCommonTable.
    void Init();
    // Loads the twenty tables in order, then InitSpineDressTable.
    void InitCommonTable();
    // Reads the attachment lists from the packaged data folder's "SpineDressJson/".
    void InitSpineDressTable();

    // The bundle group and sprite name of a dress item's icon: `path` of its category's row and
    // the id in decimal. Throws std::out_of_range for an id missing from the dress table or a
    // category missing from DressPath.
    std::pair<std::string, std::string> ThumbNameByID(int id) const;
    // The icon of a dress item through the registered group lookup; throws as ThumbNameByID.
    // nullptr when the bundle lacks it or no lookup is registered (logged once).
    engine::SpritePtr GetThumbByID(int id) const;

    // A sprite of a bundle group (tab icons, action icons) through the registered lookup; nullptr
    // when the bundle lacks it or no lookup is registered (logged once).
    static engine::SpritePtr GroupSprite(std::string_view group, std::string_view name);

    using GroupSpriteLookup = std::function<engine::SpritePtr(std::string_view group, std::string_view name)>;
    // The asset loader's group lookup (thumb/<group>); installed at start-up.
    static void SetGroupSpriteLookup(GroupSpriteLookup lookup);

private:
    friend class SingleTon<MakerCommonData>;
    MakerCommonData() = default;
    bool m_inited = false;
};
